// Input handled from the event loop instead of from inside the browser's event callback. In a
// page a modal exec() suspends the program's stack, and it can only do so from the event loop:
// a dialog or message box opened from a click or a key handled inside the browser's callback
// (and any opened from a dialog that is already waiting) never takes input. So in a page the
// clicks and keys that reach a widget are posted back to it, in their order, and handled when
// the loop runs; moves follow while any are waiting, so that a press never comes after the
// moves that followed it.
#pragma once

#include <QObject>

class QEvent;

namespace nuvask {

class DeferredInput : public QObject
{
public:
    // Filters every widget's input of the application from now on.
    explicit DeferredInput(QObject *parent = nullptr);
    ~DeferredInput() override;

    // Events posted back and not yet handled.
    int waiting() const { return m_waiting; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *event) override;

private:
    int m_waiting = 0;
    const QEvent *m_handing = nullptr; // the copy being handed to its widget now
};

} // namespace nuvask
