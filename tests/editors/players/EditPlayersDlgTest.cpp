// The Edit Players dialog on small images and on the real game, checked on the image bytes.
#include "EditPlayersDlg.h"

#include "DialogTestSupport.h"
#include "GameTestSupport.h"
#include "GameFile.h"
#include "SaveImage.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include <cstring>
#include <memory>

using namespace nuvask;
using namespace nuvask::testing;

namespace {

// Where the player table and its fields lie, counted here on their own so that a wrong
// offset in the record layer shows up as a wrong byte.
constexpr std::size_t kPlayerTable = 0x1AA0F;
// Records follow each other without gaps, so a field of player 1 lies 3753 bytes after the same
// field of player 0.
constexpr std::size_t kPlayerSize = 3753;
// Offsets within a player record. Two runs of bytes end where the next field begins: 212
// technology states from 0x116 to 0x1E9, just before the research points, and nine bonuses from
// 0x89F to 0x8A7, just before the race picks. Credits take four bytes and research points two.
constexpr std::size_t kName = 0x000, kRaceName = 0x014, kPicture = 0x024, kColor = 0x025, kPersonality = 0x026,
                      kObjective = 0x027, kCredits = 0x031, kTechStates = 0x116, kResearchPoints = 0x1EA,
                      kResearchGroup = 0x320, kResearchTech = 0x321, kGovernment = 0x89E, kBonuses = 0x89F, kRacePicks = 0x8A8;
// Bonus bytes, in the order of the record.
enum { Population, Farming, Industry, Science, Money, ShipDef, ShipAtt, GCombat, Spying };

// The result points into the image itself and no range is checked. Index it for the byte runs, as
// in at(g, 0, kTechStates)[211].
std::uint8_t *at(SaveImage &image, int player, std::size_t field)
{
    return image.data() + kPlayerTable + kPlayerSize * player + field;
}

// Copies no closing zero, so the field must be zero beyond the text, as it is in a new image.
void putText(SaveImage &image, int player, std::size_t field, const char *text)
{
    std::memcpy(at(image, player, field), text, std::strlen(text));
}

// Low byte first, on any machine: -1234 arrives as 0xFFFFFB2E and is written 2E FB FF FF.
void put32(std::uint8_t *p, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Two computer and human players with values in every field; the rest of the image is zero.
std::unique_ptr<SaveImage> TwoPlayers()
{
    auto image = std::make_unique<SaveImage>();
    SaveImage &g = *image;
    putText(g, 0, kName, "Karaaw Hrik");
    putText(g, 0, kRaceName, "Alkari");
    *at(g, 0, kPicture) = 3;
    *at(g, 0, kColor) = 4;
    *at(g, 0, kPersonality) = 2;
    *at(g, 0, kObjective) = 100;
    put32(at(g, 0, kCredits), static_cast<std::uint32_t>(-1234));
    // Two bytes of 0xFF read as 65535: research points are unsigned, unlike the bonuses below,
    // where 0xFE is -2 and 0x80 is -128.
    at(g, 0, kResearchPoints)[0] = 0xFF;
    at(g, 0, kResearchPoints)[1] = 0xFF;
    *at(g, 0, kResearchGroup) = 82;
    *at(g, 0, kResearchTech) = 100;
    *at(g, 0, kGovernment) = 7;
    at(g, 0, kBonuses)[Population] = 0xFE;
    at(g, 0, kBonuses)[Farming] = 0x7F;
    at(g, 0, kBonuses)[Industry] = 0x80;
    at(g, 0, kBonuses)[ShipDef] = 50;
    // State 3 is the one shown as known. Technology 0 has it too, although row 0 is not read;
    // technologies 2 and 3 hold 1 and 2, which show as unselected and must survive Modify.
    at(g, 0, kTechStates)[0] = 3;
    at(g, 0, kTechStates)[1] = 3;
    at(g, 0, kTechStates)[2] = 1;
    at(g, 0, kTechStates)[3] = 2;
    at(g, 0, kTechStates)[211] = 3;
    at(g, 0, kRacePicks)[0] = 1;
    at(g, 0, kRacePicks)[20] = 1;

    putText(g, 1, kName, "Psiros");
    putText(g, 1, kRaceName, "Psilon");
    *at(g, 1, kPicture) = 9;
    *at(g, 1, kColor) = 1;
    *at(g, 1, kPersonality) = 4;
    *at(g, 1, kObjective) = 3;
    put32(at(g, 1, kCredits), 50);
    *at(g, 1, kGovernment) = 2;
    at(g, 1, kBonuses)[Farming] = 2;
    // The 7 on row 0 marks a byte that Modify must leave alone, even with that row selected.
    at(g, 1, kTechStates)[0] = 7;
    at(g, 1, kTechStates)[1] = 3;
    at(g, 1, kTechStates)[2] = 1;
    at(g, 1, kTechStates)[3] = 2;
    at(g, 1, kRacePicks)[0] = 1;
    at(g, 1, kRacePicks)[12] = 1;
    return image;
}

// Walks the rows from the top, so the result is in ascending order, whatever order the rows were
// selected in.
QList<int> SelectedRows(const QListWidget *list)
{
    QList<int> rows;
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->isSelected())
            rows << i;
    }
    return rows;
}

