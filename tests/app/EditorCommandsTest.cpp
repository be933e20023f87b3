// The editors as the application runs them: the Edit items of the command table and the map's
// double click, each one step of the document's Edit.
#include "CommandTable.h"
#include "DialogTestSupport.h"
#include "DialogsFitScreen.h"
#include "EditorCommands.h"
#include "GameFiles.h"
#include "GameTestSupport.h"
#include "MainFrame.h"
#include "MapFixtures.h"
#include "NuvaskApp.h"
#include "NuvaskView.h"
#include "TestAppOptions.h"

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QListWidget>
#include <QScopeGuard>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QUndoStack>
#include <QtTest>

#include <functional>
#include <memory>

using namespace nuvask;
using namespace nuvask::testing;

// Opens the modal editors and checks which dialogs appear, what they leave in the image and how
// many undo steps result. The first tests use Editors, a document, a view and the command list
// without a main window; the later ones start the application and go through its actions, mouse
// events or signals. In both, RunClosingDialogs cancels the dialogs as they come, and its callback
// is where a test inspects a dialog or writes to the image while the document's Edit is open. The
// dialogs block, so callbacks, message box recorders and file answers must be in place before the
// command runs.
Q_DECLARE_METATYPE(nuvask::CommandId)

namespace {

// Runs a command; every modal dialog it opens is passed to `seen`, then cancelled. Returns the
// class names of the dialogs in the order they opened.
QStringList RunClosingDialogs(const std::function<void()> &command, const std::function<void(QDialog *)> &seen = {})
{
    QStringList opened;
    QTimer timer;
    // A zero interval makes the timer fire whenever an event loop is idle, the dialog's own loop
    // included. That is how the callback runs while `command` is still blocked.
    timer.setInterval(0);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        // Most ticks may find no modal dialog, and those do nothing. The class name is noted
        // before the callback runs, so the order is kept whatever the callback does.
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            opened << QString::fromLatin1(dialog->metaObject()->className());
            if (seen)
                seen(dialog);
            // Rejecting ends the dialog's loop and lets the command go on. If it then opens a
            // second dialog, a later tick of the same timer handles that one.
            dialog->reject();
        }
    });
    timer.start();
    command();
    // Gives dialogs that were asked for through the event queue a last chance to open and be
    // recorded before the timer stops.
    QCoreApplication::processEvents();
    timer.stop();
    return opened;
}

// The editors over a test document whose flags the test sets, with no profile.
struct Editors
{
    // The two flags stand for a loaded game and a ready map. Both default to true, and tests of
    // the other states pass false.
    explicit Editors(bool loaded = true, bool mapReady = true)
        : doc(0, loaded, mapReady)
        , view(doc)
        , editors(doc, view, QString())
    {
    }

    void run(CommandId id)
    {
        // Looks the command up by its id in the list that the menu is built from, so the test runs
        // the same handler as the menu item.
        for (const Command &c : editors.commands()) {
            if (c.id == id) {
                c.handler(false);
                return;
            }
        }
        // Reached only when no command has this id; it marks the test as failed, where a silent
        // return would look like an editor that opened nothing.
        QFAIL("no such editor");
    }

    // The order of the members matters: the view is built on the document and the editors on both,
    // and they are destroyed in the reverse order.
    TestDoc doc;
    CNuvaskView view;
    EditorCommands editors;
};

void AddEditorRows()
{
    // CommandId can be a column of test data only because it is declared as a metatype above. A
    // test that has no use for the dialog's class name simply does not fetch that column.
    QTest::addColumn<CommandId>("command");
    QTest::addColumn<QString>("dialog");
    QTest::newRow("Edit Ships") << CommandId::EditShips << "nuvask::CEditShipsDlg";
    QTest::newRow("Edit Players") << CommandId::EditPlayers << "nuvask::CEditPlayersDlg";
    QTest::newRow("Edit Systems") << CommandId::EditSystems << "nuvask::CEditSystemsDlg";
    QTest::newRow("Edit Heroes") << CommandId::EditHeroes << "nuvask::CLeaderEditorDlg";
    QTest::newRow("Edit Antarans") << CommandId::EditAntarans << "nuvask::CEditAntaransDlg";
}

// An absolute folder on every system ("/games/moo2", on Windows with the current drive).
QString GamesFolder()
{
    return QDir::cleanPath(QDir::rootPath() + QStringLiteral("games/moo2"));
}

} // namespace

class EditorCommandsTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    std::unique_ptr<CNuvaskApp> startWithBlankGame() { return StartOnBlankGame(m_dir); }

private slots:
    void initTestCase()
    {
        // Keeps Qt's standard paths in test locations, away from the user's own settings, and so
        // has to come before any application is started.
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(m_dir.isValid());
    }

    void editorsAreTheEditMenusItemsInOrder()
    {
        Editors e;
        QStringList texts;
        for (const Command &c : e.editors.commands()) {
            QCOMPARE(c.menu, MenuId::Edit);
            texts << c.text;
        }
        // The menu has seven items, two more than AddEditorRows lists: Fields and Tables are
        // commands here but are left out of the tests on the five editors.
        QCOMPARE(texts, (QStringList{"Edit &Ships", "Edit &Players", "Edit S&ystems", "Edit &Heroes", "Edit &Antarans",
                                     "Edit &Fields...", "&Tables..."}));
    }

    void commandsWithoutAGameSayNoGame_data() { AddEditorRows(); }

    void commandsWithoutAGameSayNoGame()
    {
        QFETCH(CommandId, command);
        Editors e(false, false);
        // Edit Players would set this byte to 0 or 1, so a 7 that is still there afterwards shows
        // that the command stopped before it touched the image.
        e.doc.GetImage().setMultiplayer(7);
        MessageBoxRecorder boxes;
        const QStringList opened = RunClosingDialogs([&] { e.run(command); });
        QCOMPARE(opened, QStringList());
        // Comparing the whole list also proves that the message came once, with no other box
        // before or after it.
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("No Game")});
        QCOMPARE(boxes.boxes()[0].caption, QStringLiteral("Error"));
        QCOMPARE(boxes.boxes()[0].style, MessageStyle::Ok | MessageStyle::IconError);
        QVERIFY(!e.doc.IsModified());
        QCOMPARE(e.doc.GetImage().multiplayer(), 7);
        QCOMPARE(e.doc.GetUndoStack().count(), 0);
    }

    void editorsClosedWithoutAChangeLeaveTheGameUnmodified_data() { AddEditorRows(); }

    // Only a changed byte makes the game modified: an editor opened and cancelled asks no
    // "Save changes" question later.
    void editorsClosedWithoutAChangeLeaveTheGameUnmodified()
    {
        QFETCH(CommandId, command);
        QFETCH(QString, dialog);
        Editors e;
        MessageBoxRecorder boxes;
        // Lists are used and not single flags, so the comparison below also shows that the
        // callback ran exactly once.
        std::vector<bool> modifiedAtOpen;
        std::vector<bool> editingAtOpen;
        const QStringList opened = RunClosingDialogs([&] { e.run(command); },
                                                     [&](QDialog *) {
                                                         modifiedAtOpen.push_back(e.doc.IsModified());
                                                         editingAtOpen.push_back(e.doc.IsEditing());
                                                     });
        QCOMPARE(opened, QStringList{dialog});
        QCOMPARE(modifiedAtOpen, std::vector<bool>{false});
        // The dialog runs inside the document's Edit.
        QCOMPARE(editingAtOpen, std::vector<bool>{true});
        QVERIFY(!e.doc.IsModified());
        QVERIFY(!e.doc.IsEditing());
        // An Edit that leaves every byte as it was adds no step, so the user finds nothing to undo
        // after a cancelled editor.
        QCOMPARE(e.doc.GetUndoStack().count(), 0);
    }

    // In a screen smaller than the editors at a font as large as a page's, every editor comes
    // whole on the screen once dialogs are fitted to it, as the page fits them.
    void editorsFitASmallScreen_data() { AddEditorRows(); }

    void editorsFitASmallScreen()
    {
        QFETCH(CommandId, command);
        const QFont font = QApplication::font();
        QFont large = font;
        large.setPointSize(12);
        QApplication::setFont(large);
        // The font is shared by the whole test program. The guard puts it back even when a failed
        // check returns early, so later tests do not run with the large one.
        const auto restore = qScopeGuard([font] { QApplication::setFont(font); });
        // Has to exist before the editor opens, and it stays in force only until the end of this
        // test.
        DialogsFitScreen fitting;
        Editors e;
        PutStar(e.doc.GetImage(), 0, {"Sol", 100, 100});
        PutShip(e.doc.GetImage(), 0, {"Scout", 100, 100});
        MessageBoxRecorder boxes;
        QRect frame;
        QRect room;
        const QStringList opened = RunClosingDialogs([&] { e.run(command); },
                                                     [&](QDialog *dialog) {
                                                         // The geometry is read while the dialog is still
                                                         // open, just before it is rejected. The frame is
                                                         // used, so the title bar has to fit on the screen
                                                         // too.
                                                         frame = dialog->frameGeometry();
                                                         room = dialog->screen()->availableGeometry();
                                                     });
        QCOMPARE(opened.size(), 1);
        // An empty rectangle would mean that the callback never stored one, and the check that
        // follows would then say nothing about the dialog.
        QVERIFY(!frame.isEmpty());
        QVERIFY2(room.contains(frame), qPrintable(QStringLiteral("%1,%2 %3x%4 in %5x%6")
                                                      .arg(frame.x())
                                                      .arg(frame.y())
                                                      .arg(frame.width())
                                                      .arg(frame.height())
                                                      .arg(room.width())
                                                      .arg(room.height())));
    }

    void editSystemsReadiesTheMap()
    {
        // The game is loaded but its map is not ready, the state in which Edit Systems has
        // preparation to do.
        Editors e(true, false);
        PutStar(e.doc.GetImage(), 0, {"Sol", 100, 100});
        MessageBoxRecorder boxes;
        RunClosingDialogs([&] { e.run(CommandId::EditSystems); });
        QVERIFY(e.doc.IsMapReady());
        // The star was put into the image before the command ran, so a count of 1 shows that the
        // view's index was built from the current image.
        QCOMPARE(e.view.index().starCount(), 1);
    }

    void editPlayersSetsTheMultiplayerByte_data()
    {
        QTest::addColumn<QList<int>>("objectives");
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        // An objective above 5 counts as a human, and the byte becomes 1 from two humans on. Here
        // 5 is the highest value, so there is none and the byte is 0; in the last row 6 and 255
        // both count, which gives 1. The byte starts at the opposite value in all four rows, so
        // the command must really write it.
        QTest::newRow("no human") << QList<int>{0, 1, 2, 3, 4, 5, 5, 0} << 1 << 0;
        QTest::newRow("one human") << QList<int>{100, 1, 2, 3, 4, 5, 0, 0} << 1 << 0;
        QTest::newRow("two humans") << QList<int>{100, 1, 2, 3, 4, 5, 0, 100} << 0 << 1;
        QTest::newRow("above 5 counts") << QList<int>{0, 6, 2, 3, 4, 5, 0, 255} << 0 << 1;
    }

    void editPlayersSetsTheMultiplayerByte()
    {
        QFETCH(QList<int>, objectives);
        QFETCH(int, before);
        QFETCH(int, after);
        Editors e;
        for (int i = 0; i < 8; ++i)
            e.doc.GetImage().player(i).setObjective(static_cast<std::uint8_t>(objectives[i]));
        e.doc.GetImage().setMultiplayer(static_cast<std::uint8_t>(before));
        MessageBoxRecorder boxes;
        // The dialog is cancelled, yet the byte is still recomputed: that happens after the dialog
        // closes and does not depend on how it was closed.
        RunClosingDialogs([&] { e.run(CommandId::EditPlayers); });
        QCOMPARE(int(e.doc.GetImage().multiplayer()), after);
    }

    // Edit Ships, opened from the menu or through the Fleet dialog, starts its ship files in
    // the folder of the open game.
    void shipFilesStartInTheGamesFolder()
    {
        Editors e;
        // The game file need not exist, since only the folder part of its path is used for the
        // first path of the file dialog.
        e.doc.setPath(GamesFolder() + QStringLiteral("/GAME1.GAM"));
        PutStar(e.doc.GetImage(), 0, {"Sol", 100, 100});
        PutShip(e.doc.GetImage(), 0, {"Scout", 100, 100});
        MessageBoxRecorder boxes;
        FileDialogAnswerer files;
        // No answer means that the file dialog is cancelled. The test is about the path it was
        // asked to start with, so no ship file is needed.
        files.answer(std::nullopt);
        RunClosingDialogs([&] { e.run(CommandId::EditShips); },
                          [](QDialog *d) { findButton(d, QStringLiteral("&Open Ship"))->click(); });
        QCOMPARE(files.requests().size(), std::size_t{1});
        // The first path is the game's folder with the ship's name added, here "Scout" in the
        // folder of GAME1.GAM.
        QCOMPARE(files.requests()[0].initialPath, GamesFolder() + QStringLiteral("/Scout"));
    }

    void shipFilesFromTheFleetDialogStartInTheGamesFolder()
    {
        Editors e;
        e.doc.setPath(GamesFolder() + QStringLiteral("/GAME1.GAM"));
        PutShip(e.doc.GetImage(), 3, {"Lone", 290, 290, 3});
        MessageBoxRecorder boxes;
        FileDialogAnswerer files;
        files.answer(std::nullopt);
        QStringList opened;
        whenModalOpens([&](QWidget *fleet) {
            opened << QString::fromLatin1(fleet->metaObject()->className());
            // The answer for Edit Ships must be armed before the Edit button is clicked, because
            // that click returns only after Edit Ships has closed.
            whenModalOpens([&](QWidget *ships) {
                opened << QString::fromLatin1(ships->metaObject()->className());
                findButton(ships, QStringLiteral("&Open Ship"))->click();
                qobject_cast<QDialog *>(ships)->reject();
            });
            findButton(fleet, QStringLiteral("&Edit"))->click();
            // The inner dialog is already gone at this point, so closing the Fleet dialog lets
            // editFleet return.
            qobject_cast<QDialog *>(fleet)->reject();
        });
        // The argument is the index of a ship's record, the 3 that "Lone" was put at, and the
        // dialog opens on the fleet of that ship.
        e.editors.editFleet(3);
        QCOMPARE(opened, (QStringList{"nuvask::CFleetDlg", "nuvask::CEditShipsDlg"}));
        QCOMPARE(files.requests().size(), std::size_t{1});
        QCOMPARE(files.requests()[0].initialPath, GamesFolder() + QStringLiteral("/Lone"));
    }

    // --- through the main window ----------------------------------------------------------

    void editorRunsAreStepsNamedAfterTheEditor_data()
    {
        QTest::addColumn<int>("via"); // 0: the Edit item; 1, 2: a double click on a system, a fleet
        QTest::addColumn<CommandId>("command");
        QTest::addColumn<QString>("step");
        QTest::newRow("Edit Ships") << 0 << CommandId::EditShips << QStringLiteral("Edit Ships");
        QTest::newRow("Edit Players") << 0 << CommandId::EditPlayers << QStringLiteral("Edit Players");
        QTest::newRow("Edit Systems") << 0 << CommandId::EditSystems << QStringLiteral("Edit Systems");
        QTest::newRow("Edit Heroes") << 0 << CommandId::EditHeroes << QStringLiteral("Edit Heroes");
        QTest::newRow("Edit Antarans") << 0 << CommandId::EditAntarans << QStringLiteral("Edit Antarans");
        QTest::newRow("double click on a system") << 1 << CommandId::EditSystems << QStringLiteral("Edit Systems");
        // A fleet's double click gets a step name of its own, although the ships are edited in the
        // same records. The command in this row is not triggered; only rows with `via` 0 use it.
        QTest::newRow("double click on a fleet") << 2 << CommandId::EditShips << QStringLiteral("Edit Fleet");
    }

    void editorRunsAreStepsNamedAfterTheEditor()
    {
        QFETCH(int, via);
        QFETCH(CommandId, command);
        QFETCH(QString, step);
        auto app = startWithBlankGame();
        QVERIFY(app);
        CNuvaskDoc &doc = app->GetDocument();
        CNuvaskView *view = app->GetMainFrame()->GetView();
        SaveImage &image = doc.GetImage();
        MessageBoxRecorder boxes;
        PutStar(image, 0, {"Sol", 290, 290});
        PutShip(image, 1, {"Lead", 190, 390, 0, ShipStatus::kTravellingPlayer, 1000, 3});
        view->repaint();
        // Wraps the three ways in, so that the cancelled run and the changing run below go through
        // exactly the same path.
        const auto run = [&](const std::function<void(QDialog *)> &seen) {
            if (via == 0) {
                RunClosingDialogs([&] { app->GetMainFrame()->GetAction(command)->trigger(); }, seen);
                return;
            }
            const QPoint at = via == 1 ? QPoint(300, 300) : QPoint(200, 400);
            // The double click acts on what the map highlights, so the pointer has to be moved
            // there first.
            Hover(view, at);
            RunClosingDialogs([&] { QTest::mouseDClick(view, Qt::LeftButton, {}, at); }, seen);
            // The release is sent once the dialogs are gone and completes the click, so the view
            // is not left with a button held down before the next run.
            QTest::mouseRelease(view, Qt::LeftButton, {}, at);
        };
        // Taken after the star and the ship were put in, so undo is expected to return to this
        // image and not to the blank game.
        const auto before = CopyOf(image);

        run({}); // opened and cancelled: no step, and nothing to save
        QCOMPARE(doc.GetUndoStack().count(), 0);
        QVERIFY(!doc.IsModified());

        // What the dialog writes while it is open, and what its command does after it closes
        // (Edit Players recomputes the multiplayer byte), are one step.
        run([&](QDialog *) {
            // Flipping bits changes the byte whatever it held before, so the run is certain to
            // leave a difference. The two objectives make two humans, which Edit Players then
            // turns into a multiplayer byte of 1.
            image.data()[150000] ^= 0x11;
            image.player(0).setObjective(PlayerRecord::kHumanPlayer);
            image.player(1).setObjective(PlayerRecord::kHumanPlayer);
        });
        QUndoStack &stack = doc.GetUndoStack();
        // The dialog was rejected, but the bytes did change during the Edit, and it is the changed
        // bytes that make a step.
        QCOMPARE(stack.count(), 1);
        QCOMPARE(stack.undoText(), step);
        // Only the Edit Players item recomputes the byte. The other editors leave it at 0 even
        // though the image now has two humans.
        QCOMPARE(int(image.multiplayer()), via == 0 && command == CommandId::EditPlayers ? 1 : 0);
        const auto after = CopyOf(image);
        QVERIFY(doc.IsModified());
        stack.undo();
        COMPARE_IMAGES(image, *before);
        QVERIFY(!doc.IsModified()); // back at the state opened
        // The copy in `after` was made when the command had finished, so redo must bring back the
        // recomputed multiplayer byte together with the dialog's writes.
        stack.redo();
        COMPARE_IMAGES(image, *after);
        QVERIFY(doc.IsModified());
        QVERIFY(boxes.boxes().empty());
    }

    // A double click on the window's map opens Edit Systems on the system under the pointer,
    // with the game still unmodified, and the map forgets what it highlighted.
    void doubleClickOnASystemRunsEditSystemsThroughTheApplication()
    {
        auto app = startWithBlankGame();
        QVERIFY(app);
        CNuvaskDoc &doc = app->GetDocument();
        CNuvaskView *view = app->GetMainFrame()->GetView();
        MessageBoxRecorder boxes;
        PutStar(doc.GetImage(), 0, {"Sol", 100, 100});
        // The target is system 1 and not 0, so an editor that simply opened on the first system
        // would show "Sol" and fail.
        PutStar(doc.GetImage(), 1, {"Vega", 290, 290});
        view->repaint();
        Hover(view, {300, 300});
        QVERIFY(view->hoverStar());
        QString systemShown;
        std::vector<bool> modifiedAtOpen;
        const QStringList opened = RunClosingDialogs(
            [&] {
                // A real double click begins with a full single click, so that is sent first, and
                // the map must not take it for the start of a drag.
                QTest::mouseClick(view, Qt::LeftButton, {}, {300, 300});
                QTest::mouseDClick(view, Qt::LeftButton, {}, {300, 300});
            },
            [&](QDialog *d) {
                modifiedAtOpen.push_back(doc.IsModified());
                // If no such box is found, the text stays empty and the comparison with "Vega"
                // fails, so a missing label does not crash the test.
                if (auto *system = buddy<QComboBox>(d, QStringLiteral("System")))
                    systemShown = system->currentText();
            });
        QTest::mouseRelease(view, Qt::LeftButton, {}, {300, 300});
        QCOMPARE(opened, QStringList{QStringLiteral("nuvask::CEditSystemsDlg")});
        QCOMPARE(systemShown, QStringLiteral("Vega"));
        QCOMPARE(modifiedAtOpen, std::vector<bool>{false});
        QVERIFY(!view->hoverStar());
        QVERIFY(!view->draggingSystem());
        // The star still has the x it was given, so the press, double click and release together
        // did not move it.
        QCOMPARE(doc.GetImage().star(1).x(), 290);
        QVERIFY(boxes.boxes().empty());
    }

    void doubleClickOnAFleetRunsTheFleetDialogOnIt()
    {
        auto app = startWithBlankGame();
        QVERIFY(app);
        CNuvaskDoc &doc = app->GetDocument();
        CNuvaskView *view = app->GetMainFrame()->GetView();
        MessageBoxRecorder boxes;
        // A fleet of two under way, and a ship elsewhere that is not part of it.
        PutShip(doc.GetImage(), 0, {"Scout", 200, 350, 0, ShipStatus::kTravellingPlayer, 1000, 2});
        // The second ship stands 5 to the right of and 5 above the first, close enough to be
        // listed with it. The third, at 400,100, is far off although its other values are the
        // same.
        PutShip(doc.GetImage(), 1, {"Colony", 205, 345, 0, ShipStatus::kTravellingPlayer, 1000, 2});
        PutShip(doc.GetImage(), 2, {"Far", 400, 100, 0, ShipStatus::kTravellingPlayer, 1000, 2});
        view->repaint();
        Hover(view, {211, 360});
        QVERIFY(view->hoverFleet());
        QStringList fleetLines;
        QCOMPARE(RunClosingDialogs(
                     [&] {
                         QTest::mouseDClick(view, Qt::LeftButton, {}, {211, 360});
                     },
                     [&](QDialog *d) {
                         // The dialog may hold more than one list, so the right one is picked by
                         // its accessible name and not by its position among the children.
                         for (auto *list : d->findChildren<QListWidget *>()) {
                             if (list->accessibleName() != QStringLiteral("Ships"))
                                 continue;
                             for (int i = 0; i < list->count(); ++i)
                                 fleetLines << list->item(i)->text().trimmed();
                         }
                     }),
                 QStringList{QStringLiteral("nuvask::CFleetDlg")});
        QTest::mouseRelease(view, Qt::LeftButton, {}, {211, 360});
        // Two lines mean that the distant ship was left out. The checks after this one also fix
        // the order, by record index.
        QCOMPARE(fleetLines.size(), 2);
        QVERIFY(fleetLines[0].contains(QStringLiteral("Scout")));
        QVERIFY(fleetLines[1].contains(QStringLiteral("Colony")));
        QVERIFY(!view->hoverFleet());
        QVERIFY(!doc.IsModified()); // cancelled unchanged
        QVERIFY(boxes.boxes().empty());
    }

    // The window answers what the map reports: Edit Systems first, then the Fleet dialog.
    void aDoubleClickOnBothOpensEditSystemsThenTheFleet_data()
    {
        QTest::addColumn<bool>("system");
        QTest::addColumn<bool>("ship");
        QTest::addColumn<QStringList>("dialogs");
        QTest::newRow("system") << true << false << QStringList{"nuvask::CEditSystemsDlg"};
        QTest::newRow("fleet") << false << true << QStringList{"nuvask::CFleetDlg"};
        // With both under the pointer one signal leads to two dialogs, the second opening only
        // after the first has been closed.
        QTest::newRow("both: systems first") << true << true << QStringList{"nuvask::CEditSystemsDlg", "nuvask::CFleetDlg"};
    }

    void aDoubleClickOnBothOpensEditSystemsThenTheFleet()
    {
        QFETCH(bool, system);
        QFETCH(bool, ship);
        QFETCH(QStringList, dialogs);
        auto app = startWithBlankGame();
        QVERIFY(app);
        CNuvaskDoc &doc = app->GetDocument();
        CNuvaskView *view = app->GetMainFrame()->GetView();
        MessageBoxRecorder boxes;
        // The system and the ship get the same position, as they would have when a double click
        // hits both.
        PutStar(doc.GetImage(), 0, {"Sol", 100, 200});
        PutShip(doc.GetImage(), 0, {"Scout", 100, 200});
        view->repaint();
        const QStringList opened = RunClosingDialogs([&] {
            // Emitting the signal directly leaves out the map's own search, so only the window's
            // answer to each combination is tested. An empty optional means that nothing of that
            // kind was hit.
            emit view->doubleClicked(system ? std::optional(0) : std::nullopt, ship ? std::optional(0) : std::nullopt);
        });
        QCOMPARE(opened, dialogs);
        QVERIFY(!doc.IsModified()); // every dialog was cancelled
        QVERIFY(boxes.boxes().empty());
    }
};

// Provides the main function with a QApplication for the dialogs. The moc file below is needed
// because the class with Q_OBJECT is defined in this source file.
QTEST_MAIN(EditorCommandsTest)
#include "EditorCommandsTest.moc"
