#include "MainFrame.h"

#include "Artwork.h"
#include "CompareDlg.h"
#include "EditorCommands.h"
#include "FileDialog.h"
#include "FindOneNotice.h"
#include "FindSystemDlg.h"
#include "LanguageMenu.h"
#include "HistoryCommand.h"
#include "MapFacts.h"
#include "MapZoom.h"
#include "NuvaskApp.h"
#include "NuvaskView.h"
#include "PlayersPanel.h"
#include "ProfileIni.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QDockWidget>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QUndoStack>
#include <QUrl>
#include <QWheelEvent>
#include <QWindowStateChangeEvent>

#include <algorithm>
#include <cstdlib>

#include <FieldCatalogue.h>
#include <SaveImage.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace nuvask {

namespace {

// Web addresses and empty paths are dropped, and null data gives an empty list. Drag and drop both
// judge by this list, so a drag is accepted just when the drop would have something to open.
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
    // Works on the copy taken by value: "R&D.gam" becomes "R&&D.gam", which the menu shows with a
    // single '&'.
    return text.replace(QLatin1Char('&'), QLatin1String("&&"));
}

// The map's scroll area asks for room for the whole map, so that the window opens showing it.
class MapScrollArea : public QScrollArea
{
public:
    using QScrollArea::QScrollArea;
    QSize sizeHint() const override
    {
        // The frame runs along both sides, so a frame 1 pixel wide adds 2 to the width and 2 to
        // the height.
        const int frame = 2 * frameWidth();
        return widget() ? widget()->sizeHint() + QSize(frame, frame) : QScrollArea::sizeHint();
    }
};

// A screen reader reads the label's text as its name (Qt's default for a label without one),
// and what it is for after it.
QLabel *statusLabel(QStatusBar *bar, const QString &purpose, int stretch)
{
    auto *label = new QLabel(bar);
    label->setAccessibleDescription(purpose);
    bar->addPermanentWidget(label, stretch);
    return label;
}

} // namespace

