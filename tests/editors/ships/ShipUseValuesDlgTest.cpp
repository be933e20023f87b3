// Ship Use Values on a copy of one record: owner, crew, hero, position and destination.
#include "ShipTestGame.h"
#include "ShipUseValuesDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

using namespace nuvask;
using namespace nuvask::testing;

namespace {

// Looks up the dialog's widgets by the label text or button caption a user sees, so renaming a
// label breaks the lookup. The dialog owns the widgets: these pointers last only as long as the
// dialog the struct was built from.
struct Controls
{
    explicit Controls(QWidget *d)
        : owner(buddy<QComboBox>(d, QStringLiteral("Owner")))
        , crewLevel(buddy<QComboBox>(d, QStringLiteral("Exp. Level")))
        , experience(buddy<QLineEdit>(d, QStringLiteral("Exp. Points")))
        , hero(buddy<QComboBox>(d, QStringLiteral("Hero")))
        , posX(buddy<QLineEdit>(d, QStringLiteral("PosX")))
        , posY(buddy<QLineEdit>(d, QStringLiteral("PosY")))
        , travelling(qobject_cast<QCheckBox *>(findButton(d, QStringLiteral("Travelling"))))
        , destination(buddy<QComboBox>(d, QStringLiteral("To/In")))
        , speed(buddy<QLineEdit>(d, QStringLiteral("Speed")))
        , turnsLeft(buddy<QLineEdit>(d, QStringLiteral("Turns Left")))
    {
    }
    QComboBox *owner;
    QComboBox *crewLevel;
    QLineEdit *experience;
    QComboBox *hero;
    QLineEdit *posX;
    QLineEdit *posY;
    QCheckBox *travelling;
    QComboBox *destination;
    QLineEdit *speed;
    QLineEdit *turnsLeft;
};

// Ship 0 of the small game: owner 3, at rest in Vega (system 1) at (10, 20).
ShipBytes ShipAtRest(SaveImage &image)
{
    // The ship is put into the image first and then copied out as bytes. The dialog gets the copy,
    // and the tests change the copy through View(), so the record in the image stays as made here.
    const ShipRecord ship = AddShip(image, 0, "Scout", 3, 10, 20);
    ship.setLocation(1);
    return CopyShip(ship);
}

// Gives typed access to the bytes without copying them: a setter on the returned record writes
// into the array passed in. The parameter is a non-const reference, so tests first store
// d.record() in a local variable before viewing it, and that variable must outlive the view.
ShipRecord View(ShipBytes &bytes)
{
    return ShipRecord(bytes.data());
}

} // namespace

