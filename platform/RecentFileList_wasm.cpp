#include "RecentFileList.h"

#include <QStandardPaths>

namespace nuvask {

// The page's own configuration folder, in its in-memory file system.
QString CRecentFileList::DefaultIniPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/nuvask.ini");
}

} // namespace nuvask
