// The pieces the main window puts round the map: Find System, the players panel and the
// about box's "Show at start".
#include "AboutDlg.h"
#include "DialogTestSupport.h"
#include "FindOneNotice.h"
#include "FindSystemDlg.h"
#include "GameTestSupport.h"
#include "MapFacts.h"
#include "NuvaskView.h"
#include "MapFixtures.h"
#include "PlayersPanel.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QSettings>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

#include "ProfileIni.h"

using namespace nuvask;
using namespace nuvask::testing;

namespace {

// Keys go where the keyboard sends them: to the focus widget, which is the box itself.
void Enter(QComboBox *box)
{
    // Checked before the key is sent, so that a lost focus shows up here and not as a search that
    // never happened. A check that fails in this helper ends the helper, not the test that called
    // it.
    QWidget *target = QApplication::focusWidget();
    QVERIFY(target == box || target == box->lineEdit());
    QTest::keyClick(target, Qt::Key_Return);
}

// The box must already have the keyboard focus, which is why callers wait for hasFocus() first.
// The old text is cleared before typing: without that, a second search would be typed onto the end
// of the first.
void TypeAndEnter(QComboBox *box, const QString &text)
{
    box->lineEdit()->clear();
    QTest::keyClicks(QApplication::focusWidget(), text);
    Enter(box);
}

} // namespace

// Each test builds its own dialog, panel or view, drives it with keys and clicks or through the
// document, and reads the outcome from signal spies and recorded message boxes. Waits use the QTRY
// macros where focus, a popup or a box arrives through the event loop. Nothing is shared between
// tests but the findChild helper at the end.
class WindowPiecesTest : public QObject
{
    Q_OBJECT

private slots:
    void findSystemFindsThenOpensEditSystems()
    {
        // Declared before the dialog, so it outlives it and sees any message box the dialog asks
        // for. The test ends by checking that there was none.
        MessageBoxRecorder boxes;
        CFindSystemDlg dlg;
        dlg.SetNames({"Sol", "Orion", "Orionis"});
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Find System"));
        QComboBox *box = buddy<QComboBox>(&dlg, QStringLiteral("System"));
        QVERIFY(box);
        QCOMPARE(box, dlg.systemBox());
        QTRY_VERIFY(box->hasFocus());
        QVERIFY(box->isEditable());
        QCOMPARE(box->completer()->caseSensitivity(), Qt::CaseInsensitive);
        QCOMPARE(box->count(), 3);

        QSignalSpy found(&dlg, &CFindSystemDlg::systemFound);
        QSignalSpy edit(&dlg, &CFindSystemDlg::editRequested);
        TypeAndEnter(box, QStringLiteral("orion"));
        QCOMPARE(found.count(), 1);
        // "orion" begins both Orion (1) and Orionis (2). The whole name wins, whatever its case,
        // and the signal carries its place in the list given to SetNames. takeFirst empties the
        // spy, so the next count starts from 0 again.
        QCOMPARE(found.takeFirst().at(0).toInt(), 1);
        QVERIFY(dlg.isVisible());  // stays for the next search
        QCOMPARE(box->count(), 3); // nothing typed is added to the list

        TypeAndEnter(box, QStringLiteral("orioni")); // another text: found, not opened
        QCOMPARE(found.count(), 1);
        // "orioni" is no whole name but begins Orionis, so a beginning is enough to find index 2.
        QCOMPARE(found.takeFirst().at(0).toInt(), 2);
        QCOMPARE(edit.count(), 0);

        Enter(box); // again on the same text
        QCOMPARE(edit.count(), 1);
        // The second Enter on unchanged text asks to edit the system just found, index 2, and
        // closes the dialog.
        QCOMPARE(edit.takeFirst().at(0).toInt(), 2);
        QVERIFY(!dlg.isVisible());
        QVERIFY(boxes.boxes().empty());
    }

