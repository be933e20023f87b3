// The Leader Editor dialog on small images and on the real game, checked on the image bytes.
#include "LeaderEditorDlg.h"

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

// The tables and fields, counted here on their own.
constexpr std::size_t kStarTable = 0x17AD3, kStarSize = 113;
constexpr std::size_t kPlayerTable = 0x1AA0F, kPlayerSize = 3753;
// The leader table begins where 72 star records end: 0x17AD3 + 72 * 113 = 0x19A9B.
constexpr std::size_t kLeaderTable = 0x19A9B, kLeaderSize = 59;
// Offsets within a leader record. The name fills 15 bytes up to the title, and the title 20 bytes
// up to the type; experience, skill value and location take two bytes, the skill words four, and
// the rest one. The owner at 0x3A is the last of the 59 bytes.
constexpr std::size_t kName = 0x00, kTitle = 0x0F, kType = 0x23, kExperience = 0x24, kCommonSkills = 0x26,
                      kSpecialSkills = 0x2A, kPicture = 0x31, kSkillValue = 0x32, kLevel = 0x34, kLocation = 0x35,
                      kStatus = 0x39, kOwner = 0x3A;

// Returns a writable address inside the image, so tests use it both to prepare records and to
// spell out the expected bytes. Nothing checks the range: leader must be 0 to 66.
std::uint8_t *leaderAt(SaveImage &image, int leader, std::size_t field)
{
    return image.data() + kLeaderTable + kLeaderSize * leader + field;
}

// Writes the low bytes of v, lowest first, and drops the rest: 1001 in two bytes becomes E9 03.
void put(std::uint8_t *p, std::uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Copies the letters without a closing zero and does not clear what follows. That is enough for a
// field that is still zero; a shorter text over a longer one would leave the old ending.
void putText(std::uint8_t *p, const char *text)
{
    std::memcpy(p, text, std::strlen(text));
}

void nameStar(SaveImage &image, int s, const char *name)
{
    putText(image.data() + kStarTable + kStarSize * s, name);
}
void namePlayer(SaveImage &image, int p, const char *name)
{
    putText(image.data() + kPlayerTable + kPlayerSize * p, name);
}

// Three systems, two players, and leaders 0 and 1 with values in every field.
std::unique_ptr<SaveImage> SmallGame()
{
    // A new image is zero, so leaders 2 to 66 have empty names and titles, and the star and player
    // lists end after the names set here.
    auto image = std::make_unique<SaveImage>();
    SaveImage &g = *image;
    nameStar(g, 0, "Sol");
    nameStar(g, 1, "Orion");
    nameStar(g, 2, "Vega");
    namePlayer(g, 0, "Alpha");
    namePlayer(g, 1, "Beta");

    // Leader 0 sits at Orion and belongs to Beta, because location and owner count from zero.
    // Special skill bit 14, the 0x4000, is the one the Attributes test looks for.
    putText(leaderAt(g, 0, kName), "Ruola");
    putText(leaderAt(g, 0, kTitle), "Weapons Officer");
    *leaderAt(g, 0, kType) = 0;
    put(leaderAt(g, 0, kExperience), 0xFFFF, 2);
    put(leaderAt(g, 0, kCommonSkills), 0x3, 4);
    put(leaderAt(g, 0, kSpecialSkills), 0x4000, 4);
    *leaderAt(g, 0, kPicture) = 0xC8;
    put(leaderAt(g, 0, kSkillValue), 3, 2);
    *leaderAt(g, 0, kLevel) = 2;
    put(leaderAt(g, 0, kLocation), 1, 2);
    *leaderAt(g, 0, kStatus) = 1;
    *leaderAt(g, 0, kOwner) = 1;
    // Bytes the editor does not interpret.
    put(leaderAt(g, 0, 0x2E), 0x9E0B55, 3);
    // These bytes, like the three at 0x2E, appear in no expected change, so a dialog that rewrote
    // the record without them would fail the image comparison.
    put(leaderAt(g, 0, 0x37), 0xA5A5, 2);

    // Leader 1 is the unassigned case: location, status and owner are -1, shown as None, Not in
    // Use and None. Its skill words, skill value and level stay zero.
    putText(leaderAt(g, 1, kName), "Kimbuzzi");
    putText(leaderAt(g, 1, kTitle), "Farming Leader");
    *leaderAt(g, 1, kType) = 1;
    put(leaderAt(g, 1, kExperience), 1000, 2);
    *leaderAt(g, 1, kPicture) = 1;
    put(leaderAt(g, 1, kLocation), 0xFFFF, 2);
    *leaderAt(g, 1, kStatus) = 0xFF;
    *leaderAt(g, 1, kOwner) = 0xFF;
    return image;
}

// The dialog, shown, with its controls found by their labels.
struct Leaders
{
    // The dialog keeps working on the caller's image, so the image must outlive this object.
    // Showing the dialog here lets tests check visibility and keyboard focus.
    explicit Leaders(SaveImage &image) : dlg(image) { dlg.show(); }

    // Ends the run when a label has no control of type T, so callers need no null check.
    template <typename T>
    T *control(const QString &label)
    {
        T *c = buddy<T>(&dlg, label);
        if (!c)
            qFatal("no control labelled %s", qPrintable(label));
        return c;
    }
    QComboBox *combo(const QString &label) { return control<QComboBox>(label); }
    QLineEdit *edit(const QString &label) { return control<QLineEdit>(label); }
    QListWidget *type() { return control<QListWidget>(QStringLiteral("Type")); }

    // The item a control shows: the combo box's index, or the Type list's selected row.
    int shown(const QString &label)
    {
        // Type is a list widget, not a combo box, so it needs its own branch; -1 means no
        // selection in either case.
        return label == QStringLiteral("Type") ? SelectedRow(type()) : combo(label)->currentIndex();
    }
    // Changes the control only. The Leader list also needs its signal, which chooseLeader sends.
    void choose(const QString &label, int item)
    {
        if (label == QStringLiteral("Type"))
            type()->setCurrentRow(item);
        else
            combo(label)->setCurrentIndex(item);
    }
    // What a user's choice in the Leader list does.
    void chooseLeader(int item)
    {
        QComboBox *box = combo(QStringLiteral("Leader"));
        // The index is set before the signal, as it is after a real choice. setCurrentIndex alone
        // does not emit activated, so the signal is emitted by hand.
        box->setCurrentIndex(item);
        emit box->activated(item);
    }
    void click(const char *text) { findButton(&dlg, QString::fromLatin1(text))->click(); }

    CLeaderEditorDlg dlg;
};

} // namespace

