#include "ShipFolder.h"

#include "ProfileIni.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace nuvask {

namespace {

const char *const kKey = "Settings/ShipFolder";

} // namespace

CShipFolder::CShipFolder(QString iniPath, const QString &gamePath)
    : m_iniPath(std::move(iniPath))
{
    if (!gamePath.isEmpty())
        m_gameFolder = QFileInfo(gamePath).absolutePath();
}

QString CShipFolder::StartFolder() const
{
    if (!m_iniPath.isEmpty()) {
        const QString kept = QSettings(m_iniPath, ProfileIniFormat()).value(QLatin1String(kKey)).toString();
        // A folder removed since, or a hand-edited entry, gives way to the game's folder.
        if (!kept.isEmpty() && QFileInfo(kept).isDir())
            return kept;
    }
    return m_gameFolder;
}

bool CShipFolder::Remember(const QString &shipFile) const
{
    if (m_iniPath.isEmpty() || shipFile.isEmpty())
        return true;
    QSettings ini(m_iniPath, ProfileIniFormat());
    ini.setValue(QLatin1String(kKey), QDir::cleanPath(QFileInfo(shipFile).absolutePath()));
    ini.sync();
    return ini.status() == QSettings::NoError;
}

} // namespace nuvask
