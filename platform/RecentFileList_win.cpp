#include "RecentFileList.h"

#include <QDir>

#include <shlobj.h>

namespace nuvask {

QString CRecentFileList::DefaultIniPath()
{
    // The roaming application-data folder, which follows the user from machine to machine.
    PWSTR folder = nullptr;
    QString path;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_CREATE, nullptr, &folder)))
        path = QDir::fromNativeSeparators(QString::fromWCharArray(folder));
    CoTaskMemFree(folder);
    if (path.isEmpty())
        path = QDir::homePath();
    return path + QStringLiteral("/nuvask.ini");
}

} // namespace nuvask
