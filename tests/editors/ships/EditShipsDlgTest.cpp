// Edit Ships over small images: lists, Modify Ship, Update All, Create Ship and the two
// nested dialogs, checked on the bytes of the image.
#include "EditShipsDlg.h"
#include "ShipCreation.h"
#include "ShipTestGame.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QtTest>

#include <algorithm>

using namespace nuvask;
using namespace nuvask::testing;

namespace {

// Slots 0 to 8 named: Scout (Ann), Frigate A (Bob), Colony (Ann), Old (Ann, deleted),
// Raider (Antarans), Guard (Guardian), Hydra (Space Hydra), Secret (Ann, status 6) and
// Courier (Ann, travelling).
std::unique_ptr<SaveImage> ShipGame()
{
    // Owner codes 0 and 1 are the two players, 8 the Antarans, and 9 and 14 two of the monsters.
    // Slot 3 is the one slot free for reuse, which is why the Create Ship tests built on this
    // image expect the new ship there.
    auto image = SmallGame();
    AddShip(*image, 0, "Scout", 0);
    AddShip(*image, 1, "Frigate A", 1);
    AddShip(*image, 2, "Colony", 0);
    AddShip(*image, 3, "Old", 0, 100, 100, ShipStatus::kDeleted);
    AddShip(*image, 4, "Raider", 8);
    AddShip(*image, 5, "Guard", 9);
    AddShip(*image, 6, "Hydra", 14);
    AddShip(*image, 7, "Secret", 0, 100, 100, ShipStatus::kHidden);
    AddShip(*image, 8, "Courier", 0, 100, 100, ShipStatus::kTravellingPlayer);
    // The stored count covers all nine named slots, the deleted one included. Reusing slot 3 must
    // therefore leave it at 9.
    le::setU16(image->data() + ShipRecord::kCountOffset, 9);
    return image;
}

// The record that Create Ship starts from, placed in Sol by Ship Use Values.
void ExpectNewShip(SaveImage &expected, int slot, int owner)
{
    // The record is built from the image itself and copied whole, so nothing of the slot's former
    // ship may remain. The caller adjusts the ship count, since that depends on whether a deleted
    // slot was reused.
    const ShipBytes fresh = NewShipRecord(expected, static_cast<std::uint8_t>(owner));
    const ShipRecord ship = expected.ship(slot);
    std::copy(fresh.begin(), fresh.end(), ship.data());
    ship.setLocation(0); // Sol, chosen in Ship Use Values
    ship.setX(100);
    ship.setY(100);
}

// Answers the Ship Use Values dialog that Create Ship opens: Sol, and the owner when given.
void PlaceNewShipInSol(int owner = -1)
{
    // Has to be set up before Create Ship is clicked, because that click does not return until the
    // nested dialog closes. The owner is captured by value, as this function has returned by the
    // time the handler runs.
    whenModalOpens([owner](QWidget *values) {
        if (owner >= 0)
            choose(buddy<QComboBox>(values, QStringLiteral("Owner")), owner);
        // Entry 1 is the first star, which the record stores as location 0, so the list runs one
        // ahead of the star index.
        choose(buddy<QComboBox>(values, QStringLiteral("To/In")), 1);
        click(values, QStringLiteral("OK"));
    });
}

} // namespace

// Most tests follow one pattern: build an image, copy it, drive the dialog, apply the expected
// change to the copy through the record setters, then compare both images in full. An unwanted
// write anywhere in the image fails the test, not just a wrong field.
class EditShipsDlgTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<MessageBoxRecorder> m_boxes;