// Each private slot is one test, and a slot ending in _data supplies the rows for the test of the
// same name. Tests build their own image, record and dialog, so no state passes from one to the
// next. Most follow one path: prepare a record, open the dialog, work its controls, click OK, then
// compare d.record() with the bytes expected.
class ShipUseValuesDlgTest : public QObject
{
    Q_OBJECT

private slots:
    void listsOwnersSystemsAndLeaders()
    {
        auto image = SmallGame();
        // The small game fills systems 0 to 2, so writing number 4 leaves record 3 unnamed. The
        // list ends at that gap instead of skipping it.
        AddStar(*image, 4, "Hidden", 1, 1); // behind an unnamed record: not listed
        CShipUseValuesDlg d(ShipAtRest(*image), *image);
        Controls c(&d);
        // The later checks dereference these pointers, so a control that was not found has to stop
        // the test here.
        QVERIFY(c.owner && c.crewLevel && c.experience && c.hero && c.posX && c.posY && c.travelling && c.destination
                && c.speed && c.turnsLeft);
        QCOMPARE(d.windowTitle(), QStringLiteral("Ship Use Values"));
        const QString none = QStringLiteral("None (don't use)");
        // The position in the list is the owner code itself: 0 to 7 are players, 8 is Antarans, 9
        // Guardian and 14 Space Hydra. Unused player slots keep a placeholder, because dropping
        // them would shift the codes behind them.
        QCOMPARE(itemTexts(c.owner), (QStringList{"Ann", "Bob", none, none, none, none, none, none, "Antarans", "Guardian", "Space Amoeba",
                                                  "Space Crystal", "Space Dragon", "Space Eeel", "Space Hydra"}));
        // Entry 0 is None, so an entry is the system number plus one: Vega is system 1 and shows
        // as entry 2.
        QCOMPARE(itemTexts(c.destination), (QStringList{"None", "Sol", "Vega", "Rigel"}));
        QCOMPARE(itemTexts(c.crewLevel), (QStringList{"Green", "Regular", "Veteran", "Elite", "Ultra Elite"}));
        // None plus leaders 0 to 66 makes 68 entries, and leader n stands at entry n + 1.
        QCOMPARE(c.hero->count(), 68);
        QCOMPARE(c.hero->itemText(0), QStringLiteral("None"));
        QCOMPARE(c.hero->itemText(1), QStringLiteral("00 - Lead 0, the Brave"));
        QCOMPARE(c.hero->itemText(67), QStringLiteral("66 - Lead 66, the Brave"));

        QCOMPARE(c.owner->currentIndex(), 3);
        QCOMPARE(c.crewLevel->currentIndex(), 1);
        QCOMPARE(c.destination->currentIndex(), 2);
        QVERIFY(!c.travelling->isChecked());
        QCOMPARE(c.hero->currentIndex(), 0);
        // At rest in Vega, the ship is shown at Vega's position when the dialog opens.
        QCOMPARE(c.posX->text(), QStringLiteral("200"));
        QCOMPARE(c.posY->text(), QStringLiteral("50"));
    }

    // Travel is coded by owner. Codes 0 to 7 store status 2 and the system plus 1000, codes from 8
    // up store status 1 and the system plus 500. Destination entry 3 is system 2, which gives 1002
    // or 502. At rest the status is 0 and the location is the plain system number. Owners 7 and 8
    // stand on either side of the boundary.
    void storesTravelAndRest_data()
    {
        QTest::addColumn<int>("owner");
        QTest::addColumn<bool>("travelling");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("location");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::newRow("player travelling") << 3 << true << 2 << 1002 << 55 << 66;
        QTest::newRow("last player travelling") << 7 << true << 2 << 1002 << 55 << 66;
        QTest::newRow("Antaran travelling") << 8 << true << 1 << 502 << 55 << 66;
        QTest::newRow("monster travelling") << 14 << true << 1 << 502 << 55 << 66;
        // The test types 55 and 66 here as well, but a ship at rest ends up at its system's
        // position, 300 and 250 for system 2.
        QTest::newRow("player at rest") << 3 << false << 0 << 2 << 300 << 250;
        QTest::newRow("Guardian at rest") << 9 << false << 0 << 2 << 300 << 250;
    }

    void storesTravelAndRest()
    {
        // Has to exist before OK is clicked, so that a message from the dialog is recorded and can
        // be compared.
        MessageBoxRecorder boxes;
        QFETCH(int, owner);
        QFETCH(bool, travelling);
        QFETCH(int, status);
        QFETCH(int, location);
        QFETCH(int, x);
        QFETCH(int, y);
        auto image = SmallGame();
        const ShipBytes before = ShipAtRest(*image);
        CShipUseValuesDlg d(before, *image);
        Controls c(&d);
        choose(c.owner, owner);
        c.travelling->setChecked(travelling);
        c.posX->setText(QStringLiteral("55"));
        c.posY->setText(QStringLiteral("66"));
        // Chosen after the position was typed, so the rows at rest also show that the system's
        // position replaces typed numbers.
        choose(c.destination, 3);
        click(&d, QStringLiteral("OK"));
        QCOMPARE(boxes.texts(), QStringList());
        QCOMPARE(d.result(), int(QDialog::Accepted));

        // Starting from the untouched bytes and setting just five fields makes the comparison
        // cover the whole record: a change to any other byte fails the test.
        ShipBytes expected = before;
        View(expected).setOwner(static_cast<std::uint8_t>(owner));
        View(expected).setStatus(static_cast<std::uint8_t>(status));
        View(expected).setLocation(static_cast<std::uint16_t>(location));
        View(expected).setX(static_cast<std::uint16_t>(x));
        View(expected).setY(static_cast<std::uint16_t>(y));
        QCOMPARE(FirstDifference(expected, d.record()), QString());
    }

