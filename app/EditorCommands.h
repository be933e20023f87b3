// The editors, run by the application on the open game: a row of the command table each, and
// the double click's Edit Systems on a system and Fleet dialog on a fleet. Each run is one
// step of the document's Edit.
#pragma once

#include "CommandTable.h"

#include <QString>

#include <vector>

namespace nuvask {

class CNuvaskDoc;
class CNuvaskView;
class CShipFolder;

class EditorCommands
{
public:
    // The dialogs open over view, which is redrawn as each command says; the ship-file
    // dialogs keep their folder in the profile at iniPath (empty: none is kept).
    EditorCommands(CNuvaskDoc &doc, CNuvaskView &view, QString iniPath);

    // The Edit menu's editor items, in menu order.
    std::vector<Command> commands();

    // The double click's editors, on a system and on the fleet of a ship, by index.
    void editSystem(int system);
    void editFleet(int ship);
    // Edit Players opened on one player (the players panel's double click).
    void editPlayer(int player);

private:
    CShipFolder shipFolder() const;

    CNuvaskDoc &m_doc;
    CNuvaskView &m_view;
    QString m_iniPath;
};

} // namespace nuvask
