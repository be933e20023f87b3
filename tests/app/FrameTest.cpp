// The shell as the user first meets it: start-up order, menu 128, toolbar 128, the window's
// size and the display toggles' check marks.
#include "AboutDlg.h"
#include "CommandTable.h"
#include "DialogTestSupport.h"
#include "GameFiles.h"
#include "MainFrame.h"
#include "NuvaskApp.h"
#include "NuvaskView.h"
#include "ShownTitle.h"
#include "TestAppOptions.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QDockWidget>
#include <QProcess>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>

using namespace nuvask;
using namespace nuvask::testing;

// Runs the whole editor inside the test process and checks what its user sees, from start-up to
// menus, keys, toolbar, window and title. Most tests take an app from start(), which leaves the
// about box out, reach the main frame through it and then work actions, view or document directly.
// Whatever answers a box or dialog has to be in place before the call that opens it, because that
// call waits for the answer. The tests share one temporary directory for their games, so a test
// writes the file it needs before opening it.
Q_DECLARE_METATYPE(nuvask::CommandId)

namespace {

// The build's macro becomes a typed constant, so the code under a plain if (kHasHistory) is
// compiled in every build, with Qt Charts or without. The macro must therefore have a value in
// both cases; merely leaving it undefined would not compile.
constexpr bool kHasHistory = NUVASK_HAS_HISTORY;

// Separators come out as "-", so comparing the list checks the grouping as well as the order. The
// text is taken whole, with its '&' and the key after the tab, as in "&New\tCtrl+N".
QStringList menuTexts(QMenu *menu)
{
    QStringList texts;
    for (QAction *a : menu->actions())
        texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return texts;
}

// The title must match exactly, '&' included: "&File" finds the menu, "File" gives null. Callers
// pass the result straight to menuTexts, which needs a real menu, so the titles are compared
// before the first lookup.
QMenu *menuNamed(QMainWindow *frame, const QString &title)
{
    for (QAction *a : frame->menuBar()->actions()) {
        if (a->text() == title)
            return a->menu();
    }
    return nullptr;
}

// The letter after a single '&' ("Zoom O&ut" -> 'u'); none for "Recent File" or "&&".
std::optional<QChar> mnemonicOf(const QString &text)
{
    // Stopping one short of the end keeps the look at i + 1 inside the text. A lone '&' as the
    // last character therefore counts as no mnemonic.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('&'))
            continue;
        // Lower case makes "&Owners" and "Zoom &Out" meet under the same 'o', as they do on the
        // keyboard.
        if (text.at(i + 1) != QLatin1Char('&'))
            return text.at(i + 1).toLower();
        // Steps over the second '&' of a pair, or it would be read as the start of a mnemonic:
        // "A&&B" would give 'b' instead of none. In "A&&&B" the pair is skipped, the third '&' is
        // examined and 'b' is right.
        ++i;
    }
    return std::nullopt;
}

