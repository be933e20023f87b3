// The main window's commands, listed once: the menu bar, the toolbar and the shortcuts are
// built from the one list, and every handler runs through CommandTable::dispatch.
#pragma once

#include <QIcon>
#include <QKeySequence>
#include <QList>
#include <QString>

#include <functional>
#include <map>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;
class QToolBar;
class QWidget;

namespace nuvask {

enum class CommandId {
    FileNew,
    FileOpen,
    FileSave,
    FileSaveAs,
    FileCompareWith,
    FileHistory,
    FileKeepBackup,
    AppExit,
    EditUndo,
    EditRedo,
    EditShips,
    EditPlayers,
    EditSystems,
    EditHeroes,
    EditAntarans,
    EditFindSystem,
    EditFields,
    EditTables,
    ViewToolbar,
    ViewGrid,
    ViewShips,
    ViewSystems,
    ViewSystemNames,
    ViewOwners,
    ViewPlayers,
    ViewZoomIn,
    ViewZoomOut,
    ViewActualSize,
    ViewFitToWindow,
    AppAbout,
};

// The menu bar's menus, in their order.
enum class MenuId { File, Edit, View, Help };

struct Command
{
    enum class Kind {
        Action,
        Separator,
        RecentFiles, // where the recent-file entries go: the window fills it
    };

    Kind kind = Kind::Action;
    MenuId menu = MenuId::File;
    CommandId id = CommandId::FileNew;
    QString text;             // the item's name with its mnemonic; the first key is shown after it
    QList<QKeySequence> keys; // the first one is the menu's
    QString toolTip;          // empty: the name and the key (see ToolTipFor)
    QString statusTip;
    QIcon icon; // a button on the toolbar when set
    bool checkable = false;
    bool checked = false; // the check mark at start
    std::function<void(bool checked)> handler;

    static Command separator(MenuId menu);
    static Command recentFiles(MenuId menu);
};

// "Edit S&ystems" -> "Edit Systems", "&Open..." -> "Open": what a button or an undo step is
// called. A doubled '&' stands for itself.
QString PlainName(const QString &text);
// The menu item's text: the name, then the first key after a tab ("&New\tCtrl+N").
QString MenuText(const QString &text, const QList<QKeySequence> &keys);
// A button's tip: the plain name, and the first key in brackets ("Save (Ctrl+S)").
QString ToolTipFor(const QString &text, const QList<QKeySequence> &keys);

// Hands the keyboard back to window once a command is done, unless a window still has it.
void GiveKeysBack(QWidget *window);

class CommandTable
{
public:
    explicit CommandTable(std::vector<Command> commands);
    CommandTable(const CommandTable &) = delete;
    CommandTable &operator=(const CommandTable &) = delete;

    // Adds the menus to bar and the buttons to toolbar, in the order of the list; the buttons
    // of one menu stand together, a separator between those of two menus. The actions are
    // children of owner.
    void build(QMenuBar &bar, QToolBar &toolbar, QWidget &owner);

    QAction *action(CommandId id) const;
    QMenu *menu(MenuId menu) const;
    // The separator that follows the recent-file entries; null when the list has no place.
    QAction *recentFilesEnd() const { return m_recentFilesEnd; }
    const std::vector<Command> &commands() const { return m_commands; }

    // Every handler of the window runs through here: the menus, the toolbar, the keys and the
    // map's double click. At once, or queued to the event loop once setQueuedDispatch(true) was
    // called (a page: a modal dialog can start only from the loop).
    static void dispatch(std::function<void()> handler);
    static void setQueuedDispatch(bool queued);

private:
    std::vector<Command> m_commands;
    std::map<CommandId, QAction *> m_actions;
    std::map<MenuId, QMenu *> m_menus;
    QAction *m_recentFilesEnd = nullptr;
};

} // namespace nuvask