// The tests that store follow one pattern: copy the image, put the expected bytes into the copy,
// drive the dialog on the original, and compare the two. A stray write elsewhere in the image
// therefore fails the test as well. Qt Test runs each private slot as a test and feeds it the rows
// of the slot with the same name and _data, where there is one.
class LeaderEditorDlgTest : public QObject
{
    Q_OBJECT

private slots:
    void opensOnTheFirstLeaderWithTheListsFilled()
    {
        auto image = SmallGame();
        Leaders d(*image);

        QComboBox *leader = d.combo(QStringLiteral("Leader"));
        // Each of the 67 records gets an item, named or not. An empty one shows only the joining
        // text, as item 66 does.
        QCOMPARE(leader->count(), 67);
        QCOMPARE(leader->currentIndex(), 0);
        QCOMPARE(leader->itemText(0), QStringLiteral("Ruola, the Weapons Officer"));
        QCOMPARE(leader->itemText(1), QStringLiteral("Kimbuzzi, the Farming Leader"));
        QCOMPARE(leader->itemText(66), QStringLiteral(", the "));
        QCOMPARE(ItemTexts(d.combo(QStringLiteral("Owner"))), (QStringList{"None", "Alpha", "Beta"}));
        QCOMPARE(ItemTexts(d.combo(QStringLiteral("Location"))), (QStringList{"None", "Sol", "Orion", "Vega"}));
        QCOMPARE(ItemTexts(d.combo(QStringLiteral("Status"))),
                 (QStringList{"Dead", "Not in Use", "In Pool", "Assigned", "Unassigned", "Being Cloned?", "Waiting", "Marooned"}));
        QCOMPARE(d.type()->count(), 2);
        QCOMPARE(d.type()->item(0)->text(), QStringLiteral("Ship"));
        QCOMPARE(d.type()->item(1)->text(), QStringLiteral("Colony"));

        QCOMPARE(d.edit(QStringLiteral("Name"))->text(), QStringLiteral("Ruola"));
        QCOMPARE(d.edit(QStringLiteral("Title"))->text(), QStringLiteral("Weapons Officer"));
        // Experience and picture are read as signed numbers of two bytes and one: 0xFFFF is -1,
        // and 0xC8 is 200 - 256 = -56.
        QCOMPARE(d.edit(QStringLiteral("Experience"))->text(), QStringLiteral("-1"));
        QCOMPARE(d.edit(QStringLiteral("Picture"))->text(), QStringLiteral("-56"));
        QCOMPARE(d.edit(QStringLiteral("Skill Value"))->text(), QStringLiteral("3"));
        QCOMPARE(d.edit(QStringLiteral("Level"))->text(), QStringLiteral("2"));
        // Item 0 is None, so a stored owner or location n is item n + 1: owner 1 is item 2, Beta.
        // Status codes start at -2, so status 1 is item 3, Assigned.
        QCOMPARE(d.combo(QStringLiteral("Owner"))->currentText(), QStringLiteral("Beta"));
        QCOMPARE(d.combo(QStringLiteral("Location"))->currentText(), QStringLiteral("Orion"));
        QCOMPARE(d.combo(QStringLiteral("Status"))->currentText(), QStringLiteral("Assigned"));
        QCOMPARE(SelectedRow(d.type()), 0);
    }

