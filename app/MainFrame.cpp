#include "MainFrame.h"

#include "Artwork.h"
#include "Commands.h"
#include "CompareDlg.h"
#include "NuvaskApp.h"
#include "NuvaskView.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QTimer>
#include <QToolBar>
#include <QUndoStack>
#include <QUrl>

namespace nuvask {

namespace {

QStringList localFiles(const QMimeData *data)
{
    QStringList files;
    if (!data || !data->hasUrls())
        return files;
    for (const QUrl &url : data->urls()) {
        if (url.isLocalFile() && !url.toLocalFile().isEmpty())
            files << url.toLocalFile();
    }
    return files;
}

// A menu shows '&' as a mnemonic: a path keeps its own by doubling it.
QString menuEscaped(QString text)
{
    return text.replace(QLatin1Char('&'), QLatin1String("&&"));
}

} // namespace

CMainFrame::CMainFrame(CNuvaskApp &app)
    : m_app(app)
{
    setWindowIcon(AppIcon());
    m_view = new CNuvaskView(app.GetDocument(), this);
    m_view->SetProfilePath(app.GetRecentFileList().IniPath());
    setCentralWidget(m_view);
    CreateMenus();
    CreateToolBar();

    CNuvaskDoc &doc = app.GetDocument();
    connect(&doc, &CNuvaskDoc::titleChanged, this, [this] { UpdateTitle(); });
    connect(&doc, &CNuvaskDoc::documentReset, m_view, [this] { m_view->update(); });
    connect(m_view, &CNuvaskView::toggleChanged, this, [this](int command, bool checked) {
        if (QAction *action = GetMenuAction(command))
            action->setChecked(checked);
    });
    connect(&app, &CNuvaskApp::recentFilesChanged, this, [this] { UpdateRecentFileMenu(); });
    UpdateRecentFileMenu();
    UpdateTitle();
    FitWindowToMap();
}

CMainFrame::~CMainFrame() = default;

QAction *CMainFrame::GetMenuAction(int command) const
{
    const auto it = m_actions.find(command);
    return it == m_actions.end() ? nullptr : it->second;
}

QAction *CMainFrame::AddCommand(QMenu *menu, int command, const QString &text, const QString &statusTip)
{
    QAction *action = menu->addAction(text);
    action->setData(command);
    action->setStatusTip(statusTip);
    m_actions[command] = action;
    return action;
}

void CMainFrame::CreateMenus()
{
    m_fileMenu = menuBar()->addMenu(QStringLiteral("&File"));
    QAction *fileNew = AddCommand(m_fileMenu, Command::FileNew, QStringLiteral("&New\tCtrl+N"),
                                  QStringLiteral("Create a new document"));
    fileNew->setShortcuts(QKeySequence::New);
    connect(fileNew, &QAction::triggered, &m_app, &CNuvaskApp::OnFileNew);
    QAction *fileOpen = AddCommand(m_fileMenu, Command::FileOpen, QStringLiteral("&Open...\tCtrl+O"),
                                   QStringLiteral("Open an existing document"));
    fileOpen->setShortcuts(QKeySequence::Open);
    connect(fileOpen, &QAction::triggered, &m_app, &CNuvaskApp::OnFileOpen);
    QAction *fileSave = AddCommand(m_fileMenu, Command::FileSave, QStringLiteral("&Save\tCtrl+S"),
                                   QStringLiteral("Save the active document"));
    fileSave->setShortcuts(QKeySequence::Save);
    connect(fileSave, &QAction::triggered, &m_app, [this] { m_app.OnFileSave(); });
    QAction *fileSaveAs = AddCommand(m_fileMenu, Command::FileSaveAs, QStringLiteral("Save &As..."),
                                     QStringLiteral("Save the active document with a new name"));
    connect(fileSaveAs, &QAction::triggered, &m_app, [this] { m_app.OnFileSaveAs(); });
    connect(AddCommand(m_fileMenu, Command::FileCompareWith, QStringLiteral("Compare &With..."),
                       QStringLiteral("List what changed from another saved game to this one")),
            &QAction::triggered, this, [this] { OnFileCompareWith(this, m_app.GetDocument()); });
    m_fileMenu->addSeparator();
    m_recentSeparator = m_fileMenu->addSeparator();
    QAction *keepBackup = AddCommand(m_fileMenu, Command::FileKeepBackup, QStringLiteral("Keep &Backup"),
                                     QStringLiteral("Keep the file a save replaces as a backup beside it"));
    keepBackup->setCheckable(true);
    keepBackup->setChecked(m_app.GetKeepBackup());
    connect(keepBackup, &QAction::toggled, &m_app, &CNuvaskApp::SetKeepBackup);
    m_fileMenu->addSeparator();
    QAction *exit = AddCommand(m_fileMenu, Command::AppExit, QStringLiteral("E&xit"),
                               QStringLiteral("Quit the application; prompts to save documents"));
    connect(exit, &QAction::triggered, this, &QWidget::close);

    QMenu *edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    CreateUndoItems(edit);
    edit->addSeparator();
    connect(AddCommand(edit, Command::EditShips, QStringLiteral("Edit &Ships"), QStringLiteral("Edit ships")),
            &QAction::triggered, m_view, &CNuvaskView::OnEditShips);
    connect(AddCommand(edit, Command::EditPlayers, QStringLiteral("Edit &Players"), QStringLiteral("Edit Players")),
            &QAction::triggered, m_view, &CNuvaskView::OnEditPlayers);
    connect(AddCommand(edit, Command::EditSystems, QStringLiteral("Edit S&ystems"), QStringLiteral("Edit Systems")),
            &QAction::triggered, m_view, &CNuvaskView::OnEditSystems);
    connect(AddCommand(edit, Command::EditHeroes, QStringLiteral("Edit &Heroes"), QStringLiteral("Edit Heroes")),
            &QAction::triggered, m_view, &CNuvaskView::OnEditHeroes);
    connect(AddCommand(edit, Command::EditAntarans, QStringLiteral("Edit &Antarans"), QStringLiteral("Edit Antarans")),
            &QAction::triggered, m_view, &CNuvaskView::OnEditAntarans);

    QMenu *view = menuBar()->addMenu(QStringLiteral("&View"));
    QAction *toolbar = AddCommand(view, Command::ViewToolbar, QStringLiteral("&Toolbar"),
                                  QStringLiteral("Show or hide the toolbar"));
    toolbar->setCheckable(true);
    toolbar->setChecked(true);
    // The toggles follow the view: it reports each change through toggleChanged.
    const struct
    {
        int command;
        const char *text;
        const char *tip;
        void (CNuvaskView::*slot)();
        bool (CNuvaskView::*shown)() const;
    } toggles[] = {
        {Command::ViewGrid, "&Grid", "Show or hide the grid", &CNuvaskView::OnViewGrid, &CNuvaskView::showGrid},
        {Command::ViewShips, "&Ships", "Show or hide the ships", &CNuvaskView::OnViewShips, &CNuvaskView::showShips},
        {Command::ViewSystems, "S&ystems", "Show or hide the systems", &CNuvaskView::OnViewSystems,
         &CNuvaskView::showSystems},
    };
    for (const auto &t : toggles) {
        QAction *action = AddCommand(view, t.command, QString::fromLatin1(t.text), QString::fromLatin1(t.tip));
        action->setCheckable(true);
        action->setChecked((m_view->*t.shown)());
        connect(action, &QAction::triggered, m_view, t.slot);
    }

    QMenu *help = menuBar()->addMenu(QStringLiteral("&Help"));
    connect(AddCommand(help, Command::AppAbout, QStringLiteral("&About nuvask..."),
                       QStringLiteral("Display program information, version number and copyright")),
            &QAction::triggered, &m_app, &CNuvaskApp::OnAppAbout);
}

// The items name the step they would take back or do again, and go gray with their bare
// texts when there is none.
void CMainFrame::CreateUndoItems(QMenu *edit)
{
    CNuvaskDoc &doc = m_app.GetDocument();
    QUndoStack &stack = doc.GetUndoStack();
    QAction *undo = AddCommand(edit, Command::EditUndo, QString(), QStringLiteral("Undo the last action"));
    undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    connect(undo, &QAction::triggered, &doc, &CNuvaskDoc::Undo);
    QAction *redo = AddCommand(edit, Command::EditRedo, QString(), QStringLiteral("Redo the previously undone action"));
    redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    connect(redo, &QAction::triggered, &doc, &CNuvaskDoc::Redo);

    // While an editor is open the items stay as they are, disabled.
    const auto refresh = [undo, redo, &stack, &doc] {
        const bool idle = !doc.IsEditing();
        undo->setEnabled(idle && stack.canUndo());
        undo->setText(stack.canUndo() ? QStringLiteral("&Undo %1\tCtrl+Z").arg(menuEscaped(stack.undoText()))
                                      : QStringLiteral("&Undo"));
        redo->setEnabled(idle && stack.canRedo());
        redo->setText(stack.canRedo() ? QStringLiteral("&Redo %1\tCtrl+Y").arg(menuEscaped(stack.redoText()))
                                      : QStringLiteral("&Redo"));
    };
    connect(&stack, &QUndoStack::canUndoChanged, this, refresh);
    connect(&stack, &QUndoStack::canRedoChanged, this, refresh);
    connect(&stack, &QUndoStack::undoTextChanged, this, refresh);
    connect(&stack, &QUndoStack::redoTextChanged, this, refresh);
    connect(&doc, &CNuvaskDoc::editingChanged, this, refresh);
    refresh();
}

void CMainFrame::CreateToolBar()
{
    m_wndToolBar = new QToolBar(QStringLiteral("Toolbar"), this);
    m_wndToolBar->setObjectName(QStringLiteral("m_wndToolBar"));
    m_wndToolBar->setIconSize(QSize(kToolImageWidth, kToolImageHeight));
    m_wndToolBar->setAllowedAreas(Qt::AllToolBarAreas);
    addToolBar(Qt::TopToolBarArea, m_wndToolBar);

    // The buttons carry their own actions: a button's tip is the second part of its command
    // string, which the editor commands do not have, so theirs show none.
    const struct
    {
        int command;
        const char *toolTip;
        const char *statusTip;
    } buttons[] = {
        {Command::FileOpen, "Open", "Open an existing document"},
        {Command::FileSave, "Save", "Save the active document"},
        {0, nullptr, nullptr},
        {Command::EditShips, "", "Edit ships"},
        {Command::EditPlayers, "", "Edit Players"},
        {Command::EditSystems, "", "Edit Systems"},
        {Command::EditHeroes, "", "Edit Heroes"},
        {0, nullptr, nullptr},
        {Command::AppAbout, "About", "Display program information, version number and copyright"},
    };
    for (const auto &b : buttons) {
        if (b.command == 0) {
            m_wndToolBar->addSeparator();
            continue;
        }
        auto *action = new QAction(QIcon(ToolbarImage(b.command)), QString(), m_wndToolBar);
        action->setData(b.command);
        action->setToolTip(QString::fromLatin1(b.toolTip));
        action->setStatusTip(QString::fromLatin1(b.statusTip));
        m_wndToolBar->addAction(action);
        QAction *menuAction = GetMenuAction(b.command);
        // Without a tip, an assistive tool would find the button nameless: it takes the
        // command's name.
        QString name = menuAction->text().section(QLatin1Char('\t'), 0, 0);
        name.remove(QLatin1Char('&'));
        if (name.endsWith(QLatin1String("...")))
            name.chop(3);
        m_wndToolBar->widgetForAction(action)->setAccessibleName(name);
        connect(action, &QAction::triggered, menuAction, &QAction::trigger);
    }

    QAction *toggle = GetMenuAction(Command::ViewToolbar);
    connect(toggle, &QAction::triggered, m_wndToolBar, &QWidget::setVisible);
    connect(m_wndToolBar, &QToolBar::visibilityChanged, toggle, &QAction::setChecked);
}

void CMainFrame::UpdateRecentFileMenu()
{
    for (int i = 0; i < CRecentFileList::kDefaultSize + 1; ++i) {
        const auto it = m_actions.find(Command::FileMruFirst + i);
        if (it == m_actions.end())
            continue;
        m_fileMenu->removeAction(it->second);
        it->second->deleteLater();
        m_actions.erase(it);
    }

    const QStringList entries = m_app.GetRecentFileList().Entries();
    if (entries.isEmpty()) {
        auto *placeholder = new QAction(QStringLiteral("Recent File"), m_fileMenu);
        placeholder->setData(Command::FileMruFirst);
        placeholder->setStatusTip(QStringLiteral("Open this document"));
        placeholder->setEnabled(false);
        m_fileMenu->insertAction(m_recentSeparator, placeholder);
        m_actions[Command::FileMruFirst] = placeholder;
        return;
    }
    for (int i = 0; i < entries.size(); ++i) {
        const QString path = QDir::toNativeSeparators(entries.at(i));
        auto *action = new QAction(QStringLiteral("&%1 %2").arg(i + 1).arg(menuEscaped(path)), m_fileMenu);
        action->setData(Command::FileMruFirst + i);
        action->setStatusTip(QStringLiteral("Open this document"));
        action->setToolTip(path);
        m_fileMenu->insertAction(m_recentSeparator, action);
        m_actions[Command::FileMruFirst + i] = action;
        connect(action, &QAction::triggered, &m_app, [this, i] { m_app.OnOpenRecentFile(i); });
    }
}

void CMainFrame::UpdateTitle()
{
    setWindowTitle(m_app.GetDocument().GetTitle() + QStringLiteral(" - nuvask"));
}

void CMainFrame::FitWindowToMap()
{
    if (m_fitting)
        return;
    m_fitting = true;
    const int menuHeight = menuBar()->heightForWidth(kClientWidth) > 0 ? menuBar()->heightForWidth(kClientWidth)
                                                                        : menuBar()->sizeHint().height();
    const QSize size(kClientWidth, menuHeight + kClientHeight);
    setFixedSize(size);
    if (this->size() != size)
        resize(size);
    update();
    m_fitting = false;
}

void CMainFrame::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    // A window manager may still force another size on us: take ours back.
    if (!m_fitting && size() != maximumSize())
        QTimer::singleShot(0, this, [this] { FitWindowToMap(); });
}

void CMainFrame::closeEvent(QCloseEvent *event)
{
    if (m_app.QueryClose())
        event->accept();
    else
        event->ignore();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent *event)
{
    if (!localFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent *event)
{
    const QStringList files = localFiles(event->mimeData());
    if (files.isEmpty())
        return;
    event->acceptProposedAction();
    // Opened after the drop has finished: the save question must not run inside the drop.
    QTimer::singleShot(0, this, [this, files] {
        for (const QString &file : files)
            m_app.OpenDocumentFile(file);
    });
}

} // namespace nuvask
