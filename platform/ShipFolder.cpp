/*
 * Picks the start folder for ship files and keeps the last one used in the profile. StartFolder
 * reads the profile at each call rather than a cached member, so what Remember wrote can take
 * effect without a new object.
 */
#include "ShipFolder.h"

#include "ProfileIni.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace nuvask {

namespace {

const char *const kKey = "Settings/ShipFolder";

} // namespace

CShipFolder::CShipFolder(QString iniPath, const QString &gamePath) : m_iniPath(std::move(iniPath))
{
    // A relative game path is resolved here, against the current folder at construction.
    if (!gamePath.isEmpty())
        m_gameFolder = QFileInfo(gamePath).absolutePath();
}

QString CShipFolder::StartFolder() const
{
    if (!m_iniPath.isEmpty()) {
        const QString kept = ReadProfile(m_iniPath).value(QLatin1String(kKey)).toString();
        // A folder removed since, or a hand-edited entry, gives way to the game's folder.
        if (!kept.isEmpty() && QFileInfo(kept).isDir())
            return kept;
    }
    return m_gameFolder;
}

Result CShipFolder::Remember(const QString &shipFile) const
{
    // Having nothing to keep counts as success, so callers see no error.
    if (m_iniPath.isEmpty() || shipFile.isEmpty())
        return Result::success();
    // Keeps the folder, not the file: "/games/ships/a.dat" gives "/games/ships".
    const QString folder = QDir::cleanPath(QFileInfo(shipFile).absolutePath());
    const Result kept =
        UpdateProfile(m_iniPath, [&](QSettings::SettingsMap &ini) { ini.insert(QLatin1String(kKey), folder); });
    if (!kept)
        //: %1 is the path of nuvask.ini, %2 the cause
        return Result::failure(QCoreApplication::translate("ShipFolder", "Cannot write %1: %2.")
                                   .arg(QDir::toNativeSeparators(m_iniPath), QString::fromStdString(kept.error()))
                                   .toStdString());
    return kept;
}

} // namespace nuvask