    void listsStopAtTheFirstEmptyNameOrTheEndOfTheTable_data()
    {
        QTest::addColumn<bool>("full");
        QTest::addColumn<int>("locations");
        QTest::addColumn<int>("owners");
        // Both counts include None: 72 + 1 and 8 + 1. With gaps, only the names before the first
        // empty one count, 3 + 1 and 1 + 1, although later records have names.
        QTest::newRow("72 systems, 8 players") << true << 73 << 9;
        QTest::newRow("gaps after 3 systems and 1 player") << false << 4 << 2;
    }

    void listsStopAtTheFirstEmptyNameOrTheEndOfTheTable()
    {
        QFETCH(bool, full);
        QFETCH(int, locations);
        QFETCH(int, owners);
        auto image = std::make_unique<SaveImage>();
        for (int s = 0; s < 72; ++s)
            nameStar(*image, s, (full || s != 3) ? "Star" : "");
        for (int p = 0; p < 8; ++p)
            namePlayer(*image, p, (full || p != 1) ? "Empire" : "");
        Leaders d(*image);
        QCOMPARE(d.combo(QStringLiteral("Location"))->count(), locations);
        QCOMPARE(d.combo(QStringLiteral("Owner"))->count(), owners);
    }

    void storedValuesSelectTheirItems_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("bytes");
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("item");
        // Owner codes 0xFF, 8 and 127 show None, and 0 is the first player. Code 2 would be a
        // third player, which SmallGame lacks, and -2 and -128 have no item either.
        QTest::newRow("owner 0xFF") << "Owner" << int(kOwner) << 1 << 0xFF << 0;
        QTest::newRow("owner 8") << "Owner" << int(kOwner) << 1 << 8 << 0;
        QTest::newRow("owner 127") << "Owner" << int(kOwner) << 1 << 127 << 0;
        QTest::newRow("owner 0") << "Owner" << int(kOwner) << 1 << 0 << 1;
        QTest::newRow("owner not listed") << "Owner" << int(kOwner) << 1 << 2 << -1;
        QTest::newRow("owner -2") << "Owner" << int(kOwner) << 1 << 0xFE << -1;
        QTest::newRow("owner -128") << "Owner" << int(kOwner) << 1 << 0x80 << -1;
        // Locations -1 and 1001 show None, but 1000 does not: the limit lies between 1000 and
        // 1001. Location 3 is one past the last of the three named systems.
        QTest::newRow("location 0xFFFF") << "Location" << int(kLocation) << 2 << 0xFFFF << 0;
        QTest::newRow("location 1001") << "Location" << int(kLocation) << 2 << 1001 << 0;
        QTest::newRow("location 0") << "Location" << int(kLocation) << 2 << 0 << 1;
        QTest::newRow("location 2") << "Location" << int(kLocation) << 2 << 2 << 3;
        QTest::newRow("location not listed") << "Location" << int(kLocation) << 2 << 3 << -1;
        QTest::newRow("location 1000") << "Location" << int(kLocation) << 2 << 1000 << -1;
        QTest::newRow("location -32768") << "Location" << int(kLocation) << 2 << 0x8000 << -1;
        // Status codes run from -2 to 5 and the item is the code plus 2, so 5 is item 7; -3 and 6
        // fall just outside.
        QTest::newRow("status dead") << "Status" << int(kStatus) << 1 << 0xFE << 0;
        QTest::newRow("status not in use") << "Status" << int(kStatus) << 1 << 0xFF << 1;
        QTest::newRow("status marooned") << "Status" << int(kStatus) << 1 << 5 << 7;
        QTest::newRow("status 6") << "Status" << int(kStatus) << 1 << 6 << -1;
        QTest::newRow("status -3") << "Status" << int(kStatus) << 1 << 0xFD << -1;
        QTest::newRow("type ship") << "Type" << int(kType) << 1 << 0 << 0;
        QTest::newRow("type colony") << "Type" << int(kType) << 1 << 1 << 1;
        QTest::newRow("type 2") << "Type" << int(kType) << 1 << 2 << -1;
        QTest::newRow("type -1") << "Type" << int(kType) << 1 << 0xFF << -1;
    }

    // A value without an item leaves its list without a selection, and Modify keeps it.
    void storedValuesSelectTheirItems()
    {
        QFETCH(QString, list);
        QFETCH(int, field);
        QFETCH(int, bytes);
        QFETCH(int, stored);
        QFETCH(int, item);
        auto image = SmallGame();
        // The value goes into the image before the copy is made, so the copy expects it unchanged
        // unless the lines below say otherwise.
        put(leaderAt(*image, 0, field), static_cast<std::uint32_t>(stored), bytes);
        auto expected = CopyOf(*image);
        // None has one stored form. When owner 8 shows as None, Modify stores 0xFF, and location
        // 1001 becomes 0xFFFF in the same way; codes without an item stay as they are.
        if (item == 0 && list == QStringLiteral("Owner"))
            *leaderAt(*expected, 0, kOwner) = 0xFF;
        if (item == 0 && list == QStringLiteral("Location"))
            put(leaderAt(*expected, 0, kLocation), 0xFFFF, 2);

        Leaders d(*image);
        QCOMPARE(d.shown(list), item);
        d.click("&Modify Leader");
        COMPARE_IMAGES(*image, *expected);
        QCOMPARE(d.shown(list), item);
    }

    void modifyStoresTheChosenItem_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("bytes");
        QTest::addColumn<int>("stored");
        // Storing reverses the item shift: item 1 of Owner and Location is 0, and item 0 is -1.
        // Each row picks something other than the value in SmallGame, so Modify must write for the
        // test to pass.
        QTest::newRow("owner none") << "Owner" << 0 << int(kOwner) << 1 << 0xFF;
        QTest::newRow("first player") << "Owner" << 1 << int(kOwner) << 1 << 0;
        QTest::newRow("location none") << "Location" << 0 << int(kLocation) << 2 << 0xFFFF;
        QTest::newRow("first system") << "Location" << 1 << int(kLocation) << 2 << 0;
        QTest::newRow("last system") << "Location" << 3 << int(kLocation) << 2 << 2;
        QTest::newRow("dead") << "Status" << 0 << int(kStatus) << 1 << 0xFE;
        QTest::newRow("marooned") << "Status" << 7 << int(kStatus) << 1 << 5;
        QTest::newRow("colony") << "Type" << 1 << int(kType) << 1 << 1;
    }

    void modifyStoresTheChosenItem()
    {
        QFETCH(QString, list);
        QFETCH(int, item);
        QFETCH(int, field);
        QFETCH(int, bytes);
        QFETCH(int, stored);
        auto image = SmallGame();
        auto expected = CopyOf(*image);
        put(leaderAt(*expected, 0, field), static_cast<std::uint32_t>(stored), bytes);

        Leaders d(*image);
        d.choose(list, item);
        d.click("&Modify Leader");
        COMPARE_IMAGES(*image, *expected);
    }

    void modifyStoresTheLowBitsOfNumbersAndReloads()
    {
        auto image = SmallGame();
        auto expected = CopyOf(*image);
        MessageBoxRecorder boxes;
        Leaders d(*image);
        d.chooseLeader(1);
        QCOMPARE(d.edit(QStringLiteral("Name"))->text(), QStringLiteral("Kimbuzzi"));
        d.edit(QStringLiteral("Name"))->setText(QStringLiteral("Zed"));
        d.edit(QStringLiteral("Title"))->setText(QStringLiteral("Captain"));
        d.edit(QStringLiteral("Experience"))->setText(QStringLiteral("70000"));
        d.edit(QStringLiteral("Picture"))->setText(QStringLiteral("200"));
        d.edit(QStringLiteral("Skill Value"))->setText(QStringLiteral("-2"));
        d.edit(QStringLiteral("Level"))->setText(QStringLiteral("300"));
        d.click("&Modify Leader");
        QVERIFY(boxes.boxes().empty());

        // Eight bytes cover the old Kimbuzzi and fourteen the old Farming Leader, so what is left
        // of the longer text must be cleared.
        std::memcpy(leaderAt(*expected, 1, kName), "Zed\0\0\0\0\0", 8);
        std::memcpy(leaderAt(*expected, 1, kTitle), "Captain\0\0\0\0\0\0\0", 14);
        // Numbers that do not fit lose their high bits without a message: 70000 - 65536 = 4464,
        // 300 - 256 = 44, and -2 is 0xFFFE.
        put(leaderAt(*expected, 1, kExperience), 70000 & 0xFFFF, 2);
        *leaderAt(*expected, 1, kPicture) = 0xC8;
        put(leaderAt(*expected, 1, kSkillValue), 0xFFFE, 2);
        *leaderAt(*expected, 1, kLevel) = 44;
        COMPARE_IMAGES(*image, *expected);

        // The boxes show what was stored; the Leader list keeps its texts.
        QCOMPARE(d.combo(QStringLiteral("Leader"))->currentIndex(), 1);
        QCOMPARE(d.edit(QStringLiteral("Picture"))->text(), QStringLiteral("-56"));
        QCOMPARE(d.edit(QStringLiteral("Level"))->text(), QStringLiteral("44"));
        QCOMPARE(d.edit(QStringLiteral("Experience"))->text(), QStringLiteral("4464"));
        QCOMPARE(d.combo(QStringLiteral("Leader"))->itemText(1), QStringLiteral("Kimbuzzi, the Farming Leader"));
    }

    void choosingAnotherLeaderDropsUnstoredEdits()
    {
        auto image = SmallGame();
        auto expected = CopyOf(*image);
        Leaders d(*image);
        d.edit(QStringLiteral("Name"))->setText(QStringLiteral("Changed"));
        d.choose(QStringLiteral("Status"), 0);
        // Loads leader 1 over the boxes and lists without storing them, so neither the name nor
        // the status above may reach the image.
        d.chooseLeader(1);
        QCOMPARE(d.edit(QStringLiteral("Name"))->text(), QStringLiteral("Kimbuzzi"));
        QCOMPARE(d.combo(QStringLiteral("Status"))->currentText(), QStringLiteral("Not in Use"));
        QCOMPARE(d.combo(QStringLiteral("Owner"))->currentIndex(), 0);
        QCOMPARE(d.combo(QStringLiteral("Location"))->currentIndex(), 0);
        QCOMPARE(SelectedRow(d.type()), 1);
        d.chooseLeader(0);
        QCOMPARE(d.edit(QStringLiteral("Name"))->text(), QStringLiteral("Ruola"));
        COMPARE_IMAGES(*image, *expected);
    }

    void aNameOrTitleLongerThanItsFieldIsRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QByteArray>("storedName");  // the whole field
        QTest::addColumn<QByteArray>("storedTitle"); // the whole field
        // The length is given because the text contains zeros; without it QByteArray would stop at
        // the first one.
        const QByteArray ruola("Ruola\0\0\0\0\0\0\0\0\0\0", 15);
        const QByteArray officer("Weapons Officer\0\0\0\0\0", 20);
        // Text of exactly the field's length is accepted and leaves no closing zero.
        QTest::newRow("15 and 20 fill their fields")
            << "ABCDEFGHIJKLMNO"
            << "ABCDEFGHIJKLMNOPQRST" << QString() << QByteArray("ABCDEFGHIJKLMNO") << QByteArray("ABCDEFGHIJKLMNOPQRST");
        // The title comes after the name and keeps its value too.
        QTest::newRow("16 name") << "ABCDEFGHIJKLMNOP"
                                 << "Pilot"
                                 << "Please enter no more than 15 characters." << ruola << officer;
        // The name comes earlier in the exchange, so Cyr is already stored when the title is
        // refused and keeps its old value.
        QTest::newRow("21 title") << "Cyr"
                                  << "ABCDEFGHIJKLMNOPQRSTU"
                                  << "Please enter no more than 20 characters."
                                  << QByteArray("Cyr\0\0\0\0\0\0\0\0\0\0\0\0", 15) << officer;
    }

    void aNameOrTitleLongerThanItsFieldIsRefused()
    {
        QFETCH(QString, name);
        QFETCH(QString, title);
        QFETCH(QString, message);
        QFETCH(QByteArray, storedName);
        QFETCH(QByteArray, storedTitle);
        auto image = SmallGame();
        auto expected = CopyOf(*image);
        std::memcpy(leaderAt(*expected, 0, kName), storedName.constData(), 15);
        std::memcpy(leaderAt(*expected, 0, kTitle), storedTitle.constData(), 20);
        MessageBoxRecorder boxes;
        Leaders d(*image);
        d.edit(QStringLiteral("Name"))->setText(name);
        d.edit(QStringLiteral("Title"))->setText(title);
        d.click("&Modify Leader");
        QCOMPARE(boxes.texts(), message.isEmpty() ? QStringList{} : QStringList{message});
        COMPARE_IMAGES(*image, *expected);
    }

    void aBoxWithoutAnIntegerKeepsItsValueAndTheBoxesAfterIt()
    {
        auto image = SmallGame();
        auto expected = CopyOf(*image);
        MessageBoxRecorder boxes;
        Leaders d(*image);
        // Exchange order: Experience, Level, Name, Picture, Skill Value, Title.
        d.edit(QStringLiteral("Experience"))->setText(QStringLiteral("12"));
        // Experience is stored before Level fails, so 12 reaches the record while Name and
        // Picture, later in the order, do not.
        d.edit(QStringLiteral("Level"))->setText(QStringLiteral("x"));
        d.edit(QStringLiteral("Name"))->setText(QStringLiteral("New"));
        d.edit(QStringLiteral("Picture"))->setText(QStringLiteral("5"));
        d.choose(QStringLiteral("Status"), 0);
        d.click("&Modify Leader");

        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Please enter an integer.")});
        // Focus may arrive only after events are processed, so the check is retried for a while.
        QTRY_COMPARE(QApplication::focusWidget(), d.edit(QStringLiteral("Level")));
        put(leaderAt(*expected, 0, kExperience), 12, 2);
        *leaderAt(*expected, 0, kStatus) = 0xFE; // the lists are stored all the same
        COMPARE_IMAGES(*image, *expected);
    }

    void closeStaysOpenWhileABoxFailsAndStoresNothing()
    {
        auto image = SmallGame();
        auto expected = CopyOf(*image);
        MessageBoxRecorder boxes;
        Leaders d(*image);
        // Empty text is not an integer, so Close fails the same check as Modify and the dialog
        // stays up.
        d.edit(QStringLiteral("Skill Value"))->setText(QString());
        d.click("&Close");
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Please enter an integer.")});
        QVERIFY(d.dlg.isVisible());

        // With a valid number Close succeeds, yet neither the 9 nor the new name is stored:
        // writing the boxes is left to Modify.
        d.edit(QStringLiteral("Skill Value"))->setText(QStringLiteral("9"));
        d.edit(QStringLiteral("Name"))->setText(QStringLiteral("Changed"));
        d.click("&Close");
        QCOMPARE(d.dlg.result(), int(QDialog::Accepted));
        COMPARE_IMAGES(*image, *expected);
    }

    void attributesEditTheStoredRecordAndWriteItBackOnOk()
    {
        auto image = SmallGame();
        auto expected = CopyOf(*image);
        // General row 3, chosen in the nested dialog, is bit 3: the old 0x3 is replaced by 0x8.
        put(leaderAt(*expected, 0, kCommonSkills), 0x8, 4);
        Leaders d(*image);
        // Shown but not stored: Attributes takes the record as it is in the image.
        d.choose(QStringLiteral("Type"), 1);
        d.edit(QStringLiteral("Name"))->setText(QStringLiteral("Changed"));

        int specialItems = 0;
        QList<int> special;
        // The handler is set up before the click, because the click does not return until the
        // modal dialog closes. Results are kept in outer variables and checked afterwards, as a
        // failed QCOMPARE inside the lambda would leave only the lambda.
        whenModalOpens([&](QWidget *modal) {
            auto *general = buddy<QListWidget>(modal, QStringLiteral("General"));
            auto *specialList = buddy<QListWidget>(modal, QStringLiteral("Special"));
            specialItems = specialList->count();
            for (int i = 0; i < specialList->count(); ++i) {
                if (specialList->item(i)->isSelected())
                    special << i;
            }
            general->clearSelection();
            general->item(3)->setSelected(true);
            findButton(modal, QStringLiteral("OK"))->click();
        });
        d.click("&Attributes");

        // 16 special items show that the type came from the record, still 0, and not from the
        // Colony row chosen above. Row 14 is the 0x4000 of SmallGame.
        QCOMPARE(specialItems, 16);
        QCOMPARE(special, QList<int>{14});
        COMPARE_IMAGES(*image, *expected);
        // The boxes are not reloaded.
        QCOMPARE(d.edit(QStringLiteral("Name"))->text(), QStringLiteral("Changed"));
        QCOMPARE(SelectedRow(d.type()), 1);
    }

    void attributesCancelledLeaveTheRecordAlone()
    {
        auto image = SmallGame();
        auto expected = CopyOf(*image);
        Leaders d(*image);
        d.chooseLeader(1);
        // Starts false, so the test also fails if no modal dialog opens.
        bool colonySkills = false;
        whenModalOpens([&](QWidget *modal) {
            auto *specialList = buddy<QListWidget>(modal, QStringLiteral("Special"));
            // 18 special skills mean the dialog was opened on leader 1, whose type is 1, and not
            // on leader 0.
            colonySkills = specialList->count() == 18;
            specialList->item(0)->setSelected(true);
            buddy<QListWidget>(modal, QStringLiteral("General"))->item(5)->setSelected(true);
            findButton(modal, QStringLiteral("Cancel"))->click();
        });
        d.click("&Attributes");
        QVERIFY(colonySkills);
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
            Leaders d(*image);
            d.chooseLeader(1);
            QCOMPARE(d.combo(QStringLiteral("Leader"))->currentText(), QStringLiteral("Kimbuzzi, the Farming Leader"));
            QCOMPARE(d.combo(QStringLiteral("Owner"))->currentText(), QStringLiteral("None"));
            d.choose(QStringLiteral("Owner"), 2);
            d.click("&Modify Leader");
            d.click("&Close");
        }

        const std::optional<SavedPair> saved = SaveBoth(*original, *image, tail);
        QVERIFY(saved);
        QCOMPARE(saved->after.size(), saved->before.size());
        // Offsets in the saved bytes equal offsets in the image here. Choosing item 2 stores owner
        // 1 in place of 0xFF, so this one byte of leader 1 is the whole difference.
        const std::size_t owner = kLeaderTable + kLeaderSize + kOwner;
        QCOMPARE(saved->changed, QList<std::size_t>{owner});

        const auto reopened = Reopen(saved->after);
        QVERIFY(reopened);
        QCOMPARE(reopened->leader(1).owner(), std::int8_t{1});
    }
};

// Provides main with a QApplication, which widgets need. The .moc is included below because a
// Q_OBJECT class defined in a .cpp needs its generated code in the same place.
QTEST_MAIN(LeaderEditorDlgTest)
#include "LeaderEditorDlgTest.moc"
