// The Tables window as the main window runs it: Ctrl+T and its button open one window beside
// the map, rows chosen frame their systems and fleets on the map, a double click on a naming
// column opens the record's dialog, the context menu opens Edit Fields on the record, and the
// window follows the main window's undo.
#include "CommandTable.h"
#include "DialogTestSupport.h"
#include "EditFieldsDlg.h"
#include "EditSystemsDlg.h"
#include "FieldsModel.h"
#include "FleetDlg.h"
#include "GameFiles.h"
#include "MainFrame.h"
#include "NuvaskApp.h"
#include "NuvaskView.h"
#include "TablesDlg.h"
#include "TablesModel.h"
#include "TestAppOptions.h"

#include <DemoGalaxy.h>
#include <SaveImage.h>

#include <QMenu>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTreeView>
#include <QTimer>
#include <QUndoStack>
#include <QtTest>

#include <memory>

using namespace nuvask;
using namespace nuvask::testing;

namespace {

// Null stands both for no window and for more than one, so a caller's QVERIFY on the result also
// fails when a second window was opened by mistake.
CTablesDlg *TablesWindow(CMainFrame &frame)
{
    const auto found = frame.GetView()->findChildren<CTablesDlg *>();
    return found.size() == 1 ? found.front() : nullptr;
}

// Picks the item named pick of the next popup menu, as the keyboard would.
void whenMenuOpens(QStringList &texts, const QString &pick)
{
    // Must be armed before the menu is asked for: the timer fires from the first event loop that
    // runs afterwards, which is the menu's own while it is open. texts is held by reference and
    // has to outlive that call, while pick is copied.
    QTimer::singleShot(0, [&texts, pick] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        QAction *chosen = nullptr;
        for (QAction *a : menu->actions()) {
            texts << a->text();
            if (a->text() == pick)
                chosen = a;
        }
        if (chosen)
            menu->setActiveAction(chosen);
        // Return triggers the active item and Escape closes the menu without one. Either way the
        // menu ends, so a missing item shows up as a failed compare instead of a test that hangs.
        QTest::keyClick(menu, chosen ? Qt::Key_Return : Qt::Key_Escape);
    });
}

// The view's index of a table's cell, by record and column.
QModelIndex Cell(CTablesDlg &dlg, int tab, int record, int column)
{
    // The record is looked up in the source model and then mapped through the proxy, because the
    // view accepts only the proxy's indexes and the proxy may order its rows differently.
    const int row = dlg.model(tab).rows().rowOf(record);
    return dlg.proxy(tab).mapFromSource(dlg.model(tab).index(row, column));
}

} // namespace

// Each test starts an editor of its own through startOnDemo, so no selection, undo step or open
// window carries over to the next. Only the folder is shared, and demo.GAM is written afresh at
// each start.
class TablesCommandTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Returns null when the game cannot be written, the editor does not start or its window does
    // not appear. QVERIFY cannot be used in a function that returns a value, so the callers check
    // the pointer.
    std::unique_ptr<CNuvaskApp> startOnDemo()
    {
        auto image = std::make_unique<SaveImage>();
        BuildDemoGalaxy(*image);
        const QString game = m_dir.filePath(QStringLiteral("demo.GAM"));
        if (!WriteBytes(game, QByteArray(reinterpret_cast<const char *>(image->data()), static_cast<qsizetype>(SaveImage::kSize))))
            return nullptr;
        return StartShownEditor(TestAppOptions(m_dir), {game});
    }

