// Edit Fields as the window runs it: Ctrl+E and its button, beside the map rather than modal,
// each Set one step that the map follows, undo while it is open, and the context menus and
// Compare's lines that open it on a record or a field.
#include "CommandTable.h"
#include "CompareDlg.h"
#include "DialogTestSupport.h"
#include "EditFieldsDlg.h"
#include "FieldsModel.h"
#include "FindSystemDlg.h"
#include "GameFiles.h"
#include "MainFrame.h"
#include "MapFixtures.h"
#include "NuvaskApp.h"
#include "NuvaskView.h"
#include "PlayersPanel.h"
#include "TestAppOptions.h"

#include <DemoGalaxy.h>
#include <LaneMasks.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProcess>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <QUndoStack>
#include <QtTest>

#include <functional>
#include <memory>

using namespace nuvask;
using namespace nuvask::testing;

namespace {

// Runs the whole application, or in one test a lone players panel, and drives it with keys, mouse
// events, context menu events and emitted signals. The tests put records straight into the
// document's image, open the dialog by one of its ways in, and find it again with FieldsDialog
// among the map view's children. Where it landed is judged by comparing CurrentRow with the row
// that the model's tree finds for a table, an index and a field. Menus and modal dialogs block the
// call that opens them, so the code that answers them has to be armed before that call.
QString SharedGame()
{
    return QStringLiteral(NUVASK_SHARED_FIXTURES) + QStringLiteral("/real-2player.GAM");
}

// Waits for the next popup menu, passes it its item texts, and picks the item named `pick`
// as the keyboard would (none: the menu is dismissed).
void whenMenuOpens(QStringList &texts, const QString &pick)
{
    // The zero timer is queued now and fires from the menu's own event loop, which is how this
    // code runs while the caller is blocked. It holds `texts` by reference, so the caller's list
    // must outlive the timer; `pick` is copied.
    QTimer::singleShot(0, [&texts, pick] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        // With no popup open the list is left untouched, so a test can tell "no menu" from a menu
        // by the list staying empty.
        if (!menu)
            return;
        QAction *chosen = nullptr;
        for (QAction *a : menu->actions()) {
            texts << a->text();
            if (a->text() == pick)
                chosen = a;
        }
        if (chosen) {
            // Return triggers the active action, so the chosen item has to be made active first.
            menu->setActiveAction(chosen);
            QTest::keyClick(menu, Qt::Key_Return);
        } else {
            // The menu must be closed on this path too, or the call that opened it would not
            // return to the test.
            QTest::keyClick(menu, Qt::Key_Escape);
        }
    });
}

CEditFieldsDlg *FieldsDialog(CMainFrame &frame)
{
    // Only a visible dialog counts, because a closed one can remain a child of the view until it
    // is deleted. Null means that no Edit Fields dialog is open, and some tests check for exactly
    // that.
    for (auto *dlg : frame.GetView()->findChildren<CEditFieldsDlg *>())
        if (dlg->isVisible())
            return dlg;
    return nullptr;
}

// The tree row the dialog has selected.
int CurrentRow(CEditFieldsDlg &dlg)
{
    // Turns the view's index into a row number of the model's tree, the same numbering that
    // findField and findRecord return, so the two can be compared directly.
    return dlg.model().treeRow(dlg.treeView()->currentIndex());
}

} // namespace

// The tests share one temporary folder for the games they write, but each starts its own
// application or panel, so no document or undo stack is carried from one test to the next.
class EditFieldsCommandTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // The caller owns the application, which ends with the test function. A null result means the
    // start failed, so callers check it before they ask for the window.
    std::unique_ptr<CNuvaskApp> startWith(const QString &game)
    {
        return StartShownEditor(TestAppOptions(m_dir), {game});
    }
    std::unique_ptr<CNuvaskApp> startWithBlankGame() { return StartOnBlankGame(m_dir); }

