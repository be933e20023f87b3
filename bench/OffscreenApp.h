// The application that the editor's widgets need, on the offscreen platform so that a
// benchmark runs without a display. Made at the first call; name is the program's name.
#pragma once

#include <QApplication>
#include <QtGlobal>

#include <memory>
#include <string>

namespace nuvask::bench {

inline QApplication &OffscreenApp(const char *name)
{
    static int argc = 1;
    static std::string program = name;
    static char *argv[] = {program.data(), nullptr};
    static std::unique_ptr<QApplication> app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return std::make_unique<QApplication>(argc, argv);
    }();
    return *app;
}

} // namespace nuvask::bench
