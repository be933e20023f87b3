// The Fleet dialog: which ships stand at a place, their lines, Edit, Delete and Delete All.
#include "FleetDlg.h"
#include "ShipTestGame.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QtTest>

using namespace nuvask;
using namespace nuvask::testing;

namespace {

// Searches all descendants of the widget and picks the list by its accessible name, so the
// dialog's layout may change freely. The result is null when no list has that name; only the first
// test checks for this.
QListWidget *FleetList(QWidget *d)
{
    for (QListWidget *list : d->findChildren<QListWidget *>()) {
        if (list->accessibleName() == QStringLiteral("Ships"))
            return list;
    }
    return nullptr;
}

// At (100, 100): Scout (Ann, Human), Scout (Bob, Psilon), Colony (Ann), Scout (Ann); a fourth
// Scout of Ann's stands elsewhere.
std::unique_ptr<SaveImage> FleetGame()
{
    // The number after the image is the slot in the ship table and the one after the name is the
    // owner. Tests address ships by slot, but list rows skip ships that stand elsewhere: around
    // (100, 100) slot 4 is row 3, because slot 3 is at (400, 400).
    auto image = SmallGame();
    AddShip(*image, 0, "Scout", 0);
    AddShip(*image, 1, "Scout", 1);
    AddShip(*image, 2, "Colony", 0);
    AddShip(*image, 3, "Scout", 0, 400, 400);
    AddShip(*image, 4, "Scout", 0);
    return image;
}

} // namespace

// Each test builds its own image, opens the dialog on a coordinate pair and drives it through list
// rows and button captions. Results are read from the list, from the recorded message boxes and
// from the image itself.
class FleetDlgTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<MessageBoxRecorder> m_boxes;

