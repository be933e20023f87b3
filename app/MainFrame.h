// The main window: menu 128, toolbar 128 and the map view, at a fixed size. Its commands come
// from one table (CommandTable); the editors run here, not in the map.
#pragma once

#include "CommandTable.h"

#include <QMainWindow>

#include <memory>
#include <optional>
#include <vector>

class QAction;
class QMenu;
class QToolBar;

namespace nuvask {

class CNuvaskApp;
class CNuvaskView;
class EditorCommands;

class CMainFrame : public QMainWindow
{
    Q_OBJECT

public:
    // The client area below the menu bar: the toolbar and the map view share it.
    static constexpr int kClientWidth = 550;
    static constexpr int kClientHeight = 500;

    explicit CMainFrame(CNuvaskApp &app);
    ~CMainFrame() override;

    CNuvaskView *GetView() const { return m_view; }
    QToolBar *GetToolBar() const { return m_wndToolBar; }
    const CommandTable &GetCommands() const { return *m_commands; }
    // The menu item of a command; the toolbar's buttons carry the same actions.
    QAction *GetAction(CommandId command) const { return m_commands->action(command); }
    // Entry i of the recent-file list in the File menu; while the list is empty, entry 0 is
    // the grayed "Recent File". Null when there is no such entry.
    QAction *GetRecentFileAction(int i) const;

    // Makes the area below the menu bar kClientWidth x kClientHeight, keeping the top-left corner.
    void FitWindowToMap();
    // Rebuilds the recent-file entries of the File menu.
    void UpdateRecentFileMenu();
    // Edit Fields on a record of a table ("players", 1), as the context menus ask for it.
    void EditFieldsOf(const char *table, int index);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    std::vector<Command> CreateCommands();
    void CreateUndoItems();
    void OnMapDoubleClicked(std::optional<int> system, std::optional<int> ship);
    void OnMapContextMenu(std::optional<int> system, std::optional<int> ship, QPoint globalPos);
    void UpdateTitle();

    CNuvaskApp &m_app;
    CNuvaskView *m_view = nullptr;
    QToolBar *m_wndToolBar = nullptr;
    std::unique_ptr<EditorCommands> m_editors;
    std::unique_ptr<CommandTable> m_commands;
    std::vector<QAction *> m_recentFiles;
    bool m_fitting = false;
};

} // namespace nuvask
