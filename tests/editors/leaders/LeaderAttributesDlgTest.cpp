// The Leader Attributes dialog on a working copy of one leader record.
#include "LeaderAttributesDlg.h"

#include "DialogTestSupport.h"

#include <QListWidget>
#include <QPushButton>
#include <QtTest>

using namespace nuvask;
using namespace nuvask::testing;

namespace {

// Checks that the dialog shows the two skill words of a leader record as list selections, and that
// only OK turns the selections back into bits. A test builds a patterned record with Leader and
// opens the dialog on it; the tests that press a button then compare the whole record with one
// built from the expected bits. The offsets count from the start of the record: one type byte and
// two 32-bit words, 0x26 to 0x29 and 0x2A to 0x2D.
constexpr std::size_t kType = 0x23, kCommonSkills = 0x26, kSpecialSkills = 0x2A;

// Stores v low byte first, whatever the byte order of the machine: 0x0003C001 becomes 01 C0 03 00.
void put32(LeaderCopy &c, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        c[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// A record with a byte pattern everywhere, so that a write outside the skill sets shows.
LeaderCopy Leader(std::int8_t type, std::uint32_t common, std::uint32_t special)
{
    LeaderCopy c;
    // The pattern goes in first, and the type and the skill words then overwrite their own bytes.
    // Equal arguments give equal records.
    for (std::size_t i = 0; i < c.size(); ++i)
        c[i] = static_cast<std::uint8_t>(0x40 + i);
    c[kType] = static_cast<std::uint8_t>(type);
    put32(c, kCommonSkills, common);
    put32(c, kSpecialSkills, special);
    return c;
}

// A missing list ends the run through qFatal, so callers use the result without a null check.
QListWidget *List(QWidget *dlg, const char *label)
{
    auto *l = buddy<QListWidget>(dlg, QString::fromLatin1(label));
    if (!l)
        qFatal("no list labelled %s", label);
    return l;
}

// Rows come out in ascending order however they were selected, so a test can compare them with a
// plain list such as {0, 14, 15}.
QList<int> SelectedRows(const QListWidget *list)
{
    QList<int> rows;
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->isSelected())
            rows << i;
    }
    return rows;
}

// Replaces the selection, so an empty list of rows just clears it. Each row must exist, because
// item() returns null for one out of range.
void Select(QListWidget *list, const QList<int> &rows)
{
    list->clearSelection();
    for (int r : rows)
        list->item(r)->setSelected(true);
}

} // namespace

