// Every dialog within the screen. A page's screen is the browser's window, often smaller than
// the desktop a dialog was laid out for: a dialog larger than the free area gets a scroll area
// round what it shows and that area's size, and any dialog is placed so that its title bar,
// by which it is moved, lies on the screen.
#pragma once

#include <QObject>

class QWidget;

namespace nuvask {

class DialogsFitScreen : public QObject
{
public:
    // Watches every dialog of the application from now on.
    explicit DialogsFitScreen(QObject *parent = nullptr);
    ~DialogsFitScreen() override;

    // Fits dialog to its screen now: resized, its content scrolled when needed, and moved.
    static void Fit(QWidget &dialog);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace nuvask
