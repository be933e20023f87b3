#include "DialogsFitScreen.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QFont>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace nuvask {

namespace {

const char *const kScrolledProperty = "nuvaskScrolled";
// The size of the desktop's font, the smallest a dialog's text is made to fit.
constexpr qreal kSmallestPointSize = 9;

// The dialog's content moves into a scroll area that fills the dialog; the dialog's own size
// limits go, the content keeps its layout's.
void ScrollContent(QWidget &dialog)
{
    QLayout *layout = dialog.layout();
    if (!layout || dialog.property(kScrolledProperty).toBool())
        return;
    dialog.setProperty(kScrolledProperty, true);
    auto *content = new QWidget;
    // Takes the layout, and the widgets in it, from the dialog.
    content->setLayout(layout);
    auto *area = new QScrollArea(&dialog);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setWidget(content);
    auto *outer = new QVBoxLayout(&dialog);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(area);
    dialog.setMinimumSize(0, 0);
    dialog.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

} // namespace

DialogsFitScreen::DialogsFitScreen(QObject *parent) : QObject(parent)
{
    QCoreApplication::instance()->installEventFilter(this);
}

DialogsFitScreen::~DialogsFitScreen()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

bool DialogsFitScreen::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto *widget = static_cast<QWidget *>(watched);
        if (widget->isWindow() && qobject_cast<QDialog *>(widget))
            Fit(*widget);
    }
    return false;
}

void DialogsFitScreen::Fit(QWidget &dialog)
{
    const QScreen *screen = dialog.screen();
    if (!screen)
        return;
    const QRect room = screen->availableGeometry();
    // The title bar and the border round the dialog.
    const QRect frame = dialog.frameGeometry();
    const QRect inner = dialog.geometry();
    const QSize border(frame.width() - inner.width(), frame.height() - inner.height());
    const QSize most = room.size() - border;
    const auto fits = [&dialog, most] { return dialog.width() <= most.width() && dialog.height() <= most.height(); };
    // First in a smaller font, down to the desktop's size, as long as it is larger than that.
    QFont font = dialog.font();
    while (!fits() && font.pointSizeF() - 1 >= kSmallestPointSize) {
        font.setPointSizeF(font.pointSizeF() - 1);
        dialog.setFont(font);
        if (dialog.layout())
            dialog.layout()->activate();
        dialog.resize(dialog.sizeHint().expandedTo(dialog.minimumSizeHint()));
    }
    if (!fits()) {
        const QSize wanted = dialog.size();
        ScrollContent(dialog);
        dialog.resize(wanted.boundedTo(most));
    }
    // Where the dialog was to come, moved by as little as keeps it whole on the screen.
    const QSize whole = dialog.size() + border;
    const int left = std::clamp(frame.left(), room.left(), std::max(room.left(), room.right() + 1 - whole.width()));
    const int top = std::clamp(frame.top(), room.top(), std::max(room.top(), room.bottom() + 1 - whole.height()));
    if (left != frame.left() || top != frame.top())
        dialog.move(left, top);
}

} // namespace nuvask