// The dialog, shown, with its controls found by their labels.
struct Players
{
    // The dialog reads and writes the caller's image, which must therefore live longer than this
    // object.
    explicit Players(SaveImage &image) : dlg(image) { dlg.show(); }

    // The label is the dialog's own text, including the line break in the race name label. No
    // match ends the run through qFatal, so callers need no null check.
    template <typename T>
    T *control(const char *label)
    {
        T *c = buddy<T>(&dlg, QString::fromUtf8(label));
        if (!c)
            qFatal("no control labelled %s", label);
        return c;
    }
    QComboBox *combo(const char *label) { return control<QComboBox>(label); }
    QLineEdit *edit(const char *label) { return control<QLineEdit>(label); }
    QListWidget *list(const char *label) { return control<QListWidget>(label); }

    // What a user's choice in the Player list does.
    void choosePlayer(int item)
    {
        // QComboBox emits activated for a user's choice but not for setCurrentIndex, so it is
        // emitted here, after the index is in place.
        QComboBox *box = combo("Player");
        box->setCurrentIndex(item);
        emit box->activated(item);
    }
    void modify() { findButton(&dlg, QStringLiteral("&Modify Player"))->click(); }
    void close() { findButton(&dlg, QStringLiteral("&Close"))->click(); }

    CEditPlayersDlg dlg;
};

} // namespace

// Modify Player and Close take different paths, and the tests keep them apart: Modify passes the
// boxes and lists into the chosen record, while Close checks the boxes and leaves the image alone.
// Tests that store build the expected image by editing a copy and then compare the two images, so
// a write to the wrong player or field fails too. Qt Test runs each private slot, with the rows of
// its _data slot where there is one.
class EditPlayersDlgTest : public QObject
{
    Q_OBJECT

private slots:
    void opensOnTheFirstPlayerWithItsValues()
    {
        auto image = TwoPlayers();
        Players d(*image);

        QCOMPARE(ItemTexts(d.combo("Player")), (QStringList{"Karaaw Hrik", "Psiros"}));
        QCOMPARE(d.combo("Player")->currentIndex(), 0);
        QCOMPARE(d.edit("Name")->text(), QStringLiteral("Karaaw Hrik"));
        QCOMPARE(d.edit("Race\nName")->text(), QStringLiteral("Alkari"));
        QCOMPARE(d.combo("Picture")->currentText(), QStringLiteral("Elerian"));
        QCOMPARE(d.edit("Color")->text(), QStringLiteral("4"));
        QCOMPARE(d.combo("Personality")->currentText(), QStringLiteral("Aggressive"));
        // The stored 100 is not an item index: it shows as the item after the six other
        // objectives, index 6.
        QCOMPARE(d.combo("Objetive")->currentText(), QStringLiteral("Human Player"));
        QCOMPARE(d.edit("Credits")->text(), QStringLiteral("-1234"));
        QCOMPARE(d.combo("Res. Group")->currentText(), QStringLiteral("Sociology"));
        QCOMPARE(d.combo("Res. Tech")->currentText(), QStringLiteral("Laser Cannon"));
        QCOMPARE(d.edit("R.Points")->text(), QStringLiteral("65535"));
        QCOMPARE(d.combo("Goverment")->currentText(), QStringLiteral("Galactic Unification"));
        QCOMPARE(d.edit("Population +")->text(), QStringLiteral("-2"));
        QCOMPARE(d.edit("Farming + 2x")->text(), QStringLiteral("127"));
        QCOMPARE(d.edit("Industry +")->text(), QStringLiteral("-128"));
        QCOMPARE(d.edit("Ship Def. +")->text(), QStringLiteral("50"));
        QCOMPARE(d.edit("Spying +")->text(), QStringLiteral("0"));
        // Only state 3 is known; "No Tech" is never read.
        QCOMPARE(SelectedRows(d.list("Technology Known")), (QList<int>{1, 211}));
        QCOMPARE(SelectedRows(d.list("Special Abilities")), (QList<int>{0, 20}));

        QCOMPARE(d.list("Technology Known")->item(211)->text(), QStringLiteral("Sociology"));
        // The race name has room for 16 bytes, from 0x14 up to the picture at 0x24, and the box
        // limits typing to that.
        QCOMPARE(d.edit("Race\nName")->maxLength(), 16);
    }