    void findSystemSaysWhenNoneMatches()
    {
        MessageBoxRecorder boxes;
        CFindSystemDlg dlg;
        dlg.SetNames({"Sol", "Orion"});
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        QTRY_VERIFY(dlg.systemBox()->hasFocus());
        QSignalSpy found(&dlg, &CFindSystemDlg::systemFound);
        QSignalSpy edit(&dlg, &CFindSystemDlg::editRequested);
        TypeAndEnter(dlg.systemBox(), QStringLiteral("Vega"));
        // The message quotes the text as it was typed.
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("No system called Vega.")});
        QCOMPARE(boxes.boxes()[0].caption, QStringLiteral("Error"));
        QCOMPARE(boxes.boxes()[0].style, MessageStyle::Ok | MessageStyle::IconError);
        QCOMPARE(found.count(), 0);
        // A failed search is not a find: Enter again searches again rather than opening.
        Enter(dlg.systemBox());
        // Two boxes now: the repeated Enter gave the error a second time.
        QCOMPARE(boxes.boxes().size(), std::size_t(2));
        QCOMPARE(edit.count(), 0);
        QVERIFY(dlg.isVisible());
    }

    // The document puts back ships stranded when the map is made ready; the window says
    // "Find one" for each, from the event loop.
    void findOneWhenTheMapIsMadeReady()
    {
        TestDoc doc(0, true, false);
        // Ships 3 and 7 end with 0 and ship 8 with 2. Only the first two count as stranded, so two
        // notices are expected and ship 8 must stay as it is.
        PutShip(doc.GetImage(), 3, {"Arrived", 100, 100, 9, ShipStatus::kTravellingNonPlayer, 502, 0});
        PutShip(doc.GetImage(), 7, {"Also", 200, 100, 10, ShipStatus::kTravellingNonPlayer, 501, 0});
        PutShip(doc.GetImage(), 8, {"Coming", 300, 100, 10, ShipStatus::kTravellingNonPlayer, 501, 2});
        MessageBoxRecorder boxes;
        CNuvaskView view(doc);
        new FindOneNotice(doc, &view);
        std::vector<bool> duringPaint;
        std::vector<int> statusShown;
        // One handler for each expected box. They run while the box is being shown, so they catch
        // the state of the view and of ship 3 at that moment, which could not be seen afterwards.
        for (int i = 0; i < 2; ++i) {
            boxes.onNext([&](const MessageRequest &) {
                duringPaint.push_back(view.paintingActive());
                statusShown.push_back(doc.GetImage().ship(3).status());
            });
        }
        view.resize(600, 600);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        doc.SetMapReady();
        QCOMPARE(boxes.boxes().size(), std::size_t(0)); // from the event loop, not from inside
        // Waiting here runs the event loop, which is what lets the notices out.
        QTRY_COMPARE(boxes.boxes().size(), std::size_t(2));
        for (const MessageRequest &r : boxes.boxes()) {
            QCOMPARE(r.text, QStringLiteral("Find one"));
            QCOMPARE(r.caption, QStringLiteral("nuvask"));
            QCOMPARE(r.style, MessageStyle::Ok);
        }
        // Neither box came up in the middle of a paint, where a nested event loop could paint the
        // view again.
        QCOMPARE(duringPaint, (std::vector<bool>{false, false}));
        // Ship 3 already reads 0 at the first box: the document is put right before the user is
        // told.
        QCOMPARE(statusShown, (std::vector<int>{0, 0}));
        QCOMPARE(doc.GetImage().ship(7).status(), ShipStatus::kAtSystem);
        QCOMPARE(doc.GetImage().ship(8).status(), ShipStatus::kTravellingNonPlayer);
        // Putting the ships back does not count as an edit by the user, so closing has nothing to
        // ask about.
        QVERIFY(!doc.IsModified());
    }

    // Enter works with the completion list open or closed: the list shows FindCandidates' names.
    void findSystemEnterWithTheListOpenOrClosed()
    {
        MessageBoxRecorder boxes;
        CFindSystemDlg dlg;
        // "Nowhe" is there for the search at the end: a name that is only the beginning of the
        // typed text must not match it.
        dlg.SetNames({"Sol", "Orion", "Orionis", "Nowhe"});
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        QComboBox *box = dlg.systemBox();
        QTRY_VERIFY(box->hasFocus());
        QSignalSpy found(&dlg, &CFindSystemDlg::systemFound);
        QSignalSpy edit(&dlg, &CFindSystemDlg::editRequested);

        // Typed without Enter, so that the completion list has a chance to open.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ori"));
        QAbstractItemView *popup = box->completer()->popup();
        QTRY_VERIFY(popup->isVisible());
        QStringList listed;
        for (int row = 0; row < popup->model()->rowCount(); ++row)
            listed << popup->model()->index(row, 0).data().toString();
        // The popup's rows are held against FindCandidates, so the list on screen and the function
        // cannot drift apart in content or order.
        QCOMPARE(listed, FindCandidates({"Sol", "Orion", "Orionis", "Nowhe"}, QStringLiteral("ori")));
        // An open popup takes the keys, so Enter is sent to it. With no row picked the typed text
        // is searched: "ori" begins Orion and Orionis, and the first in the list, index 1, is
        // found.
        QTest::keyClick(popup, Qt::Key_Return); // the list open, nothing picked in it
        QVERIFY(!popup->isVisible());
        QCOMPARE(found.count(), 1);
        QCOMPARE(found.takeFirst().at(0).toInt(), 1);
        Enter(box); // the list closed: the same text again opens Edit Systems
        QCOMPARE(edit.count(), 1);
        QCOMPARE(edit.takeFirst().at(0).toInt(), 1);
        QVERIFY(boxes.boxes().empty());

        // No name begins with it: no list opens, and Enter says so.
        dlg.show();
        // Edit Systems closed the dialog, so it is shown again and must regain the focus before
        // anything is typed.
        QTRY_VERIFY(box->hasFocus());
        TypeAndEnter(box, QStringLiteral("Nowhere"));
        // The list may open while the typing has got no further than "Nowhe"; the next letter
        // leaves no candidate, and it must be gone.
        QVERIFY(!popup->isVisible());
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("No system called Nowhere.")});
        QCOMPARE(found.count(), 0);
    }

    void playersPanelListsThePlayersInUse()
    {
        TestDoc doc(0);
        SaveImage &image = doc.GetImage();
        // Starts from no colonies at all, so the counts below come from this test's own records.
        FreeAllColonies(image);
        image.player(0).setName("Oraborus");
        image.player(0).setRaceName("Trilarian");
        image.player(0).setColor(2);
        image.player(1).setName("Ssslauk");
        image.player(1).setRaceName("Sakkra");
        image.player(1).setColor(6);
        // Planet 3 and colony 0 point at each other, and the colony belongs to player 1. That is
        // the one colony the panel should count.
        image.planet(3).setSystem(0);
        image.planet(3).setColony(0);
        image.colony(0).setOwner(1);
        image.colony(0).setPlanet(3);
        // Both ships belong to player 0, which gives the "2" in the last column of that row.
        PutShip(image, 0, {"Scout", 100, 100, 0});
        PutShip(image, 1, {"Frigate", 100, 100, 0});

        CPlayersPanel panel;
        panel.Refresh(image);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        const CPlayersModel &model = panel.model();
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(model.columnCount(), 5);
        // Reads the model anew at each call, so it also shows what a later Refresh changed.
        const auto cell = [&](int row, int column) { return model.data(model.index(row, column)).toString(); };
        QCOMPARE(QStringList({cell(0, 1), cell(0, 2), cell(0, 3), cell(0, 4)}), QStringList({"Oraborus", "Trilarian", "0", "2"}));
        QCOMPARE(QStringList({cell(1, 1), cell(1, 2), cell(1, 3), cell(1, 4)}), QStringList({"Ssslauk", "Sakkra", "1", "0"}));
        // Column 0 has the colour as a decoration instead of text: player 1 was given colour 6.
        QCOMPARE(model.data(model.index(1, 0), Qt::DecorationRole).value<QColor>(), QColor(map::kPlayerColors[6]));
        // A screen reader hears the colour's name.
        QCOMPARE(model.data(model.index(0, 0), Qt::AccessibleTextRole).toString(), QStringLiteral("Green"));
        QCOMPARE(model.data(model.index(1, 0), Qt::AccessibleTextRole).toString(), QStringLiteral("Purple"));
        QCOMPARE(model.headerData(3, Qt::Horizontal).toString(), QStringLiteral("Colonies"));
        QCOMPARE(panel.table()->accessibleName(), QStringLiteral("Players"));

        QSignalSpy selected(&panel, &CPlayersPanel::playerSelected);
        QSignalSpy edit(&panel, &CPlayersPanel::editRequested);
        panel.table()->selectRow(1);
        QCOMPARE(selected.count(), 1);
        QCOMPARE(selected.takeFirst().at(0).value<std::optional<int>>(), std::optional<int>(1));
        // visualRect answers in viewport coordinates, so the clicks go to the viewport and not to
        // the table itself.
        const QRect cellRect = panel.table()->visualRect(model.index(1, 1));
        QTest::mouseClick(panel.table()->viewport(), Qt::LeftButton, {}, cellRect.center());
        QTest::mouseDClick(panel.table()->viewport(), Qt::LeftButton, {}, cellRect.center());
        // The plain click and the double click together give one request: choosing a row is not
        // asking to edit it.
        QCOMPARE(edit.count(), 1);
        QCOMPARE(edit.takeFirst().at(0).toInt(), 1);

        // A refresh keeps the row chosen, while its player is still in use.
        image.player(1).setName("Renamed");
        panel.Refresh(image);
        QCOMPARE(panel.selectedPlayer(), std::optional<int>(1));
        QCOMPARE(cell(1, 1), QStringLiteral("Renamed"));
        // An empty name takes the player out of the list, and the choice goes with the row.
        image.player(1).setName("");
        selected.clear();
        panel.Refresh(image);
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(panel.selectedPlayer(), std::nullopt);
        QVERIFY(!selected.isEmpty());
        // Only the last signal is held to a value, since a refresh may report more than one change
        // on its way to no player chosen.
        QCOMPARE(selected.last().at(0).value<std::optional<int>>(), std::nullopt);
    }

    // The table is one tab stop: Tab from any cell goes on to the next control, Shift+Tab back.
    void tabLeavesThePlayersPanel()
    {
        TestDoc doc(0);
        doc.GetImage().player(0).setName("Oraborus");
        doc.GetImage().player(1).setName("Ssslauk");
        QWidget window;
        // Qt's default tab order follows the order in which the children are created, so the panel
        // must be made between the two line edits.
        auto *before = new QLineEdit(&window);
        auto *panel = new CPlayersPanel(&window);
        auto *after = new QLineEdit(&window);
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(before);
        layout->addWidget(panel);
        layout->addWidget(after);
        panel->Refresh(doc.GetImage());
        window.show();
        // Keyboard focus needs an active window; being exposed is not enough here.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        panel->table()->setFocus();
        QTRY_VERIFY(panel->table()->hasFocus());
        // A cell with others beside and below it, so a Tab that merely moved within the table
        // would leave the focus there and fail the test.
        panel->table()->setCurrentIndex(panel->model().index(0, 1));
        QTest::keyClick(panel->table(), Qt::Key_Tab);
        QTRY_VERIFY(after->hasFocus());
        // Qt reports Shift+Tab as Key_Backtab with the Shift modifier.
        QTest::keyClick(after, Qt::Key_Backtab, Qt::ShiftModifier);
        QTRY_VERIFY(panel->table()->hasFocus());
        QTest::keyClick(panel->table(), Qt::Key_Backtab, Qt::ShiftModifier);
        QTRY_VERIFY(before->hasFocus());
    }

    void aboutBoxShowAtStartIsKeptInTheProfile()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString ini = dir.filePath(QStringLiteral("nuvask.ini"));
        QVERIFY(CAboutDlg::ShowsAtStart(ini)); // on while the profile says nothing

        CAboutDlg about;
        about.SetProfilePath(ini);
        auto *box = findChild<QCheckBox>(&about, QStringLiteral("Show at start"));
        QVERIFY(box);
        QVERIFY(box->isChecked());
        box->click();
        // The click alone stores the choice: the dialog is neither accepted nor closed before the
        // profile is read.
        QVERIFY(!CAboutDlg::ShowsAtStart(ini));
        {
            // Reads the key straight from the file, to pin down how the choice is stored. The
            // block closes these settings before the next dialog uses the same file.
            const QSettings settings(ini, ProfileIniFormat());
            QCOMPARE(settings.value(QStringLiteral("Settings/ShowAbout")).toString(), QStringLiteral("0"));
        }
        // A second dialog can know of the choice only through the profile, so its box shows that
        // the stored value is read back.
        CAboutDlg again;
        again.SetProfilePath(ini);
        QVERIFY(!findChild<QCheckBox>(&again, QStringLiteral("Show at start"))->isChecked());
        findChild<QCheckBox>(&again, QStringLiteral("Show at start"))->click();
        QVERIFY(CAboutDlg::ShowsAtStart(ini));
    }

private:
    // Finds a widget by its accessible name, the name a screen reader would give it, and returns
    // nullptr when none has it. Inside this class it hides QObject::findChild, so unqualified
    // calls come here.
    template <typename T>
    static T *findChild(QWidget *root, const QString &accessibleName)
    {
        for (T *w : root->findChildren<T *>()) {
            if (w->accessibleName() == accessibleName)
                return w;
        }
        return nullptr;
    }
};

// Widgets need a QApplication, which this macro creates. The moc file is included below because
// the Q_OBJECT class is defined in this source file.
QTEST_MAIN(WindowPiecesTest)
#include "WindowPiecesTest.moc"
