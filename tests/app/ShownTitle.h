// The title as the window system shows it: "[*]" replaced by the modified mark.
#pragma once

#include <QString>
#include <QWidget>
#include <QWindow>

namespace nuvask::testing {

inline QString ShownTitle(const QWidget *window)
{
    return window->windowHandle() ? window->windowHandle()->title() : QStringLiteral("(not shown)");
}

} // namespace nuvask::testing