    // Each list offers its whole table: its last item is there, and is stored as its code.
    void theLastItemOfEachListIsStoredAsItsCode_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("code");
        // Codes count from zero, so a table's last code is its size less one: 13 pictures, 7
        // personalities, 8 governments, 83 research groups and 212 technologies.
        QTest::newRow("picture") << "Picture" << int(kPicture) << "Trilarian" << 12;
        QTest::newRow("personality") << "Personality" << int(kPersonality) << "Dishonored" << 6;
        QTest::newRow("government") << "Goverment" << int(kGovernment) << "Galactic Unification" << 7;
        QTest::newRow("research group") << "Res. Group" << int(kResearchGroup) << "Sociology" << 82;
        QTest::newRow("research tech") << "Res. Tech" << int(kResearchTech) << "Sociology" << 211;
    }

    void theLastItemOfEachListIsStoredAsItsCode()
    {
        QFETCH(QString, label);
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(int, code);
        auto image = TwoPlayers();
        auto expected = CopyOf(*image);
        Players d(*image);
        d.choosePlayer(1);
        QComboBox *list = d.combo(label.toLatin1().constData());
        // Taking the last row by count rather than by code makes the text check catch a list that
        // is too short or too long.
        list->setCurrentIndex(list->count() - 1);
        QCOMPARE(list->currentText(), text);
        d.modify();
        *at(*expected, 1, static_cast<std::size_t>(field)) = static_cast<std::uint8_t>(code);
        COMPARE_IMAGES(*image, *expected);
    }

    // Each click adds a technology or a pick; Modify Player stores every one selected.
    void clickedRowsAreAllStored()
    {
        auto image = TwoPlayers();
        auto expected = CopyOf(*image);
        Players d(*image);
        // Waits until the window is on screen, because the rows are clicked rather than selected
        // in code.
        QVERIFY(QTest::qWaitForWindowExposed(&d.dlg));
        ClickRow(d.list("Technology Known"), 5);
        ClickRow(d.list("Technology Known"), 150);
        ClickRow(d.list("Technology Known"), 211); // known before: the click clears it
        ClickRow(d.list("Special Abilities"), 3);
        ClickRow(d.list("Special Abilities"), 7);
        ClickRow(d.list("Special Abilities"), 20); // selected before: the click clears it
        d.modify();
        // A technology switched on is stored as 3 and one switched off as 0, while a race pick is
        // 1 or 0.
        at(*expected, 0, kTechStates)[5] = 3;
        at(*expected, 0, kTechStates)[150] = 3;
        at(*expected, 0, kTechStates)[211] = 0;
        at(*expected, 0, kRacePicks)[3] = 1;
        at(*expected, 0, kRacePicks)[7] = 1;
        at(*expected, 0, kRacePicks)[20] = 0;
        COMPARE_IMAGES(*image, *expected);
    }

    void theLongestTechnologyShowsWhole()
    {
        auto image = TwoPlayers();
        Players d(*image);
        QVERIFY(QTest::qWaitForWindowExposed(&d.dlg));
        QListWidget *techs = d.list("Technology Known");
        // Makes sure the long text is in the list, since the width check would otherwise say
        // nothing about it.
        QVERIFY(!techs->findItems(QStringLiteral("Advanced Damage Control"), Qt::MatchExactly).isEmpty());
        QVERIFY(ShowsEveryItemWhole(techs));
    }

    // Without a choice an objective is stored back as shown, human players as 100; a chosen
    // one is stored as its item.
    void modifyStoresTheObjective_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("chosen"); // -1: none
        QTest::addColumn<int>("storedBack");
        // Codes 0 and 5 come back unchanged. Codes 6, 7 and 255 match none of the objectives 0 to
        // 5, show as Human Player and turn into 100 on Modify.
        QTest::newRow("diplomat") << 0 << "Diplomat" << -1 << 0;
        QTest::newRow("ecologist") << 5 << "Ecologist" << -1 << 5;
        QTest::newRow("6") << 6 << "Human Player" << -1 << 100;
        QTest::newRow("7") << 7 << "Human Player" << -1 << 100;
        QTest::newRow("100") << 100 << "Human Player" << -1 << 100;
        QTest::newRow("255") << 255 << "Human Player" << -1 << 100;
        // A chosen item from 0 to 5 is stored as its index, and item 6 as 100.
        QTest::newRow("diplomat made an ecologist") << 0 << "Diplomat" << 5 << 5;
        QTest::newRow("human made a diplomat") << 100 << "Human Player" << 0 << 0;
        QTest::newRow("industrialist made human") << 4 << "Industrialist" << 6 << 100;
    }

    void modifyStoresTheObjective()
    {
        QFETCH(int, stored);
        QFETCH(QString, shown);
        QFETCH(int, chosen);
        QFETCH(int, storedBack);
        auto image = TwoPlayers();
        *at(*image, 0, kObjective) = static_cast<std::uint8_t>(stored);
        auto expected = CopyOf(*image);
        *at(*expected, 0, kObjective) = static_cast<std::uint8_t>(storedBack);

        Players d(*image);
        QCOMPARE(d.combo("Objetive")->currentText(), shown);
        // -1 leaves the list as opened, which tests what Modify does with an untouched objective.
        if (chosen >= 0)
            d.combo("Objetive")->setCurrentIndex(chosen);
        d.modify();
        COMPARE_IMAGES(*image, *expected);
    }

    void modifyStoresEveryShownValueIntoTheChosenPlayer()
    {
        auto image = TwoPlayers();
        auto expected = CopyOf(*image);
        MessageBoxRecorder boxes;
        Players d(*image);
        d.choosePlayer(1);
        QCOMPARE(d.edit("Name")->text(), QStringLiteral("Psiros"));

        // Twenty letters for a name that keeps 16: the rest is cut off without a message.
        d.edit("Name")->setText(QStringLiteral("ABCDEFGHIJKLMNOPQRST"));
        d.edit("Race\nName")->setText(QStringLiteral("0123456789abcdef"));
        d.combo("Picture")->setCurrentIndex(12);
        d.edit("Color")->setText(QStringLiteral("7"));
        d.combo("Personality")->setCurrentIndex(6);
        d.combo("Objetive")->setCurrentIndex(6);
        d.edit("Credits")->setText(QStringLiteral("-5"));
        d.combo("Res. Group")->setCurrentIndex(3);
        d.combo("Res. Tech")->setCurrentIndex(4);
        d.edit("R.Points")->setText(QStringLiteral("70000"));
        d.combo("Goverment")->setCurrentIndex(5);
        // Bonuses are cut to one byte without a message: 200 becomes 0xC8, and 300, which is
        // 0x12C, becomes 0x2C.
        d.edit("Population +")->setText(QStringLiteral("200"));
        d.edit("Farming + 2x")->setText(QStringLiteral("127"));
        d.edit("G.Combat +")->setText(QStringLiteral("-128"));
        d.edit("Ship Att. +")->setText(QStringLiteral("300"));
        d.edit("Spying +")->setText(QStringLiteral("-1"));
        QListWidget *techs = d.list("Technology Known");
        techs->item(0)->setSelected(true);  // "No Tech": no effect
        techs->item(1)->setSelected(false); // known: becomes 0
        techs->item(10)->setSelected(true);
        QListWidget *picks = d.list("Special Abilities");
        picks->item(0)->setSelected(false);
        picks->item(4)->setSelected(true);
        d.modify();
        QVERIFY(boxes.boxes().empty());

        // Bytes not set below must stay as they were. Technologies 2 and 3 keep their 1 and 2
        // although their rows are unselected, and technology 0 keeps its 7.
        SaveImage &e = *expected;
        std::memcpy(at(e, 1, kName), "ABCDEFGHIJKLMNOP", 16); // the first 16, no zero
        std::memcpy(at(e, 1, kRaceName), "0123456789abcdef", 16);
        *at(e, 1, kPicture) = 12;
        *at(e, 1, kColor) = 7;
        *at(e, 1, kPersonality) = 6;
        *at(e, 1, kObjective) = 100;
        put32(at(e, 1, kCredits), 0xFFFFFFFB);
        *at(e, 1, kResearchGroup) = 3;
        *at(e, 1, kResearchTech) = 4;
        at(e, 1, kResearchPoints)[0] = 0x70; // 70000 & 0xFFFF = 4464
        at(e, 1, kResearchPoints)[1] = 0x11;
        *at(e, 1, kGovernment) = 5;
        at(e, 1, kBonuses)[Population] = 0xC8;
        at(e, 1, kBonuses)[Farming] = 0x7F;
        at(e, 1, kBonuses)[GCombat] = 0x80;
        at(e, 1, kBonuses)[ShipAtt] = 0x2C;
        at(e, 1, kBonuses)[Spying] = 0xFF;
        at(e, 1, kTechStates)[1] = 0;
        at(e, 1, kTechStates)[10] = 3;
        at(e, 1, kRacePicks)[0] = 0;
        at(e, 1, kRacePicks)[4] = 1;
        COMPARE_IMAGES(*image, *expected);

        // Opened again, the bonus byte 0xC8 reads back as a signed number.
        Players again(*image);
        again.choosePlayer(1);
        QCOMPARE(again.edit("Population +")->text(), QStringLiteral("-56"));
        QCOMPARE(again.edit("R.Points")->text(), QStringLiteral("4464"));
        QCOMPARE(again.combo("Picture")->currentIndex(), 12);
        QCOMPARE(again.edit("Name")->text(), QStringLiteral("ABCDEFGHIJKLMNOP"));
        // The Player list of the first dialog still shows the name it was opened with.
        QCOMPARE(d.combo("Player")->itemText(1), QStringLiteral("Psiros"));
    }

    void colorOutOfRangeIsStoredAndTheBoxAfterItKeepsItsValue()
    {
        auto image = TwoPlayers();
        auto expected = CopyOf(*image);
        MessageBoxRecorder boxes;
        Players d(*image);
        d.edit("Name")->setText(QStringLiteral("Karaaw"));
        // 9 is an integer and goes into the record before the range check refuses it, so it is
        // stored, while the race name, later in the exchange, keeps its old value. The name comes
        // earlier and is stored.
        d.edit("Color")->setText(QStringLiteral("9"));
        d.edit("Race\nName")->setText(QStringLiteral("Birds"));
        d.modify();

        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Please enter an integer between 0 and 7.")});
        QTRY_COMPARE(QApplication::focusWidget(), d.edit("Color"));
        // Eleven bytes cover the old Karaaw Hrik, so the end of the longer name must be zero
        // afterwards.
        std::memcpy(at(*expected, 0, kName), "Karaaw\0\0\0\0\0", 11);
        *at(*expected, 0, kColor) = 9;
        COMPARE_IMAGES(*image, *expected);

        // Close is the framework's OK: it stays open while Color fails.
        boxes.clear();
        d.edit("Color")->setText(QStringLiteral("8"));
        d.close();
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Please enter an integer between 0 and 7.")});
        QVERIFY(d.dlg.isVisible());
        // Rejected is 0, the result a QDialog has until it is closed, so this shows that Close did
        // not accept.
        QCOMPARE(d.dlg.result(), int(QDialog::Rejected));
    }

    void aBoxWithoutAnIntegerKeepsItsValueAndTheBoxesAfterIt()
    {
        auto image = TwoPlayers();
        auto expected = CopyOf(*image);
        MessageBoxRecorder boxes;
        Players d(*image);
        // Exchange order: Credits, Farming, G.Combat, ..., Name, ..., Color, Race Name.
        d.edit("Credits")->setText(QStringLiteral("77"));
        // The boxes are exchanged one after another until one fails. Credits comes first and is
        // stored; the valid 5, New and 3 come after the failing x and do not reach the record.
        d.edit("Farming + 2x")->setText(QStringLiteral("x"));
        d.edit("G.Combat +")->setText(QStringLiteral("5"));
        d.edit("Name")->setText(QStringLiteral("New"));
        d.edit("Color")->setText(QStringLiteral("3"));
        d.modify();

        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Please enter an integer.")});
        QTRY_COMPARE(QApplication::focusWidget(), d.edit("Farming + 2x"));
        put32(at(*expected, 0, kCredits), 77);
        COMPARE_IMAGES(*image, *expected);
    }

    void choosingAnotherPlayerDropsUnstoredEdits()
    {
        auto image = TwoPlayers();
        auto expected = CopyOf(*image);
        Players d(*image);
        d.edit("Name")->setText(QStringLiteral("Changed"));
        d.edit("Credits")->setText(QStringLiteral("999"));
        // Choosing loads the new record over the boxes without storing them, and coming back to
        // player 0 shows the old values.
        d.choosePlayer(1);
        QCOMPARE(d.edit("Name")->text(), QStringLiteral("Psiros"));
        QCOMPARE(d.edit("Credits")->text(), QStringLiteral("50"));
        QCOMPARE(d.combo("Objetive")->currentText(), QStringLiteral("Technologist"));
        QCOMPARE(SelectedRows(d.list("Special Abilities")), (QList<int>{0, 12}));
        d.choosePlayer(0);
        QCOMPARE(d.edit("Name")->text(), QStringLiteral("Karaaw Hrik"));
        QCOMPARE(d.edit("Credits")->text(), QStringLiteral("-1234"));
        COMPARE_IMAGES(*image, *expected);
    }

    void withNoPlayerListedTheDialogIsEmptyAndModifyChangesNothing()
    {
        auto image = TwoPlayers();
        // The list of players ends at the first empty name, so clearing the name of player 0
        // empties it altogether.
        std::memset(at(*image, 0, kName), 0, 16); // record 1 keeps its name but is not listed
        auto expected = CopyOf(*image);
        MessageBoxRecorder boxes;
        Players d(*image);

        QCOMPARE(d.combo("Player")->count(), 0);
        QCOMPARE(d.edit("Name")->text(), QString());
        // Index -1 is a combo box without a current item; the label is passed along so that a
        // failure names the box.
        for (const char *label : {"Picture", "Personality", "Objetive", "Goverment", "Res. Group", "Res. Tech"})
            QVERIFY2(d.combo(label)->currentIndex() == -1, label);
        QVERIFY(SelectedRows(d.list("Technology Known")).isEmpty());

        // Edits with no player to receive them: Modify must neither write to record 0 nor put up a
        // message.
        d.edit("Name")->setText(QStringLiteral("Somebody"));
        d.combo("Picture")->setCurrentIndex(2);
        d.list("Technology Known")->item(5)->setSelected(true);
        d.modify();
        COMPARE_IMAGES(*image, *expected);
        QVERIFY(boxes.boxes().empty());

        d.close();
        QCOMPARE(d.dlg.result(), int(QDialog::Accepted));
    }

    void codesOutsideTheirTablesShowNoSelectionAndAreKept()
    {
        // Each code set below is one past the end of its table, such as 13 for pictures 0 to 12.
        // The objective is left out, because it shows an unknown code as Human Player and rewrites
        // it as 100.
        auto image = TwoPlayers();
        *at(*image, 0, kPicture) = 13;
        *at(*image, 0, kPersonality) = 7;
        *at(*image, 0, kGovernment) = 8;
        *at(*image, 0, kResearchGroup) = 83;
        *at(*image, 0, kResearchTech) = 212;
        auto expected = CopyOf(*image);
        Players d(*image);
        for (const char *label : {"Picture", "Personality", "Goverment", "Res. Group", "Res. Tech"})
            QVERIFY2(d.combo(label)->currentIndex() == -1, label);
        d.modify();
        COMPARE_IMAGES(*image, *expected);
    }

    void closeStoresNothingAndEscapeSkipsTheChecks()
    {
        auto image = TwoPlayers();
        auto expected = CopyOf(*image);
        MessageBoxRecorder boxes;
        {
            // Close with valid boxes is accepted, yet the new name and picture are dropped.
            Players d(*image);
            d.edit("Name")->setText(QStringLiteral("Changed"));
            d.combo("Picture")->setCurrentIndex(0);
            d.close();
            QCOMPARE(d.dlg.result(), int(QDialog::Accepted));
            QVERIFY(!d.dlg.isVisible());
        }
        {
            Players d(*image);
            QVERIFY(QTest::qWaitForWindowExposed(&d.dlg));
            d.edit("Color")->setText(QStringLiteral("x"));
            // Escape is sent once the dialog is on screen. It rejects the dialog without running
            // the checks, so the x in Color brings up no message.
            QTest::keyClick(&d.dlg, Qt::Key_Escape);
            QCOMPARE(d.dlg.result(), int(QDialog::Rejected));
            QVERIFY(!d.dlg.isVisible());
        }
        QVERIFY(boxes.boxes().empty());
        COMPARE_IMAGES(*image, *expected);
    }

    void realGameKeepsEveryOtherByteThroughSaveAndReopen()
    {
        SaveTail tail;
        auto image = LoadRealGame(&tail);
        if (!image)
            QSKIP("the real saved game is not available");
        auto original = CopyOf(*image);

        {
            // The dialog is gone before the images are saved; Modify has already written the
            // credits, and Close adds nothing.
            Players d(*image);
            QCOMPARE(ItemTexts(d.combo("Player")), (QStringList{"Karaaw Hrik", "Psiros"}));
            d.choosePlayer(1);
            QCOMPARE(d.combo("Picture")->currentText(), QStringLiteral("Psilon"));
            d.edit("Credits")->setText(QStringLiteral("1000"));
            d.modify();
            d.close();
        }

        const std::optional<SavedPair> saved = SaveBoth(*original, *image, tail);
        QVERIFY(saved);
        QCOMPARE(saved->after.size(), saved->before.size());
        // 1000 is 0x03E8, so the low two bytes become E8 and 03. The high two are the same before
        // and after, which is why only two offsets are listed.
        const std::size_t credits = kPlayerTable + kPlayerSize + kCredits;
        QCOMPARE(saved->changed, (QList<std::size_t>{credits, credits + 1}));
        QCOMPARE(saved->after[credits], std::uint8_t(1000 & 0xFF));
        QCOMPARE(saved->after[credits + 1], std::uint8_t(1000 >> 8));

        // Reading the saved bytes back through the record accessor confirms the value without the
        // offsets counted here.
        const auto reopened = Reopen(saved->after);
        QVERIFY(reopened);
        QCOMPARE(reopened->player(1).credits(), 1000);
    }
};

// Supplies main and the QApplication that widgets need, then runs the slots. The .moc include must
// follow the class, because the generated code refers to it.
QTEST_MAIN(EditPlayersDlgTest)
#include "EditPlayersDlgTest.moc"
