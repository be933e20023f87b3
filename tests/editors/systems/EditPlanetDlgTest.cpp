// Edit Planet on a working copy of a planet record.
#include "DialogTestSupport.h"
#include "EditPlanetDlg.h"

#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

using namespace nuvask;
using namespace nuvask::testing;

namespace {

CEditPlanetDlg::Copy makePlanet(std::uint16_t colony)
{
    CEditPlanetDlg::Copy copy;
    for (std::size_t i = 0; i < copy.size(); ++i)
        copy[i] = static_cast<std::uint8_t>(0xA0 + i); // uninterpreted bytes show if touched
    const PlanetRecord p(copy.data());
    p.setColony(colony);
    p.setSystem(4);
    p.setOrbit(2);
    p.setKind(3);
    p.setSize(1);
    p.setGravity(2);
    p.setEnvironment(8);
    p.setDrawing(12);
    p.setMineral(0);
    p.setBaseFood(2);
    p.setSpecial(5);
    p.setSpecialCopy(5);
    return copy;
}

QComboBox *combo(QWidget *d, const char *label)
{
    return buddy<QComboBox>(d, QString::fromLatin1(label));
}

QLineEdit *edit(QWidget *d, const char *label)
{
    return buddy<QLineEdit>(d, QString::fromLatin1(label));
}

} // namespace

class EditPlanetDlgTest : public QObject
{
    Q_OBJECT

private slots:
    void opensWithTheCaptionListsAndTheCopysValues()
    {
        CEditPlanetDlg::Copy copy = makePlanet(PlanetRecord::kNoColony);
        CEditPlanetDlg d(QStringLiteral("Edit Planet: Sol  III"), copy);
        QCOMPARE(d.windowTitle(), QStringLiteral("Edit Planet: Sol  III"));

        const struct
        {
            const char *label;
            int items;
            const char *first;
            int selected;
        } lists[] = {
            {"Size", 5, "Tiny", 1},       {"Gravity", 3, "Low G", 2},   {"Type", 4, "Sun", 3},
            {"Mineral", 5, "Ultra Poor", 0}, {"Environ", 10, "Toxic", 8}, {"Special", 12, "No Special", 5},
        };
        for (const auto &l : lists) {
            QComboBox *c = combo(&d, l.label);
            QVERIFY2(c, l.label);
            QCOMPARE(c->count(), l.items);
            QCOMPARE(c->itemText(0), QString::fromLatin1(l.first));
            QCOMPARE(c->currentIndex(), l.selected);
            QVERIFY(!c->isEditable());
        }
        QCOMPARE(combo(&d, "Environ")->itemText(9), QStringLiteral("Gaia"));
        QCOMPARE(combo(&d, "Type")->itemText(3), QStringLiteral("Planet"));
        QCOMPARE(edit(&d, "Drawing")->text(), QStringLiteral("12"));
        QCOMPARE(edit(&d, "Base Food  x")->text(), QStringLiteral("2"));
        QVERIFY(findButton(&d, QStringLiteral("OK")));
        QVERIFY(findButton(&d, QStringLiteral("Cancel")));
    }

    void okStoresTheChoicesAndTheLowBitsOfTheNumbers()
    {
        MessageBoxRecorder boxes;
        CEditPlanetDlg::Copy copy = makePlanet(PlanetRecord::kNoColony);
        CEditPlanetDlg::Copy expected = copy;
        CEditPlanetDlg d(QStringLiteral("x"), copy);
        combo(&d, "Size")->setCurrentIndex(4);
        combo(&d, "Gravity")->setCurrentIndex(0);
        combo(&d, "Type")->setCurrentIndex(2);
        combo(&d, "Mineral")->setCurrentIndex(3);
        combo(&d, "Environ")->setCurrentIndex(9);
        combo(&d, "Special")->setCurrentIndex(11);
        edit(&d, "Drawing")->setText(QStringLiteral("300"));
        edit(&d, "Base Food  x")->setText(QStringLiteral("257"));
        findButton(&d, QStringLiteral("OK"))->click();

        QCOMPARE(d.result(), int(QDialog::Accepted));
        QVERIFY(boxes.boxes().empty());
        const PlanetRecord e(expected.data());
        e.setSize(4);
        e.setGravity(0);
        e.setKind(2);
        e.setMineral(3);
        e.setEnvironment(9);
        e.setSpecial(11);
        e.setSpecialCopy(11);
        e.setDrawing(44);
        e.setBaseFood(1);
        QCOMPARE(copy, expected);
    }

