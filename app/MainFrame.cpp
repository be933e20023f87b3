#include "MainFrame.h"

#include "Artwork.h"
#include "CompareDlg.h"
#include "EditorCommands.h"
#include "FileDialog.h"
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

#include <functional>
#include <memory>
#include <utility>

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
    setCentralWidget(m_view);
    m_editors = std::make_unique<EditorCommands>(app.GetDocument(), *m_view, app.GetRecentFileList().IniPath());

    m_wndToolBar = new QToolBar(QStringLiteral("Toolbar"), this);
    m_wndToolBar->setObjectName(QStringLiteral("m_wndToolBar"));
    m_wndToolBar->setIconSize(QSize(kToolImageWidth, kToolImageHeight));
    m_wndToolBar->setAllowedAreas(Qt::AllToolBarAreas);
    addToolBar(Qt::TopToolBarArea, m_wndToolBar);
    m_commands = std::make_unique<CommandTable>(CreateCommands());
    m_commands->build(*menuBar(), *m_wndToolBar, *this);
    CreateUndoItems();

    CNuvaskDoc &doc = app.GetDocument();
    connect(&doc, &CNuvaskDoc::titleChanged, this, [this] { UpdateTitle(); });
    connect(&doc, &CNuvaskDoc::documentReset, m_view, [this] { m_view->update(); });
    connect(m_view, &CNuvaskView::toggleChanged, this, [this](CNuvaskView::Layer layer, bool shown) {
        const CommandId command = layer == CNuvaskView::Layer::Grid    ? CommandId::ViewGrid
                                  : layer == CNuvaskView::Layer::Ships ? CommandId::ViewShips
                                                                       : CommandId::ViewSystems;
        GetAction(command)->setChecked(shown);
    });
    connect(m_view, &CNuvaskView::doubleClicked, this, &CMainFrame::OnMapDoubleClicked);
    connect(m_wndToolBar, &QToolBar::visibilityChanged, GetAction(CommandId::ViewToolbar), &QAction::setChecked);
    connect(&app, &CNuvaskApp::recentFilesChanged, this, [this] { UpdateRecentFileMenu(); });
    UpdateRecentFileMenu();
    UpdateTitle();
    FitWindowToMap();
}

CMainFrame::~CMainFrame() = default;

