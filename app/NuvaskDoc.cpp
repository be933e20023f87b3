/*
 * Keeps the open game's flags and derives its title from its path, signalling when the modified
 * flag changes.
 */
#include "NuvaskDoc.h"

#include <QFileInfo>

namespace nuvask {

CNuvaskDoc::CNuvaskDoc(QObject *parent)
    : QObject(parent)
{
}

void CNuvaskDoc::SetMapReady()
{
    m_bMapReady = true;
}

void CNuvaskDoc::SetModified(bool modified)
{
    // Setting the same value again emits nothing.
    if (m_bModified == modified)
        return;
    m_bModified = modified;
    emit modifiedChanged(modified);
}

QString CNuvaskDoc::GetTitle() const
{
    return m_path.isEmpty() ? QStringLiteral("Untitled") : QFileInfo(m_path).fileName();
}

} // namespace nuvask
