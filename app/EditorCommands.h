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
class CTablesDlg;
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
    // Edit Heroes opened on one leader (the Tables window's double click).
    void editLeader(int leader);

    // The Tables window, opened (or raised); "No Game" without a game. Like Edit Fields it
    // stays open: each of its stores is a step, and it follows every step.
    void tables();
    // The open Tables window, or null.
    CTablesDlg *tablesDialog() const;

private:
    CShipFolder shipFolder() const;
    // The dialog, made when first needed; null without a game.
    CEditFieldsDlg *openFields();
    // The dialog of a record the Tables window names: Edit Systems on a system (and on the
    // system of a planet or colony), the Fleet dialog on a ship's fleet, Edit Players, Edit Heroes.
    void editRecord(const QString &table, int index);

    CNuvaskDoc &m_doc;
    CNuvaskView &m_view;
    QString m_iniPath;
    QPointer<CEditFieldsDlg> m_fields;
    QPointer<CTablesDlg> m_tables;
};

} // namespace nuvask
