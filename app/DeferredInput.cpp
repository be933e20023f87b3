#include "DeferredInput.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

#include <memory>
#include <utility>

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

// An input event on its way back to its widget through the loop.
class PostedInput : public QEvent
{
public:
    PostedInput(QObject *to, QEvent *copy) : QEvent(Kind()), target(to), input(copy) {}

    static QEvent::Type Kind()
    {
        static const auto kind = static_cast<QEvent::Type>(QEvent::registerEventType());
        return kind;
    }

    QPointer<QObject> target;
    std::unique_ptr<QEvent> input;
};

} // namespace

DeferredInput::DeferredInput(QObject *parent) : QObject(parent)
{
    QCoreApplication::instance()->installEventFilter(this);
}

DeferredInput::~DeferredInput()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

bool DeferredInput::eventFilter(QObject *watched, QEvent *event)
{
    // One of ours, on its way to the widget and from there up to its parents: handled now.
    if (event == m_handing)
        return false;
    if (!watched->isWidgetType())
        return false;
    const QEvent::Type type = event->type();
    if (!StartsCommands(type) && !(FollowsInOrder(type) && m_waiting > 0))
        return false;
    ++m_waiting;
    QCoreApplication::postEvent(this, new PostedInput(watched, event->clone()));
    // The original is taken: the widget sees the copy.
    event->accept();
    return true;
}

bool DeferredInput::event(QEvent *event)
{
    if (event->type() != PostedInput::Kind())
        return QObject::event(event);
    auto *posted = static_cast<PostedInput *>(event);
    --m_waiting;
    if (posted->target) {
        // Sent rather than posted to the widget, so that a key or click it leaves goes on to its
        // parents in the same turn, before what the widget queued meanwhile.
        const QEvent *outer = std::exchange(m_handing, posted->input.get());
        QCoreApplication::sendEvent(posted->target, posted->input.get());
        m_handing = outer;
    }
    return true;
}

} // namespace nuvask
