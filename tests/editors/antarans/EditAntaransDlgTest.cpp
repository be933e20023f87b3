// The Edit Antarans dialog, checked on the bytes of the Antaran block.
#include "EditAntaransDlg.h"

#include "DialogTestSupport.h"
#include "GameTestSupport.h"
#include "GameFile.h"
#include "SaveImage.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <array>
#include <memory>

using namespace nuvask;
using namespace nuvask::testing;

namespace {

// The block and its words, counted here on their own.
constexpr std::size_t kBlock = 0x32850;
// Byte offsets from kBlock, each naming the low byte of a 16-bit word, so these three words fill
// bytes 0 to 5 and the first group of counts follows at 6.
constexpr std::size_t kInvasion = 0x00, kOffensiveLevel = 0x02, kDefensiveLevel = 0x04;
// The starts lie 18 bytes apart but five words take only 10, so 8 bytes stand between one group
// and the next. They keep the fill pattern and expose a store that runs past its group.
constexpr std::size_t kGroups[3] = {0x06, 0x18, 0x2A}; // Defensive, Offensive, Off. Deploy
const char *const kColumns[3] = {"Defensive", "Offensive", "Off. Deploy"};
// The index is the row's place inside each group. The dialog takes its boxes in another order,
// which the empty box test relies on.
const char *const kRows[5] = {"Raider", "Marauder", "Intruder", "Interdictor", "Harbinger"};

// Writes the low byte first whatever the host's byte order: 0x4B00 becomes 0x00 and then 0x4B.
void putWord(SaveImage &image, std::size_t field, std::uint16_t v)
{
    image.data()[kBlock + field] = static_cast<std::uint8_t>(v);
    image.data()[kBlock + field + 1] = static_cast<std::uint8_t>(v >> 8);
}

// Two bytes a row: column 1, row 2 gives 0x18 + 4 = 0x1C. The column must be 0 to 2 and the row 0
// to 4.
std::size_t countField(int column, int row)
{
    return kGroups[column] + 2 * row;
}

// Distinct words everywhere, and a pattern in the bytes around them that must survive.
std::unique_ptr<SaveImage> Antarans(std::uint16_t offensiveLevel = 12, std::uint16_t defensiveLevel = 75)
{
    auto image = std::make_unique<SaveImage>();
    // The fill runs from 0xA0 to 0xEF without wrapping, so no two bytes are alike, and it goes on
    // past the last count word, which ends before 0x34. The words are put over it afterwards.
    for (std::size_t i = 0; i < 80; ++i)
        image->data()[kBlock + i] = static_cast<std::uint8_t>(0xA0 + i);
    putWord(*image, kInvasion, 17);
    putWord(*image, kOffensiveLevel, offensiveLevel);
    putWord(*image, kDefensiveLevel, defensiveLevel);
    // Gives 100 to 104, 200 to 204 and 300 to 304, so a swapped column or row shows up as a wrong
    // number.
    for (int c = 0; c < 3; ++c) {
        for (int r = 0; r < 5; ++r)
            putWord(*image, countField(c, r), static_cast<std::uint16_t>(100 * (c + 1) + r));
    }
    return image;
}

// Owns the dialog and finds its controls by label or accessible name, so a renamed or missing
// label fails the tests too. The image is held by reference and has to outlive this object.
struct AntaransDialog
{
    explicit AntaransDialog(SaveImage &image) : dlg(image) { dlg.show(); }

    QLineEdit *invasion()
    {
        return found(buddy<QLineEdit>(&dlg, QStringLiteral("Invasion Chance")), "Invasion Chance");
    }
    QComboBox *level(const char *label) { return found(buddy<QComboBox>(&dlg, QString::fromLatin1(label)), label); }
    // A ship count box, named by its column and row headings.
    QLineEdit *count(int column, int row)
    {
        const QString name =
            QStringLiteral("%1 %2").arg(QString::fromLatin1(kColumns[column]), QString::fromLatin1(kRows[row]));
        for (QLineEdit *e : dlg.findChildren<QLineEdit *>()) {
            if (e->accessibleName() == name)
                return e;
        }
        // qFatal ends the program, which is why no value is returned here.
        qFatal("no box named %s", qPrintable(name));
    }
    void click(const char *text) { findButton(&dlg, QString::fromLatin1(text))->click(); }

    // Stops the run with the label's name on a null control, so that callers can chain calls on
    // the result without a check.
    template <typename T>
    static T *found(T *control, const char *label)
    {
        if (!control)
            qFatal("no control labelled %s", label);
        return control;
    }

    CEditAntaransDlg dlg;
};

} // namespace

