// The main window: menu 128, toolbar 128 and the map view, at a fixed size.
#pragma once

#include <QMainWindow>

#include <map>

class QAction;
class QMenu;
class QToolBar;

namespace nuvask {

class CNuvaskApp;
class CNuvaskView;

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
    // The menu item of a command; for the recent files the command of entry i is
    // FileMruFirst + i, and FileMruFirst alone is the grayed "Recent File" while the list is empty.
    QAction *GetMenuAction(int command) const;

    // Makes the area below the menu bar kClientWidth x kClientHeight, keeping the top-left corner.
    void FitWindowToMap();
    // Rebuilds the recent-file entries of the File menu.
    void UpdateRecentFileMenu();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    QAction *AddCommand(QMenu *menu, int command, const QString &text, const QString &statusTip);
    void CreateMenus();
    void CreateUndoItems(QMenu *edit);
    void CreateToolBar();
    void UpdateTitle();

    CNuvaskApp &m_app;
    CNuvaskView *m_view = nullptr;
    QToolBar *m_wndToolBar = nullptr;
    QMenu *m_fileMenu = nullptr;
    QAction *m_recentSeparator = nullptr;
    std::map<int, QAction *> m_actions;
    bool m_fitting = false;
};

} // namespace nuvask