CMainFrame::CMainFrame(CNuvaskApp &app) : m_app(app), m_settings(ReadWindowSettings(ReadProfile(app.GetIniPath())))
{
    setWindowIcon(AppIcon());
    m_view = new CNuvaskView(app.GetDocument());
    m_view->setOverlays({m_settings.systemNames, m_settings.owners});
    m_view->setZoom(m_settings.zoom);
    m_view->resize(m_view->sizeHint());
    m_mapArea = new MapScrollArea(this);
    m_mapArea->setObjectName(QStringLiteral("m_mapArea"));
    m_mapArea->setAccessibleName(tr("Map"));
    m_mapArea->setWidget(m_view);
    // Around a map smaller than the window the white of the map goes on.
    m_mapArea->setBackgroundRole(QPalette::Base);
    QPalette white = m_mapArea->palette();
    white.setColor(QPalette::Base, Qt::white);
    m_mapArea->setPalette(white);
    m_mapArea->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Ctrl+wheel zooms: the view sees the wheel before its scroll area does.
    // A map fitted to the window follows the viewport's size.
    m_view->installEventFilter(this);
    m_mapArea->viewport()->installEventFilter(this);
    setCentralWidget(m_mapArea);
    m_editors = std::make_unique<EditorCommands>(app.GetDocument(), *m_view, app.GetRecentFileList().IniPath());

    m_players = new CPlayersPanel(this);
    m_players->table()->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    m_playersDock = new QDockWidget(tr("Players"), this);
    m_playersDock->setObjectName(QStringLiteral("m_wndPlayers"));
    m_playersDock->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    m_playersDock->setWidget(m_players);
    addDockWidget(Qt::RightDockWidgetArea, m_playersDock);

    m_wndToolBar = new QToolBar(tr("Toolbar"), this);
    m_wndToolBar->setObjectName(QStringLiteral("m_wndToolBar"));
    m_wndToolBar->setIconSize(QSize(kToolImageWidth, kToolImageHeight));
    m_wndToolBar->setAllowedAreas(Qt::AllToolBarAreas);
    addToolBar(Qt::TopToolBarArea, m_wndToolBar);
    m_commands = std::make_unique<CommandTable>(CreateCommands());
    m_commands->build(*menuBar(), *m_wndToolBar, *this);
    QMenu *help = m_commands->menu(MenuId::Help);
    help->insertMenu(GetAction(CommandId::AppAbout), new CLanguageMenu(app, this));
    help->insertSeparator(GetAction(CommandId::AppAbout));
    CreateUndoItems();
    if (m_settings.fit)
        SetFitting(true);

    m_positionLabel = statusLabel(statusBar(), tr("Position"), 0);
    m_hoverLabel = statusLabel(statusBar(), tr("Hovered"), 1);
    m_zoomLabel = statusLabel(statusBar(), tr("Zoom"), 0);
    new FindOneNotice(app.GetDocument(), this);

    CNuvaskDoc &doc = app.GetDocument();
    connect(&doc, &CNuvaskDoc::titleChanged, this, [this] { UpdateTitle(); });
    connect(&doc, &CNuvaskDoc::modifiedChanged, this, [this] { UpdateTitle(); });
    connect(&doc, &CNuvaskDoc::documentReset, m_view, [this] { m_view->update(); });
    connect(&doc, &CNuvaskDoc::documentReset, this, [this] {
        m_startHint.clear();
        RefreshPlayers();
        if (m_find) {
            m_view->RebuildIndex();
            m_find->SetNames(SystemNames(m_view->index()));
        }
    });
    // Every change of the image is a step of the undo stack, or a new document.
    connect(&doc.GetUndoStack(), &QUndoStack::indexChanged, this, [this] { RefreshPlayers(); });
    connect(m_view, &CNuvaskView::toggleChanged, this, [this](CNuvaskView::Layer layer, bool shown) {
        const CommandId command = layer == CNuvaskView::Layer::Grid    ? CommandId::ViewGrid
                                  : layer == CNuvaskView::Layer::Ships ? CommandId::ViewShips
                                                                       : CommandId::ViewSystems;
        GetAction(command)->setChecked(shown);
    });
    connect(m_view, &CNuvaskView::doubleClicked, this, &CMainFrame::OnMapDoubleClicked);
    connect(m_view, &CNuvaskView::systemActivated, this, [this](int system) {
        EditorCommands *editors = m_editors.get();
        CommandTable::dispatch([editors, system] { editors->editSystem(system); });
    });
    connect(m_view, &CNuvaskView::statusChanged, this, &CMainFrame::UpdateStatus);
    connect(m_view, &CNuvaskView::zoomChanged, this, [this](int percent) { m_zoomLabel->setText(ZoomText(percent)); });
    connect(m_players, &CPlayersPanel::playerSelected, m_view, &CNuvaskView::setMarkedPlayer);
    connect(m_players, &CPlayersPanel::editRequested, this, [this](int player) {
        EditorCommands *editors = m_editors.get();
        CommandTable::dispatch([editors, player] { editors->editPlayer(player); });
    });
    connect(m_view, &CNuvaskView::contextMenuRequested, this, &CMainFrame::OnMapContextMenu);
    connect(m_players, &CPlayersPanel::editFieldsRequested, this, [this](int player) { EditFieldsOf("players", player); });
    connect(m_wndToolBar, &QToolBar::visibilityChanged, GetAction(CommandId::ViewToolbar), &QAction::setChecked);
    // Hidden with the window, the panel is still meant to be shown.
    connect(m_playersDock, &QDockWidget::visibilityChanged, this, [this] {
        if (isVisible())
            GetAction(CommandId::ViewPlayers)->setChecked(m_playersDock->isVisibleTo(this));
    });
    connect(&app, &CNuvaskApp::recentFilesChanged, this, [this] { UpdateRecentFileMenu(); });
    UpdateRecentFileMenu();
    UpdateTitle();
    // The pointer's place and what it rests on wait for the pointer.
    m_zoomLabel->setText(ZoomText(m_view->zoom()));
    RefreshPlayers();
    if (m_settings.geometry)
        PlaceWindow();
}