class LeaderAttributesDlgTest : public QObject
{
    Q_OBJECT

private slots:
    void listsHoldTheSkillsOfTheLeadersType_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("specialItems");
        QTest::addColumn<QString>("firstSpecial");
        QTest::addColumn<QString>("lastSpecial");
        // Type 0 gets 16 special skills; 1, 2 and -1 get 18. The -1 is cast to a signed byte and
        // sits in the record as 0xFF.
        QTest::newRow("ship officer") << 0 << 16 << "Engineer"
                                      << "Advanced Weaponry";
        QTest::newRow("colony leader") << 1 << 18 << "Enviromentalist"
                                       << "Advanced Tactics";
        QTest::newRow("type 2") << 2 << 18 << "Enviromentalist"
                                << "Advanced Tactics";
        QTest::newRow("type -1") << -1 << 18 << "Enviromentalist"
                                 << "Advanced Tactics";
    }

    void listsHoldTheSkillsOfTheLeadersType()
    {
        QFETCH(int, type);
        QFETCH(int, specialItems);
        QFETCH(QString, firstSpecial);
        QFETCH(QString, lastSpecial);
        LeaderCopy copy = Leader(static_cast<std::int8_t>(type), 0, 0);
        CLeaderAttributesDlg d(copy);

        QListWidget *general = List(&d, "General");
        // The general list does not depend on the type, so its count and texts are fixed here and
        // not taken from the data rows.
        QCOMPARE(general->count(), 20);
        QCOMPARE(general->item(0)->text(), QStringLiteral("Assassin"));
        QCOMPARE(general->item(1)->text(), QStringLiteral("Advanced Assassin"));
        QCOMPARE(general->item(18)->text(), QStringLiteral("Trader"));
        QCOMPARE(general->item(19)->text(), QStringLiteral("Advanced Trader"));
        QListWidget *special = List(&d, "Special");
        QCOMPARE(special->count(), specialItems);
        QCOMPARE(special->item(0)->text(), firstSpecial);
        QCOMPARE(special->item(specialItems - 1)->text(), lastSpecial);
    }

    void okStoresTheSelectedItemsAsBits_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<quint32>("common");
        QTest::addColumn<quint32>("special");
        QTest::addColumn<QList<int>>("shownGeneral");
        QTest::addColumn<QList<int>>("shownSpecial");
        QTest::addColumn<QList<int>>("chosenGeneral"); // empty: leave as shown
        QTest::addColumn<quint32>("storedCommon");
        QTest::addColumn<quint32>("storedSpecial");
        // Items are independent bits: choosing row 3 alone clears bits 0 and 1 and stores 1 << 3 =
        // 0x8, without adding bit 2.
        QTest::newRow("advanced commando only") << 0 << quint32(0x3) << quint32(0) << QList<int>{0, 1} << QList<int>{}
                                                << QList<int>{3} << quint32(0x8) << quint32(0);
        QTest::newRow("advanced trader without trader") << 1 << quint32(0) << quint32(0) << QList<int>{} << QList<int>{}
                                                        << QList<int>{19} << quint32(1u << 19) << quint32(0);
        // Bits without an item are lost on OK. The general list has 20 items, so 0xFFF00001 keeps
        // bit 0 alone; the 16 special items keep bits 0, 14 and 15 of 0x0003C001 and drop 16 and
        // 17.
        QTest::newRow("ship officer: bits 16 up are dropped")
            << 0 << quint32(0xFFF00001) << quint32(0x0003C001) << QList<int>{0} << QList<int>{0, 14, 15} << QList<int>{}
            << quint32(0x1) << quint32(0xC001);
        // With 18 items, bit 17 is the last to survive: 0xFFFE0000 becomes 0x20000.
        QTest::newRow("colony leader: bits 18 up are dropped")
            << 1 << quint32(0) << quint32(0xFFFE0000) << QList<int>{} << QList<int>{17} << QList<int>{} << quint32(0)
            << quint32(0x20000);
    }

    void okStoresTheSelectedItemsAsBits()
    {
        QFETCH(int, type);
        QFETCH(quint32, common);
        QFETCH(quint32, special);
        QFETCH(QList<int>, shownGeneral);
        QFETCH(QList<int>, shownSpecial);
        QFETCH(QList<int>, chosenGeneral);
        QFETCH(quint32, storedCommon);
        QFETCH(quint32, storedSpecial);
        LeaderCopy copy = Leader(static_cast<std::int8_t>(type), common, special);
        LeaderCopy expected = Leader(static_cast<std::int8_t>(type), storedCommon, storedSpecial);

        CLeaderAttributesDlg d(copy);
        d.show();
        QCOMPARE(SelectedRows(List(&d, "General")), shownGeneral);
        QCOMPARE(SelectedRows(List(&d, "Special")), shownSpecial);
        if (!chosenGeneral.isEmpty())
            Select(List(&d, "General"), chosenGeneral);
        QVERIFY(copy == Leader(static_cast<std::int8_t>(type), common, special)); // nothing before OK
        findButton(&d, QStringLiteral("OK"))->click();

        QCOMPARE(d.result(), int(QDialog::Accepted));
        QVERIFY(copy == expected);
    }

    // Each click adds a skill in both lists; OK stores every one selected.
    void clickedSkillsAreAllStored()
    {
        LeaderCopy copy = Leader(0, 0x1, 0);
        CLeaderAttributesDlg d(copy);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        // Row 0 starts selected from the 0x1, so its click switches it off, while rows 2 and 5 go
        // on. The result is 0x24 for general skills and 0xA for special ones.
        ClickRow(List(&d, "General"), 2);
        ClickRow(List(&d, "General"), 5);
        ClickRow(List(&d, "General"), 0); // selected before
        ClickRow(List(&d, "Special"), 1);
        ClickRow(List(&d, "Special"), 3);
        findButton(&d, QStringLiteral("OK"))->click();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QVERIFY(copy == Leader(0, (1u << 2) | (1u << 5), (1u << 1) | (1u << 3)));
    }

    void cancelLeavesTheCopyAsItWas()
    {
        const LeaderCopy before = Leader(1, 0x5, 0x30);
        LeaderCopy copy = before;
        CLeaderAttributesDlg d(copy);
        d.show();
        Select(List(&d, "General"), {2, 7, 19});
        Select(List(&d, "Special"), {});
        findButton(&d, QStringLiteral("Cancel"))->click();
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QVERIFY(copy == before);
    }
};

QTEST_MAIN(LeaderAttributesDlgTest)
#include "LeaderAttributesDlgTest.moc"