// The storing tests share one pattern: copy the image before the dialog opens, put the expected
// words into the copy, then compare the images. That catches stray writes as well as wrong words.
class EditAntaransDlgTest : public QObject
{
    Q_OBJECT

private slots:
    void opensWithTheStoredWords()
    {
        auto image = Antarans();
        AntaransDialog d(*image);
        QCOMPARE(d.invasion()->text(), QStringLiteral("17"));
        QCOMPARE(d.level("Off. Resource level")->currentText(), QStringLiteral("Large"));
        QCOMPARE(d.level("Def. Resource level")->currentText(), QStringLiteral("Titan"));
        for (int c = 0; c < 3; ++c) {
            for (int r = 0; r < 5; ++r)
                QCOMPARE(d.count(c, r)->text(), QString::number(100 * (c + 1) + r));
        }
        QComboBox *levels = d.level("Off. Resource level");
        QCOMPARE(levels->count(), 5);
        // The order matters to the tests below, which choose a level by its index: index 3 is Huge
        // and stores 30.
        for (int i = 0; i < 5; ++i)
            QCOMPARE(levels->itemText(i), QString::fromLatin1(std::array{"Small", "Medium", "Large", "Huge", "Titan"}[i]));
    }

    void okWithoutChangesStoresTheLevelCodeShown_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("storedBack");
        QTest::newRow("2") << 2 << "Small" << 2;
        QTest::newRow("5") << 5 << "Medium" << 5;
        QTest::newRow("12") << 12 << "Large" << 12;
        QTest::newRow("30") << 30 << "Huge" << 30;
        QTest::newRow("75") << 75 << "Titan" << 75;
        // 7 lies between the codes 5 and 12 but is not taken to the nearest one. A word that is no
        // known code shows as Small and goes back as 2.
        QTest::newRow("7") << 7 << "Small" << 2;
        QTest::newRow("0") << 0 << "Small" << 2;
        // 75 is 0x4B, so this word is Titan's code with its bytes swapped. Reading the word in the
        // wrong order would show Titan.
        QTest::newRow("0x4B00") << 0x4B00 << "Small" << 2;
    }

    void okWithoutChangesStoresTheLevelCodeShown()
    {
        QFETCH(int, stored);
        QFETCH(QString, shown);
        QFETCH(int, storedBack);
        // Both levels get the same word, so each row checks both boxes.
        auto image = Antarans(static_cast<std::uint16_t>(stored), static_cast<std::uint16_t>(stored));
        auto expected = CopyOf(*image);
        putWord(*expected, kOffensiveLevel, static_cast<std::uint16_t>(storedBack));
        putWord(*expected, kDefensiveLevel, static_cast<std::uint16_t>(storedBack));

        AntaransDialog d(*image);
        QCOMPARE(d.level("Off. Resource level")->currentText(), shown);
        QCOMPARE(d.level("Def. Resource level")->currentText(), shown);
        d.click("OK");
        QCOMPARE(d.dlg.result(), int(QDialog::Accepted));
        COMPARE_IMAGES(*image, *expected);
    }

    void okStoresEveryBoxIntoItsWord()
    {
        auto image = Antarans();
        auto expected = CopyOf(*image);
        MessageBoxRecorder boxes;
        AntaransDialog d(*image);
        d.invasion()->setText(QStringLiteral("65535"));
        putWord(*expected, kInvasion, 65535);
        for (int c = 0; c < 3; ++c) {
            for (int r = 0; r < 5; ++r) {
                // Runs from 1001 to 3041 with no number twice, so a value stored into another
                // box's word is seen.
                const int v = 1000 * (c + 1) + 10 * r + 1;
                d.count(c, r)->setText(QString::number(v));
                putWord(*expected, countField(c, r), static_cast<std::uint16_t>(v));
            }
        }
        // A number above 65535 is stored by its low 16 bits: 70000 - 65536 = 4464.
        d.count(1, 2)->setText(QStringLiteral("70000"));
        putWord(*expected, countField(1, 2), 4464);
        // One past the largest word wraps to 0.
        d.count(2, 4)->setText(QStringLiteral("65536"));
        putWord(*expected, countField(2, 4), 0);
        d.level("Off. Resource level")->setCurrentIndex(3);
        d.level("Def. Resource level")->setCurrentIndex(1);
        putWord(*expected, kOffensiveLevel, 30);
        putWord(*expected, kDefensiveLevel, 5);
        d.click("OK");

        // The two numbers that overflow must bring no message.
        QVERIFY(boxes.boxes().empty());
        QCOMPARE(d.dlg.result(), int(QDialog::Accepted));
        COMPARE_IMAGES(*image, *expected);
    }

    void anEmptyBoxStoresTheHeldNumbersAndKeepsTheDialogOpen()
    {
        auto image = Antarans();
        auto expected = CopyOf(*image);
        MessageBoxRecorder boxes;
        AntaransDialog d(*image);
        d.invasion()->setText(QStringLiteral("5"));
        for (int c = 0; c < 3; ++c) {
            for (int r = 0; r < 5; ++r)
                d.count(c, r)->setText(QString::number(9000 + 10 * c + r));
        }
        d.count(0, 2)->clear(); // Intruder, Defensive
        d.level("Off. Resource level")->setCurrentIndex(4);
        d.click("OK");

        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Please enter an integer.")});
        // Focus may move only once events have run, so this waits for it.
        QTRY_COMPARE(QApplication::focusWidget(), d.count(0, 2));
        QVERIFY(d.dlg.isVisible());
        // A dialog that has not been finished still has its initial result, which equals Rejected.
        QCOMPARE(d.dlg.result(), int(QDialog::Rejected));
        // Taken before the empty box: Invasion Chance and the Interdictor row. The empty
        // box and the boxes after it (the other rows) keep what they held.
        putWord(*expected, kInvasion, 5);
        for (int c = 0; c < 3; ++c)
            putWord(*expected, countField(c, 3), static_cast<std::uint16_t>(9000 + 10 * c + 3));
        // The level is stored although OK was refused. The other level was not touched and holds
        // 75 already.
        putWord(*expected, kOffensiveLevel, 75);
        COMPARE_IMAGES(*image, *expected);

        // Without this the first message would still be listed and the check after the second OK
        // would fail.
        boxes.clear();
        d.count(0, 2)->setText(QStringLiteral("1"));
        d.click("OK");
        QVERIFY(boxes.boxes().empty());
        QCOMPARE(d.dlg.result(), int(QDialog::Accepted));
        // Now all the counts go in. Invasion Chance and the levels stand in the copy from the
        // first OK.
        for (int c = 0; c < 3; ++c) {
            for (int r = 0; r < 5; ++r)
                putWord(*expected, countField(c, r), static_cast<std::uint16_t>(9000 + 10 * c + r));
        }
        putWord(*expected, countField(0, 2), 1);
        COMPARE_IMAGES(*image, *expected);
    }

    void boxesAcceptDigitsOnly()
    {
        auto image = Antarans();
        AntaransDialog d(*image);
        QLineEdit *boxesToTry[] = {d.invasion(), d.count(0, 0), d.count(2, 4)};
        for (QLineEdit *box : boxesToTry) {
            // The box opens with its stored number, and the typed digits would be added to it.
            box->clear();
            QTest::keyClicks(box, QStringLiteral("1a-2 .3"));
            QCOMPARE(box->text(), QStringLiteral("123"));
        }
    }

    void cancelStoresNothing()
    {
        // Neither 7 nor 0 is a level code, so OK would turn both into 2. Cancel has to leave them.
        auto image = Antarans(7, 0);
        auto expected = CopyOf(*image);
        {
            AntaransDialog d(*image);
            d.click("Cancel");
            QCOMPARE(d.dlg.result(), int(QDialog::Rejected));
        }
        {
            MessageBoxRecorder boxes;
            AntaransDialog d(*image);
            QVERIFY(QTest::qWaitForWindowExposed(&d.dlg));
            // An empty box makes OK complain. Escape must close without checking it.
            d.invasion()->clear();
            d.count(1, 1)->setText(QStringLiteral("4"));
            d.level("Def. Resource level")->setCurrentIndex(2);
            QTest::keyClick(&d.dlg, Qt::Key_Escape);
            QCOMPARE(d.dlg.result(), int(QDialog::Rejected));
            QVERIFY(boxes.boxes().empty());
        }
        COMPARE_IMAGES(*image, *expected);
    }

    void realGameKeepsEveryOtherByteThroughSaveAndReopen()
    {
        SaveTail tail;
        auto image = LoadRealGame(&tail);
        if (!image)
            QSKIP("the real saved game is not available");
        // Taken before the edit, since this copy is the "before" side of the save.
        auto original = CopyOf(*image);
        // The real game stores level 0, which OK writes back as Small.
        QCOMPARE(original->antarans().offensiveLevel(), std::uint16_t{0});
        QCOMPARE(original->antarans().defensiveLevel(), std::uint16_t{0});

        {
            AntaransDialog d(*image);
            d.invasion()->setText(QStringLiteral("25"));
            d.click("OK");
            QCOMPARE(d.dlg.result(), int(QDialog::Accepted));
        }

        const std::optional<SavedPair> saved = SaveBoth(*original, *image, tail);
        QVERIFY(saved);
        QCOMPARE(saved->after.size(), saved->before.size());
        // One byte for each word: 25 and 2 fit in the low byte, and the high bytes stay as they
        // were.
        QCOMPARE(saved->changed, (QList<std::size_t>{kBlock + kInvasion, kBlock + kOffensiveLevel, kBlock + kDefensiveLevel}));

        const auto reopened = Reopen(saved->after);
        QVERIFY(reopened);
        QCOMPARE(reopened->antarans().invasionChance(), std::uint16_t{25});
        QCOMPARE(reopened->antarans().offensiveLevel(), std::uint16_t{2});
    }
};

// Supplies main with a QApplication. The moc output is included below because the Q_OBJECT class
// is defined in this source file.
QTEST_MAIN(EditAntaransDlgTest)
#include "EditAntaransDlgTest.moc"