    // Reading goes the other way: status 0 takes the location as it is, status 1 subtracts 500 and
    // any other status here subtracts 1000. Status 7 with 1001 is thus system 1, entry 2. A result
    // outside the listed systems, such as 1050 - 1000 = 50 or 100 - 500, leaves the list without a
    // selection.
    void showsWhereTheShipIsOrGoes_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("location");
        QTest::addColumn<bool>("travelling");
        QTest::addColumn<int>("entry");
        QTest::newRow("monster to system 2") << 1 << 502 << true << 3;
        QTest::newRow("player to system 2") << 2 << 1002 << true << 3;
        QTest::newRow("other status reads as travelling") << 7 << 1001 << true << 2;
        QTest::newRow("in system 2") << 0 << 2 << false << 3;
        QTest::newRow("nowhere") << 0 << 0xFFFF << false << -1;
        QTest::newRow("to a system not listed") << 2 << 1050 << true << -1;
        QTest::newRow("below the bias") << 1 << 100 << true << -1;
    }

    void showsWhereTheShipIsOrGoes()
    {
        QFETCH(int, status);
        QFETCH(int, location);
        QFETCH(bool, travelling);
        QFETCH(int, entry);
        auto image = SmallGame();
        ShipBytes record = ShipAtRest(*image);
        // The owner remains 3 in every row, so the bias must come from the status: 502 read with a
        // player's bias of 1000 would name no system.
        View(record).setStatus(static_cast<std::uint8_t>(status));
        View(record).setLocation(static_cast<std::uint16_t>(location));
        CShipUseValuesDlg d(record, *image);
        Controls c(&d);
        QCOMPARE(c.travelling->isChecked(), travelling);
        QCOMPARE(c.destination->currentIndex(), entry);
    }

    void onlyAShipAtRestTakesTheSystemsPosition()
    {
        auto image = SmallGame();
        ShipBytes record = ShipAtRest(*image);
        View(record).setStatus(2);
        // A player's ship under way to system 0, with its own position of 10 and 20 still in the
        // record.
        View(record).setLocation(1000);
        CShipUseValuesDlg d(record, *image);
        Controls c(&d);
        QCOMPARE(c.posX->text(), QStringLiteral("10"));
        choose(c.destination, 2);
        QCOMPARE(c.posX->text(), QStringLiteral("10"));
        QCOMPARE(c.posY->text(), QStringLiteral("20"));
        // Once the ship counts as at rest, the next choice of a system fills in that system's
        // position.
        c.travelling->setChecked(false);
        choose(c.destination, 3);
        QCOMPARE(c.posX->text(), QStringLiteral("300"));
        QCOMPARE(c.posY->text(), QStringLiteral("250"));
    }

    // Numbers too big for their field are cut to its width without a message: 70000 - 65536 = 4464
    // in two bytes, 300 - 256 = 44 in one. PosX alone is tested against a limit, 2500, and that
    // limit is an upper one: -5 passes and is stored as 65531.
    void storesTheLowBitsOfTheNumbers_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("stored");
        QTest::newRow("PosX at the limit") << "PosX"
                                           << "2500" << 103 << 2 << 2500;
        QTest::newRow("negative PosX") << "PosX"
                                       << "-5" << 103 << 2 << 65531;
        QTest::newRow("PosY has no limit") << "PosY"
                                           << "70000" << 105 << 2 << 4464;
        QTest::newRow("speed") << "Speed"
                               << "300" << 108 << 1 << 44;
        QTest::newRow("turns left") << "Turns Left"
                                    << "257" << 109 << 1 << 1;
        QTest::newRow("experience") << "Exp. Points"
                                    << "70000" << 114 << 2 << 4464;
    }

    void storesTheLowBitsOfTheNumbers()
    {
        MessageBoxRecorder boxes;
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(int, offset);
        QFETCH(int, width);
        QFETCH(int, stored);
        auto image = SmallGame();
        ShipBytes record = ShipAtRest(*image);
        View(record).setStatus(2); // travelling, so the position stays as typed
        View(record).setLocation(1001);
        const ShipBytes before = record;
        CShipUseValuesDlg d(record, *image);
        buddy<QLineEdit>(&d, box)->setText(text);
        click(&d, QStringLiteral("OK"));
        QCOMPARE(boxes.texts(), QStringList());
        QCOMPARE(d.result(), int(QDialog::Accepted));
        ShipBytes expected = before;
        // The low byte comes first. 2500 is 0x09C4, so offset 103 gets 0xC4 and offset 104 gets
        // 0x09.
        expected[static_cast<std::size_t>(offset)] = static_cast<std::uint8_t>(stored);
        if (width == 2)
            expected[static_cast<std::size_t>(offset) + 1] = static_cast<std::uint8_t>(stored >> 8);
        QCOMPARE(FirstDifference(expected, d.record()), QString());
    }

    // Each row breaks one rule and keeps the other, so neither refusal can hide behind the other:
    // 2501 goes with a real system, None with a legal PosX.
    void refusesAnIllegalPositionOrDestination_data()
    {
        QTest::addColumn<QString>("posX");
        QTest::addColumn<int>("entry");
        QTest::newRow("PosX 2501") << "2501" << 2;
        QTest::newRow("destination None") << "10" << 0;
    }

    void refusesAnIllegalPositionOrDestination()
    {
        QFETCH(QString, posX);
        QFETCH(int, entry);
        MessageBoxRecorder boxes;
        auto image = SmallGame();
        ShipBytes record = ShipAtRest(*image);
        // The ship must be travelling here. At rest, choosing system 1 would replace the typed
        // 2501 with Vega's position and there would be nothing to refuse.
        View(record).setStatus(2);
        CShipUseValuesDlg d(record, *image);
        d.show();
        Controls c(&d);
        c.posX->setText(posX);
        choose(c.destination, entry);
        click(&d, QStringLiteral("OK"));
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Illegal Position or Destiny")});
        QCOMPARE(boxes.boxes()[0].caption, QStringLiteral("Error"));
        QCOMPARE(boxes.boxes()[0].style, MessageStyle::IconError);
        QVERIFY(d.isVisible());
        QVERIFY(d.result() != int(QDialog::Accepted));
    }

    // A ship that is nowhere has 0xFFFF as location, X and Y. No destination is selected and PosX
    // reads 65535, so the first OK is refused and the dialog can be used further. Choosing Sol,
    // entry 1, fills in 100 and 100, and the second OK stores location 0.
    void aNewShipMustBePlacedInASystem()
    {
        MessageBoxRecorder boxes;
        auto image = SmallGame();
        ShipBytes record = ShipAtRest(*image);
        View(record).setStatus(0);
        View(record).setLocation(0xFFFF);
        View(record).setX(0xFFFF);
        View(record).setY(0xFFFF);
        CShipUseValuesDlg d(record, *image);
        Controls c(&d);
        QCOMPARE(c.destination->currentIndex(), -1);
        QCOMPARE(c.posX->text(), QStringLiteral("65535"));
        click(&d, QStringLiteral("OK"));
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Illegal Position or Destiny")});
        choose(c.destination, 1);
        click(&d, QStringLiteral("OK"));
        QCOMPARE(d.result(), int(QDialog::Accepted));
        ShipBytes r = d.record();
        QCOMPARE(View(r).location(), 0);
        QCOMPARE(View(r).x(), 100);
        QCOMPARE(View(r).y(), 100);
    }

    void changingTheOwnerChangesTheTravelCoding()
    {
        MessageBoxRecorder boxes;
        auto image = SmallGame();
        ShipBytes record = ShipAtRest(*image);
        View(record).setStatus(2);
        View(record).setLocation(1001);
        CShipUseValuesDlg d(record, *image);
        Controls c(&d);
        QCOMPARE(c.destination->currentIndex(), 2);
        // Owner 9 uses the other coding, so the same journey to system 1 changes from status 2 and
        // 1001 to status 1 and 501.
        choose(c.owner, 9);
        click(&d, QStringLiteral("OK"));
        ShipBytes r = d.record();
        QCOMPARE(View(r).owner(), 9);
        QCOMPARE(View(r).status(), 1);
        QCOMPARE(View(r).location(), 501);
    }

    // A stored leader n shows at entry n + 1. Values from 100 up read as None, and OK then writes
    // 0xFFFF even if the box was not touched, so 150 is lost. Values 67 to 99 select nothing, and
    // with no selection OK leaves the stored number alone.
    void storesTheHero_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("chosen"); // -2: left as shown
        QTest::addColumn<int>("result");
        QTest::newRow("none stays none") << 0xFFFF << 0 << -2 << 0xFFFF;
        QTest::newRow("leader 5") << 5 << 6 << -2 << 5;
        QTest::newRow("100 and above show none") << 150 << 0 << -2 << 0xFFFF;
        QTest::newRow("67 to 99 name no leader and stay") << 70 << -1 << -2 << 70;
        QTest::newRow("choose none") << 5 << 6 << 0 << 0xFFFF;
        QTest::newRow("choose leader 66") << 0xFFFF << 0 << 67 << 66;
    }

    void storesTheHero()
    {
        MessageBoxRecorder boxes;
        QFETCH(int, stored);
        QFETCH(int, shown);
        QFETCH(int, chosen);
        QFETCH(int, result);
        auto image = SmallGame();
        ShipBytes record = ShipAtRest(*image);
        View(record).setHero(static_cast<std::uint16_t>(stored));
        CShipUseValuesDlg d(record, *image);
        Controls c(&d);
        QCOMPARE(c.hero->currentIndex(), shown);
        // -2 marks an untouched box because -1 already has a meaning in a combo box: no entry
        // selected.
        if (chosen != -2)
            choose(c.hero, chosen);
        click(&d, QStringLiteral("OK"));
        ShipBytes r = d.record();
        QCOMPARE(int(View(r).hero()), result);
    }

    // Owner codes end at 14 and crew levels at 4, so 20 and 9 match no entry. OK accepts the empty
    // selections and leaves both bytes as they were, so opening and confirming such a record does
    // not change them.
    void codesWithoutEntryAreKept()
    {
        MessageBoxRecorder boxes;
        auto image = SmallGame();
        ShipBytes record = ShipAtRest(*image);
        View(record).setOwner(20);
        View(record).setCrewLevel(9);
        CShipUseValuesDlg d(record, *image);
        Controls c(&d);
        QCOMPARE(c.owner->currentIndex(), -1);
        QCOMPARE(c.crewLevel->currentIndex(), -1);
        click(&d, QStringLiteral("OK"));
        ShipBytes r = d.record();
        QCOMPARE(View(r).owner(), 20);
        QCOMPARE(View(r).crewLevel(), 9);
    }

    void aBoxWithoutIntegerKeepsTheDialogOpen()
    {
        MessageBoxRecorder boxes;
        auto image = SmallGame();
        CShipUseValuesDlg d(ShipAtRest(*image), *image);
        // Shown because both visibility and keyboard focus are checked below, and a hidden widget
        // cannot take the focus.
        d.show();
        Controls c(&d);
        c.speed->setText(QStringLiteral("fast"));
        click(&d, QStringLiteral("OK"));
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Please enter an integer.")});
        QVERIFY(d.isVisible());
        // Focus can arrive after the click has returned, so this comparison is retried for a while
        // instead of being made once.
        QTRY_COMPARE(QApplication::focusWidget(), c.speed);
    }
};

// Defines main(), which creates the application object and runs the slots, so this test is a
// program of its own. The moc file has to come after the class, whose Q_OBJECT code it holds.
QTEST_MAIN(ShipUseValuesDlgTest)
#include "ShipUseValuesDlgTest.moc"