private slots:
    void initTestCase()
    {
        // Test mode sends Qt's standard paths to separate test locations, which keeps the user's
        // own settings out of the run. It has to be set before the first application starts.
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(m_dir.isValid());
    }

    // On the real game: Ctrl+E, "psiros credits", 5000, Set and Save write exactly what the
    // tool's set writes.
    void aSetAndSaveGiveTheBytesOfTheToolsSet()
    {
        if (!QFile::exists(SharedGame()))
            QSKIP("the shared real game is absent");
        const QString game = m_dir.filePath(QStringLiteral("real.GAM"));
        // Clears a copy left in the folder; the result is ignored because normally there is none.
        // The test edits this copy, since the shared game must stay unchanged as the input of the
        // tool and as the reference at the end.
        QFile::remove(game);
        QVERIFY(CopyWritable(SharedGame(), game));
        auto app = startWith(game);
        QVERIFY(app);
        CMainFrame *frame = app->GetMainFrame();
        frame->activateWindow();
        // The key events below are meant as window shortcuts, and those work only in an active
        // window.
        QVERIFY(QTest::qWaitForWindowActive(frame));
        MessageBoxRecorder boxes;

        QTest::keyClick(frame, Qt::Key_E, Qt::ControlModifier);
        CEditFieldsDlg *dlg = FieldsDialog(*frame);
        QVERIFY(dlg);
        QVERIFY(!dlg->isModal());
        auto *filter = buddy<QLineEdit>(dlg, QStringLiteral("F&ilter"));
        QVERIFY(filter);
        QTest::keyClicks(filter, QStringLiteral("psiros credits"));
        // The row number comes from the whole tree, while the index is its place in the filtered
        // model. Requiring a valid index shows that the typed filter has kept this row.
        const int credits = dlg->model().tree().findField("players", 1, "credits");
        const QModelIndex index = dlg->model().indexOf(credits);
        QVERIFY(index.isValid());
        QCOMPARE(QString::fromLatin1(dlg->model().tree().row(credits).label), QStringLiteral("player 1 Psiros"));
        // An item outside the visible part of the tree has no place in the viewport to click, so
        // it is scrolled into view before its rectangle is used.
        dlg->treeView()->scrollTo(index);
        QTest::mouseClick(dlg->treeView()->viewport(), Qt::LeftButton, {}, dlg->treeView()->visualRect(index).center());
        QCOMPARE(CurrentRow(*dlg), credits);
        auto *value = buddy<QDoubleSpinBox>(dlg, QStringLiteral("&Value"));
        QVERIFY(value);
        // Selecting the old number first makes the typed digits replace it; otherwise 5000 would
        // be inserted into the credits already shown.
        value->selectAll();
        QTest::keyClicks(value, QStringLiteral("5000"));
        findButton(dlg, QStringLiteral("&Set"))->click();
        QCOMPARE(app->GetDocument().GetUndoStack().undoText(), QStringLiteral("Set player 1 Psiros credits"));

        // Ctrl+S is sent to the main window, so that window is made active again after the work in
        // the dialog.
        frame->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(frame));
        QTest::keyClick(frame, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!app->GetDocument().IsModified());
        QVERIFY(boxes.boxes().empty());

        const QString byTool = m_dir.filePath(QStringLiteral("tool.GAM"));
        QProcess tool;
        // The tool starts from the untouched shared game and names the same record as the dialog
        // did: players[1] is the player that findField looked up with index 1.
        tool.start(QStringLiteral(NUVASK_TOOL),
                   {QStringLiteral("set"), SharedGame(), byTool, QStringLiteral("players[1].credits=5000")});
        QVERIFY(tool.waitForFinished(30000));
        QCOMPARE(tool.exitCode(), 0);
        const QByteArray saved = ReadBytes(game);
        // Without this check the test would also pass if neither the editor nor the tool had
        // changed a byte, because the two files would then be equal as well.
        QVERIFY(saved != ReadBytes(SharedGame()));
        QCOMPARE(saved, ReadBytes(byTool));
    }

    // Ctrl+E again raises the one dialog; a Set is one step, the map follows at once, and undo
    // and redo stay available while the dialog is open, its rows following them.
    void theDialogStaysOpenBesideTheMapAndFollowsUndo()
    {
        auto app = startWithBlankGame();
        QVERIFY(app);
        CMainFrame *frame = app->GetMainFrame();
        CNuvaskDoc &doc = app->GetDocument();
        CNuvaskView *view = frame->GetView();
        MessageBoxRecorder boxes;
        // This write goes past the document's Edit, so it leaves no undo step. The count of 1
        // checked further down is therefore the Set alone.
        PutStar(doc.GetImage(), 0, {"Sol", 100, 100});
        view->repaint();
        // The repaint has to come first: it brings the new star into the map's index, which the
        // hovering below depends on.
        QVERIFY(view->index().FindStarInRect(0, 0, 600, 600));

        QAction *fields = frame->GetAction(CommandId::EditFields);
        fields->trigger();
        // The second trigger must find the dialog that is already open, so the view still has a
        // single child of this type.
        fields->trigger();
        QCOMPARE(view->findChildren<CEditFieldsDlg *>().size(), qsizetype(1));
        CEditFieldsDlg *dlg = FieldsDialog(*frame);
        QVERIFY(dlg);
        // The dialog does not hold the document's Edit open while it is shown. A modal editor
        // does, and undo could not be used beside it in the same way.
        QVERIFY(!doc.IsEditing());

        // The row number is kept for the whole test, since undo, redo and other edits change the
        // row's value and not its place in the tree.
        const int x = dlg->model().tree().findField("stars", 0, "x");
        QVERIFY(dlg->showField("stars", 0, "x"));
        QCOMPARE(CurrentRow(*dlg), x);
        auto *value = buddy<QDoubleSpinBox>(dlg, QStringLiteral("&Value"));
        QVERIFY(value);
        // The map's index is rebuilt with the system where the Set put it.
        Hover(view, {110, 110});
        QVERIFY(view->hoverStar());
        // Moves the star's x from 100 to 400. The pointer is held 10 to the right of the stored x,
        // so the spot that hits the star moves from 110 to 410.
        value->setValue(400);
        findButton(dlg, QStringLiteral("&Set"))->click();
        QCOMPARE(doc.GetImage().star(0).x(), 400);
        QCOMPARE(doc.GetUndoStack().count(), 1);
        QCOMPARE(doc.GetUndoStack().undoText(), QStringLiteral("Set star 0 Sol x"));
        QVERIFY(!view->hoverStar()); // the map forgot what stood where it was
        Hover(view, {110, 110});
        QVERIFY(!view->hoverStar());
        Hover(view, {410, 110});
        QVERIFY(view->hoverStar());

        QAction *undo = frame->GetAction(CommandId::EditUndo);
        QVERIFY(undo->isEnabled());
        undo->trigger();
        QCOMPARE(doc.GetImage().star(0).x(), 100);
        QCOMPARE(QString::fromStdString(dlg->model().tree().row(x).value), QStringLiteral("100"));
        // The value box is checked apart from the tree row, because both show the field and both
        // have to follow the undo.
        QCOMPARE(value->value(), 100.0);
        frame->GetAction(CommandId::EditRedo)->trigger();
        QCOMPARE(QString::fromStdString(dlg->model().tree().row(x).value), QStringLiteral("400"));
        QCOMPARE(value->value(), 400.0);

        // Another edit of the image while the dialog is open (a drag on the map) shows too.
        QVERIFY(doc.Edit(QStringLiteral("Move System Sol"), [](SaveImage &image) { image.star(0).setX(250); }));
        // The test calls nothing on the dialog after this edit, so the new value can only have
        // come through the document's own notice of the change.
        QCOMPARE(QString::fromStdString(dlg->model().tree().row(x).value), QStringLiteral("250"));
        QCOMPARE(value->value(), 250.0);
        QVERIFY(boxes.boxes().empty());

        dlg->close();
        // The closed dialog is deleted later from the event loop, so the check is repeated until
        // the child is gone instead of being made once.
        QTRY_VERIFY(view->findChildren<CEditFieldsDlg *>().isEmpty());
    }

    // The window's keys work while Edit Fields or Find System is the active window: Ctrl+Z
    // takes the Set back, Ctrl+Y does it again, Ctrl+S saves.
    void theWindowsKeysWorkInItsOtherWindows()
    {
        auto app = startWithBlankGame();
        QVERIFY(app);
        CMainFrame *frame = app->GetMainFrame();
        CNuvaskDoc &doc = app->GetDocument();
        MessageBoxRecorder boxes;
        PutStar(doc.GetImage(), 0, {"Sol", 100, 100});
        // The bytes on disk from before the star was put into the image. The star and the Set are
        // in memory only until Ctrl+S, so a difference later shows that the file was written.
        const QByteArray before = ReadBytes(doc.GetPathName());
        frame->GetAction(CommandId::EditFields)->trigger();
        CEditFieldsDlg *dlg = FieldsDialog(*frame);
        QVERIFY(dlg);
        QVERIFY(dlg->showField("stars", 0, "x"));
        buddy<QDoubleSpinBox>(dlg, QStringLiteral("&Value"))->setValue(400);
        findButton(dlg, QStringLiteral("&Set"))->click();
        QVERIFY(doc.IsModified());
        dlg->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dlg));
        dlg->treeView()->setFocus();
        QTRY_VERIFY(dlg->treeView()->hasFocus());
        // The keys go to the tree inside the dialog, the widget with the focus, and not to the
        // main window. They reach the window's commands only if the dialog passes them on.
        QWidget *keys = dlg->treeView();

        QTest::keyClick(keys, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(doc.GetImage().star(0).x(), 100);
        QTest::keyClick(keys, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(doc.GetImage().star(0).x(), 400);
        QTest::keyClick(keys, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!doc.IsModified());
        QVERIFY(ReadBytes(doc.GetPathName()) != before);

        // Find System is another window of the program: Ctrl+Z there too.
        frame->GetAction(CommandId::EditFindSystem)->trigger();
        CFindSystemDlg *find = frame->GetFindDialog();
        QVERIFY(find);
        find->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(find));
        QTest::keyClick(find, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(doc.GetImage().star(0).x(), 100);
        // The game was saved with x at 400, so undoing to 100 leaves the saved state and the
        // document counts as modified again.
        QVERIFY(doc.IsModified());
        QVERIFY(boxes.boxes().empty());
    }

    // A right click on what the map highlights reports it, with the record's index.
    void theMapReportsAContextMenuOverWhatItHighlights_data()
    {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<int>("system"); // -1: none
        QTest::addColumn<int>("ship");
        // The points lie 10 right of and below the records: the system at 290,290 is hit at
        // 300,300 and the ship at 190,390 is hit at 200,400. The last point is far from both.
        QTest::newRow("system") << QPoint(300, 300) << 0 << -1;
        QTest::newRow("fleet") << QPoint(200, 400) << -1 << 1;
        QTest::newRow("nothing") << QPoint(450, 100) << -1 << -1;
    }

    void theMapReportsAContextMenuOverWhatItHighlights()
    {
        QFETCH(QPoint, at);
        QFETCH(int, system);
        QFETCH(int, ship);
        auto app = startWithBlankGame();
        QVERIFY(app);
        CNuvaskView *view = app->GetMainFrame()->GetView();
        SaveImage &image = app->GetDocument().GetImage();
        PutStar(image, 0, {"Sol", 290, 290});
        // The ship is record 1 and not 0, so a report that gave a default index or a fleet number
        // in place of the record's index would fail.
        PutShip(image, 1, {"Lead", 190, 390, 0, ShipStatus::kTravellingPlayer, 1000, 3});
        view->repaint();
        // The report covers what the map highlights, so the pointer must have been there before
        // the context menu event is sent.
        Hover(view, at);
        QSignalSpy spy(view, &CNuvaskView::contextMenuRequested);
        QStringList items;
        whenMenuOpens(items, QString()); // the window's menu, dismissed
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, view->mapToGlobal(at));
        QApplication::sendEvent(view, &event);
        if (system < 0 && ship < 0) {
            QCOMPARE(spy.count(), 0);
            return;
        }
        QCOMPARE(spy.count(), 1);
        const QList<QVariant> args = spy.takeFirst();
        // The test table writes "none" as -1, while the signal carries an empty optional, so the
        // expected value is converted before it is compared.
        QCOMPARE(args.at(0).value<std::optional<int>>(), system < 0 ? std::nullopt : std::optional<int>(system));
        QCOMPARE(args.at(1).value<std::optional<int>>(), ship < 0 ? std::nullopt : std::optional<int>(ship));
        QCOMPARE(args.at(2).toPoint(), view->mapToGlobal(at));
        QCOMPARE(items, QStringList{QStringLiteral("Edit Fields")});
        QVERIFY(!app->GetDocument().IsModified());
    }

    // The window answers with "Edit Fields" on the record; with both, one item each.
    void theMapsMenuOpensEditFieldsOnTheRecord_data()
    {
        QTest::addColumn<int>("system");
        QTest::addColumn<int>("ship");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QString>("pick");
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("index");
        QTest::newRow("system") << 3 << -1 << QStringList{"Edit Fields"} << "Edit Fields"
                                << "stars" << 3;
        QTest::newRow("fleet") << -1 << 7 << QStringList{"Edit Fields"} << "Edit Fields"
                               << "ships" << 7;
        // With two records under the pointer the items must name them, by table, index and name.
        // With one record the plain "Edit Fields" is enough.
        const QStringList both{"Edit Fields: star 3 Sol", "Edit Fields: ship 7 Scout"};
        QTest::newRow("both, the system") << 3 << 7 << both << both[0] << "stars" << 3;
        QTest::newRow("both, the fleet") << 3 << 7 << both << both[1] << "ships" << 7;
        QTest::newRow("dismissed") << 3 << -1 << QStringList{"Edit Fields"} << ""
                                   << "" << -1;
    }

    void theMapsMenuOpensEditFieldsOnTheRecord()
    {
        QFETCH(int, system);
        QFETCH(int, ship);
        QFETCH(QStringList, items);
        QFETCH(QString, pick);
        QFETCH(QString, table);
        QFETCH(int, index);
        auto app = startWithBlankGame();
        QVERIFY(app);
        CMainFrame *frame = app->GetMainFrame();
        CNuvaskView *view = frame->GetView();
        PutStar(app->GetDocument().GetImage(), 3, {"Sol", 290, 290});
        PutShip(app->GetDocument().GetImage(), 7, {"Scout", 290, 290});
        QStringList shown;
        whenMenuOpens(shown, pick);
        // The signal is emitted by the test itself, so this covers the window's answer alone and
        // does not depend on what the map finds at that point. The emit returns after the menu has
        // closed, so `shown` is complete on the next line.
        emit view->contextMenuRequested(system < 0 ? std::nullopt : std::optional<int>(system),
                                        ship < 0 ? std::nullopt : std::optional<int>(ship), view->mapToGlobal(QPoint(300, 300)));
        QCOMPARE(shown, items);
        CEditFieldsDlg *dlg = FieldsDialog(*frame);
        // An index of -1 marks the row in which the menu is dismissed, and then no dialog may have
        // opened.
        if (index < 0) {
            QVERIFY(!dlg);
            return;
        }
        QVERIFY(dlg);
        QCOMPARE(CurrentRow(*dlg), dlg->model().tree().findRecord(table.toStdString(), index));
        QVERIFY(!app->GetDocument().IsModified());
    }

    // A row of the players panel offers Edit Fields on its player; elsewhere no menu opens.
    void thePlayersPanelsMenuAsksForEditFieldsOnItsPlayer()
    {
        // The image holds a whole saved game, so it is put on the heap and not on the test's
        // stack.
        auto image = std::make_unique<SaveImage>();
        for (int i = 0; i < 3; ++i)
            image->player(i).setName(i == 2 ? "Third" : "Other");
        CPlayersPanel panel;
        panel.Refresh(*image);
        panel.resize(400, 300);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QCOMPARE(panel.model().rowCount(), 3);
        QSignalSpy asked(&panel, &CPlayersPanel::editFieldsRequested);
        QTableView *table = panel.table();
        // The event goes to the table's viewport, because visualRect gives positions in the
        // viewport's coordinates.
        const auto rightClick = [&](QPoint at) {
            QContextMenuEvent event(QContextMenuEvent::Mouse, at, table->viewport()->mapToGlobal(at));
            QApplication::sendEvent(table->viewport(), &event);
        };

        QStringList shown;
        whenMenuOpens(shown, QStringLiteral("Edit Fields"));
        rightClick(table->visualRect(panel.model().index(2, 1)).center());
        QCOMPARE(shown, QStringList{QStringLiteral("Edit Fields")});
        QCOMPARE(asked.count(), 1);
        // The request is compared with the player that the row stands for, not with the row
        // number, so the test holds whatever order the panel lists its players in.
        QCOMPARE(asked.takeFirst().at(0).toInt(), panel.model().rows()[2].player);

        shown.clear();
        whenMenuOpens(shown, QString()); // dismissed
        rightClick(table->visualRect(panel.model().index(0, 1)).center());
        QCOMPARE(shown, QStringList{QStringLiteral("Edit Fields")});
        QCOMPARE(asked.count(), 0);

        // Below the last row: no player, no menu.
        shown.clear();
        // "Edit Fields" is picked here, not dismissed, so that a menu opened by mistake would also
        // send a request and fail the count below.
        whenMenuOpens(shown, QStringLiteral("Edit Fields"));
        rightClick(QPoint(5, table->viewport()->height() - 3));
        // No menu loop has run, so the timer is still waiting. It has to fire here, while `shown`
        // exists, and find no popup.
        QCoreApplication::processEvents();
        QCOMPARE(shown, QStringList());
        QCOMPARE(asked.count(), 0);
    }

    // The window answers the panel's request with the dialog on that player's record.
    void thePlayersPanelOfTheWindowOpensEditFieldsOnThePlayer()
    {
        auto app = startWithBlankGame();
        QVERIFY(app);
        CMainFrame *frame = app->GetMainFrame();
        QVERIFY(!FieldsDialog(*frame));
        emit frame->GetPlayersPanel()->editFieldsRequested(2);
        CEditFieldsDlg *dlg = FieldsDialog(*frame);
        QVERIFY(dlg);
        QCOMPARE(CurrentRow(*dlg), dlg->model().tree().findRecord("players", 2));
        QVERIFY(!app->GetDocument().IsModified());
    }

    // Compare's lines of a record open Edit Fields on their field, by the button or a double
    // click; headings have no field.
    void compareLinesOpenEditFieldsOnTheirField_data()
    {
        QTest::addColumn<bool>("all");         // with "Show all changes"
        QTest::addColumn<bool>("doubleClick"); // else the button
        QTest::newRow("player view, button") << false << false;
        QTest::newRow("player view, double click") << false << true;
        QTest::newRow("all changes, button") << true << false;
    }

    void compareLinesOpenEditFieldsOnTheirField()
    {
        QFETCH(bool, all);
        QFETCH(bool, doubleClick);
        auto image = std::make_unique<SaveImage>();
        BuildDemoGalaxy(*image);
        // The galaxy is completed before the first file is written, so the two files differ in
        // player 1's credits and in nothing else.
        RecomputeLaneMasks(*image);
        const auto bytesOf = [](const SaveImage &i) {
            return QByteArray(reinterpret_cast<const char *>(i.data()), static_cast<qsizetype>(SaveImage::kSize));
        };
        const QString older = m_dir.filePath(QStringLiteral("older.GAM"));
        QVERIFY(WriteBytes(older, bytesOf(*image)));
        const int credits = image->player(1).credits();
        image->player(1).setCredits(credits + 7);
        const QString newer = m_dir.filePath(QStringLiteral("newer.GAM"));
        QVERIFY(WriteBytes(newer, bytesOf(*image)));
        auto app = startWith(newer);
        QVERIFY(app);
        CMainFrame *frame = app->GetMainFrame();
        // The label is built from the record's own bytes, so the expected line follows the demo
        // galaxy's names. With credits of 100 it would end in "credits 100 -> 107": the picked
        // file's value first, then the open game's.
        const std::string label = RecordLabel(*FindTable("players"), 1, image->data() + FindTable("players")->recordOffset(1));
        const QString line =
            QString::fromStdString(label + ": credits " + std::to_string(credits) + " -> " + std::to_string(credits + 7));

        FileDialogAnswerer files;
        files.answer(older);
        QStringList lines;
        // Starts as true so that the check after Compare fails if the heading was never clicked.
        bool headingOpens = true;
        whenModalOpens([&](QWidget *w) {
            auto *list = w->findChild<QListWidget *>();
            QAbstractButton *editFields = findButton(w, QStringLiteral("Edit &Fields"));
            // Closing the window on an early exit lets the blocked trigger return, and the missing
            // line is then reported as a plain failure and not as a hang.
            if (!list || !editFields) {
                w->close();
                return;
            }
            if (all)
                findButton(w, QStringLiteral("Show all changes"))->click();
            for (int row = 0; row < list->count(); ++row)
                lines << list->item(row)->text();
            // One text was taken for each list row, so the position in `lines` is also the row to
            // click.
            const int at = static_cast<int>(lines.indexOf(line));
            if (at < 0) {
                w->close();
                return;
            }
            if (!all) {
                ClickRow(list, 0); // the heading "Players (1)"
                headingOpens = editFields->isEnabled();
            }
            ClickRow(list, at);
            QVERIFY(editFields->isEnabled());
            if (doubleClick)
                QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(at)).center());
            else
                editFields->click();
        });
        frame->GetAction(CommandId::FileCompareWith)->trigger();
        // On a failure the message prints the lines that Compare did show, which tells a wrong
        // label from a missing change.
        QVERIFY2(lines.contains(line), qPrintable(lines.join('\n')));
        if (!all) {
            QCOMPARE(lines.constFirst(), QStringLiteral("Players (1)"));
            QVERIFY(!headingOpens);
        }
        CEditFieldsDlg *dlg = FieldsDialog(*frame);
        QVERIFY(dlg);
        QCOMPARE(CurrentRow(*dlg), dlg->model().tree().findField("players", 1, "credits"));
        QVERIFY(!QApplication::activeModalWidget()); // Compare closed
    }
};

// Supplies a main with a QApplication and runs the test slots. The moc file is included below
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(EditFieldsCommandTest)
#include "EditFieldsCommandTest.moc"