private slots:
    void initTestCase()
    {
        // Has to run before the first editor starts, so that standard paths lead to test folders
        // and not to the user's own settings.
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(m_dir.isValid());
    }

    void ctrlTOpensOneWindowBesideTheMap()
    {
        auto app = startOnDemo();
        QVERIFY(app);
        CMainFrame *frame = app->GetMainFrame();
        frame->activateWindow();
        // Shortcuts are matched only in the active window, so Ctrl+T sent any earlier could be
        // lost.
        QVERIFY(QTest::qWaitForWindowActive(frame));
        QTest::keyClick(frame, Qt::Key_T, Qt::ControlModifier);
        CTablesDlg *dlg = TablesWindow(*frame);
        QVERIFY(dlg);
        QVERIFY(dlg->isVisible());
        QVERIFY(!dlg->isModal());
        QCOMPARE(dlg->windowTitle(), QStringLiteral("Tables"));
        frame->GetAction(CommandId::EditTables)->trigger();
        // The command ran twice, once by key and once by its action, and the second run must find
        // the first window again.
        QCOMPARE(frame->GetView()->findChildren<CTablesDlg *>().size(), qsizetype(1));
        // An open Tables window does not count as editing, which is why the main window's undo can
        // run further down while it is still open.
        QVERIFY(!app->GetDocument().IsEditing());

        // A store in the window is a step of the main window's undo, which the window follows.
        const int tab = dlg->tabOf("players");
        dlg->view(tab)->selectRow(0);
        // The column is found by its title, so the test does not depend on where it stands in the
        // table.
        int credits = 0;
        while (dlg->model(tab).table().columns[static_cast<std::size_t>(credits)].title != "credits")
            ++credits;
        QVERIFY(dlg->setSelected(tab, credits, "777"));
        // Row 0 of the view is taken for row 0 of the model, which holds while the proxy has not
        // reordered the rows. record(0) then turns that row into the player's number in the image.
        QCOMPARE(app->GetDocument().GetImage().player(dlg->model(tab).record(0)).credits(), 777);
        QCOMPARE(frame->GetAction(CommandId::EditUndo)->text(),
                 QStringLiteral("&Undo Set player %1 credits\tCtrl+Z").arg(dlg->model(tab).record(0)));
        frame->GetAction(CommandId::EditUndo)->trigger();
        QVERIFY(dlg->model(tab).data(dlg->model(tab).index(0, credits)).toString() != QStringLiteral("777"));
    }

    void chosenRowsAreFramedOnTheMap()
    {
        auto app = startOnDemo();
        QVERIFY(app);
        CMainFrame *frame = app->GetMainFrame();
        frame->GetAction(CommandId::EditTables)->trigger();
        CTablesDlg *dlg = TablesWindow(*frame);
        QVERIFY(dlg);
        const SaveImage &image = app->GetDocument().GetImage();

        const int ships = dlg->tabOf("ships");
        dlg->tabs()->setCurrentIndex(ships);
        dlg->view(ships)->selectRow(0);
        // The map is given record numbers, not row numbers, so the expected value goes through
        // record(0).
        QCOMPARE(frame->GetView()->markedShips(), std::vector<int>{dlg->model(ships).record(0)});
        QVERIFY(frame->GetView()->markedSystems().empty());

        const int colonies = dlg->tabOf("colonies");
        dlg->tabs()->setCurrentIndex(colonies);
        dlg->view(colonies)->selectRow(0);
        // A colony has no place of its own on the map: its planet leads to the system, and that
        // system gets the frame.
        const int planet = image.colony(dlg->model(colonies).record(0)).planet();
        QCOMPARE(frame->GetView()->markedSystems(), std::vector<int>{image.planet(planet).system()});
        // The ship chosen on the other tab is no longer framed: a choice on one tab replaces the
        // marks of the last.
        QVERIFY(frame->GetView()->markedShips().empty());
        dlg->close();
        // Closing must also destroy the window, which may take a turn of the event loop. Its marks
        // on the map have to go with it.
        QTRY_VERIFY(!TablesWindow(*frame));
        QVERIFY(frame->GetView()->markedSystems().empty());
    }

    void aDoubleClickOnANameOpensTheRecordsDialog()
    {
        auto app = startOnDemo();
        QVERIFY(app);
        CMainFrame *frame = app->GetMainFrame();
        frame->GetAction(CommandId::EditTables)->trigger();
        CTablesDlg *dlg = TablesWindow(*frame);
        QVERIFY(dlg);
        const int systems = dlg->tabOf("systems");
        dlg->tabs()->setCurrentIndex(systems);
        QTableView *view = dlg->view(systems);
        QVERIFY(QTest::qWaitForWindowExposed(dlg));
        // The dialog's class, kept where a late callback can still write it.
        auto opened = std::make_shared<QString>();
        // The reject ends the dialog's modal loop, which would otherwise hold the test.
        const auto recordOpened = [opened](QWidget *w) {
            *opened = QString::fromLatin1(w->metaObject()->className());
            static_cast<QDialog *>(w)->reject();
        };
        whenModalOpens(recordOpened);
        // The view's own double click, as its mouse handling emits it.
        emit view->doubleClicked(Cell(*dlg, systems, 0, 0));
        // The retry keeps the event loop turning, so it does not matter whether the dialog opens
        // inside the emit or after it.
        QTRY_COMPARE(*opened, QStringLiteral("nuvask::CEditSystemsDlg"));

        const int ships = dlg->tabOf("ships");
        dlg->tabs()->setCurrentIndex(ships);
        // Without this the name left by the first dialog could be mistaken for a result of the
        // second double click.
        opened->clear();
        whenModalOpens(recordOpened);
        emit dlg->view(ships)->doubleClicked(Cell(*dlg, ships, dlg->model(ships).record(0), 1));
        QTRY_COMPARE(*opened, QStringLiteral("nuvask::CFleetDlg"));
        // A double click on a field's cell (the owner) edits it, and opens no dialog.
        QCOMPARE(dlg->model(ships).table().columns[5].title, std::string("owner"));
        opened->clear();
        emit dlg->view(ships)->doubleClicked(Cell(*dlg, ships, dlg->model(ships).record(0), 5));
        QCOMPARE(*opened, QString());
    }

    void theContextMenuOpensEditFieldsOnTheRecord()
    {
        auto app = startOnDemo();
        QVERIFY(app);
        CMainFrame *frame = app->GetMainFrame();
        frame->GetAction(CommandId::EditTables)->trigger();
        CTablesDlg *dlg = TablesWindow(*frame);
        QVERIFY(dlg);
        QVERIFY(QTest::qWaitForWindowExposed(dlg));
        const int tab = dlg->tabOf("colonies");
        dlg->tabs()->setCurrentIndex(tab);
        // The second row, so that a dialog which merely opened on the first colony would fail the
        // last compare.
        const int record = dlg->model(tab).record(1);
        // visualRect answers in viewport coordinates, the same ones a table view uses for its
        // context menu signal.
        const QRect rect = dlg->view(tab)->visualRect(Cell(*dlg, tab, record, 2));
        QStringList texts;
        whenMenuOpens(texts, QStringLiteral("Edit Fields"));
        emit dlg->view(tab)->customContextMenuRequested(rect.center());
        QCOMPARE(texts, (QStringList{"Edit Fields", "Set &Selected..."}));
        CEditFieldsDlg *fields = nullptr;
        // The lookup is part of the condition, so every retry searches again and fields holds the
        // dialog once it is visible.
        QTRY_VERIFY((fields = frame->GetView()->findChild<CEditFieldsDlg *>()) != nullptr && fields->isVisible());
        // Both sides are rows of the field tree: the one the dialog made current and the one found
        // for this colony's record.
        const int row = fields->model().treeRow(fields->treeView()->currentIndex());
        QCOMPARE(row, fields->model().tree().findRecord("colonies", record));
    }
};

QTEST_MAIN(TablesCommandTest)
#include "TablesCommandTest.moc"
