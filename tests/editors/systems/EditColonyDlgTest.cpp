// Edit Colony on a working copy of a colony record, with the players of a small galaxy.
#include "DialogTestSupport.h"
#include "EditColonyDlg.h"
#include "SmallGalaxy.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QtTest>

using namespace nuvask;
using namespace nuvask::testing;

namespace {

// An uneven pattern rather than zero, so that an entry which loses its upper bits no longer equals
// the expected one.
constexpr std::uint32_t kHigh = 0x5A5A0000u; // bits 11 to 31 that every rewrite keeps

// Builds an entry by way of rewritten(), which also marks it as present. With present set to false
// that one bit is cleared again, while race, owner and job stay in the word, so a reader that
// ignores the bit would count it.
ColonistEntry colonist(int race, int owner, int job, bool present = true)
{
    ColonistEntry e = ColonistEntry(kHigh | ColonistEntry::kBit10).rewritten(race, owner, job);
    if (!present)
        e = ColonistEntry(e.word() & ~ColonistEntry::kPresentBit);
    return e;
}

// Bob and Carol tie with three race colonists each: the colony's race is Bob's.
CEditColonyDlg::Copy makeColony()
{
    CEditColonyDlg::Copy copy;
    // Neighbouring bytes get different values, 0x30, 0x33, 0x36 and so on, wrapping at 256. Fields
    // not set below therefore hold recognisable data, and a stray write shows up when whole copies
    // are compared.
    for (std::size_t i = 0; i < copy.size(); ++i)
        copy[i] = static_cast<std::uint8_t>(0x30 + i * 3);
    const ColonyRecord c(copy.data());
    c.setOwner(2);
    c.setPlanet(4);
    // Outpost and population are set together on purpose of the tests below: OK with the outpost
    // box checked brings the 11 down to 0.
    c.setOutpost(1);
    c.setPopulation(11);
    // Race 1 has two farmers and a scientist, race 2 has three workers: three each. The last entry
    // is an absent colonist of race 2; counting it would give four and end the tie. The codes 8, 9
    // and 10 among the farmers yield one android and two natives, whereas the worker with code 9
    // counts as an android.
    const ColonistEntry entries[] = {
        colonist(1, 1, ColonistEntry::Farmer),    colonist(1, 1, ColonistEntry::Farmer),
        colonist(8, 1, ColonistEntry::Farmer),    colonist(9, 0, ColonistEntry::Farmer),
        colonist(10, 0, ColonistEntry::Farmer),   colonist(2, 2, ColonistEntry::Worker),
        colonist(2, 2, ColonistEntry::Worker),    colonist(2, 2, ColonistEntry::Worker),
        colonist(9, 2, ColonistEntry::Worker),    colonist(1, 1, ColonistEntry::Scientist),
        colonist(8, 1, ColonistEntry::Scientist), colonist(2, 2, ColonistEntry::Farmer, false),
    };
    // The slots after the twelve listed get the upper bits alone, so they hold data but no
    // colonist.
    for (int i = 0; i < ColonyRecord::kColonistCount; ++i)
        c.setColonist(i, i < int(std::size(entries)) ? entries[i] : ColonistEntry(kHigh));
    c.setMarines(5);
    c.setArmors(1);
    // Clears the fill pattern from the building bytes first. Building 9 then holds 1 and building
    // 10 holds 2, to tell a byte equal to 1 from one that is merely not zero.
    for (int b = 0; b < ColonyRecord::kBuildingCount; ++b)
        c.setBuilding(b, 0);
    c.setBuilding(9, 1);
    c.setBuilding(10, 2);
    return copy;
}

// Finds a box by its accessible name, not by a label as buddy() is used for the others. Returns
// the first match, or null if there is none, which complete() reports.
QLineEdit *countBox(QWidget *d, const QString &name)
{
    const auto boxes = d->findChildren<QLineEdit *>();
    for (QLineEdit *b : boxes) {
        if (b->accessibleName() == name)
            return b;
    }
    return nullptr;
}

// Finds the controls by their visible names and also puts the seven count boxes into one array, in
// the order the tests use for their lists of numbers. The dialog owns the widgets, so the pointers
// must not be used after it is gone.
struct Controls
{
    explicit Controls(QWidget *d)
        : owner(buddy<QComboBox>(d, QStringLiteral("Owner")))
        , race(buddy<QComboBox>(d, QStringLiteral("Race")))
        , outpost(qobject_cast<QCheckBox *>(findButton(d, QStringLiteral("Outpost"))))
        , marines(buddy<QLineEdit>(d, QStringLiteral("Marines")))
        , armors(buddy<QLineEdit>(d, QStringLiteral("Armors")))
        , natives(buddy<QLineEdit>(d, QStringLiteral("Natives")))
        , total(buddy<QLineEdit>(d, QStringLiteral("Total Population")))
        , buildings(buddy<QListWidget>(d, QStringLiteral("Buildings")))
        , modify(findButton(d, QStringLiteral("&Modify Popul.")))
        , ok(findButton(d, QStringLiteral("OK")))
        , cancel(findButton(d, QStringLiteral("Cancel")))
    {
        // The order matters: index 0 to 5 is race then androids for farmers, workers and
        // scientists, and natives follow at 6. Expected texts, setCounts() and the census
        // comparison all rely on it.
        const char *names[] = {"Farmers Race",     "Farmers Androids", "Workers Race",
                               "Workers Androids", "Scientists Race",  "Scientists Androids"};
        for (int i = 0; i < 6; ++i)
            counts[i] = countBox(d, QString::fromLatin1(names[i]));
        counts[6] = natives;
    }

