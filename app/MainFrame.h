// The main window: menu 128, toolbar 128, the map in a scroll area, the players panel at the
// right and a status bar. Its commands come from one table (CommandTable); the editors run
// here, not in the map. Its place, size and zoom and the map's overlays are kept in the profile.
#pragma once

#include "CommandTable.h"
#include "WheelSteps.h"
#include "WindowSettings.h"

#include <QMainWindow>
#include <QPointF>

#include <memory>
#include <optional>
#include <vector>

class QAction;
class QDockWidget;
class QLabel;
class QMenu;
class QScrollArea;
class QToolBar;

namespace nuvask {

class CFindSystemDlg;
class CNuvaskApp;
class CNuvaskView;
class CPlayersPanel;
class EditorCommands;

class CMainFrame : public QMainWindow
{
    Q_OBJECT

public:
    explicit CMainFrame(CNuvaskApp &app);
    ~CMainFrame() override;

    CNuvaskView *GetView() const { return m_view; }
    QToolBar *GetToolBar() const { return m_wndToolBar; }
    QScrollArea *GetMapArea() const { return m_mapArea; }
    QDockWidget *GetPlayersDock() const { return m_playersDock; }
    CPlayersPanel *GetPlayersPanel() const { return m_players; }
    // Null until Edit, Find System first opens it.
    CFindSystemDlg *GetFindDialog() const { return m_find; }
    const CommandTable &GetCommands() const { return *m_commands; }
    // The menu item of a command; the toolbar's buttons carry the same actions.
    QAction *GetAction(CommandId command) const { return m_commands->action(command); }
    // Entry i of the recent-file list in the File menu; while the list is empty, entry 0 is
    // the grayed "Recent File". Null when there is no such entry.
    QAction *GetRecentFileAction(int i) const;

    // The user's zoom: to percent (brought into range) keeping the map point under inViewport,
    // a point of the scroll area's viewport, where it is. It ends Fit to Window.
    void ZoomAbout(int percent, QPointF inViewport);
    // Fit to Window: while on, the map is as large as the window shows whole, whatever its size.
    bool IsFitting() const { return m_fitting; }
    // Selects the system, frames it and scrolls the map so that it is seen.
    void ShowSystem(int system);
    // Rebuilds the recent-file entries of the File menu.
    void UpdateRecentFileMenu();
    // Edit Fields on a record of a table ("players", 1), as the context menus ask for it.
    void EditFieldsOf(const char *table, int index);
    // A word on how to start, shown where the hovered record is named until the pointer first
    // names one or another game opens.
    void ShowStartHint(const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    std::vector<Command> CreateCommands();
    void CreateUndoItems();
    void OnMapDoubleClicked(std::optional<int> system, std::optional<int> ship);
    void OnMapContextMenu(std::optional<int> system, std::optional<int> ship, QPoint globalPos);
    void UpdateTitle();
    void UpdateStatus();
    void RefreshPlayers();
    void OnFindSystem();
    void SetOverlay(bool names, bool shown);
    void SetFitting(bool fitting);
    void FitIfFitting();
    void ZoomTo(int percent, QPointF inViewport);
    // The window's place and size as the profile keeps them, or as wide as map and panel need.
    void PlaceWindow();
    void KeepWindowSettings();

    CNuvaskApp &m_app;
    CNuvaskView *m_view = nullptr;
    QScrollArea *m_mapArea = nullptr;
    QToolBar *m_wndToolBar = nullptr;
    QDockWidget *m_playersDock = nullptr;
    CPlayersPanel *m_players = nullptr;
    CFindSystemDlg *m_find = nullptr;
    QLabel *m_positionLabel = nullptr;
    QLabel *m_hoverLabel = nullptr;
    QLabel *m_zoomLabel = nullptr;
    QString m_startHint;
    std::unique_ptr<EditorCommands> m_editors;
    std::unique_ptr<CommandTable> m_commands;
    std::vector<QAction *> m_recentFiles;
    WindowSettings m_settings; // as read at start; kept again at close
    bool m_placed = false;
    bool m_fitting = false;
    map::WheelSteps m_wheelSteps; // Ctrl+wheel's turn towards the next zoom step
};

} // namespace nuvask