// The unique_ptr members need complete types where they are destroyed, and the headers included
// here supply them.
CMainFrame::~CMainFrame() = default;

std::vector<Command> CMainFrame::CreateCommands()
{
    const auto row = [](MenuId menu, CommandId id, const QString &text, QList<QKeySequence> keys,
                        const QString &statusTip, std::function<void(bool)> handler) {
        Command c;
        c.menu = menu;
        c.id = id;
        c.text = text;
        c.keys = std::move(keys);
        c.statusTip = statusTip;
        c.handler = std::move(handler);
        return c;
    };
    // Open, Save and About keep the framework's own tips on their buttons.
    const auto button = [](Command c, ToolImage image, const QString &toolTip) {
        c.icon = QIcon(ToolbarImage(image));
        c.toolTip = toolTip;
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
    c.push_back(row(M::File, C::FileNew, tr("&New"), QKeySequence::keyBindings(QKeySequence::New),
                    tr("Create a new document"), [&app](bool) { app.OnFileNew(); }));
    c.push_back(button(row(M::File, C::FileOpen, tr("&Open..."), QKeySequence::keyBindings(QKeySequence::Open),
                           tr("Open an existing document"), [&app](bool) { app.OnFileOpen(); }),
                       //: The toolbar button's tip: the verb
                       ToolImage::Open, tr("Open")));
    c.push_back(button(row(M::File, C::FileSave, tr("&Save"), QKeySequence::keyBindings(QKeySequence::Save),
                           tr("Save the active document"), [&app](bool) { app.OnFileSave(); }),
                       //: The toolbar button's tip: the verb
                       ToolImage::Save, tr("Save")));
    // Named here, since not every system has a standard key for it.
    c.push_back(row(M::File, C::FileSaveAs, tr("Save &As..."), key(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
                    tr("Save the active document with a new name"), [&app](bool) { app.OnFileSaveAs(); }));
    c.push_back(row(M::File, C::FileCompareWith, tr("Compare &With..."), {},
                    tr("List what changed from another saved game to this one"), [this](bool) {
                        OnFileCompareWith(this, m_app.GetDocument(), [this](const FieldPlace &place) {
                            m_editors->editFields(place.table, place.index, place.path);
                        });
                    }));
    for (Command &history : HistoryCommands(this, app.GetDocument()))
        c.push_back(std::move(history));
    c.push_back(Command::separator(M::File));
    // A page opens no file by path and keeps no file beside the game.
    if (!UsesBrowserFiles()) {
        c.push_back(Command::recentFiles(M::File));
        c.push_back(checkable(row(M::File, C::FileKeepBackup, tr("Keep &Backup"), {}, tr("Keep the file a save replaces as a backup beside it"),
                                  [&app](bool checked) { app.SetKeepBackup(checked); }),
                              app.GetKeepBackup()));
    }
    // A page ends with its tab, which asks first while the game has changes.
    if (app.OffersExit()) {
        c.push_back(Command::separator(M::File));
        c.push_back(row(M::File, C::AppExit, tr("E&xit"), key(Qt::CTRL | Qt::Key_Q),
                        tr("Quit the application; prompts to save documents"), [this](bool) { close(); }));
    }

    // Their texts follow the undo stack (CreateUndoItems).
    CNuvaskDoc &doc = app.GetDocument();
    c.push_back(row(M::Edit, C::EditUndo, tr("&Undo"), key(Qt::CTRL | Qt::Key_Z), tr("Undo the last action"),
                    [&doc](bool) { doc.Undo(); }));
    c.push_back(row(M::Edit, C::EditRedo, tr("&Redo"),
                    {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
                    tr("Redo the previously undone action"), [&doc](bool) { doc.Redo(); }));
    c.push_back(Command::separator(M::Edit));
    for (Command &editor : m_editors->commands())
        c.push_back(std::move(editor));
    c.push_back(Command::separator(M::Edit));
    c.push_back(row(M::Edit, C::EditFindSystem, tr("F&ind System..."), key(Qt::CTRL | Qt::Key_F),
                    tr("Find a system by its name and show it on the map"), [this](bool) { OnFindSystem(); }));

    c.push_back(checkable(row(M::View, C::ViewToolbar, tr("&Toolbar"), {}, tr("Show or hide the toolbar"),
                              [this](bool checked) { m_wndToolBar->setVisible(checked); }),
                          true));
    // The toggles follow the view: it reports each change through toggleChanged.
    c.push_back(checkable(row(M::View, C::ViewGrid, tr("&Grid"), {}, tr("Show or hide the grid"),
                              [view](bool) { view->OnViewGrid(); }),
                          view->showGrid()));
    c.push_back(checkable(row(M::View, C::ViewShips, tr("&Ships"), {}, tr("Show or hide the ships"),
                              [view](bool) { view->OnViewShips(); }),
                          view->showShips()));
    c.push_back(checkable(row(M::View, C::ViewSystems, tr("S&ystems"), {}, tr("Show or hide the systems"),
                              [view](bool) { view->OnViewSystems(); }),
                          view->showSystems()));
    c.push_back(checkable(row(M::View, C::ViewSystemNames, tr("System &Names"), {},
                              tr("Show or hide the systems' names"), [this](bool checked) { SetOverlay(true, checked); }),
                          view->overlays().names));
    c.push_back(checkable(row(M::View, C::ViewOwners, tr("&Owners"), {}, tr("Show or hide the owners' rings round the systems"),
                              [this](bool checked) { SetOverlay(false, checked); }),
                          view->overlays().owners));
    c.push_back(checkable(row(M::View, C::ViewPlayers, tr("&Players"), {}, tr("Show or hide the players panel"),
                              [this](bool checked) { m_playersDock->setVisible(checked); }),
                          true));
    c.push_back(Command::separator(M::View));
    // About the middle of what is seen, so that it stays in sight.
    const auto middle = [this] { return QPointF(m_mapArea->viewport()->rect().center()); };
    c.push_back(row(M::View, C::ViewZoomIn, tr("Zoom &In"),
                    {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)}, tr("Show the map larger"),
                    [this, view, middle](bool) { ZoomAbout(map::ZoomInStep(view->zoom()), middle()); }));
    c.push_back(row(M::View, C::ViewZoomOut, tr("Zoom O&ut"), key(Qt::CTRL | Qt::Key_Minus), tr("Show the map smaller"),
                    [this, view, middle](bool) { ZoomAbout(map::ZoomOutStep(view->zoom()), middle()); }));
    c.push_back(row(M::View, C::ViewActualSize, tr("&Actual Size"), key(Qt::CTRL | Qt::Key_0),
                    tr("Show the map at its own size"), [this, middle](bool) { ZoomAbout(map::kZoomActual, middle()); }));
    // A mode, as image viewers have it: the map follows the window's size until zoomed.
    Command fit = checkable(row(M::View, C::ViewFitToWindow, tr("&Fit to Window"), key(Qt::CTRL | Qt::SHIFT | Qt::Key_F),
                                tr("Show the whole map as large as the window allows, as the window's size changes"),
                                [this](bool checked) { SetFitting(checked); }),
                            false);
    fit.icon = QIcon(ToolbarImage(ToolImage::FitToWindow));
    c.push_back(std::move(fit));

    c.push_back(button(row(M::Help, C::AppAbout, tr("&About nuvask..."), {}, tr("Display program information, version number and copyright"),
                           [&app](bool) { app.OnAppAbout(); }),
                       ToolImage::About, tr("About")));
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
                          //: %1 is the step taken back, as "Move System Orion"
                          ? MenuText(tr("&Undo %1").arg(menuEscaped(stack.undoText())), undo->shortcuts())
                          : tr("&Undo"));
        redo->setEnabled(idle && stack.canRedo());
        redo->setText(stack.canRedo()
                          //: %1 is the step done again, as "Move System Orion"
                          ? MenuText(tr("&Redo %1").arg(menuEscaped(stack.redoText())), redo->shortcuts())
                          : tr("&Redo"));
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
    // An empty optional means that nothing of that kind was hit. When both are set, two separate
    // commands are dispatched, each with its own copy of the index.
    if (system)
        CommandTable::dispatch([editors, k = *system] { editors->editSystem(k); });
    if (ship)
        CommandTable::dispatch([editors, k = *ship] { editors->editFleet(k); });
}

// The map's menu: Edit Fields on the system, on the fleet's ship, or on either when both are
// highlighted (the system first, as the double click has it).
void CMainFrame::OnMapContextMenu(std::optional<int> system, std::optional<int> ship, QPoint globalPos)
{
    struct Target
    {
        const TableLayout *table;
        int index;
    };
    std::vector<Target> targets;
    if (system)
        targets.push_back({FindTable("stars"), *system});
    if (ship)
        targets.push_back({FindTable("ships"), *ship});
    if (targets.empty())
        return;
    const SaveImage &image = std::as_const(m_app.GetDocument()).GetImage();
    QMenu menu(this);
    std::vector<QAction *> items;
    for (const Target &t : targets) {
        // Two items of one name would not say which is which.
        const QString text =
            targets.size() > 1
                //: %1 is the record, as the game names it ("star 3 Orion")
                ? tr("Edit Fields: %1").arg(QString::fromStdString(RecordLabel(*t.table, t.index, image.data() + t.table->recordOffset(t.index))))
                : tr("Edit Fields");
        items.push_back(menu.addAction(text));
    }
    QAction *chosen = menu.exec(globalPos);
    for (std::size_t i = 0; i < items.size(); ++i)
        if (chosen == items[i])
            CommandTable::dispatch([this, t = targets[i]] { m_editors->editFields(t.table->name, t.index); });
}

// The pointer is captured and not the text, so table must outlive the dispatched call, as a string
// literal such as "players" does.
void CMainFrame::EditFieldsOf(const char *table, int index)
{
    CommandTable::dispatch([this, table, index] { m_editors->editFields(table, index); });
}

// Null for an index outside the menu's present items. With no recent files, index 0 is the
// disabled placeholder.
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
        auto *placeholder = new QAction(tr("Recent File"), fileMenu);
        placeholder->setStatusTip(tr("Open this document"));
        placeholder->setEnabled(false);
        fileMenu->insertAction(m_commands->recentFilesEnd(), placeholder);
        m_recentFiles.push_back(placeholder);
        return;
    }
    for (int i = 0; i < entries.size(); ++i) {
        const QString path = QDir::toNativeSeparators(entries.at(i));
        auto *action = new QAction(QStringLiteral("&%1 %2").arg(i + 1).arg(menuEscaped(path)), fileMenu);
        action->setStatusTip(tr("Open this document"));
        action->setToolTip(path);
        fileMenu->insertAction(m_commands->recentFilesEnd(), action);
        m_recentFiles.push_back(action);
        connect(action, &QAction::triggered, &m_app,
                [this, i] { CommandTable::dispatch([this, i] { m_app.OnOpenRecentFile(i); }); });
    }
}

