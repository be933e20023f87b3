#include "FindOneNotice.h"

#include "MessageBox.h"
#include "NuvaskDoc.h"

#include <QCoreApplication>
#include <QWidget>

namespace nuvask {

FindOneNotice::FindOneNotice(CNuvaskDoc &doc, QWidget *window) : QObject(window), m_window(window)
{
    connect(&doc, &CNuvaskDoc::shipsPutBack, this, &FindOneNotice::Queue);
}

void FindOneNotice::Queue(int ships)
{
    if (ships <= 0)
        return;
    m_pending += ships;
    if (m_queued)
        return;
    m_queued = true;
    QMetaObject::invokeMethod(this, &FindOneNotice::Show, Qt::QueuedConnection);
}

void FindOneNotice::Show()
{
    m_queued = false;
    if (m_showing)
        return; // the loop below picks the new ones up
    m_showing = true;
    while (m_pending > 0) {
        --m_pending;
        //: Shown for each ship found under way with no turns left: it is put back at its system
        ShowMessageBox(m_window, QCoreApplication::translate("FindOneNotice", "Find one"));
    }
    m_showing = false;
}

} // namespace nuvask