private slots:
    // Qt Test runs this before every test function and every data row, so recorded boxes and
    // queued answers don't carry over. Yes is the answer a test gets unless it sets another.
    void init() { m_boxes = std::make_unique<MessageBoxRecorder>(MessageAnswer::Yes); }
    // The check is skipped after a failure, since a test that stopped early may not have reached
    // its clear() and would report a second, misleading error.
    void cleanup()
    {
        // A test that expects boxes checks and clears them.
        if (!QTest::currentTestFailed())
            QCOMPARE(m_boxes->texts(), QStringList());
        m_boxes.reset();
    }

    void takesTheShipsWithinTenUnits_data()
    {
        QTest::addColumn<int>("dx");
        QTest::addColumn<int>("dy");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("named");
        QTest::addColumn<bool>("listed");
        // The limit applies to each axis separately and includes 10: this ship is about 14.1 units
        // away in a straight line and is still listed.
        QTest::newRow("10 units away") << 10 << 10 << 0 << true << true;
        QTest::newRow("10 units the other way") << -10 << -10 << 0 << true << true;
        // Exceeding the limit on one axis is enough to leave the ship out, even with the other
        // offset at 0.
        QTest::newRow("11 units in x") << 11 << 0 << 0 << true << false;
        QTest::newRow("11 units in y") << 0 << -11 << 0 << true << false;
        QTest::newRow("travelling") << 0 << 0 << 2 << true << true;
        QTest::newRow("deleted") << 0 << 0 << 5 << true << false;
        QTest::newRow("hidden") << 0 << 0 << 6 << true << false;
        QTest::newRow("unnamed slot") << 0 << 0 << 0 << false << false;
    }

    void takesTheShipsWithinTenUnits()
    {
        QFETCH(int, dx);
        QFETCH(int, dy);
        QFETCH(int, status);
        QFETCH(bool, named);
        QFETCH(bool, listed);
        auto image = SmallGame();
        // The anchor stands exactly at the place asked for, so the list always has one line and
        // the probe's presence shows as a count of 2 instead of 1.
        AddShip(*image, 0, "Anchor", 0, 500, 500);
        const ShipRecord ship = AddShip(*image, 7, "Probe", 1, 500 + dx, 500 + dy, status);
        // The record writes through to the image, so zeroing the first name byte empties the
        // slot's name before the dialog reads it.
        if (!named)
            ship.data()[0] = 0;
        CFleetDlg d(*image, 500, 500);
        QListWidget *list = FleetList(&d);
        QVERIFY(list);
        QCOMPARE(list->count(), listed ? 2 : 1);
        QCOMPARE(list->currentRow(), 0);
        QCOMPARE(list->item(0)->text(), QStringLiteral("Human Anchor "));
    }

    void linesNameOwnerShipAndDestination_data()
    {
        QTest::addColumn<int>("owner");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("location");
        QTest::addColumn<int>("turns");
        QTest::addColumn<QString>("line");
        // The destination index is the location minus a bias that differs by owner: 1000 - 1000 =
        // 0 gives Sol here, 500 - 500 = 0 gives Sol for the Antaran row, and owner 9 uses 2
        // unchanged for Rigel.
        QTest::newRow("player travelling") << 0 << 2 << 1000 << 2 << "Human Ship  - Flying To:Sol, ETA:2";
        QTest::newRow("no turns left") << 0 << 2 << 1000 << 0 << "Human Ship ";
        // Turns left don't make a ship travel: with status 0 the 4 turns are ignored and no
        // destination appears.
        QTest::newRow("at rest") << 1 << 0 << 2 << 4 << "Psilon Ship ";
        QTest::newRow("Antaran travelling") << 8 << 1 << 500 << 3 << "Antaran Ship  - Flying To:Sol, ETA:3";
        // Without an owner name the separating space remains, so the line begins with a blank.
        QTest::newRow("monster") << 14 << 0 << 0 << 0 << " Ship ";
        QTest::newRow("small location") << 9 << 1 << 2 << 1 << " Ship  - Flying To:Rigel, ETA:1";
        // With the Antaran bias 501 would name system 1, Vega; for a player's ship it matches no
        // system, so the destination is dropped.
        QTest::newRow("player code with 500 bias") << 0 << 2 << 501 << 1 << "Human Ship ";
        QTest::newRow("other status") << 0 << 3 << 1001 << 7 << "Human Ship  - Flying To:Vega, ETA:7";
        // 1072 - 1000 = 72 lies past the last system, and the line must then omit the destination
        // rather than read beyond the table.
        QTest::newRow("beyond the system table") << 0 << 2 << 1072 << 1 << "Human Ship ";
        QTest::newRow("owner without a record") << 200 << 0 << 0 << 0 << " Ship ";
    }

    void linesNameOwnerShipAndDestination()
    {
        QFETCH(int, owner);
        QFETCH(int, status);
        QFETCH(int, location);
        QFETCH(int, turns);
        QFETCH(QString, line);
        auto image = SmallGame();
        const ShipRecord ship = AddShip(*image, 3, "Ship", owner, 100, 100, status);
        ship.setLocation(static_cast<std::uint16_t>(location));
        ship.setTurnsLeft(static_cast<std::uint8_t>(turns));
        CFleetDlg d(*image, 100, 100);
        QCOMPARE(itemTexts(FleetList(&d)), QStringList{line});
    }

    void deleteMarksTheSelectedShipDeleted()
    {
        auto image = FleetGame();
        // The copy receives the same single change by hand further down, so an empty difference
        // proves that the dialog altered the status and nothing else in the image.
        auto expected = CopyOf(*image);
        CFleetDlg d(*image, 100, 100);
        QCOMPARE(d.windowTitle(), QStringLiteral("Fleet"));
        QListWidget *list = FleetList(&d);
        QCOMPARE(itemTexts(list), (QStringList{"Human Scout ", "Psilon Scout ", "Human Colony ", "Human Scout "}));
        list->setCurrentRow(2);
        click(&d, QStringLiteral("&Delete"));
        QCOMPARE(m_boxes->texts(), QStringList{QStringLiteral("Are you sure you want to delete the ship Colony?")});
        QCOMPARE(m_boxes->boxes()[0].caption, QStringLiteral("Delete Ship"));
        QCOMPARE(m_boxes->boxes()[0].style, MessageStyle::YesNo | MessageStyle::IconQuestion);
        m_boxes->clear();
        expected->ship(2).setStatus(ShipStatus::kDeleted);
        QCOMPARE(ImageDifferences(*expected, *image), QString());
        QCOMPARE(itemTexts(list), (QStringList{"Human Scout ", "Psilon Scout ", "Human Scout "}));
        // After a deletion the list is refilled and the selection returns to the top, not to the
        // neighbour of the removed line.
        QCOMPARE(list->currentRow(), 0);
    }

    void answeringNoDeletesNothing()
    {
        auto image = FleetGame();
        const auto before = CopyOf(*image);
        CFleetDlg d(*image, 100, 100);
        // Two answers are queued, one for each button pressed below, in place of the default Yes.
        m_boxes->answer(MessageAnswer::No).answer(MessageAnswer::No);
        click(&d, QStringLiteral("&Delete"));
        click(&d, QStringLiteral("Delete &All"));
        QCOMPARE(m_boxes->boxes().size(), std::size_t{2});
        m_boxes->clear();
        QCOMPARE(ImageDifferences(*before, *image), QString());
        QCOMPARE(FleetList(&d)->count(), 4);
    }

    void deletingTheLastShipClosesTheDialog()
    {
        auto image = FleetGame();
        CFleetDlg d(*image, 400, 400);
        // The dialog must be visible first, or the later check that it has closed would pass
        // without proving anything.
        d.show();
        QCOMPARE(FleetList(&d)->count(), 1);
        click(&d, QStringLiteral("&Delete"));
        m_boxes->clear();
        QCOMPARE(image->ship(3).status(), ShipStatus::kDeleted);
        QVERIFY(!d.isVisible());
        QCOMPARE(d.result(), int(QDialog::Rejected));
    }

    void deleteAllTakesEveryShipOfTheNameInTheFleet()
    {
        auto image = FleetGame();
        auto expected = CopyOf(*image);
        CFleetDlg d(*image, 100, 100);
        d.show();
        QListWidget *list = FleetList(&d);
        // Row 1 is Bob's Scout, yet Ann's Scouts in slots 0 and 4 go as well: ships are matched by
        // name, whoever owns them. Slot 3 has the name too but stands outside the fleet, so it
        // must stay.
        list->setCurrentRow(1);
        click(&d, QStringLiteral("Delete &All"));
        QCOMPARE(m_boxes->texts(),
                 QStringList{QStringLiteral("Are you sure you want to delete\nALL the ships Scout on this fleet?")});
        QCOMPARE(m_boxes->boxes()[0].caption, QStringLiteral("Delete All Ships"));
        QCOMPARE(m_boxes->boxes()[0].style, MessageStyle::YesNo | MessageStyle::IconQuestion);
        m_boxes->clear();
        for (int slot : {0, 1, 4})
            expected->ship(slot).setStatus(ShipStatus::kDeleted);
        QCOMPARE(ImageDifferences(*expected, *image), QString());
        QCOMPARE(itemTexts(list), QStringList{"Human Colony "});
        QVERIFY(d.isVisible());

        // No row is chosen here; the press relies on the refilled list having selected the Colony,
        // its only line. Removing that one empties the fleet and closes the dialog.
        click(&d, QStringLiteral("Delete &All"));
        m_boxes->clear();
        QCOMPARE(image->ship(2).status(), ShipStatus::kDeleted);
        QVERIFY(!d.isVisible());
    }

    void editOpensEditShipsOnTheSelectedShip()
    {
        auto image = FleetGame();
        // Owner 9 is not a player, so Edit Ships has to open with "All" for this ship to be
        // selectable. It becomes the fifth line, row 4, although its slot is 5.
        AddShip(*image, 5, "Guard", 9);
        CFleetDlg d(*image, 100, 100);
        QListWidget *list = FleetList(&d);
        list->setCurrentRow(4);
        // What the nested dialog shows is checked after it has closed, so a failure cannot leave it open.
        QStringList seen;
        // The handler has to be registered before Edit is pressed, because that click doesn't
        // return until the nested dialog has closed.
        whenModalOpens([&seen](QWidget *ships) {
            EditShipsControls c(ships);
            seen << ships->windowTitle() << c.player->currentText() << c.ship->currentText();
            c.name->setText(QStringLiteral("Warden"));
            click(ships, QStringLiteral("&Modify Ship"));
            click(ships, QStringLiteral("&Close"));
        });
        click(&d, QStringLiteral("&Edit"));
        QCOMPARE(seen, (QStringList{"Edit Ships", "All", "005 Guard"}));
        QCOMPARE(image->ship(5).name(), std::string("Warden"));
        // The list keeps its texts until the dialog is opened again.
        QCOMPARE(list->item(4)->text(), QStringLiteral(" Guard "));
    }

    void doubleClickOpensEditShipsToo()
    {
        auto image = FleetGame();
        CFleetDlg d(*image, 100, 100);
        d.show();
        // The click position comes from the item's rectangle, which is dependable only once the
        // window is exposed and laid out.
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QListWidget *list = FleetList(&d);
        QString shown;
        whenModalOpens([&shown](QWidget *ships) {
            shown = EditShipsControls(ships).ship->currentText();
            click(ships, QStringLiteral("&Close"));
        });
        const QRect line = list->visualItemRect(list->item(1));
        // As the window system sends it: a click, then the double click.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, line.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, line.center());
        // The comparison polls, as the nested dialog may open only after the double click has
        // returned. The number counts within the chosen player's ships: Bob's Scout is in slot 1
        // but shows as 000.
        QTRY_COMPARE(shown, QStringLiteral("000 Scout")); // Bob's only ship
        QCOMPARE(list->currentRow(), 1);
    }

    void anEmptyFleetOffersNothingToAct()
    {
        auto image = FleetGame();
        const auto before = CopyOf(*image);
        CFleetDlg d(*image, 1000, 1000);
        QCOMPARE(FleetList(&d)->count(), 0);
        bool opened = false;
        whenModalOpens(
            [&opened](QWidget *w) {
                opened = true;
                // Should a dialog open after all, it is dismissed so that the click can return and
                // the test fails instead of hanging.
                static_cast<QDialog *>(w)->reject();
            },
            200);
        click(&d, QStringLiteral("&Edit"));
        click(&d, QStringLiteral("&Delete"));
        click(&d, QStringLiteral("Delete &All"));
        // The wait outlasts the 200 given to the watcher, so a dialog opening late would still be
        // noticed. Confirmation boxes are covered by cleanup(), which expects none recorded.
        QTest::qWait(250);
        QVERIFY(!opened);
        QCOMPARE(ImageDifferences(*before, *image), QString());
    }
};

QTEST_MAIN(FleetDlgTest)
#include "FleetDlgTest.moc"