void CMainFrame::UpdateTitle()
{
    const CNuvaskDoc &doc = m_app.GetDocument();
    // Qt shows the modified state at the "[*]" of a window title, so the title is set first.
    setWindowTitle(doc.GetWindowTitle());
    setWindowModified(doc.IsModified());
}

void CMainFrame::UpdateStatus()
{
    m_positionLabel->setText(m_view->pointerText());
    const QString hovered = m_view->hoverText();
    if (!hovered.isEmpty())
        m_startHint.clear();
    m_hoverLabel->setText(hovered.isEmpty() ? m_startHint : hovered);
    m_zoomLabel->setText(ZoomText(m_view->zoom()));
}

void CMainFrame::ShowStartHint(const QString &text)
{
    m_startHint = text;
    UpdateStatus();
}

void CMainFrame::RefreshPlayers()
{
    m_players->Refresh(std::as_const(m_app.GetDocument()).GetImage());
}

void CMainFrame::SetOverlay(bool names, bool shown)
{
    // Starts from the view's present overlays, so that changing one flag leaves the other as it
    // is.
    MapOverlays overlays = m_view->overlays();
    (names ? overlays.names : overlays.owners) = shown;
    m_view->setOverlays(overlays);
    m_settings.systemNames = overlays.names;
    m_settings.owners = overlays.owners;
    // Written at once, unlike the window's place and zoom. Those go out with the same m_settings,
    // but with the values read at start, since KeepWindowSettings brings them up to date only on
    // closing.
    m_app.UpdateSettings([this](QSettings::SettingsMap &ini) { WriteWindowSettings(m_settings, ini); });
}