    // Call this before using the pointers, since the other members dereference them unchecked.
    // Natives is missing from the last line because counts[6] is the same box.
    bool complete() const
    {
        for (QLineEdit *c : counts) {
            if (!c)
                return false;
        }
        return owner && race && outpost && marines && armors && total && buildings && modify && ok && cancel;
    }

    QStringList countTexts() const
    {
        QStringList t;
        for (QLineEdit *c : counts)
            t << c->text();
        return t;
    }

    // Needs seven values in the order of counts. The boxes are set one after another, so the
    // dialog may see mixtures of old and new numbers until the last is in.
    void setCounts(const QList<int> &values) const
    {
        for (int i = 0; i < 7; ++i)
            counts[i]->setText(QString::number(values[i]));
    }

    QComboBox *owner;
    QComboBox *race;
    QCheckBox *outpost;
    QLineEdit *marines;
    QLineEdit *armors;
    QLineEdit *natives;
    QLineEdit *total;
    QListWidget *buildings;
    QAbstractButton *modify;
    QAbstractButton *ok;
    QAbstractButton *cancel;
    // Starts as null pointers and is filled in the constructor's body, after natives has been
    // found.
    QLineEdit *counts[7] = {};
};

} // namespace

// The dialog writes into the copy it is given, when Modify Popul. or OK succeeds, so a test keeps
// the copy alive longer than the dialog and compares it afterwards. Expected copies begin as the
// same bytes, so fields meant to stay are checked too. The galaxy in m_image is shared within a
// test object; a test that changes a player makes its own.
class EditColonyDlgTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<SaveImage> m_image = MakeSmallGalaxy();