private slots:
    // Yes is the standing answer, so Update All goes ahead unless a test asks for another one.
    void init() { m_boxes = std::make_unique<MessageBoxRecorder>(MessageAnswer::Yes); }
    void cleanup()
    {
        // A test that expects boxes checks and clears them.
        if (!QTest::currentTestFailed())
            QCOMPARE(m_boxes->texts(), QStringList());
        m_boxes.reset();
    }

    void opensOnTheFirstPlayersShipsInUse()
    {
        auto image = ShipGame();
        CEditShipsDlg d(*image);
        EditShipsControls c(&d);
        QVERIFY(c.complete());
        QCOMPARE(d.windowTitle(), QStringLiteral("Edit Ships"));
        const QString none = QStringLiteral("None");
        QCOMPARE(itemTexts(c.player),
                 (QStringList{"Ann", "Bob", none, none, none, none, none, none, "Antarans", "Monsters", "All"}));
        // The position in this list is the owner code that a design stores as its builder: 8 for
        // the Antarans, 9 for the Guardian and 14 for the Space Hydra.
        QCOMPARE(itemTexts(c.builtBy), (QStringList{"Ann", "Bob", none, none, none, none, none, none, "Antarans", "Guardian", "Space Amoeba",
                                                    "Space Crystal", "Space Dragon", "Space Eeel", "Space Hydra"}));
        QCOMPARE(c.player->currentIndex(), 0);
        QVERIFY(c.inUse->isChecked());
        QVERIFY(!c.definitions->isChecked());
        // The number is the position in the list, not the slot.
        QCOMPARE(itemTexts(c.ship), (QStringList{"000 Scout", "001 Colony", "002 Courier"}));
        QCOMPARE(c.ship->currentIndex(), 0);
        QCOMPARE(c.name->text(), QStringLiteral("Scout"));
        QCOMPARE(c.size->currentText(), QStringLiteral("Frigate"));
        QCOMPARE(c.shield->currentText(), QStringLiteral("Class I Shield"));
        QCOMPARE(c.drive->currentText(), QStringLiteral("Fusion Drive"));
        QCOMPARE(c.computer->currentText(), QStringLiteral("Positronic Computer"));
        QCOMPARE(c.armor->currentText(), QStringLiteral("Neutronium Armor"));
        QCOMPARE(c.builtBy->currentText(), QStringLiteral("Ann"));
        QCOMPARE(c.specials->count(), 40);
        QCOMPARE(c.pods->count(), 8);
        QCOMPARE(c.pods->item(0)->text(), QStringLiteral("None"));
        QCOMPARE(c.pods->currentRow(), 0);
        // These expectations are read from the image instead of being written out, so they hold
        // whatever values AddShip gives a ship.
        const ShipDesign scout = image->ship(0).design();
        QCOMPARE(c.price->text(), QString::number(scout.price()));
        QCOMPARE(c.icon->text(), QString::number(scout.icon()));
        QCOMPARE(c.beamDef->text(), QString::number(scout.beamDefense()));
        QList<int> specials;
        for (int k = 0; k < 40; ++k) {
            if (scout.special(k))
                specials << k;
        }
        // Without this check, a ship that has no specials would let the comparison below pass on
        // two empty lists.
        QVERIFY(!specials.isEmpty());
        QCOMPARE(selectedRows(c.specials), specials);
    }

    // Entries 0 to 8 of the player list match one owner code each, while 9 gathers the monsters
    // (here codes 9 and 14) and 10 takes all owners. Even All leaves out the deleted Old and the
    // hidden Secret, so seven of the nine named slots remain.
    void listsTheShipsOfTheChosenOwner_data()
    {
        QTest::addColumn<int>("player");
        QTest::addColumn<QStringList>("ships");
        QTest::newRow("a player") << 1 << QStringList{"000 Frigate A"};
        QTest::newRow("Antarans") << 8 << QStringList{"000 Raider"};
        QTest::newRow("Monsters") << 9 << QStringList{"000 Guard", "001 Hydra"};
        QTest::newRow("All") << 10 << QStringList{"000 Scout", "001 Frigate A", "002 Colony", "003 Raider",
                                                  "004 Guard", "005 Hydra",     "006 Courier"};
    }

    void listsTheShipsOfTheChosenOwner()
    {
        QFETCH(int, player);
        QFETCH(QStringList, ships);
        auto image = ShipGame();
        CEditShipsDlg d(*image);
        EditShipsControls c(&d);
        choose(c.player, player);
        QCOMPARE(itemTexts(c.ship), ships);
        QCOMPARE(c.ship->currentIndex(), 0);
        // The first four characters are the three-digit position and a space, so "000 Raider"
        // leaves "Raider".
        QCOMPARE(c.name->text(), ships.first().mid(4));
    }

    void aPlayerWithoutShipsShowsNothingToWrite()
    {
        auto image = ShipGame();
        const auto before = CopyOf(*image);
        CEditShipsDlg d(*image);
        EditShipsControls c(&d);
        // Player 2 owns nothing in this image, so there is no ship to load.
        choose(c.player, 2);
        QCOMPARE(c.ship->count(), 0);
        QCOMPARE(c.name->text(), QString());
        QCOMPARE(c.price->text(), QStringLiteral("0"));
        // The combo boxes fall back to entry 0 here, in contrast to a loaded ship whose code has
        // no entry, which shows -1.
        for (QComboBox *combo : {c.size, c.shield, c.drive, c.armor, c.computer})
            QCOMPARE(combo->currentIndex(), 0);
        QCOMPARE(selectedRows(c.specials), QList<int>());
        QCOMPARE(c.pods->count(), 0);

        // With no ship behind the boxes, Modify Ship must stop at a message, or the blank values
        // would land in some slot.
        click(&d, QStringLiteral("&Modify Ship"));
        QCOMPARE(m_boxes->texts(), QStringList{QStringLiteral("Can't Write that Ship")});
        QCOMPARE(m_boxes->boxes()[0].caption, QStringLiteral("Error"));
        QCOMPARE(m_boxes->boxes()[0].style, MessageStyle::Ok);
        m_boxes->clear();
        QCOMPARE(ImageDifferences(*before, *image), QString());
    }

    void modifyShipWritesTheShownShip()
    {
        auto image = ShipGame();
        auto expected = CopyOf(*image);
        CEditShipsDlg d(*image);
        EditShipsControls c(&d);
        // Entry 1 is Colony, which lives in slot 2. The expected image is changed at slot 2, so a
        // dialog that took the list position for the slot would fail.
        choose(c.ship, 1);
        QCOMPARE(c.name->text(), QStringLiteral("Colony"));
        c.name->setText(QStringLiteral("Colony II"));
        choose(c.size, 5);
        choose(c.shield, 3);
        choose(c.drive, 6);
        choose(c.armor, 0);
        choose(c.computer, 5);
        choose(c.builtBy, 9);
        c.specials->clearSelection();
        c.specials->item(0)->setSelected(true);
        c.specials->item(39)->setSelected(true);
        // The three numbers do not fit their fields and are cut: the icon keeps 300 - 256 = 44,
        // the price 70000 - 65536 = 4464, and the beam defense turns -1 into 255.
        c.icon->setText(QStringLiteral("300"));
        c.price->setText(QStringLiteral("70000"));
        c.beamDef->setText(QStringLiteral("-1"));
        click(&d, QStringLiteral("&Modify Ship"));

        const ShipDesign colony = expected->ship(2).design();
        colony.setName("Colony II");
        colony.setHullSize(5);
        colony.setShield(3);
        colony.setDrive(6);
        colony.setArmor(0);
        colony.setComputer(5);
        colony.setBuiltBy(9);
        // The 40 specials take one bit each in five bytes. All are cleared first, so that just the
        // first and the last remain set, as selected in the list.
        std::memset(colony.data() + ShipDesign::kSpecials, 0, 5);
        colony.setSpecial(0, true);
        colony.setSpecial(39, true);
        colony.setIcon(44);
        colony.setPrice(4464);
        colony.setBeamDefense(255);
        QCOMPARE(ImageDifferences(*expected, *image), QString());
        // Modify Ship rebuilds the list, so the new name appears there while the same entry stays
        // selected.
        QCOMPARE(itemTexts(c.ship), (QStringList{"000 Scout", "001 Colony II", "002 Courier"}));
        QCOMPARE(c.ship->currentIndex(), 1);
        // The box shows the stored 44 and no longer the 300 that was typed.
        QCOMPARE(c.icon->text(), QStringLiteral("44"));
    }

    void aSixteenCharacterNameFillsTheField()
    {
        auto image = ShipGame();
        CEditShipsDlg d(*image);
        EditShipsControls c(&d);
        c.name->clear();
        // Types 17 characters, one more than the field takes, so the Q is dropped.
        QTest::keyClicks(c.name, QStringLiteral("ABCDEFGHIJKLMNOPQ"));
        QCOMPARE(c.name->text(), QStringLiteral("ABCDEFGHIJKLMNOP"));
        click(&d, QStringLiteral("&Modify Ship"));
        // Compares exactly 16 bytes: a name of full length leaves no room for a terminating zero
        // inside the field.
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(image->ship(0).data()), 16), QByteArray("ABCDEFGHIJKLMNOP"));
        QCOMPARE(image->ship(0).design().hullSize(), 0); // the byte after the name is untouched
        QCOMPARE(c.ship->itemText(0), QStringLiteral("000 ABCDEFGHIJKLMNOP"));
    }

    // Builder codes end at 14 in the list, so 20 has no entry, nor have armor 9 and shield 6.
    // Modify Ship must keep such a code when its box shows nothing, instead of storing the index
    // -1.
    void codesWithoutEntryAreKept()
    {
        auto image = ShipGame();
        const ShipDesign scout = image->ship(0).design();
        scout.setArmor(9);
        scout.setShield(6);
        scout.setBuiltBy(20);
        // Copied after the odd codes are in place, so that they count as the state to be kept.
        auto expected = CopyOf(*image);
        CEditShipsDlg d(*image);
        EditShipsControls c(&d);
        QCOMPARE(c.armor->currentIndex(), -1);
        QCOMPARE(c.shield->currentIndex(), -1);
        QCOMPARE(c.builtBy->currentIndex(), -1);
        c.name->setText(QStringLiteral("Scout B"));
        click(&d, QStringLiteral("&Modify Ship"));
        expected->ship(0).design().setName("Scout B");
        QCOMPARE(ImageDifferences(*expected, *image), QString());
    }

    void definitionsShowFiveDesignsAndWriteNinetyNineBytes()
    {
        auto image = ShipGame();
        // The first index is the player, the second one of that player's five designs. Naming just
        // two of them also shows how unnamed designs are listed.
        image->design(1, 0).setName("Design A");
        image->design(1, 2).setName("Design C");
        image->design(1, 2).setPrice(77);
        auto expected = CopyOf(*image);
        CEditShipsDlg d(*image);
        EditShipsControls c(&d);
        choose(c.player, 1);
        c.definitions->click();
        QVERIFY(c.definitions->isChecked());
        // In this view an entry is the bare name without a number, and an unnamed design still
        // takes its place. The list position is therefore the design index, and entry 2 is design
        // 2.
        QCOMPARE(itemTexts(c.ship), (QStringList{"Design A", "", "Design C", "", ""}));
        choose(c.ship, 2);
        QCOMPARE(c.price->text(), QStringLiteral("77"));
        c.price->setText(QStringLiteral("78"));
        click(&d, QStringLiteral("&Modify Ship"));
        // The working copy still holds the use data of the ship shown before; none of it is written.
        expected->design(1, 2).setPrice(78);
        QCOMPARE(ImageDifferences(*expected, *image), QString());
        QCOMPARE(c.ship->currentIndex(), 2);

        // Going back to In Use rebuilds the list from the ship slots of the player still chosen,
        // Bob.
        c.inUse->click();
        QCOMPARE(itemTexts(c.ship), QStringList{"000 Frigate A"});
    }

    // The list follows the buttons however they change: a click, the keyboard, or an
    // assistive tool that toggles the button through its accessible action.
    void theViewFollowsTheRadioButtons_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("mouse") << "mouse";
        QTest::newRow("keyboard") << "keyboard";
        QTest::newRow("assistive tool") << "assistive tool";
    }

    void theViewFollowsTheRadioButtons()
    {
        QFETCH(QString, how);
        auto image = ShipGame();
        image->design(1, 0).setName("Design A");
        CEditShipsDlg d(*image);
        d.show();
        // Focus and key presses need a window that is really on screen, so the test waits for it
        // before using the buttons.
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        EditShipsControls c(&d);
        choose(c.player, 1);
        const auto turnOn = [&](QAbstractButton *on, QAbstractButton *off, Qt::Key key) {
            if (how == QLatin1String("mouse")) {
                // On its indicator: a style may take clicks only on the indicator and the label.
                QTest::mouseClick(on, Qt::LeftButton, {}, QPoint(6, on->height() / 2));
            } else if (how == QLatin1String("keyboard")) {
                // An arrow key pressed on the checked button moves both focus and check mark to
                // its neighbour, so the key goes to the button being left. Left leads from In Use
                // to Definitions, Right leads back.
                off->setFocus();
                QTest::keyClick(off, key);
            } else {
                // Toggling through the accessible interface causes neither a mouse nor a key
                // event. A view that listened for those alone would keep the old list here.
                QAccessibleInterface *a = QAccessible::queryAccessibleInterface(on);
                QVERIFY(a && a->actionInterface());
                a->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
            }
            QVERIFY(on->isChecked());
        };
        turnOn(c.definitions, c.inUse, Qt::Key_Left);
        QCOMPARE(itemTexts(c.ship), (QStringList{"Design A", "", "", "", ""}));
        // The second switch tests the way back, with the list of Bob's one ship replacing the five
        // designs.
        turnOn(c.inUse, c.definitions, Qt::Key_Right);
        QCOMPARE(itemTexts(c.ship), QStringList{"000 Frigate A"});
    }

    void definitionsAreRefusedForNonPlayers()
    {
        auto image = ShipGame();
        const auto before = CopyOf(*image);
        CEditShipsDlg d(*image);
        EditShipsControls c(&d);
        // Definitions is turned on while Ann is chosen, which is allowed. The refusal comes with
        // the change to entry 8, and it must also empty the list so that Modify Ship has nothing
        // to write.
        c.definitions->click();
        choose(c.player, 8);
        QCOMPARE(m_boxes->texts(), QStringList{QStringLiteral("No Definitions for Monsters and Antarans")});
        QCOMPARE(m_boxes->boxes()[0].caption, QStringLiteral("Atention"));
        QCOMPARE(m_boxes->boxes()[0].style, MessageStyle::Ok);
        QCOMPARE(c.ship->count(), 0);
        m_boxes->clear();
        click(&d, QStringLiteral("&Modify Ship"));
        QCOMPARE(m_boxes->texts(), QStringList{QStringLiteral("Can't Write that Ship")});
        m_boxes->clear();
        QCOMPARE(ImageDifferences(*before, *image), QString());
    }

    void useValuesAndCreateShipNeedInUse()
    {
        auto image = ShipGame();
        const auto before = CopyOf(*image);
        CEditShipsDlg d(*image);
        EditShipsControls c(&d);
        c.definitions->click();
        click(&d, QStringLiteral("&Use Values"));
        click(&d, QStringLiteral("&Create Ship"));
        // Two refusals, recorded in the order of the clicks. Neither button may open its nested
        // dialog, for which no answer has been prepared here.
        QCOMPARE(m_boxes->texts(), (QStringList{"Definitions don't have use data", "Invalid Option for \"Definitions\""}));
        for (const MessageRequest &box : m_boxes->boxes()) {
            QCOMPARE(box.caption, QStringLiteral("Error"));
            QCOMPARE(box.style, MessageStyle::IconError);
        }
        m_boxes->clear();
        QCOMPARE(ImageDifferences(*before, *image), QString());
    }

    void updateAllCopiesTheDesignOverTheOwnersShipsOfItsName()
    {
        auto image = ShipGame();
        // Bytes counting down from 200 make the design unlike any ship that AddShip lays out, so a
        // partial copy cannot pass as a full one. The name is set afterwards because the loop
        // overwrites it.
        const ShipDesign design = image->design(2, 0);
        for (std::size_t b = 0; b < ShipDesign::kSize; ++b)
            design.data()[b] = static_cast<std::uint8_t>(200 - b);
        design.setName("Scout");
        // Slots 9 and 10 match by owner and exact name, and the deleted one counts as well. Scouts
        // is longer, scout differs in case, and the Scout in slot 0 has another owner, so those
        // three must stay as they are.
        AddShip(*image, 9, "Scout", 2);
        AddShip(*image, 10, "Scout", 2, 100, 100, ShipStatus::kDeleted);
        AddShip(*image, 11, "Scouts", 2);
        AddShip(*image, 12, "scout", 2);
        auto expected = CopyOf(*image);
        CEditShipsDlg d(*image);
        EditShipsControls c(&d);
        c.definitions->click();
        // Choosing the player in the Definitions view loads the first design, Scout, and that is
        // what the question below names.
        choose(c.player, 2);
        // The box is not read: the name of the loaded design decides.
        c.name->setText(QStringLiteral("Frigate A"));
        click(&d, QStringLiteral("&Update All"));

        QCOMPARE(m_boxes->texts(),
                 QStringList{"Warning: This is a destructive operation\nUpdate all your Scout ships?\n(it will not save the changes)"});
        QCOMPARE(m_boxes->boxes()[0].caption, QStringLiteral("Warning"));
        QCOMPARE(m_boxes->boxes()[0].style, MessageStyle::YesNo | MessageStyle::IconError);
        m_boxes->clear();
        // Just the design part at the front of the record is replaced. What follows it, such as
        // the owner and the status, stays with the ship.
        for (int slot : {9, 10})
            std::memcpy(expected->ship(slot).data(), design.data(), ShipDesign::kSize);
        QCOMPARE(ImageDifferences(*expected, *image), QString());
        QCOMPARE(c.name->text(), QStringLiteral("Frigate A"));
    }

    void updateAllAnsweredNoChangesNothing()
    {
        auto image = ShipGame();
        const auto before = CopyOf(*image);
        CEditShipsDlg d(*image);
        // Replaces the standing Yes before the click, because the question is answered while the
        // click is still running.
        m_boxes->answer(MessageAnswer::No);
        click(&d, QStringLiteral("&Update All"));
        // One box proves that the question was asked, so the unchanged image comes from the answer
        // and not from a button that did nothing.
        QCOMPARE(m_boxes->boxes().size(), std::size_t{1});
        m_boxes->clear();
        QCOMPARE(ImageDifferences(*before, *image), QString());
    }

    void createShipAppendsBehindTheLastNamedSlot()
    {
        auto image = ShipGame();
        // Bringing Old back leaves no deleted slot, which forces Create Ship to append. Slot 8 is
        // the last named one, so the new ship goes into slot 9.
        image->ship(3).setStatus(0);
        // From 255 the count must reach 256, which changes both of its bytes. A count raised in
        // its low byte alone would end at 0.
        le::setU16(image->data() + ShipRecord::kCountOffset, 255);
        auto expected = CopyOf(*image);
        CEditShipsDlg d(*image);
        EditShipsControls c(&d);
        PlaceNewShipInSol();
        click(&d, QStringLiteral("&Create Ship"));

        ExpectNewShip(*expected, 9, 0);
        le::setU16(expected->data() + ShipRecord::kCountOffset, 256);
        QCOMPARE(ImageDifferences(*expected, *image), QString());
        // Old is listed again now that its status is 0, which puts the new ship at position 4.
        QCOMPARE(itemTexts(c.ship), (QStringList{"000 Scout", "001 Colony", "002 Old", "003 Courier", "004 New Ship"}));
        QCOMPARE(c.ship->currentIndex(), 4);
        QCOMPARE(c.name->text(), QStringLiteral("New Ship"));
    }

    void createShipReusesTheFirstDeletedSlot()
    {
        auto image = ShipGame();
        // A second deleted slot behind the first: the search must stop at slot 3 and leave slot 9
        // alone.
        AddShip(*image, 9, "Gone", 1, 100, 100, ShipStatus::kDeleted);
        auto expected = CopyOf(*image);
        CEditShipsDlg d(*image);
        EditShipsControls c(&d);
        PlaceNewShipInSol();
        click(&d, QStringLiteral("&Create Ship"));

        // The count is not touched in the expected image: a reused slot was already part of it.
        ExpectNewShip(*expected, 3, 0);
        QCOMPARE(ImageDifferences(*expected, *image), QString());
        // The list follows slot order, so the ship in slot 3 stands between Colony in slot 2 and
        // Courier in slot 8, and it is selected there.
        QCOMPARE(itemTexts(c.ship), (QStringList{"000 Scout", "001 Colony", "002 New Ship", "003 Courier"}));
        QCOMPARE(c.ship->currentIndex(), 2);
    }

    // Unnamed slots before the chosen one must not shift the slot that is written.
    void createShipWritesTheSlotItChose_data()
    {
        QTest::addColumn<bool>("deleted");
        QTest::addColumn<int>("slot");
        QTest::addColumn<int>("count");
        // Both rows expect slot 3, but for different reasons. The first reuses a deleted ship and
        // keeps the count at 3, the second appends behind slot 2 and raises it to 4.
        QTest::newRow("deleted slot after a gap") << true << 3 << 3;
        QTest::newRow("append after a gap") << false << 3 << 4;
    }

    void createShipWritesTheSlotItChose()
    {
        QFETCH(bool, deleted);
        QFETCH(int, slot);
        QFETCH(int, count);
        auto image = SmallGame();
        // Slot 1 stays unnamed. The new ship is third in the list but belongs in slot 3, so a slot
        // number derived from the list position would be one too low. The gap itself is not used
        // as long as there is room behind the last named slot.
        AddShip(*image, 0, "Scout", 0);
        AddShip(*image, 2, "Colony", 0);
        if (deleted)
            AddShip(*image, 3, "Old", 0, 100, 100, ShipStatus::kDeleted);
        le::setU16(image->data() + ShipRecord::kCountOffset, 3);
        auto expected = CopyOf(*image);
        CEditShipsDlg d(*image);
        EditShipsControls c(&d);
        PlaceNewShipInSol();
        click(&d, QStringLiteral("&Create Ship"));

        ExpectNewShip(*expected, slot, 0);
        le::setU16(expected->data() + ShipRecord::kCountOffset, static_cast<std::uint16_t>(count));
        QCOMPARE(ImageDifferences(*expected, *image), QString());
        QCOMPARE(itemTexts(c.ship), (QStringList{"000 Scout", "001 Colony", "002 New Ship"}));
        QCOMPARE(c.ship->currentIndex(), 2);
    }

    void createShipFillsAGapWhenTheLastSlotIsNamed()
    {
        auto image = SmallGame();
        for (int i = 0; i < ShipRecord::kCount; ++i)
            AddShip(*image, i, "Ship", 1);
        // A zero first byte makes the name empty, and that is what marks a slot as unused. With
        // the last slot named and none deleted, this gap is the one place left.
        image->ship(5).data()[0] = 0;
        auto expected = CopyOf(*image);
        CEditShipsDlg d(*image);
        PlaceNewShipInSol();
        click(&d, QStringLiteral("&Create Ship"));
        ExpectNewShip(*expected, 5, 0);
        // Filling a gap counts as a new ship, unlike reusing a deleted one, so the count goes up
        // by one.
        expected->incrementShipCount();
        QCOMPARE(ImageDifferences(*expected, *image), QString());
    }

    void createShipRefusesWhenNoSlotIsFree()
    {
        auto image = SmallGame();
        for (int i = 0; i < ShipRecord::kCount; ++i)
            AddShip(*image, i, "Ship", 1);
        const auto before = CopyOf(*image);
        CEditShipsDlg d(*image);
        bool opened = false;
        // Watches for a dialog that must not appear. If it did open, the handler would cancel it,
        // so that the test fails instead of hanging.
        whenModalOpens(
            [&opened](QWidget *values) {
                opened = true;
                click(values, QStringLiteral("Cancel"));
            },
            200);
        click(&d, QStringLiteral("&Create Ship"));
        QCOMPARE(m_boxes->texts(),
                 QStringList{QStringLiteral("Can't Create a Ship: all 500 ship slots are in use and none is deleted")});
        QCOMPARE(m_boxes->boxes()[0].caption, QStringLiteral("Error"));
        QCOMPARE(m_boxes->boxes()[0].style, MessageStyle::IconError);
        m_boxes->clear();
        // Waits longer than the 200 given to whenModalOpens, so the watch has ended before the
        // flag is checked and before the captured variable goes out of scope.
        QTest::qWait(250);
        QVERIFY(!opened);
        QCOMPARE(ImageDifferences(*before, *image), QString());
    }

    // The position in the player list is taken as the owner code unchanged. Up to 8 the two agree,
    // but 9 and 10 mean Monsters and All in that list and Guardian and Space Amoeba among the
    // owners.
    void createShipTakesTheOwnerFromThePlayerList_data()
    {
        QTest::addColumn<int>("player");
        QTest::newRow("Antarans") << 8;
        QTest::newRow("Monsters give the Guardian") << 9;
        QTest::newRow("All gives the Space Amoeba") << 10;
    }

    void createShipTakesTheOwnerFromThePlayerList()
    {
        QFETCH(int, player);
        auto image = ShipGame();
        CEditShipsDlg d(*image);
        EditShipsControls c(&d);
        choose(c.player, player);
        // Starts at -1, a value that none of the rows expects, so a nested dialog that failed to
        // open cannot pass for a match.
        int shownOwner = -1;
        // Written out instead of calling PlaceNewShipInSol, because the owner has to be read
        // before OK closes the dialog. Capturing by reference works since the click on Create Ship
        // returns after the handler has run.
        whenModalOpens([&shownOwner](QWidget *values) {
            shownOwner = buddy<QComboBox>(values, QStringLiteral("Owner"))->currentIndex();
            choose(buddy<QComboBox>(values, QStringLiteral("To/In")), 1);
            click(values, QStringLiteral("OK"));
        });
        click(&d, QStringLiteral("&Create Ship"));
        QCOMPARE(shownOwner, player);
        // The new ship takes over slot 3, the deleted Old.
        QCOMPARE(image->ship(3).name(), std::string("New Ship"));
        QCOMPARE(int(image->ship(3).owner()), player);
        // The builder is set along with the owner, from the same player entry.
        QCOMPARE(int(image->ship(3).design().builtBy()), player);
    }

    void cancellingCreateShipWritesNothingAndReloads()
    {
        auto image = ShipGame();
        const auto before = CopyOf(*image);
        CEditShipsDlg d(*image);
        EditShipsControls c(&d);
        // Chooses an entry other than the first, so that keeping the selection differs from
        // falling back to entry 0.
        choose(c.ship, 1);
        c.name->setText(QStringLiteral("Not applied"));
        whenModalOpens([](QWidget *values) { click(values, QStringLiteral("Cancel")); });
        click(&d, QStringLiteral("&Create Ship"));
        QCOMPARE(ImageDifferences(*before, *image), QString());
        QCOMPARE(c.ship->currentIndex(), 1);
        // Create Ship loads a fresh record into the dialog. After Cancel the selected ship has to
        // be read again from the image, which also drops the name that was typed.
        QCOMPARE(c.name->text(), QStringLiteral("Colony"));
    }

    void aNewShipGivenAwaySelectsTheNearestEntry()
    {
        auto image = ShipGame();
        CEditShipsDlg d(*image);
        EditShipsControls c(&d);
        // The nested dialog hands the ship to Bob, so it is written to slot 3 but does not appear
        // in Ann's list. It would have stood at position 2, and Courier now holds that position.
        PlaceNewShipInSol(1);
        click(&d, QStringLiteral("&Create Ship"));
        QCOMPARE(int(image->ship(3).owner()), 1);
        QCOMPARE(itemTexts(c.ship), (QStringList{"000 Scout", "001 Colony", "002 Courier"}));
        QCOMPARE(c.ship->currentIndex(), 2);
        QCOMPARE(c.name->text(), QStringLiteral("Courier"));
    }

    void aShipGivenAwayByModifySelectsTheNearestEntry()
    {
        auto image = ShipGame();
        auto expected = CopyOf(*image);
        CEditShipsDlg d(*image);
        EditShipsControls c(&d);
        // Courier is the last of three entries. Once it is given away the list has two, so
        // position 2 no longer exists and the selection moves back to 1.
        choose(c.ship, 2);
        whenModalOpens([](QWidget *values) {
            choose(buddy<QComboBox>(values, QStringLiteral("Owner")), 1);
            buddy<QLineEdit>(values, QStringLiteral("Speed"))->setText(QStringLiteral("9"));
            click(values, QStringLiteral("OK"));
        });
        click(&d, QStringLiteral("&Use Values"));
        // Use Values changes only the working copy.
        QCOMPARE(ImageDifferences(*expected, *image), QString());

        // This is the step that writes the owner and speed set in the nested dialog. The ship then
        // leaves the list, because it no longer belongs to the chosen player.
        click(&d, QStringLiteral("&Modify Ship"));
        expected->ship(8).setOwner(1);
        expected->ship(8).setSpeed(9);
        expected->ship(8).setLocation(1000); // travelling to Sol, in the player coding
        QCOMPARE(ImageDifferences(*expected, *image), QString());
        QCOMPARE(itemTexts(c.ship), (QStringList{"000 Scout", "001 Colony"}));
        QCOMPARE(c.ship->currentIndex(), 1);
        QCOMPARE(c.name->text(), QStringLiteral("Colony"));
    }

    void editPodsChangesTheWorkingCopyOnly()
    {
        auto image = ShipGame();
        auto expected = CopyOf(*image);
        CEditShipsDlg d(*image);
        EditShipsControls c(&d);
        QString title;
        // The title is captured by reference and checked after the click on Edit, which returns
        // once the nested dialog has closed.
        whenModalOpens([&title](QWidget *pods) {
            title = pods->windowTitle();
            choose(buddy<QComboBox>(pods, QStringLiteral("Weapon")), 3);
            buddy<QLineEdit>(pods, QStringLiteral("Quantity"))->setText(QStringLiteral("2"));
            choose(buddy<QComboBox>(pods, QStringLiteral("Angle")), 0);
            QListWidget *mods = buddy<QListWidget>(pods, QStringLiteral("Mods"));
            mods->clearSelection();
            mods->item(1)->setSelected(true);
            buddy<QLineEdit>(pods, QStringLiteral("Ammo"))->setText(QStringLiteral("0"));
            // Accept has to come before OK: it stores the boxes in the nested dialog's record, and
            // OK hands that record back.
            click(pods, QStringLiteral("&Accept"));
            click(pods, QStringLiteral("OK"));
        });
        click(&d, QStringLiteral("&Edit"));
        QCOMPARE(title, QStringLiteral("Edit Pods"));
        QCOMPARE(c.pods->item(0)->text(), QStringLiteral("02 Laser Cannon (F) 000 hv"));
        QCOMPARE(ImageDifferences(*expected, *image), QString());

        click(&d, QStringLiteral("&Modify Ship"));
        // The chosen entries become codes: angle entry 0 is arc 1, and mod row 1 is bit 1, so the
        // mods word is 2. The quantity goes into both of its fields.
        const WeaponPod pod = expected->ship(0).design().pod(0);
        pod.setWeapon(3);
        pod.setQuantity(2);
        pod.setQuantityCopy(2);
        pod.setArc(1);
        pod.setMods(2);
        pod.setAmmo(0);
        QCOMPARE(ImageDifferences(*expected, *image), QString());
    }

    void cancelledEditPodsKeepsThePods()
    {
        auto image = ShipGame();
        // Gives pod 1 a weapon, so that Clear Pods would change the list if its result came
        // through despite Cancel.
        image->ship(0).design().pod(1).setWeapon(1);
        CEditShipsDlg d(*image);
        EditShipsControls c(&d);
        const QStringList pods = itemTexts(c.pods);
        whenModalOpens([](QWidget *dlg) {
            click(dlg, QStringLiteral("&Clear Pods"));
            click(dlg, QStringLiteral("Cancel"));
        });
        click(&d, QStringLiteral("&Edit"));
        QCOMPARE(itemTexts(c.pods), pods);
    }

    // A player's ship or an Antaran one opens under its owner. The Guardian and the Hydra open
    // under All (10), not under Monsters (9), so their entries carry the positions they have among
    // all listed ships: 4 and 5.
    void opensOnAPreselectedShip_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<int>("player");
        QTest::addColumn<QString>("entry");
        QTest::newRow("player ship") << 2 << 0 << "001 Colony";
        QTest::newRow("Antaran ship") << 4 << 8 << "000 Raider";
        QTest::newRow("Guardian") << 5 << 10 << "004 Guard";
        QTest::newRow("monster") << 6 << 10 << "005 Hydra";
    }

    void opensOnAPreselectedShip()
    {
        QFETCH(int, slot);
        QFETCH(int, player);
        QFETCH(QString, entry);
        auto image = ShipGame();
        // The second argument picks the ship to show. The dialog has to find both the player entry
        // and the list entry that lead to it.
        CEditShipsDlg d(*image, image->ship(slot));
        EditShipsControls c(&d);
        QCOMPARE(c.player->currentIndex(), player);
        QCOMPARE(c.ship->currentText(), entry);
        QCOMPARE(c.name->text(), entry.mid(4));
    }

    void aBoxWithoutIntegerKeepsTheHeldValues()
    {
        auto image = ShipGame();
        auto expected = CopyOf(*image);
        CEditShipsDlg d(*image);
        d.show();
        EditShipsControls c(&d);
        c.name->setText(QStringLiteral("Renamed"));
        c.icon->setText(QStringLiteral("x"));
        // Beam defense and price are valid numbers, but they are exchanged after the icon. They
        // show that one bad box stops the ones behind it.
        c.beamDef->setText(QStringLiteral("5"));
        c.price->setText(QStringLiteral("9"));
        click(&d, QStringLiteral("&Modify Ship"));
        // Every exchange until the box is shown again prompts: Modify Ship and the list rebuild.
        QVERIFY(!m_boxes->texts().isEmpty());
        // The filtered list equals the full one when no other message was shown, and this leaves
        // the number of prompts open.
        QCOMPARE(m_boxes->texts().filter(QStringLiteral("Please enter an integer.")), m_boxes->texts());
        m_boxes->clear();
        QCOMPARE(c.icon->text(), QString::number(expected->ship(0).design().icon()));
        // Name comes before Icon in the exchange and is taken; Icon and the boxes after it are not.
        expected->ship(0).design().setName("Renamed");
        QCOMPARE(ImageDifferences(*expected, *image), QString());
    }

    void createShipOnTheRealGame()
    {
        auto image = LoadRealGame();
        if (!image)
            QSKIP("the real game fixture is absent");
        auto expected = CopyOf(*image);
        CEditShipsDlg d(*image);
        EditShipsControls c(&d);
        QCOMPARE(c.player->itemText(0), QStringLiteral("Karaaw Hrik"));
        QCOMPARE(c.ship->count(), 0);
        choose(c.player, 9);
        // The game already has two ships, neither of them owned by the first player, which is why
        // that player's list is empty above and the new ship goes into slot 2.
        QCOMPARE(itemTexts(c.ship), (QStringList{"000 Space Hydra", "001 Guardian"}));
        choose(c.player, 0);
        PlaceNewShipInSol(); // the first system of this game: Orion
        click(&d, QStringLiteral("&Create Ship"));
        QCOMPARE(itemTexts(c.ship), QStringList{"000 New Ship"});

        // Saved and opened again, the game holds the new ship in slot 2 and a count of 3.
        std::vector<std::uint8_t> saved = SavedBytes(*image);
        // Loading into a new image proves that the ship survives the file format and not just the
        // memory of the running dialog.
        auto reopened = NewImage();
        SaveTail tail;
        MemorySource source(saved.data(), saved.size());
        QCOMPARE(LoadGame(source, *reopened, tail), LoadResult::Ok);
        ExpectNewShip(*expected, 2, 0);
        // ExpectNewShip assumes the coordinates of Sol in the small game, 100 and 100. In this
        // game the first star lies elsewhere, so its own position replaces them.
        expected->ship(2).setX(expected->star(0).x());
        expected->ship(2).setY(expected->star(0).y());
        expected->incrementShipCount();
        SavedBytes(*expected); // recomputes its lane masks as saving the other one did
        QCOMPARE(expected->shipCount(), 3);
        QCOMPARE(ImageDifferences(*expected, *reopened), QString());
    }

    void closeEndsWithoutWriting()
    {
        auto image = ShipGame();
        const auto before = CopyOf(*image);
        CEditShipsDlg d(*image);
        EditShipsControls c(&d);
        c.name->setText(QStringLiteral("Dropped"));
        click(&d, QStringLiteral("&Close"));
        // Close reports Accepted although nothing was written. A caller cannot tell from the
        // result whether the image was changed.
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(ImageDifferences(*before, *image), QString());
    }
};

QTEST_MAIN(EditShipsDlgTest)
#include "EditShipsDlgTest.moc"