void CMainFrame::ZoomAbout(int percent, QPointF inViewport)
{
    SetFitting(false);
    ZoomTo(percent, inViewport);
}

void CMainFrame::SetFitting(bool fitting)
{
    m_fitting = fitting;
    GetAction(CommandId::ViewFitToWindow)->setChecked(fitting);
    FitIfFitting();
}

void CMainFrame::FitIfFitting()
{
    if (m_fitting)
        ZoomTo(map::FitZoom(m_mapArea->maximumViewportSize()), QPointF());
}

void CMainFrame::ZoomTo(int percent, QPointF inViewport)
{
    percent = map::ClampZoom(percent);
    const int before = m_view->zoom();
    if (percent == before)
        return;
    const QPoint scroll(m_mapArea->horizontalScrollBar()->value(), m_mapArea->verticalScrollBar()->value());
    const QPointF mapPoint = map::MapPointAt(scroll, inViewport, before);
    // The view takes its new size at once, and the scroll bars their new ranges with it.
    m_view->setZoom(percent);
    const QPoint kept = map::ScrollKeeping(mapPoint, inViewport, percent);
    m_mapArea->horizontalScrollBar()->setValue(kept.x());
    m_mapArea->verticalScrollBar()->setValue(kept.y());
}

void CMainFrame::ShowSystem(int system)
{
    m_view->selectSystem(system);
    // The view decides whether the number can be selected. If it did not take it, the map stays
    // where it was scrolled.
    if (m_view->selectedSystem() != system)
        return;
    // The index gives the star's pixel on the unzoomed map, while ensureVisible wants a place in
    // the view as it is drawn, so both coordinates are scaled first.
    const MapIndex &index = m_view->index();
    const QPoint pixel = index.starPixel(index.star(system));
    const int zoom = m_view->zoom();
    const QPoint at(map::Zoomed(pixel.x(), zoom), map::Zoomed(pixel.y(), zoom));
    // Room for the frame and a name beside it.
    const int margin = std::max(50, map::Zoomed(20, zoom));
    // The margin grows with the zoom but is at least 50 pixels: a scaled value of 20 is raised to
    // 50, one of 80 is kept.
    m_mapArea->ensureVisible(at.x(), at.y(), margin, margin);
}

