// "Find one": the box the document's putting back of stranded ships asks for, once per ship.
// The boxes wait for the event loop: a box opened from inside an open or an edit would run a
// nested loop in the middle of it.
#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace nuvask {

class CNuvaskDoc;

class FindOneNotice : public QObject
{
public:
    // Listens to doc from now on; the boxes belong to window.
    FindOneNotice(CNuvaskDoc &doc, QWidget *window);

private:
    void Queue(int ships);
    void Show();

    QPointer<QWidget> m_window;
    int m_pending = 0;
    bool m_queued = false;
    bool m_showing = false;
};

} // namespace nuvask