std::vector<Command> CMainFrame::CreateCommands()
{
    const auto row = [](MenuId menu, CommandId id, const char *text, QList<QKeySequence> keys, const char *statusTip,
                        std::function<void(bool)> handler) {
        Command c;
        c.menu = menu;
        c.id = id;
        c.text = QString::fromLatin1(text);
        c.keys = std::move(keys);
        c.statusTip = QString::fromLatin1(statusTip);
        c.handler = std::move(handler);
        return c;
    };
    // Open, Save and About keep the framework's own tips on their buttons.
    const auto button = [](Command c, ToolImage image, const char *toolTip) {
        c.icon = QIcon(ToolbarImage(image));
        c.toolTip = QString::fromLatin1(toolTip);
        return c;
    };
    const auto checkable = [](Command c, bool checked) {
        c.checkable = true;
        c.checked = checked;
        return c;
    };
    const auto key = [](QKeyCombination k) { return QList<QKeySequence>{QKeySequence(k)}; };
    CNuvaskApp &app = m_app;
    CNuvaskView *view = m_view;

    std::vector<Command> c;
    using M = MenuId;
    using C = CommandId;
    c.push_back(row(M::File, C::FileNew, "&New", QKeySequence::keyBindings(QKeySequence::New),
                    "Create a new document", [&app](bool) { app.OnFileNew(); }));
    c.push_back(button(row(M::File, C::FileOpen, "&Open...", QKeySequence::keyBindings(QKeySequence::Open),
                           "Open an existing document", [&app](bool) { app.OnFileOpen(); }),
                       ToolImage::Open, "Open"));
    c.push_back(button(row(M::File, C::FileSave, "&Save", QKeySequence::keyBindings(QKeySequence::Save),
                           "Save the active document", [&app](bool) { app.OnFileSave(); }),
                       ToolImage::Save, "Save"));
    // Named here, since not every system has a standard key for it.
    c.push_back(row(M::File, C::FileSaveAs, "Save &As...", key(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
                    "Save the active document with a new name", [&app](bool) { app.OnFileSaveAs(); }));
    c.push_back(row(M::File, C::FileCompareWith, "Compare &With...", {},
                    "List what changed from another saved game to this one",
                    [this](bool) { OnFileCompareWith(this, m_app.GetDocument()); }));
    c.push_back(Command::separator(M::File));
    // A page opens no file by path and keeps no file beside the game.
    if (!UsesBrowserFiles()) {
        c.push_back(Command::recentFiles(M::File));
        c.push_back(checkable(row(M::File, C::FileKeepBackup, "Keep &Backup", {},
                                  "Keep the file a save replaces as a backup beside it",
                                  [&app](bool checked) { app.SetKeepBackup(checked); }),
                              app.GetKeepBackup()));
    }
    c.push_back(Command::separator(M::File));
    c.push_back(row(M::File, C::AppExit, "E&xit", key(Qt::CTRL | Qt::Key_Q),
                    "Quit the application; prompts to save documents", [this](bool) { close(); }));

    // Their texts follow the undo stack (CreateUndoItems).
    CNuvaskDoc &doc = app.GetDocument();
    c.push_back(row(M::Edit, C::EditUndo, "&Undo", key(Qt::CTRL | Qt::Key_Z), "Undo the last action",
                    [&doc](bool) { doc.Undo(); }));
    c.push_back(row(M::Edit, C::EditRedo, "&Redo", {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
                    "Redo the previously undone action", [&doc](bool) { doc.Redo(); }));
    c.push_back(Command::separator(M::Edit));
    for (Command &editor : m_editors->commands())
        c.push_back(std::move(editor));

    c.push_back(checkable(row(M::View, C::ViewToolbar, "&Toolbar", {}, "Show or hide the toolbar",
                              [this](bool checked) { m_wndToolBar->setVisible(checked); }),
                          true));
    // The toggles follow the view: it reports each change through toggleChanged.
    c.push_back(checkable(row(M::View, C::ViewGrid, "&Grid", {}, "Show or hide the grid",
                              [view](bool) { view->OnViewGrid(); }),
                          view->showGrid()));
    c.push_back(checkable(row(M::View, C::ViewShips, "&Ships", {}, "Show or hide the ships",
                              [view](bool) { view->OnViewShips(); }),
                          view->showShips()));
    c.push_back(checkable(row(M::View, C::ViewSystems, "S&ystems", {}, "Show or hide the systems",
                              [view](bool) { view->OnViewSystems(); }),
                          view->showSystems()));

    c.push_back(button(row(M::Help, C::AppAbout, "&About nuvask...", {},
                           "Display program information, version number and copyright",
                           [&app](bool) { app.OnAppAbout(); }),
                       ToolImage::About, "About"));
    return c;
}

// The items name the step they would take back or do again, and go gray with their bare
// texts when there is none.
void CMainFrame::CreateUndoItems()
{
    CNuvaskDoc &doc = m_app.GetDocument();
    QUndoStack &stack = doc.GetUndoStack();
    QAction *undo = GetAction(CommandId::EditUndo);
    QAction *redo = GetAction(CommandId::EditRedo);

    // While an editor is open the items stay as they are, disabled.
    const auto refresh = [undo, redo, &stack, &doc] {
        const bool idle = !doc.IsEditing();
        undo->setEnabled(idle && stack.canUndo());
        undo->setText(stack.canUndo()
                          ? MenuText(QStringLiteral("&Undo %1").arg(menuEscaped(stack.undoText())), undo->shortcuts())
                          : QStringLiteral("&Undo"));
        redo->setEnabled(idle && stack.canRedo());
        redo->setText(stack.canRedo()
                          ? MenuText(QStringLiteral("&Redo %1").arg(menuEscaped(stack.redoText())), redo->shortcuts())
                          : QStringLiteral("&Redo"));
    };
    connect(&stack, &QUndoStack::canUndoChanged, this, refresh);
    connect(&stack, &QUndoStack::canRedoChanged, this, refresh);
    connect(&stack, &QUndoStack::undoTextChanged, this, refresh);
    connect(&stack, &QUndoStack::redoTextChanged, this, refresh);
    connect(&doc, &CNuvaskDoc::editingChanged, this, refresh);
    refresh();
}

// Edit Systems first, then the Fleet dialog, as the map reported them.
void CMainFrame::OnMapDoubleClicked(std::optional<int> system, std::optional<int> ship)
{
    EditorCommands *editors = m_editors.get();
    if (system)
        CommandTable::dispatch([editors, k = *system] { editors->editSystem(k); });
    if (ship)
        CommandTable::dispatch([editors, k = *ship] { editors->editFleet(k); });
}

QAction *CMainFrame::GetRecentFileAction(int i) const
{
    return i >= 0 && i < static_cast<int>(m_recentFiles.size()) ? m_recentFiles[static_cast<std::size_t>(i)] : nullptr;
}

void CMainFrame::UpdateRecentFileMenu()
{
    QMenu *fileMenu = m_commands->menu(MenuId::File);
    if (!m_commands->recentFilesEnd())
        return;
    for (QAction *action : m_recentFiles) {
        fileMenu->removeAction(action);
        action->deleteLater();
    }
    m_recentFiles.clear();

    const QStringList entries = m_app.GetRecentFileList().Entries();
    if (entries.isEmpty()) {
        auto *placeholder = new QAction(QStringLiteral("Recent File"), fileMenu);
        placeholder->setStatusTip(QStringLiteral("Open this document"));
        placeholder->setEnabled(false);
        fileMenu->insertAction(m_commands->recentFilesEnd(), placeholder);
        m_recentFiles.push_back(placeholder);
        return;
    }
    for (int i = 0; i < entries.size(); ++i) {
        const QString path = QDir::toNativeSeparators(entries.at(i));
        auto *action = new QAction(QStringLiteral("&%1 %2").arg(i + 1).arg(menuEscaped(path)), fileMenu);
        action->setStatusTip(QStringLiteral("Open this document"));
        action->setToolTip(path);
        fileMenu->insertAction(m_commands->recentFilesEnd(), action);
        m_recentFiles.push_back(action);
        connect(action, &QAction::triggered, &m_app,
                [this, i] { CommandTable::dispatch([this, i] { m_app.OnOpenRecentFile(i); }); });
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