void CMainFrame::OnFindSystem()
{
    if (!m_find) {
        m_find = new CFindSystemDlg(this);
        connect(m_find, &CFindSystemDlg::systemFound, this, &CMainFrame::ShowSystem);
        connect(m_find, &CFindSystemDlg::editRequested, this, [this](int system) {
            EditorCommands *editors = m_editors.get();
            CommandTable::dispatch([editors, system] { editors->editSystem(system); });
        });
        // Closed, it leaves the keys to the map (a page's window does not take them back).
        connect(m_find, &QDialog::finished, this, [this] { GiveKeysBack(this); });
    }
    // The names as the game has them now, whether or not the map was painted since.
    if (!m_find->isVisible()) {
        m_view->RebuildIndex();
        m_find->SetNames(SystemNames(m_view->index()));
    }
    m_find->show();
    m_find->raise();
    m_find->activateWindow();
}

void CMainFrame::PlaceWindow()
{
    const QRect available = screen() ? screen()->availableGeometry() : QRect();
    // A kept place counts only if it overlaps the present screen. With 1920 x 1040 available at
    // 0,0, a window kept at x = 2000 is passed over and sized afresh. Without a known screen the
    // kept place is taken as it is.
    if (m_settings.geometry && (available.isEmpty() || available.intersects(*m_settings.geometry))) {
        setGeometry(*m_settings.geometry);
    } else {
        // As wide and high as the map, the panel and the bars need, within the screen.
        QSize size = sizeHint();
        if (!available.isEmpty())
            size = size.boundedTo(available.size());
        resize(size);
    }
    // Maximized after the normal geometry is set, so that restoring the window returns it to that
    // place.
    if (m_settings.maximized)
        setWindowState(windowState() | Qt::WindowMaximized);
}