private slots:
    // An owner's name of up to 16 characters shows whole, as the orbit lines show it.
    void ownerNamesShowWhole_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("Yarrala Hrrsh") << "Yarrala Hrrsh";
        QTest::newRow("16 characters") << "Commander Sassak";
    }

    void ownerNamesShowWhole()
    {
        QFETCH(QString, name);
        // A galaxy of its own, because the next line renames a player.
        const auto image = MakeSmallGalaxy();
        image->player(1).setName(name.toStdString());
        CEditColonyDlg::Copy copy = makeColony();
        CEditColonyDlg d(copy, *image, QStringLiteral("x"));
        d.show();
        // The width of the box is settled once the window is on screen, so wait for that before
        // asking whether the name fits.
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        const Controls c(&d);
        c.owner->setCurrentIndex(1);
        QCOMPARE(c.owner->currentText(), name);
        QVERIFY(ShowsWhole(c.owner, name));
    }

    void opensWithTheCensusOfTheColonists()
    {
        CEditColonyDlg::Copy copy = makeColony();
        const CEditColonyDlg::Copy before = copy;
        CEditColonyDlg d(copy, *m_image, QStringLiteral("Sol  I"));
        const Controls c(&d);
        QVERIFY(c.complete());

        QCOMPARE(d.windowTitle(), QStringLiteral("Edit Colony: Sol  I"));
        QCOMPARE(c.owner->count(), 3);
        QCOMPARE(c.owner->itemText(1), QStringLiteral("Bob"));
        QCOMPARE(c.owner->currentIndex(), 2);
        QCOMPARE(c.race->count(), 3);
        QCOMPARE(c.race->itemText(0), QStringLiteral("Human"));
        QCOMPARE(c.race->itemText(1), QStringLiteral("Psilon"));
        QCOMPARE(c.race->itemText(2), QStringLiteral("Alkari"));
        // Both races have three colonists, Bob as player 1 and Carol as player 2.
        QCOMPARE(c.race->currentIndex(), 1); // a tie goes to the lower player

        // farmers, android farmers, workers, android workers, scientists, android scientists, natives
        QCOMPARE(c.countTexts(), (QStringList{"2", "1", "3", "1", "1", "1", "2"}));
        QCOMPARE(c.total->text(), QStringLiteral("11"));
        QVERIFY(c.total->isReadOnly());
        QCOMPARE(c.marines->text(), QStringLiteral("5"));
        QCOMPARE(c.armors->text(), QStringLiteral("1"));
        QVERIFY(c.outpost->isChecked());

        QCOMPARE(c.buildings->count(), 49);
        QCOMPARE(c.buildings->item(48)->text(), QStringLiteral("Artificial Planet"));
        QVERIFY(c.buildings->item(9)->isSelected());
        // Only a byte of exactly 1 selects a building.
        QVERIFY(!c.buildings->item(10)->isSelected()); // the byte holds 2
        QCOMPARE(c.buildings->selectedItems().size(), 1);
        // Opening the dialog and filling its controls must not write to the colony.
        QCOMPARE(copy, before);
    }

    // Each click adds or takes away one building; OK stores every one selected.
    void clickedBuildingsAreAllStored()
    {
        CEditColonyDlg::Copy copy = makeColony();
        CEditColonyDlg::Copy expected = copy;
        CEditColonyDlg d(copy, *m_image, QStringLiteral("x"));
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        const Controls c(&d);
        // The box is already checked by the stored value 1; setting it makes plain why the
        // population becomes 0 below.
        c.outpost->setChecked(true);
        ClickRow(c.buildings, 3);
        ClickRow(c.buildings, 30);
        ClickRow(c.buildings, 9); // selected before
        c.ok->click();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        const ColonyRecord e(expected.data());
        e.setOutpost(1);
        e.setPopulation(0);
        // Buildings 3 and 30 were added and 9 was taken away. Building 10 was not selected, so its
        // 2 is also rewritten as 0.
        for (int b = 0; b < ColonyRecord::kBuildingCount; ++b)
            e.setBuilding(b, b == 3 || b == 30 ? 1 : 0);
        QCOMPARE(copy, expected);
    }

    // The total is recomputed after each edit, but only while every box holds a usable count;
    // otherwise the last total stays. With 2 farmers replaced by 12 it goes from 11 to 21, and
    // with natives 0 instead of 2 to 19. Half-typed input such as a lone minus sign must not raise
    // a message, which the last line checks.
    void theTotalFollowsTheCountsWithoutMessagesWhileTyping()
    {
        MessageBoxRecorder boxes;
        CEditColonyDlg::Copy copy = makeColony();
        CEditColonyDlg d(copy, *m_image, QStringLiteral("x"));
        d.show();
        const Controls c(&d);

        c.counts[0]->clear();
        QCOMPARE(c.total->text(), QStringLiteral("11")); // an empty box keeps the last total
        QTest::keyClicks(c.counts[0], QStringLiteral("12"));
        QCOMPARE(c.total->text(), QStringLiteral("21"));
        c.natives->clear();
        QTest::keyClicks(c.natives, QStringLiteral("-"));
        QCOMPARE(c.total->text(), QStringLiteral("21"));
        QTest::keyClicks(c.natives, QStringLiteral("1"));
        QCOMPARE(c.total->text(), QStringLiteral("21")); // -1 is no count
        c.natives->setText(QStringLiteral("43"));
        QCOMPARE(c.total->text(), QStringLiteral("21")); // beyond the 42 entries
        c.natives->setText(QStringLiteral("0"));
        QCOMPARE(c.total->text(), QStringLiteral("19"));
        // The other boxes are emptied first, so that 42 in one box is also a legal sum.
        for (int i = 0; i < 6; ++i)
            c.counts[i]->setText(QStringLiteral("0"));
        c.natives->setText(QStringLiteral("42"));
        QCOMPARE(c.total->text(), QStringLiteral("42")); // one box may hold all 42 entries
        QVERIFY(boxes.boxes().empty());
    }

    // The entries are written from slot 0 in the order of the count boxes: two farmers of the
    // chosen race, one android worker, then one native, who is stored as a farmer. All get the
    // chosen owner, 1. Population becomes the sum, 4, and fields such as marines and buildings
    // keep their bytes.
    void modifyPopulationRewritesTheEntriesGroupByGroup()
    {
        MessageBoxRecorder boxes(MessageAnswer::Yes);
        CEditColonyDlg::Copy copy = makeColony();
        CEditColonyDlg::Copy expected = copy;
        CEditColonyDlg d(copy, *m_image, QStringLiteral("x"));
        const Controls c(&d);
        c.setCounts({2, 0, 0, 1, 0, 0, 1});
        c.owner->setCurrentIndex(1);
        c.race->setCurrentIndex(0);
        c.modify->click();

        QCOMPARE(boxes.texts(),
                 QStringList{QStringLiteral("Updating population will erase mixed races and rebels.\nDo you want to continue?")});
        QCOMPARE(boxes.boxes()[0].caption, QStringLiteral("Warning"));
        QCOMPARE(boxes.boxes()[0].style, MessageStyle::IconQuestion | MessageStyle::YesNo);

        const ColonyRecord e(expected.data());
        e.setOwner(1);
        e.setPopulation(4);
        const std::uint32_t kept = kHigh; // every old entry carried these high bits
        e.setColonist(0, ColonistEntry(kept).rewritten(0, 1, ColonistEntry::Farmer));
        e.setColonist(1, ColonistEntry(kept).rewritten(0, 1, ColonistEntry::Farmer));
        e.setColonist(2, ColonistEntry(kept).rewritten(ColonistEntry::kAndroid, 1, ColonistEntry::Worker));
        e.setColonist(3, ColonistEntry(kept).rewritten(ColonistEntry::kNative, 1, ColonistEntry::Farmer));
        // Slots past the new population become default entries. Unlike the four in use they do not
        // keep their old upper bits, even where a colonist stood before.
        for (int i = 4; i < ColonyRecord::kColonistCount; ++i)
            e.setColonist(i, ColonistEntry());
        QCOMPARE(copy, expected);
        // Bit 10 is not among the bits carried over: a rewritten entry has it clear.
        QVERIFY(!(ColonyRecord(copy.data()).colonist(0).word() & ColonistEntry::kBit10));

        // The controls show the colony again as it now is.
        QCOMPARE(c.countTexts(), (QStringList{"2", "0", "0", "1", "0", "0", "1"}));
        QCOMPARE(c.total->text(), QStringLiteral("4"));
        // The race shown is worked out again from the new entries, where race 0 has the two
        // farmers.
        QCOMPARE(c.race->currentIndex(), 0);
        QCOMPARE(c.owner->currentIndex(), 1);
    }

    // The first two rows differ by a single native, 42 against 43, so they mark the exact limit.
    // The third shows that the limit applies to the sum and not to a smaller size per group.
    void theTotalMayReach42ButNotMore_data()
    {
        QTest::addColumn<QList<int>>("counts");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("42") << QList<int>{10, 2, 10, 5, 10, 3, 2} << true;
        QTest::newRow("43") << QList<int>{10, 2, 10, 5, 10, 3, 3} << false;
        QTest::newRow("42 of one group") << QList<int>{0, 0, 0, 0, 0, 42, 0} << true;
    }

    void theTotalMayReach42ButNotMore()
    {
        QFETCH(QList<int>, counts);
        QFETCH(bool, accepted);
        MessageBoxRecorder boxes(MessageAnswer::Yes);
        CEditColonyDlg::Copy copy = makeColony();
        const CEditColonyDlg::Copy before = copy;
        CEditColonyDlg d(copy, *m_image, QStringLiteral("x"));
        const Controls c(&d);
        c.setCounts(counts);
        c.modify->click();

        // One box in either case: the question if the sum fits, the error if it does not. The sum
        // is therefore checked before the user is asked to confirm.
        QCOMPARE(boxes.boxes().size(), std::size_t{1});
        if (!accepted) {
            QCOMPARE(boxes.boxes()[0].text, QStringLiteral("Too many colonists"));
            QCOMPARE(boxes.boxes()[0].caption, QStringLiteral("Error"));
            QCOMPARE(boxes.boxes()[0].style, MessageStyle::Ok);
            QCOMPARE(copy, before);
            return;
        }
        const ColonyRecord colony(copy.data());
        QCOMPARE(colony.population(), std::uint8_t{42});
        for (int i = 0; i < ColonyRecord::kColonistCount; ++i)
            QVERIFY(colony.colonist(i).present());
        // Counting the entries just written has to give back the seven numbers typed, which checks
        // writing and counting against each other.
        const ColonistCensus census = TakeCensus(colony);
        QCOMPARE((QList<int>{census.farmers, census.androidFarmers, census.workers, census.androidWorkers,
                             census.scientists, census.androidScientists, census.natives}),
                 counts);
    }

    // Two ways to stop without a change. The blocks keep the two recorders apart, each with its
    // own answer, and can share one copy because the first must leave it as it was.
    void modifyPopulationStopsOnNoAndOnACountBelowZero()
    {
        CEditColonyDlg::Copy copy = makeColony();
        const CEditColonyDlg::Copy before = copy;
        {
            MessageBoxRecorder boxes(MessageAnswer::No);
            CEditColonyDlg d(copy, *m_image, QStringLiteral("x"));
            const Controls c(&d);
            c.setCounts({1, 1, 1, 1, 1, 1, 1});
            c.modify->click();
            QCOMPARE(boxes.boxes().size(), std::size_t{1});
            QCOMPARE(copy, before);
        }
        {
            MessageBoxRecorder boxes(MessageAnswer::Yes);
            CEditColonyDlg d(copy, *m_image, QStringLiteral("x"));
            d.show();
            const Controls c(&d);
            // The sum is 5 - 3 = 2 and would be legal, so each box has to be checked by itself.
            // The range message is the single one recorded: the question is not reached, although
            // the recorder would answer Yes.
            c.setCounts({5, 0, -3, 0, 0, 0, 0});
            c.modify->click();
            QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Please enter an integer between 0 and 42.")});
            QCOMPARE(copy, before);
        }
    }

    // Modify Popul. reloads every control from the copy after writing the population. Marines,
    // outpost and buildings reach the copy through OK, so edits to them made before the click are
    // replaced by the stored values.
    void modifyPopulationDropsControlChangesNotYetStored()
    {
        MessageBoxRecorder boxes(MessageAnswer::Yes);
        CEditColonyDlg::Copy copy = makeColony();
        CEditColonyDlg d(copy, *m_image, QStringLiteral("x"));
        const Controls c(&d);
        c.marines->setText(QStringLiteral("99"));
        c.outpost->setChecked(false);
        c.buildings->item(3)->setSelected(true);
        c.modify->click();
        QCOMPARE(c.marines->text(), QStringLiteral("5"));
        QVERIFY(c.outpost->isChecked());
        QVERIFY(!c.buildings->item(3)->isSelected());
        QCOMPARE(ColonyRecord(copy.data()).marines(), std::uint16_t{5});
    }

    void okStoresOwnerOutpostTroopsAndBuildings()
    {
        MessageBoxRecorder boxes;
        CEditColonyDlg::Copy copy = makeColony();
        CEditColonyDlg::Copy expected = copy;
        CEditColonyDlg d(copy, *m_image, QStringLiteral("x"));
        const Controls c(&d);
        c.owner->setCurrentIndex(0);
        // Marines take two bytes without a range message: 70000 - 65536 = 4464.
        c.marines->setText(QStringLiteral("70000"));
        c.armors->setText(QStringLiteral("3"));
        c.buildings->item(0)->setSelected(true);
        c.buildings->item(48)->setSelected(true);
        c.buildings->item(9)->setSelected(false);
        c.setCounts({9, 9, 9, 9, 0, 0, 0}); // counts reach the copy only through Modify Popul.
        c.race->setCurrentIndex(2);
        c.ok->click();

        QCOMPARE(d.result(), int(QDialog::Accepted));
        QVERIFY(boxes.boxes().empty());
        // Lists what OK may change. Colonist entries are absent from it: they keep their old
        // owners even though the colony now belongs to player 0, and the chosen race is not stored
        // either. Building 10 goes from 2 to 0 since it was not selected.
        const ColonyRecord e(expected.data());
        e.setOwner(0);
        e.setOutpost(1);
        e.setPopulation(0); // an outpost has no population; the entries stay
        e.setMarines(4464);
        e.setArmors(3);
        e.setBuilding(0, 1);
        e.setBuilding(48, 1);
        e.setBuilding(9, 0);
        e.setBuilding(10, 0);
        QCOMPARE(copy, expected);
    }

    void okOnAColonyThatIsNoOutpostKeepsItsPopulation()
    {
        CEditColonyDlg::Copy copy = makeColony();
        // Any outpost value other than 0 may come from a save; 7 shows as checked here, and
        // clearing the box stores 0.
        ColonyRecord(copy.data()).setOutpost(7);
        CEditColonyDlg d(copy, *m_image, QStringLiteral("x"));
        const Controls c(&d);
        QVERIFY(c.outpost->isChecked());
        c.outpost->setChecked(false);
        c.ok->click();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(ColonyRecord(copy.data()).outpost(), std::uint8_t{0});
        QCOMPARE(ColonyRecord(copy.data()).population(), std::uint8_t{11});
    }

    // A stored owner that is no listed player shows no choice; neither Modify Popul. nor OK
    // stores it: both ask for a player first, and store the one then chosen.
    void anOwnerThatNamesNoListedPlayerMustBeChosen()
    {
        MessageBoxRecorder boxes(MessageAnswer::Yes);
        CEditColonyDlg::Copy copy = makeColony();
        // The galaxy lists players 0 to 2, so code 6 has no entry and the box opens without a
        // selection.
        ColonyRecord(copy.data()).setOwner(6);
        const CEditColonyDlg::Copy before = copy;
        CEditColonyDlg d(copy, *m_image, QStringLiteral("x"));
        d.show();
        const Controls c(&d);
        QCOMPARE(c.owner->currentIndex(), -1);
        const QString choose = QStringLiteral("Owner holds the code 6, which is none of its entries: choose one first.");

        c.setCounts({1, 0, 0, 0, 0, 0, 0});
        c.modify->click();
        // One message, not two: the owner is checked before the question about erasing mixed
        // races, so a Yes cannot lead to a write.
        QCOMPARE(boxes.texts(), QStringList{choose});
        QCOMPARE(boxes.boxes()[0].caption, QStringLiteral("Error"));
        QCOMPARE(boxes.boxes()[0].style, MessageStyle::IconError);
        QCOMPARE(copy, before);
        c.ok->click();
        QCOMPARE(boxes.texts(), (QStringList{choose, choose}));
        QVERIFY(d.isVisible());
        QCOMPARE(copy, before);

        // Forgets the earlier messages. The counts typed above are still in the boxes, since a
        // refused Modify Popul. does not reload them.
        boxes.clear();
        c.owner->setCurrentIndex(2);
        c.modify->click();
        // This is a view of copy and not a snapshot, so the check after OK reads the bytes as they
        // are then.
        const ColonyRecord colony(copy.data());
        QCOMPARE(colony.owner(), std::uint8_t{2});
        QCOMPARE(colony.colonist(0).owner(), 2);
        c.ok->click();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(colony.owner(), std::uint8_t{2});
    }

    void okWithANumberThatDoesNotParseStaysOpen()
    {
        MessageBoxRecorder boxes;
        CEditColonyDlg::Copy copy = makeColony();
        const CEditColonyDlg::Copy before = copy;
        CEditColonyDlg d(copy, *m_image, QStringLiteral("x"));
        d.show();
        const Controls c(&d);
        c.armors->setText(QStringLiteral("two"));
        // A valid change next to the invalid one. The copy must stay as it was, which shows that
        // the numbers are parsed before anything is stored.
        c.outpost->setChecked(false);
        c.ok->click();
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Please enter an integer.")});
        QVERIFY(d.isVisible());
        QCOMPARE(copy, before);
    }
};

// Supplies main() for this test class, so it is built as a separate program from other tests that
// do the same.
QTEST_MAIN(EditColonyDlgTest)
#include "EditColonyDlgTest.moc"