    void aBodyWithAColonyMustStayAPlanet_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("Sun") << 0;
        QTest::newRow("Asteroid") << 1;
        QTest::newRow("Gas Giant") << 2;
    }

    void aBodyWithAColonyMustStayAPlanet()
    {
        QFETCH(int, kind);
        MessageBoxRecorder boxes;
        CEditPlanetDlg::Copy copy = makePlanet(7);
        const CEditPlanetDlg::Copy before = copy;
        CEditPlanetDlg d(QStringLiteral("x"), copy);
        d.show();
        combo(&d, "Type")->setCurrentIndex(kind);
        combo(&d, "Environ")->setCurrentIndex(0);
        findButton(&d, QStringLiteral("OK"))->click();

        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Can't have Asteroids or Gas Giants WITH colonies")});
        QCOMPARE(boxes.boxes()[0].caption, QStringLiteral("Error"));
        QCOMPARE(boxes.boxes()[0].style, MessageStyle::IconError);
        QVERIFY(d.isVisible());
        QCOMPARE(copy, before);

        // Back to a planet, the same OK goes through.
        combo(&d, "Type")->setCurrentIndex(3);
        findButton(&d, QStringLiteral("OK"))->click();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(PlanetRecord(copy.data()).environment(), std::uint8_t{0});
    }

    void aBodyWithoutAColonyMayBeAnyKind()
    {
        for (int kind = 0; kind < 4; ++kind) {
            MessageBoxRecorder boxes;
            CEditPlanetDlg::Copy copy = makePlanet(PlanetRecord::kNoColony);
            CEditPlanetDlg d(QStringLiteral("x"), copy);
            combo(&d, "Type")->setCurrentIndex(kind);
            findButton(&d, QStringLiteral("OK"))->click();
            QCOMPARE(d.result(), int(QDialog::Accepted));
            QVERIFY(boxes.boxes().empty());
            QCOMPARE(PlanetRecord(copy.data()).kind(), std::uint8_t(kind));
        }
    }

    void aCodeTheListCannotShowIsKept()
    {
        CEditPlanetDlg::Copy copy = makePlanet(PlanetRecord::kNoColony);
        const PlanetRecord p(copy.data());
        p.setEnvironment(12);
        p.setKind(9);
        p.setSpecial(200);
        CEditPlanetDlg::Copy expected = copy;
        CEditPlanetDlg d(QStringLiteral("x"), copy);
        QCOMPARE(combo(&d, "Environ")->currentIndex(), -1);
        QCOMPARE(combo(&d, "Type")->currentIndex(), -1);
        QCOMPARE(combo(&d, "Special")->currentIndex(), -1);
        findButton(&d, QStringLiteral("OK"))->click();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        PlanetRecord(expected.data()).setSpecialCopy(200);
        QCOMPARE(copy, expected);
    }

    void aNumberThatDoesNotParseKeepsTheDialogOpenAndTheCopyAsItWas()
    {
        MessageBoxRecorder boxes;
        CEditPlanetDlg::Copy copy = makePlanet(PlanetRecord::kNoColony);
        const CEditPlanetDlg::Copy before = copy;
        CEditPlanetDlg d(QStringLiteral("x"), copy);
        d.show();
        combo(&d, "Size")->setCurrentIndex(0);
        edit(&d, "Base Food  x")->setText(QStringLiteral("lots"));
        findButton(&d, QStringLiteral("OK"))->click();
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Please enter an integer.")});
        QVERIFY(d.isVisible());
        QCOMPARE(copy, before);

        findButton(&d, QStringLiteral("Cancel"))->click();
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QCOMPARE(copy, before);
    }

    void cancelLeavesTheCopyAlone()
    {
        CEditPlanetDlg::Copy copy = makePlanet(PlanetRecord::kNoColony);
        const CEditPlanetDlg::Copy before = copy;
        CEditPlanetDlg d(QStringLiteral("x"), copy);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        combo(&d, "Mineral")->setCurrentIndex(4);
        edit(&d, "Drawing")->setText(QStringLiteral("99"));
        QTest::keyClick(&d, Qt::Key_Escape);
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QCOMPARE(copy, before);
    }
};

QTEST_MAIN(EditPlanetDlgTest)
#include "EditPlanetDlgTest.moc"