void CMainFrame::showEvent(QShowEvent *event)
{
    // Without a kept place the window is sized when first shown, once the game opened at
    // start has filled the players panel.
    if (!m_placed && !m_settings.geometry)
        PlaceWindow();
    // Only the first showing may place the window; a later one after hiding leaves the user's size
    // alone.
    m_placed = true;
    QMainWindow::showEvent(event);
}

void CMainFrame::KeepWindowSettings()
{
    m_settings.maximized = isMaximized();
    m_settings.geometry = m_settings.maximized ? normalGeometry() : geometry();
    m_settings.zoom = m_view->zoom();
    m_settings.fit = m_fitting;
    m_app.UpdateSettings([this](QSettings::SettingsMap &ini) { WriteWindowSettings(m_settings, ini); });
}

void CMainFrame::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // A maximised window has room for more than the map at its own size.
    if (event->type() == QEvent::WindowStateChange && isMaximized()
        && !(static_cast<QWindowStateChangeEvent *>(event)->oldState() & Qt::WindowMaximized))
        SetFitting(true);
}

bool CMainFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_mapArea->viewport() && event->type() == QEvent::Resize)
        FitIfFitting();
    if ((watched == m_view || watched == m_mapArea->viewport()) && event->type() == QEvent::Wheel) {
        auto *wheel = static_cast<QWheelEvent *>(event);
        if (wheel->modifiers() & Qt::ControlModifier) {
            // A page's browser gives the wheel's turn in pixels only.
            const QPoint turned = wheel->angleDelta().isNull() ? wheel->pixelDelta() : wheel->angleDelta();
            const int steps = m_wheelSteps.add(turned.y());
            if (steps != 0) {
                const QPointF inViewport = watched == m_view
                                               ? QPointF(m_view->mapTo(m_mapArea->viewport(), wheel->position().toPoint()))
                                               : wheel->position();
                int percent = m_view->zoom();
                for (int i = 0; i < std::abs(steps); ++i)
                    percent = steps > 0 ? map::ZoomInStep(percent) : map::ZoomOutStep(percent);
                ZoomAbout(percent, inViewport);
            }
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void CMainFrame::closeEvent(QCloseEvent *event)
{
    if (m_app.QueryClose()) {
        KeepWindowSettings();
        event->accept();
    } else
        event->ignore();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent *event)
{
    // Without an accepted proposal Qt sends no drop, so a drag that holds no local file is turned
    // away here.
    if (!localFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent *event)
{
    const QStringList files = localFiles(event->mimeData());
    if (files.isEmpty())
        return;
    event->acceptProposedAction();
    // Opened after the drop has finished, and after any dialog: the save question must not run
    // inside the drop, nor the game change under a dialog.
    for (const QString &file : files)
        m_app.QueueOpen([app = &m_app, file] { app->OpenDocumentFile(file); });
}

} // namespace nuvask
