/*
 * Runs the dialogs that change the open game and builds the Edit menu's rows for them. A modal
 * editor runs inside the document's Edit, which hands it the image to change, and the map is
 * redrawn or reloaded after those whose changes it shows. Edit Fields and Tables stay open
 * instead, so they are given the document rather than an image and report their changes by signals
 * that reload the view. The double clicks and the Tables window enter by record number and end in
 * the same dialogs as the menu.
 */
#include "EditorCommands.h"

#include "Artwork.h"
#include "EditAntaransDlg.h"
#include "EditFieldsDlg.h"
#include "EditPlayersDlg.h"
#include "EditShipsDlg.h"
#include "EditSystemsDlg.h"
#include "FleetDlg.h"
#include "LeaderEditorDlg.h"
#include "MessageBox.h"
#include "Multiplayer.h"
#include "NuvaskDoc.h"
#include "NuvaskView.h"
#include "ShipFolder.h"
#include "TablesDlg.h"

#include <QCoreApplication>

#include <functional>
#include <optional>
#include <utility>

namespace nuvask {

namespace {

using DialogRun = std::function<void(SaveImage &)>;

// The texts are source strings marked for translation; commands() translates them when it builds
// the row. An empty button leaves the command without an icon.
struct Editor
{
    CommandId id;
    const char *text;
    const char *statusTip;
    std::optional<ToolImage> button;
    bool redraws; // the map is drawn anew after the dialog, and after "No Game"
    DialogRun run;
};

// Runs inside the caller's Edit, so the multiplayer update belongs to the same undo step as the
// dialog's changes. The inner block ends the dialog's life before the update reads the image.
void RunEditPlayers(SaveImage &image, QWidget *parent, std::optional<int> player)
{
    {
        CEditPlayersDlg dlg(image, parent);
        // The menu passes no player and keeps the dialog's own first selection; editPlayer passes
        // the one that was double clicked.
        if (player)
            dlg.SelectPlayer(*player);
        dlg.exec();
    }
    // Whatever the players became, the byte follows; the outcome is not news to anyone.
    (void)UpdateMultiplayer(image);
}

} // namespace

// Both references are kept, so the document and the view must outlive this object.
EditorCommands::EditorCommands(CNuvaskDoc &doc, CNuvaskView &view, QString iniPath)
    : m_doc(doc)
    , m_view(view)
    , m_iniPath(std::move(iniPath))
{
}

// Made anew for each dialog, so that it goes by the path the document has at that moment, not the
// one it had when the commands were built.
CShipFolder EditorCommands::shipFolder() const
{
    return CShipFolder(m_iniPath, m_doc.GetPathName());
}

// The handlers capture this object, so it must live as long as the returned commands can be
// called.
std::vector<Command> EditorCommands::commands()
{
    QWidget *parent = &m_view;
    // This array is gone when the function returns, while the handlers run later: each handler
    // therefore takes its own copy of the label, the redraw flag and the run.
    const Editor editors[] = {
        {CommandId::EditShips, QT_TRANSLATE_NOOP("EditorCommands", "Edit &Ships"),
         QT_TRANSLATE_NOOP("EditorCommands", "Edit ships"), ToolImage::EditShips, false,
         [this, parent](SaveImage &image) {
             CEditShipsDlg dlg(image, parent);
             dlg.SetShipFolder(shipFolder());
             dlg.exec();
         }},
        {CommandId::EditPlayers, QT_TRANSLATE_NOOP("EditorCommands", "Edit &Players"), QT_TRANSLATE_NOOP("EditorCommands", "Edit Players"),
         ToolImage::EditPlayers, true, [parent](SaveImage &image) { RunEditPlayers(image, parent, std::nullopt); }},
        {CommandId::EditSystems, QT_TRANSLATE_NOOP("EditorCommands", "Edit S&ystems"),
         QT_TRANSLATE_NOOP("EditorCommands", "Edit Systems"), ToolImage::EditSystems, true,
         [this, parent](SaveImage &image) {
             {
                 CEditSystemsDlg dlg(image, parent);
                 dlg.exec();
             }
             // Still part of the edit step, but after the dialog is destroyed and before the
             // handler redraws the map.
             m_doc.SetMapReady();
         }},
        {CommandId::EditHeroes, QT_TRANSLATE_NOOP("EditorCommands", "Edit &Heroes"),
         QT_TRANSLATE_NOOP("EditorCommands", "Edit Heroes"), ToolImage::EditHeroes, false,
         [parent](SaveImage &image) {
             CLeaderEditorDlg dlg(image, parent);
             dlg.exec();
         }},
        {CommandId::EditAntarans, QT_TRANSLATE_NOOP("EditorCommands", "Edit &Antarans"),
         QT_TRANSLATE_NOOP("EditorCommands", "Edit Antarans"), std::nullopt, false,
         [parent](SaveImage &image) {
             CEditAntaransDlg dlg(image, parent);
             dlg.exec();
         }},
    };

    std::vector<Command> rows;
    for (const Editor &e : editors) {
        Command c;
        c.menu = MenuId::Edit;
        c.id = e.id;
        c.text = QCoreApplication::translate("EditorCommands", e.text);
        c.statusTip = QCoreApplication::translate("EditorCommands", e.statusTip);
        if (e.button)
            c.icon = QIcon(ToolbarImage(*e.button));
        // The undo step is called as the item is.
        c.handler = [this, label = PlainName(c.text), redraws = e.redraws, run = e.run](bool) {
            // Asked when the command is called, not when the row is built, so the rows can be made
            // before a game is open.
            if (!m_doc.IsGameLoaded()) {
                ShowMessageBox(&m_view, QCoreApplication::translate("EditorCommands", "No Game"),
                               QCoreApplication::translate("EditorCommands", "Error"), MessageStyle::IconError);
                if (redraws)
                    m_view.Redraw();
                return;
            }
            // The game is modified only if the run changes a byte (the undo stack's clean state).
            m_doc.Edit(label, run);
            if (redraws)
                m_view.Redraw();
        };
        rows.push_back(std::move(c));
    }

    // Edit Fields and Tables stand outside the array because its rows run within one Edit, which a
    // window that stays open cannot do.
    Command fields;
    fields.menu = MenuId::Edit;
    fields.id = CommandId::EditFields;
    fields.text = QCoreApplication::translate("EditorCommands", "Edit &Fields...");
    fields.keys = {QKeySequence(Qt::CTRL | Qt::Key_E)};
    fields.statusTip = QCoreApplication::translate("EditorCommands", "Show and edit every field of every record by its name");
    fields.icon = QIcon(ToolbarImage(ToolImage::EditFields));
    fields.handler = [this](bool) { editFields(); };
    rows.push_back(std::move(fields));

    Command tablesRow;
    tablesRow.menu = MenuId::Edit;
    tablesRow.id = CommandId::EditTables;
    tablesRow.text = QCoreApplication::translate("EditorCommands", "&Tables...");
    tablesRow.keys = {QKeySequence(Qt::CTRL | Qt::Key_T)};
    tablesRow.statusTip =
        QCoreApplication::translate("EditorCommands", "Show the systems, planets, colonies, ships, leaders and players as tables to sort, edit and export");
    tablesRow.icon = QIcon(ToolbarImage(ToolImage::EditTables));
    tablesRow.handler = [this](bool) { tables(); };
    rows.push_back(std::move(tablesRow));
    return rows;
}

CEditFieldsDlg *EditorCommands::openFields()
{
    if (!m_doc.IsGameLoaded()) {
        ShowMessageBox(&m_view, QCoreApplication::translate("EditorCommands", "No Game"),
                       QCoreApplication::translate("EditorCommands", "Error"), MessageStyle::IconError);
        return nullptr;
    }
    // The dialog deletes itself on closing and the QPointer then turns null, so the next call
    // makes a new one; while it is open the same dialog is brought forward.
    if (!m_fields) {
        // Not modal: each Set is its own step, so the dialog cannot run inside one Edit.
        m_fields = new CEditFieldsDlg(m_doc, m_iniPath, &m_view);
        m_fields->setAttribute(Qt::WA_DeleteOnClose);
        m_fields->setWindowModality(Qt::NonModal);
        // The view is also the connection's context, so the connection ends with the view and the
        // lambda never uses a dead pointer.
        CNuvaskView *view = &m_view;
        QObject::connect(m_fields, &CEditFieldsDlg::fieldStored, view, [view] { view->Reload(); });
    }
    m_fields->show();
    m_fields->raise();
    m_fields->activateWindow();
    return m_fields;
}

CEditFieldsDlg *EditorCommands::fieldsDialog() const
{
    return m_fields;
}

void EditorCommands::editFields()
{
    openFields();
}

// Without a path, as when the Tables window asks, showField is skipped and the record is shown.
// With a path, the record is the fallback when showField returns false.
void EditorCommands::editFields(std::string_view table, int index, const std::string &path)
{
    CEditFieldsDlg *dlg = openFields();
    // openFields has already shown the "No Game" box.
    if (!dlg)
        return;
    // A field that has no row of its own (a run of bytes) opens its record.
    if (path.empty() || !dlg->showField(table, index, path))
        dlg->showRecord(table, index);
}

void EditorCommands::tables()
{
    if (!m_doc.IsGameLoaded()) {
        ShowMessageBox(&m_view, QCoreApplication::translate("EditorCommands", "No Game"),
                       QCoreApplication::translate("EditorCommands", "Error"), MessageStyle::IconError);
        return;
    }
    if (!m_tables) {
        // Not modal, as Edit Fields: each store is its own step.
        m_tables = new CTablesDlg(m_doc, m_iniPath, &m_view);
        m_tables->setAttribute(Qt::WA_DeleteOnClose);
        m_tables->setWindowModality(Qt::NonModal);
        CNuvaskView *view = &m_view;
        QObject::connect(m_tables, &CTablesDlg::recordsMarked, view,
                         [view](const std::vector<int> &systems, const std::vector<int> &ships) {
                             view->setMarkedRecords(systems, ships);
                         });
        // What the window framed goes with it (when it closes: at its destruction the view may
        // be going too).
        QObject::connect(m_tables, &QDialog::finished, view, [view] { view->setMarkedRecords({}, {}); });
        // The table name and index are captured by value, so the callback does not depend on the
        // signal's arguments still existing when it runs.
        QObject::connect(m_tables, &CTablesDlg::openRequested, view, [this](const QString &table, int index) {
            CommandTable::dispatch([this, table, index] { editRecord(table, index); });
        });
        // editFields takes a string_view, so the lambda owns the converted std::string it points
        // into.
        QObject::connect(m_tables, &CTablesDlg::editFieldsRequested, view, [this](const QString &table, int index) {
            CommandTable::dispatch([this, table = table.toStdString(), index] { editFields(table, index); });
        });
        QObject::connect(m_tables, &CTablesDlg::fieldStored, view, [view] { view->Reload(); });
    }
    m_tables->show();
    m_tables->raise();
    m_tables->activateWindow();
}

CTablesDlg *EditorCommands::tablesDialog() const
{
    return m_tables;
}

// Planet and colony numbers are checked here because their records are read to find the system;
// the other numbers are checked by the function called. An unknown table name does nothing.
void EditorCommands::editRecord(const QString &table, int index)
{
    const SaveImage &image = std::as_const(m_doc).GetImage();
    if (table == QLatin1String("stars")) {
        editSystem(index);
    } else if (table == QLatin1String("planets") && SaveImage::isPlanet(index)) {
        editSystem(image.planet(index).system());
    } else if (table == QLatin1String("colonies") && SaveImage::isColony(index)) {
        // Two steps lead to the system: a colony on planet 12, whose record names system 3, opens
        // system 3. The planet number comes from the game's data, so it is checked before it is
        // used as an index.
        const int planet = image.colony(index).planet();
        if (SaveImage::isPlanet(planet))
            editSystem(image.planet(planet).system());
    } else if (table == QLatin1String("ships")) {
        editFleet(index);
    } else if (table == QLatin1String("players")) {
        editPlayer(index);
    } else if (table == QLatin1String("leaders")) {
        editLeader(index);
    }
}

void EditorCommands::editLeader(int leader)
{
    // Unlike the menu command, this returns without a message. No redraw follows the edit, as in
    // the Edit Heroes row.
    if (!m_doc.IsGameLoaded() || !SaveImage::isLeader(leader))
        return;
    QWidget *parent = &m_view;
    m_doc.Edit(QCoreApplication::translate("EditorCommands", "Edit Heroes"), [parent, leader](SaveImage &image) {
        CLeaderEditorDlg dlg(image, parent);
        dlg.SelectLeader(leader);
        dlg.exec();
    });
}

void EditorCommands::editSystem(int system)
{
    if (!SaveImage::isStar(system))
        return;
    m_doc.Edit(QCoreApplication::translate("EditorCommands", "Edit Systems"), [this, system](SaveImage &image) {
        // The star is taken from the image handed to this edit, the same one the dialog works on.
        CEditSystemsDlg dlg(image, image.star(system), &m_view);
        dlg.exec();
    });
    m_view.Reload();
}

void EditorCommands::editPlayer(int player)
{
    if (!m_doc.IsGameLoaded() || !SaveImage::isPlayer(player))
        return;
    QWidget *parent = &m_view;
    m_doc.Edit(QCoreApplication::translate("EditorCommands", "Edit Players"),
               [parent, player](SaveImage &image) { RunEditPlayers(image, parent, player); });
    m_view.Redraw();
}

void EditorCommands::editFleet(int ship)
{
    if (!SaveImage::isShip(ship))
        return;
    m_doc.Edit(QCoreApplication::translate("EditorCommands", "Edit Fleet"), [this, ship](SaveImage &image) {
        // The fleet is what stands where the ship stands now.
        const ShipRecord s = image.ship(ship);
        // The dialog is given a place, not a ship number: a ship at x 120, y 80 opens the fleet at
        // that point.
        CFleetDlg dlg(image, s.x(), s.y(), &m_view);
        dlg.SetShipFolder(shipFolder());
        dlg.exec();
    });
    m_view.Reload();
}

} // namespace nuvask
