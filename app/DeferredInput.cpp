#include "DeferredInput.h"

#include <QCoreApplication>
#include <QEvent>

namespace nuvask {

namespace {

// What starts a command: a click, a double click, a key.
bool StartsCommands(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return true;
    default:
        return false;
    }
}

bool FollowsInOrder(QEvent::Type type)
{
    return type == QEvent::MouseMove || type == QEvent::Wheel;
}

} // namespace

DeferredInput::DeferredInput(QObject *parent)
    : QObject(parent)
{
    QCoreApplication::instance()->installEventFilter(this);
}

DeferredInput::~DeferredInput()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

bool DeferredInput::eventFilter(QObject *watched, QEvent *event)
{
    // One of ours coming back: handled now, as it came.
    if (m_posted.remove(event))
        return false;
    if (!watched->isWidgetType())
        return false;
    const QEvent::Type type = event->type();
    if (!StartsCommands(type) && !(FollowsInOrder(type) && !m_posted.isEmpty()))
        return false;
    QEvent *copy = event->clone();
    m_posted.insert(copy);
    QCoreApplication::postEvent(watched, copy);
    // The original is taken: the widget sees the copy.
    event->accept();
    return true;
}

} // namespace nuvask