// Every letter used twice among the items (menus' titles included), as "View: o (&Owners, Zoom &Out)".
void collectDuplicateMnemonics(const QString &where, const QList<QAction *> &items, QStringList &duplicates)
{
    // The map belongs to one call, hence to one menu: the same letter in File and in Edit is no
    // clash. Being sorted, it also gives the messages in letter order, whatever the order of the
    // items.
    std::map<QChar, QStringList> byLetter;
    for (QAction *a : items) {
        // Separators and hidden items cannot be reached by a letter, so they cannot clash with one
        // that can.
        if (a->isSeparator() || !a->isVisible())
            continue;
        // The part after the tab is the key and is cut off before the search: "Zoom &In\tCtrl++"
        // is examined as "Zoom &In". The list keeps the whole text for the message.
        if (const std::optional<QChar> m = mnemonicOf(a->text().section(QLatin1Char('\t'), 0, 0)))
            byLetter[*m] << a->text();
        // A submenu's title has already been counted among its neighbours here; its items start
        // afresh in a call of their own, reported under that title.
        if (a->menu())
            collectDuplicateMnemonics(a->text(), a->menu()->actions(), duplicates);
    }
    // Reported once the walk is done, so three items on one letter make one message naming all
    // three. The values go in through a single arg call, which keeps a "%1" within an item's text
    // from being taken for a place marker.
    for (const auto &[letter, texts] : byLetter) {
        if (texts.size() > 1)
            duplicates << QStringLiteral("%1: %2 (%3)").arg(where, letter, texts.join(QStringLiteral(", ")));
    }
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and runs a test once for each row
// its _data slot adds. Every app is a local of its test, so it is gone before the next row starts,
// even when a failed check returns early.
class FrameTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // The about box is off unless asked for: it is modal, so a test that did not expect it would
    // hang in start-up with nobody to close it.
    AppOptions options(bool about = false) const
    {
        AppOptions o = TestAppOptions(m_dir);
        o.showAboutBox = about;
        return o;
    }

    // The checking macros return from the function they stand in, so a failure here could not end
    // the calling test. Callers therefore check the pointer themselves before using it.
    std::unique_ptr<CNuvaskApp> start() { return StartEditor(options()); }

private slots:
    // Runs once, before the other tests. Test mode moves the standard locations away from the
    // user's own settings and data, so it has to be set before an app is made. If the directory
    // cannot be created, the failure here keeps the other tests from running.
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(m_dir.isValid());
    }

    void aboutBoxComesAloneBeforeTheWindow_data()
    {
        // A game on the command line must not let the window overtake the box, so both ways of
        // starting are run.
        QTest::addColumn<bool>("withFile");
        QTest::newRow("no file") << false;
        QTest::newRow("a game named") << true;
    }

    void aboutBoxComesAloneBeforeTheWindow()
    {
        QFETCH(bool, withFile);
        const QString game = m_dir.filePath(QStringLiteral("start.GAM"));
        // Written for both rows, though only the second one passes it to the app.
        QVERIFY(WriteBytes(game, GameBytes(5)));

        bool sawAbout = false;
        QStringList windowsDuringAbout;
        QStringList aboutTexts;
        // Set up before InitInstance, which shows the box and does not return until it is closed.
        // The lambda works on this function's locals by reference, which holds because they are
        // still alive while InitInstance runs.
        whenModalOpens([&](QWidget *modal) {
            sawAbout = qobject_cast<CAboutDlg *>(modal) != nullptr;
            // The list of top-level widgets includes hidden ones, so a main window that exists but
            // is not yet shown counts too: the frame may not even be constructed while the box is
            // up.
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (w != modal && qobject_cast<QMainWindow *>(w))
                    windowsDuringAbout << w->metaObject()->className();
            }
            QCOMPARE(modal->windowTitle(), QStringLiteral("About Nuvask"));
            for (QLabel *l : modal->findChildren<QLabel *>())
                aboutTexts << l->text();
            QAbstractButton *ok = findButton(modal, QStringLiteral("OK"));
            QVERIFY(ok);
            // Closing the box is what lets InitInstance go on; the checks after it depend on this
            // click.
            ok->click();
        });
        CNuvaskApp app(options(true));
        QVERIFY(app.InitInstance(withFile ? QStringList{game} : QStringList{}));
        QVERIFY(sawAbout);
        QVERIFY2(windowsDuringAbout.isEmpty(), qPrintable(windowsDuringAbout.join(QLatin1Char(','))));
        QVERIFY(aboutTexts.contains(QStringLiteral("Nuvask ")));
        QVERIFY(aboutTexts.contains(QStringLiteral("Version 1.1.1")));

        CMainFrame *frame = app.GetMainFrame();
        QVERIFY(frame && frame->isVisible());
        QVERIFY(frame->acceptDrops());
        QCOMPARE(ShownTitle(frame), withFile ? QStringLiteral("start.GAM - nuvask") : QStringLiteral("Untitled - nuvask"));
        QCOMPARE(app.GetDocument().IsGameLoaded(), withFile);
    }

    // The about box and --version both show the project's one version.
    void versionTextsFollowTheProject()
    {
        // The number is written out here and in the about box test above. Raising the project's
        // version means changing both places.
        QCOMPARE(QStringLiteral(NUVASK_PROJECT_VERSION), QStringLiteral("1.1.1"));
        CAboutDlg about;
        QStringList texts;
        for (QLabel *l : about.findChildren<QLabel *>())
            texts << l->text();
        // The compiler joins the two adjacent literals, giving "Version 1.1.1". On failure the
        // message lists every label found, parted by '|'.
        QVERIFY2(texts.contains(QStringLiteral("Version " NUVASK_PROJECT_VERSION)), qPrintable(texts.join(QLatin1Char('|'))));

        // The option is tried on the real program in a process of its own, since what counts is
        // its output and its exit code.
        QProcess nuvask;
        nuvask.start(QStringLiteral(NUVASK_EXECUTABLE), {QStringLiteral("--version")});
        // Also false when the program could not be started, so the exit code and output below are
        // read only from a run that ended. The limit is 30 seconds.
        QVERIFY(nuvask.waitForFinished(30000));
        QCOMPARE(nuvask.exitCode(), 0);
        // Trimming drops the line end, which differs between platforms.
        QCOMPARE(QString::fromUtf8(nuvask.readAllStandardOutput()).trimmed(), QStringLiteral("nuvask " NUVASK_PROJECT_VERSION));
    }

    // The message, then the window with no game: the program goes on.
    void aFileThatDoesNotOpenLeavesTheWindowWithNoGame()
    {
        // In place before InitInstance, which is where the message comes up.
        MessageBoxRecorder boxes;
        CNuvaskApp app(options());
        // InitInstance must return true although the file is absent: a game that does not open is
        // no reason to end the program.
        QVERIFY(app.InitInstance({m_dir.filePath(QStringLiteral("absent.GAM"))}));
        QCOMPARE(boxes.boxes().size(), std::size_t(1));
        // Only the start of the message is compared; what follows it is left open. The count
        // checked above makes sure that there is a first text.
        QVERIFY(boxes.texts().constFirst().startsWith(QStringLiteral("Cannot open ")));
        CMainFrame *frame = app.GetMainFrame();
        QVERIFY(frame && frame->isVisible());
        QVERIFY(!app.GetDocument().IsGameLoaded());
        QCOMPARE(ShownTitle(frame), QStringLiteral("Untitled - nuvask"));
    }

    // The box is shown at start unless its "Show at start" was cleared.
    void aboutBoxAtStartFollowsTheProfile_data()
    {
        // The text to write as the settings file; with an empty one the test writes none. The row
        // with other keys shows that a file lacking ShowAbout counts the same as no file.
        QTest::addColumn<QString>("profile");
        QTest::addColumn<bool>("shown");
        QTest::newRow("no profile") << "" << true;
        QTest::newRow("ShowAbout=1") << "[Settings]\nShowAbout=1\n" << true;
        QTest::newRow("ShowAbout=0") << "[Settings]\nShowAbout=0\n" << false;
        QTest::newRow("other keys only") << "[Settings]\nKeepBackup=0\n" << true;
    }

    void aboutBoxAtStartFollowsTheProfile()
    {
        QFETCH(QString, profile);
        QFETCH(bool, shown);
        // The options allow the box in every row, so in the ShowAbout=0 row it is the profile that
        // keeps it away. The file has to be written before InitInstance reads it.
        AppOptions o = options(true);
        if (!profile.isEmpty())
            QVERIFY(WriteBytes(o.iniPath, profile.toUtf8()));
        bool sawAbout = false;
        // How long the watch stays ready for a box. The wait further down adds 100 ms to it, so
        // the watch has ended by then.
        constexpr int kWaitMs = 2000;
        whenModalOpens(
            [&sawAbout](QWidget *modal) {
                sawAbout = qobject_cast<CAboutDlg *>(modal) != nullptr;
                if (QAbstractButton *ok = findButton(modal, QStringLiteral("OK")))
                    ok->click();
            },
            kWaitMs);
        CNuvaskApp app(o);
        QVERIFY(app.InitInstance());
        QVERIFY(app.GetMainFrame()->isVisible());
        // Let the watch for a box run out, so that it cannot answer a later test's.
        if (!shown)
            QTest::qWait(kWaitMs + 100);
        QCOMPARE(sawAbout, shown);
    }

    // Alt and a letter reaches one item in every menu, the recent files included.
    void everyMenuHasUniqueMnemonics()
    {
        auto app = start();
        QVERIFY(app);
        // Each game gets its own name, mnemonic0.GAM to mnemonic3.GAM, so that the list of recent
        // files holds several entries whose letters can clash with one another or with the rest of
        // the menu.
        for (int i = 0; i < 4; ++i) {
            const QString game = m_dir.filePath(QStringLiteral("mnemonic%1.GAM").arg(i));
            QVERIFY(WriteBytes(game, GameBytes(40 + i)));
            QVERIFY(app->OpenDocumentFile(game));
        }
        CMainFrame *frame = app->GetMainFrame();
        QStringList duplicates;
        collectDuplicateMnemonics(QStringLiteral("menu bar"), frame->menuBar()->actions(), duplicates);
        // Besides being the test proper, this makes sure the list is empty before it is used
        // again: the comparison after the probe expects exactly one entry.
        QCOMPARE(duplicates, QStringList());
        // The walk sees a duplicate: two items of one letter in a menu of their own.
        QMenu probe;
        probe.addAction(QStringLiteral("&Owners"));
        probe.addAction(QStringLiteral("Zoom &Out"));
        collectDuplicateMnemonics(QStringLiteral("probe"), probe.actions(), duplicates);
        QCOMPARE(duplicates, QStringList{QStringLiteral("probe: o (&Owners, Zoom &Out)")});
    }

    void menuTextsInOrder()
    {
        auto app = start();
        QVERIFY(app);
        CMainFrame *frame = app->GetMainFrame();
        // Compared before any menu is looked up, since menuNamed finds the menus by these very
        // texts.
        QStringList titles;
        for (QAction *a : frame->menuBar()->actions())
            titles << a->text();
        QCOMPARE(titles, QStringList({"&File", "&Edit", "&View", "&Help"}));
        // Counting from 0, "Compare &With..." stands at 4 and the first separator at 5. Inserting
        // History at 5 puts it right after Compare With and pushes the separator down.
        QStringList file({"&New\tCtrl+N", "&Open...\tCtrl+O", "&Save\tCtrl+S", "Save &As...\tCtrl+Shift+S",
                          "Compare &With...", "-", "Recent File", "-", "Keep &Backup", "-", "E&xit\tCtrl+Q"});
        // File > History is built where Qt Charts is.
        if (kHasHistory)
            file.insert(5, "&History...");
        QCOMPARE(menuTexts(menuNamed(frame, "&File")), file);
        QCOMPARE(menuTexts(menuNamed(frame, "&Edit")),
                 QStringList({"&Undo", "&Redo", "-", "Edit &Ships", "Edit &Players", "Edit S&ystems", "Edit &Heroes", "Edit &Antarans",
                              "Edit &Fields...\tCtrl+E", "&Tables...\tCtrl+T", "-", "F&ind System...\tCtrl+F"}));
        QCOMPARE(menuTexts(menuNamed(frame, "&View")),
                 QStringList({"&Toolbar", "&Grid", "&Ships", "S&ystems", "System &Names", "&Owners", "&Players", "-", "Zoom &In\tCtrl++",
                              "Zoom O&ut\tCtrl+-", "&Actual Size\tCtrl+0", "&Fit to Window\tCtrl+Shift+F"}));
        QCOMPARE(menuTexts(menuNamed(frame, "&Help")), QStringList({"&Language", "-", "&About nuvask..."}));
        // This app has opened no game, so the first recent entry is still the placeholder and
        // cannot be chosen.
        QVERIFY(!frame->GetRecentFileAction(0)->isEnabled());
        QStatusBar *bar = frame->findChild<QStatusBar *>();
        QVERIFY(bar);
        // The labels are told apart by their accessible descriptions rather than by the text they
        // show. An added label fails the comparison, as does a changed order.
        QStringList labels;
        for (QLabel *l : bar->findChildren<QLabel *>())
            labels << l->accessibleDescription();
        QCOMPARE(labels, QStringList({"Position", "Hovered", "Zoom"}));
    }

    void commandsKeysAndStatusTips_data()
    {
        // The Q_DECLARE_METATYPE at the top is what lets CommandId be the type of a column. An
        // empty shortcut in a row means that the action has none, and "checked" is the state right
        // after start-up.
        QTest::addColumn<CommandId>("command");
        QTest::addColumn<QString>("shortcut");
        QTest::addColumn<QString>("statusTip");
        QTest::addColumn<bool>("checkable");
        QTest::addColumn<bool>("checked");
        using C = CommandId;
        QTest::newRow("New") << C::FileNew << "Ctrl+N"
                             << "Create a new document" << false << false;
        QTest::newRow("Open") << C::FileOpen << "Ctrl+O"
                              << "Open an existing document" << false << false;
        QTest::newRow("Save") << C::FileSave << "Ctrl+S"
                              << "Save the active document" << false << false;
        QTest::newRow("Save As") << C::FileSaveAs << "Ctrl+Shift+S"
                                 << "Save the active document with a new name" << false << false;
        QTest::newRow("Compare With") << C::FileCompareWith << ""
                                      << "List what changed from another saved game to this one" << false << false;
        if (kHasHistory)
            QTest::newRow("History") << C::FileHistory << ""
                                     << "Chart several saves of one game, player by player" << false << false;
        QTest::newRow("Keep Backup") << C::FileKeepBackup << ""
                                     << "Keep the file a save replaces as a backup beside it" << true << true;
        QTest::newRow("Exit") << C::AppExit << "Ctrl+Q"
                              << "Quit the application; prompts to save documents" << false << false;
        // The menu texts of Undo and Redo name no key, so comparing the menus does not cover them;
        // their keys are checked on the actions here.
        QTest::newRow("Undo") << C::EditUndo << "Ctrl+Z"
                              << "Undo the last action" << false << false;
        QTest::newRow("Redo") << C::EditRedo << "Ctrl+Y"
                              << "Redo the previously undone action" << false << false;
        QTest::newRow("Edit Ships") << C::EditShips << ""
                                    << "Edit ships" << false << false;
        QTest::newRow("Edit Players") << C::EditPlayers << ""
                                      << "Edit Players" << false << false;
        QTest::newRow("Edit Systems") << C::EditSystems << ""
                                      << "Edit Systems" << false << false;
        QTest::newRow("Edit Heroes") << C::EditHeroes << ""
                                     << "Edit Heroes" << false << false;
        QTest::newRow("Edit Antarans") << C::EditAntarans << ""
                                       << "Edit Antarans" << false << false;
        QTest::newRow("Edit Fields") << C::EditFields << "Ctrl+E"
                                     << "Show and edit every field of every record by its name" << false << false;
        QTest::newRow("Tables") << C::EditTables << "Ctrl+T"
                                << "Show the systems, planets, colonies, ships, leaders and players as tables to sort, edit and export"
                                << false << false;
        QTest::newRow("Toolbar") << C::ViewToolbar << ""
                                 << "Show or hide the toolbar" << true << true;
        QTest::newRow("Grid") << C::ViewGrid << ""
                              << "Show or hide the grid" << true << true;
        QTest::newRow("Ships") << C::ViewShips << ""
                               << "Show or hide the ships" << true << true;
        QTest::newRow("Systems") << C::ViewSystems << ""
                                 << "Show or hide the systems" << true << true;
        QTest::newRow("Find System") << C::EditFindSystem << "Ctrl+F"
                                     << "Find a system by its name and show it on the map" << false << false;
        QTest::newRow("System Names") << C::ViewSystemNames << ""
                                      << "Show or hide the systems' names" << true << true;
        QTest::newRow("Owners") << C::ViewOwners << ""
                                << "Show or hide the owners' rings round the systems" << true << true;
        QTest::newRow("Players") << C::ViewPlayers << ""
                                 << "Show or hide the players panel" << true << true;
        QTest::newRow("Zoom In") << C::ViewZoomIn << "Ctrl++"
                                 << "Show the map larger" << false << false;
        QTest::newRow("Zoom Out") << C::ViewZoomOut << "Ctrl+-"
                                  << "Show the map smaller" << false << false;
        QTest::newRow("Actual Size") << C::ViewActualSize << "Ctrl+0"
                                     << "Show the map at its own size" << false << false;
        // The one toggle that is off at start: the map opens at its own size, and fitting is a
        // mode the user turns on.
        QTest::newRow("Fit to Window") << C::ViewFitToWindow << "Ctrl+Shift+F"
                                       << "Show the whole map as large as the window allows, as the window's size changes"
                                       << true << false;
        QTest::newRow("About") << C::AppAbout << ""
                               << "Display program information, version number and copyright" << false << false;
    }

    void commandsKeysAndStatusTips()
    {
        QFETCH(CommandId, command);
        QFETCH(QString, shortcut);
        QFETCH(QString, statusTip);
        QFETCH(bool, checkable);
        QFETCH(bool, checked);
        auto app = start();
        QVERIFY(app);
        QAction *action = app->GetMainFrame()->GetAction(command);
        QVERIFY(action);
        // toString gives the portable form by default, so "Ctrl+N" is the expected text on every
        // platform.
        QCOMPARE(action->shortcut().toString(), shortcut);
        QCOMPARE(action->statusTip(), statusTip);
        QCOMPARE(action->isCheckable(), checkable);
        QCOMPARE(action->isChecked(), checked);
    }

    // Redo answers a second key as well.
    void redoHasTwoKeys()
    {
        auto app = start();
        QVERIFY(app);
        // The order matters: shortcut() returns the first of the list, and the table above expects
        // Ctrl+Y there. The outer parentheses keep the macro from splitting the list at its comma.
        QCOMPARE(app->GetMainFrame()->GetAction(CommandId::EditRedo)->shortcuts(),
                 (QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Y")), QKeySequence(QStringLiteral("Ctrl+Shift+Z"))}));
    }

    // Every item of every menu, and every button, says in the status bar what it does: a row
    // of the table that forgets its status tip fails here.
    void everyCommandHasAStatusTip()
    {
        auto app = start();
        QVERIFY(app);
        CMainFrame *frame = app->GetMainFrame();
        int items = 0;
        for (QAction *title : frame->menuBar()->actions()) {
            // One level deep: the Language submenu is counted as a single item and its own entries
            // are not visited.
            for (QAction *a : title->menu()->actions()) {
                if (a->isSeparator())
                    continue;
                ++items;
                QVERIFY2(!a->statusTip().isEmpty(), qPrintable(a->text()));
            }
        }
        // The menus hold the table's commands, the grayed "Recent File" and Help's Language
        // submenu, nothing else.
        const auto &rows = frame->GetCommands().commands();
        const auto commands =
            std::count_if(rows.begin(), rows.end(), [](const Command &c) { return c.kind == Command::Kind::Action; });
        // For the menus listed in menuTextsInOrder, File has 8 items, Edit 10, View 11 and Help 2,
        // which makes 31 against 29 commands; History adds one to both sides. A new item that is
        // not in the table breaks the sum. The cast gives both sides the one type QCOMPARE asks
        // for.
        QCOMPARE(items, int(commands) + 2);
        for (QAction *a : frame->GetToolBar()->actions()) {
            if (!a->isSeparator())
                QVERIFY2(!a->statusTip().isEmpty(), qPrintable(a->text()));
        }
    }

    // The keys of the File menu, pressed in the window over an edited game.
    void keysRunTheFileCommands_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("shift");
        QTest::addColumn<bool>("asksToSave");    // answered No
        QTest::addColumn<QString>("fileDialog"); // the dialog asked for, cancelled; empty: none
        QTest::addColumn<bool>("written");
        QTest::addColumn<bool>("modified");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("title");
        QTest::newRow("Ctrl+N New") << int(Qt::Key_N) << false << true << "" << false << false << true << "Untitled - nuvask";
        // Cancelling the dialog ends the command before the question about unsaved changes, so the
        // edit and the star in the title stay.
        QTest::newRow("Ctrl+O Open") << int(Qt::Key_O) << false << false << "Open" << false << true << true << "keys.GAM* - nuvask";
        QTest::newRow("Ctrl+S Save") << int(Qt::Key_S) << false << false << "" << true << false << true << "keys.GAM - nuvask";
        QTest::newRow("Ctrl+Shift+S Save As")
            << int(Qt::Key_S) << true << false << "Save" << false << true << true << "keys.GAM* - nuvask";
        // Answering No lets the window close but does not touch the document: it is still marked
        // modified, and the hidden window still has the title with the star.
        QTest::newRow("Ctrl+Q Exit") << int(Qt::Key_Q) << false << true << "" << false << true << false << "keys.GAM* - nuvask";
    }

    void keysRunTheFileCommands()
    {
        QFETCH(int, key);
        QFETCH(bool, shift);
        QFETCH(bool, asksToSave);
        QFETCH(QString, fileDialog);
        QFETCH(bool, written);
        QFETCH(bool, modified);
        QFETCH(bool, shown);
        QFETCH(QString, title);
        // Written anew for each row, because the Ctrl+S row leaves the edited bytes on disk.
        const QString game = m_dir.filePath(QStringLiteral("keys.GAM"));
        const QByteArray original = GameBytes(8);
        QVERIFY(WriteBytes(game, original));
        auto app = start();
        QVERIFY(app);
        QVERIFY(app->OpenDocumentFile(game));
        // The byte is changed directly in the image, so the document has to be told that it is
        // modified. XOR with a value other than zero changes the byte whatever it held, so the
        // edited and original contents are sure to differ.
        app->GetDocument().GetImage().data()[500] ^= 0x33;
        app->GetDocument().SetModified(true);
        // What a save must write: the original with that one byte changed and nothing else.
        QByteArray edited = original;
        edited[500] = static_cast<char>(edited[500] ^ 0x33);

        CMainFrame *frame = app->GetMainFrame();
        frame->activateWindow();
        // Shortcuts work in the active window, so a key sent before the window system has
        // activated the frame could go unanswered.
        QVERIFY(QTest::qWaitForWindowActive(frame));
        // Created after the game is open and before the key is pressed, so the records hold just
        // what the key brings up.
        MessageBoxRecorder boxes(MessageAnswer::No);
        FileDialogAnswerer files; // cancelled
        QTest::keyClick(frame, Qt::Key(key), shift ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier);

        QCOMPARE(boxes.texts(), asksToSave ? QStringList{QStringLiteral("Save changes to %1?").arg(QDir::toNativeSeparators(game))}
                                           : QStringList());
        QCOMPARE(files.requests().size(), std::size_t(fileDialog.isEmpty() ? 0 : 1));
        if (!fileDialog.isEmpty()) {
            QCOMPARE(files.requests()[0].mode, fileDialog == QLatin1String("Open") ? FileDialogRequest::Mode::Open
                                                                                   : FileDialogRequest::Mode::Save);
            // The column tells only which kind of dialog is meant. The Open dialog's title equals
            // it, while the row with "Save" expects the title "Save As".
            QCOMPARE(files.requests()[0].title, fileDialog == QLatin1String("Open") ? fileDialog : QStringLiteral("Save As"));
        }
        QCOMPARE(ReadBytes(game), written ? edited : original);
        QCOMPARE(app->GetDocument().IsModified(), modified);
        // After Ctrl+Q the frame is closed yet still read here and below: closing hides the
        // window, and the object must live on with the app.
        QCOMPARE(frame->isVisible(), shown);
        QCOMPARE(ShownTitle(frame), title);
    }

    // With no game, each Edit item reaches its editor command, which answers "No Game".
    void editItemsRunTheirCommands_data()
    {
        QTest::addColumn<CommandId>("command");
        QTest::newRow("Edit Ships") << CommandId::EditShips;
        QTest::newRow("Edit Players") << CommandId::EditPlayers;
        QTest::newRow("Edit Systems") << CommandId::EditSystems;
        QTest::newRow("Edit Heroes") << CommandId::EditHeroes;
        QTest::newRow("Edit Antarans") << CommandId::EditAntarans;
        QTest::newRow("Edit Fields") << CommandId::EditFields;
    }

    void editItemsRunTheirCommands()
    {
        QFETCH(CommandId, command);
        auto app = start();
        QVERIFY(app);
        MessageBoxRecorder boxes;
        // trigger() runs the command before it returns, so the answer has been recorded by the
        // next line and no waiting is needed.
        app->GetMainFrame()->GetAction(command)->trigger();
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("No Game")});
        // The comparison above has shown that there is exactly one box, which makes index 0 valid
        // here and below.
        QCOMPARE(boxes.boxes()[0].caption, QStringLiteral("Error"));
        QCOMPARE(boxes.boxes()[0].style, unsigned(MessageStyle::Ok | MessageStyle::IconError));
    }

    void exitClosesTheWindow()
    {
        auto app = start();
        QVERIFY(app);
        CMainFrame *frame = app->GetMainFrame();
        QVERIFY(frame->isVisible());
        // Nothing was edited, so the program closes without asking about changes and no answer has
        // to be prepared.
        frame->GetAction(CommandId::AppExit)->trigger();
        QVERIFY(!frame->isVisible());
    }

    // A page ends with its tab: no Exit in the File menu, and Ctrl+Q is no key there.
    void noExitWhereTheEditorOffersNone()
    {
        AppOptions o = options();
        o.offersExit = false;
        auto app = StartEditor(o);
        QVERIFY(app);
        CMainFrame *frame = app->GetMainFrame();
        QCOMPARE(frame->GetAction(CommandId::AppExit), nullptr);
        const QList<QAction *> items = frame->GetCommands().menu(MenuId::File)->actions();
        // Shows that the menu was really filled; with an empty list the loop below would pass
        // without checking anything.
        QVERIFY(items.contains(frame->GetAction(CommandId::FileCompareWith)));
        for (const QAction *item : items) {
            QVERIFY2(!item->text().startsWith(QLatin1String("E&xit")), qPrintable(item->text()));
            QVERIFY2(!item->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Q)), qPrintable(item->text()));
        }
    }

    void toggleCheckMarksFollowTheView()
    {
        auto app = start();
        QVERIFY(app);
        CMainFrame *frame = app->GetMainFrame();
        CNuvaskView *view = frame->GetView();
        QAction *grid = frame->GetAction(CommandId::ViewGrid);
        grid->trigger();
        QVERIFY(!view->showGrid());
        QVERIFY(!grid->isChecked());
        grid->trigger();
        QVERIFY(view->showGrid());
        QVERIFY(grid->isChecked());

        // A toggle the view makes on its own shows in the menu too.
        view->OnViewSystems();
        QVERIFY(!frame->GetAction(CommandId::ViewSystems)->isChecked());
        QVERIFY(frame->GetAction(CommandId::ViewShips)->isChecked());
        // Called with the systems already hidden: the check before it shows that hiding them left
        // the ships' mark alone, and this call then clears that mark too.
        view->OnViewShips();
        QVERIFY(!frame->GetAction(CommandId::ViewShips)->isChecked());
    }

    void toolbarShowsAndHides()
    {
        auto app = start();
        QVERIFY(app);
        CMainFrame *frame = app->GetMainFrame();
        QAction *toggle = frame->GetAction(CommandId::ViewToolbar);
        toggle->trigger();
        QVERIFY(!frame->GetToolBar()->isVisible());
        QVERIFY(!toggle->isChecked());
        toggle->trigger();
        // isVisible() is true only while the window around the toolbar is shown as well, so this
        // relies on start-up having shown the frame.
        QVERIFY(frame->GetToolBar()->isVisible());
        QVERIFY(toggle->isChecked());
    }

    // An assistive tool reads each button by its command's name.
    void toolbarButtonsAreNamedAfterTheirCommands()
    {
        auto app = start();
        QVERIFY(app);
        QToolBar *bar = app->GetMainFrame()->GetToolBar();
        QStringList names;
        for (QAction *a : bar->actions()) {
            if (a->isSeparator())
                continue;
            // Asks the button widget, not the action, since the widget is what an assistive tool
            // meets. The name carries no '&' and no key: "Edit Fields" here, against the tip "Edit
            // Fields (Ctrl+E)".
            QAccessibleInterface *button = QAccessible::queryAccessibleInterface(bar->widgetForAction(a));
            QVERIFY(button);
            names << button->text(QAccessible::Name);
        }
        QCOMPARE(names, (QStringList{"Open", "Save", "Edit Ships", "Edit Players", "Edit Systems", "Edit Heroes",
                                     "Edit Fields", "Tables", "Fit to Window", "About nuvask"}));
    }

    void toolbarButtonsImagesAndTips()
    {
        auto app = start();
        QVERIFY(app);
        CMainFrame *frame = app->GetMainFrame();
        QToolBar *bar = frame->GetToolBar();
        QCOMPARE(bar->iconSize(), QSize(16, 15));

        // One action per command: the button is the menu item's own. The Edit buttons' tips are
        // their names; Open, Save and About keep the framework's.
        using C = CommandId;
        // The toolbar from left to right, with nullopt for a separator. The tips below are matched
        // by position, so both arrays must have the same 13 places, and a new button needs an
        // entry in each.
        const std::optional<CommandId> expected[] = {C::FileOpen,    C::FileSave,    std::nullopt,       C::EditShips,
                                                     C::EditPlayers, C::EditSystems, C::EditHeroes,      C::EditFields,
                                                     C::EditTables,  std::nullopt,   C::ViewFitToWindow, std::nullopt,
                                                     C::AppAbout};
        const char *tips[] = {"Open",
                              "Save",
                              nullptr,
                              "Edit Ships",
                              "Edit Players",
                              "Edit Systems",
                              "Edit Heroes",
                              "Edit Fields (Ctrl+E)",
                              "Tables (Ctrl+T)",
                              nullptr,
                              "Fit to Window (Ctrl+Shift+F)",
                              nullptr,
                              "About"};
        const QList<QAction *> actions = bar->actions();
        // Checked before the loop, which uses the actions' index for the expected commands as
        // well.
        QCOMPARE(actions.size(), qsizetype(std::size(expected)));
        for (qsizetype i = 0; i < actions.size(); ++i) {
            QAction *a = actions.at(i);
            const std::optional<CommandId> command = expected[i];
            if (!command) {
                QVERIFY(a->isSeparator());
                continue;
            }
            // Compares the pointers: the button and the menu item share one object, and with it
            // their enabled state and check mark.
            QCOMPARE(a, frame->GetAction(*command));
            auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(a));
            QVERIFY(button);
            QCOMPARE(button->toolTip(), QString::fromLatin1(tips[i]));
            // An empty icon gives a null pixmap of size 0 by 0, so this also proves that the
            // action has a picture.
            QCOMPARE(a->icon().pixmap(QSize(16, 15)).size(), QSize(16, 15));
            QSignalSpy spy(a, &QAction::triggered);
            // Set up before the click, which blocks while the box is open. The close is put off to
            // the box's own event loop, after this handler has returned, and a timer tied to the
            // box cannot fire once the box is gone.
            if (*command == C::AppAbout)
                whenModalOpens([](QWidget *about) { QTimer::singleShot(0, about, &QWidget::close); });
            if (*command == C::FileOpen) {
                FileDialogAnswerer cancel; // the Open dialog is cancelled
                button->click();
                QCOMPARE(cancel.requests().size(), std::size_t(1));
                QCOMPARE(cancel.requests()[0].mode, FileDialogRequest::Mode::Open);
            } else if (*command == C::FileSave) {
                FileDialogAnswerer cancel; // untitled: Save asks for a name, and is cancelled
                button->click();
                QCOMPARE(cancel.requests().size(), std::size_t(1));
                QCOMPARE(cancel.requests()[0].mode, FileDialogRequest::Mode::Save);
            } else if (*command == C::AppAbout) {
                button->click();
            } else if (*command == C::ViewFitToWindow) {
                button->click(); // a mode, shown pressed while on
                QVERIFY(frame->IsFitting());
                QVERIFY(button->isChecked());
                button->click();
                QVERIFY(!frame->IsFitting());
                QCOMPARE(spy.count(), 2);
                // Two clicks were made and counted above, so the check for a single trigger after
                // the branches must be skipped. The second click also leaves fitting off for the
                // buttons that follow.
                continue;
            } else {
                // No game is open: every editor command answers "No Game".
                MessageBoxRecorder boxes;
                button->click();
                QCOMPARE(boxes.texts(), QStringList{QStringLiteral("No Game")});
                QCOMPARE(boxes.boxes()[0].caption, QStringLiteral("Error"));
            }
            QCOMPARE(spy.count(), 1);
        }
    }

    // The menus show no pictures, as the framework's did.
    void menusShowNoPictures()
    {
        auto app = start();
        QVERIFY(app);
        // Asking the toolbar's actions is enough for the commands on it, as these are the same
        // objects that the menus show.
        for (QAction *a : app->GetMainFrame()->GetToolBar()->actions())
            QVERIFY(a->isSeparator() || !a->isIconVisibleInMenu());
    }

    // The whole map at 100 % from its top left, beside the players panel; the window then
    // takes any size and keeps it.
    void windowShowsTheWholeMapAndResizes()
    {
        auto app = start();
        QVERIFY(app);
        CMainFrame *frame = app->GetMainFrame();
        // The layout and the scroll bars are settled only when the window is really on screen, so
        // the sizes are read after this.
        QVERIFY(QTest::qWaitForWindowExposed(frame));
        QScrollArea *area = frame->GetMapArea();
        QCOMPARE(frame->GetView()->zoom(), 100);
        QCOMPARE(frame->GetView()->size(), frame->GetView()->sizeHint());
        // The window is as large as the map and the panel need, within the screen: all the map
        // shows when that fits (the screen of the tests is 800 wide, and some systems' fonts
        // make the panel too wide for it).
        const QSize needed = frame->sizeHint();
        const QSize screen = frame->screen()->availableGeometry().size();
        // Each dimension is limited separately: a hint of 1000x500 on a screen of 800x600 gives
        // 800x500.
        QCOMPARE(frame->size(), needed.boundedTo(screen));
        if (needed.width() <= screen.width() && needed.height() <= screen.height()) {
            // Measures the viewport, which is what remains for the map once the area's border and
            // scroll bars have taken their share.
            QVERIFY2(area->viewport()->width() >= frame->GetView()->width()
                         && area->viewport()->height() >= frame->GetView()->height(),
                     qPrintable(QStringLiteral("%1x%2").arg(area->viewport()->width()).arg(area->viewport()->height())));
        }
        QCOMPARE(area->horizontalScrollBar()->value(), 0);
        QCOMPARE(area->verticalScrollBar()->value(), 0);
        QDockWidget *dock = frame->GetPlayersDock();
        QVERIFY(dock->isVisible());
        QCOMPARE(frame->dockWidgetArea(dock), Qt::RightDockWidgetArea);
        QVERIFY(!dock->geometry().intersects(area->geometry()));
        QVERIFY(frame->GetToolBar()->geometry().bottom() < area->geometry().top());

        // Kept to show that resizing leaves the window where it was.
        const QPoint corner = frame->pos();
        frame->resize(900, 700);
        // A window system may carry out a resize later, so the size is polled until it fits
        // instead of being read once.
        QTRY_COMPARE(frame->size(), QSize(900, 700));
        frame->resize(400, 300);
        QTRY_COMPARE(frame->size(), QSize(400, 300));
        QCOMPARE(frame->pos(), corner);
        // Smaller than the map: the scroll bars take over.
        QVERIFY(area->horizontalScrollBar()->maximum() > 0);
        // Comes last, because a maximized window would no longer have the sizes and position
        // checked above.
        frame->showMaximized();
        QTRY_VERIFY(frame->isMaximized());
    }

    void titleFollowsTheDocument()
    {
        auto app = start();
        QVERIFY(app);
        CMainFrame *frame = app->GetMainFrame();
        const QString game = m_dir.filePath(QStringLiteral("Title Game.GAM"));
        QVERIFY(WriteBytes(game, GameBytes(6)));
        QVERIFY(app->OpenDocumentFile(game));
        // The raw title holds Qt's "[*]" marker, which is shown as a star while the window counts
        // as modified and as nothing otherwise. ShownTitle gives the text as it appears, so the
        // lines below can look for the star itself.
        QCOMPARE(frame->windowTitle(), QStringLiteral("Title Game.GAM[*] - nuvask"));
        QCOMPARE(ShownTitle(frame), QStringLiteral("Title Game.GAM - nuvask"));
        app->GetDocument().SetModified(true);
        QCOMPARE(ShownTitle(frame), QStringLiteral("Title Game.GAM* - nuvask"));
        QVERIFY(frame->isWindowModified());
        app->GetDocument().SetModified(false);
        QCOMPARE(ShownTitle(frame), QStringLiteral("Title Game.GAM - nuvask"));
        // The modified mark was cleared just before, so New has nothing to ask about and the test
        // needs no recorder.
        app->OnFileNew();
        QCOMPARE(ShownTitle(frame), QStringLiteral("Untitled - nuvask"));
    }
};

// Supplies main() with a QApplication, which the widgets need, and runs the slots. The .moc file
// is included below because a Q_OBJECT class defined in a .cpp file needs its generated code in
// the same file.
QTEST_MAIN(FrameTest)
#include "FrameTest.moc"
