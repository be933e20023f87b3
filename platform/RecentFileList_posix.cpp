/*
 * Places nuvask.ini directly in the configuration folder that applications share, without a
 * subfolder.
 */
#include "RecentFileList.h"

#include <QStandardPaths>

namespace nuvask {

QString CRecentFileList::DefaultIniPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/nuvask.ini");
}

} // namespace nuvask
