// Where the ship-file dialogs start: in the folder last used for ship files while it still
// exists, else in the open game's folder. The last folder is kept in the profile, section
// "Settings", key "ShipFolder", beside the recent-file list.
#pragma once

#include <Result.h>

#include <QString>

namespace nuvask {

class CShipFolder
{
public:
    // Nothing kept and no game: the dialogs start where the file dialog starts by itself.
    CShipFolder() = default;
    // iniPath: the profile (empty: nothing is kept); gamePath: the open game's file, if any.
    CShipFolder(QString iniPath, const QString &gamePath);

    // The folder to start in, or empty when there is none.
    QString StartFolder() const;
    // Keeps the folder of a ship file that was chosen; the failure names the profile that could
    // not be written.
    Result Remember(const QString &shipFile) const;

private:
    QString m_iniPath;
    QString m_gameFolder;
};

} // namespace nuvask
