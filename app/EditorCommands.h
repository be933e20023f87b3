// The editors, run by the application on the open game: a row of the command table each, and
// the double click's Edit Systems on a system and Fleet dialog on a fleet. Each run is one
// step of the document's Edit, except Edit Fields: it stays open beside the map, and each of
// its Sets is a step of its own.
#pragma once

#include "CommandTable.h"

#include <QPointer>
#include <QString>

#include <string>
#include <string_view>
#include <vector>

namespace nuvask {

class CEditFieldsDlg;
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

    // Edit Fields, opened (or raised) on the whole game, on a record ("stars", 3) or on one of
    // its fields ("design.pods[2].weapon"); "No Game" without a game. Undo and redo stay
    // available while it is open: its rows follow the image.
    void editFields();
    void editFields(std::string_view table, int index, const std::string &path = {});
    // The open Edit Fields dialog, or null.
    CEditFieldsDlg *fieldsDialog() const;

private:
    CShipFolder shipFolder() const;
    // The dialog, made when first needed; null without a game.
    CEditFieldsDlg *openFields();

    CNuvaskDoc &m_doc;
    CNuvaskView &m_view;
    QString m_iniPath;
    QPointer<CEditFieldsDlg> m_fields;
};

} // namespace nuvask
