// Edit Planet on a working copy of a planet record.
#include "DialogTestSupport.h"
#include "EditPlanetDlg.h"

#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

using namespace nuvask;
using namespace nuvask::testing;

namespace {

// Builds a record in which each field a combo box shows holds a code inside its list, so a dialog
// opened on it has a selection everywhere. Tests that need a code the list can't show overwrite a
// byte afterwards.
CEditPlanetDlg::Copy makePlanet(std::uint16_t colony)
{
    CEditPlanetDlg::Copy copy;
    for (std::size_t i = 0; i < copy.size(); ++i)
        copy[i] = static_cast<std::uint8_t>(0xA0 + i); // uninterpreted bytes show if touched
    // The record is a view over the array's bytes, not a value of its own: its setters are
    // callable on a const object and write straight into copy, which is what gets returned.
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
    p.setSpecialCopy(7); // saved games hold other values here than the special
    return copy;
}

// Callers mostly use the pointer unchecked. The opening test checks all six combo boxes for null,
// so a changed label shows up there as a plain failure.
QComboBox *combo(QWidget *d, const char *label)
{
    return buddy<QComboBox>(d, QString::fromLatin1(label));
}

QLineEdit *edit(QWidget *d, const char *label)
{
    return buddy<QLineEdit>(d, QString::fromLatin1(label));
}

} // namespace

// Each test edits a plain byte array through the dialog and then compares the whole array. The
// filler from makePlanet makes a stray write visible, because bytes that belong to no edited
// control have distinctive values too.
class EditPlanetDlgTest : public QObject
{
    Q_OBJECT

private slots:
    void opensWithTheCaptionListsAndTheCopysValues()
    {
        CEditPlanetDlg::Copy copy = makePlanet(PlanetRecord::kNoColony);
        CEditPlanetDlg d(QStringLiteral("Edit Planet: Sol  III"), copy);
        QCOMPARE(d.windowTitle(), QStringLiteral("Edit Planet: Sol  III"));

        // The selected column repeats the codes set in makePlanet, since a combo box's index is
        // the stored code itself. Changing a value there means changing it here.
        const struct
        {
            const char *label;
            int items;
            const char *first;
            int selected;
        } lists[] = {
            {"Size", 5, "Tiny", 1},          {"Gravity", 3, "Low G", 2},  {"Type", 4, "Sun", 3},
            {"Mineral", 5, "Ultra Poor", 0}, {"Environ", 10, "Toxic", 8}, {"Special", 12, "No Special", 5},
        };
        for (const auto &l : lists) {
            QComboBox *c = combo(&d, l.label);
            // QVERIFY2 returns from the test on failure, so a missing combo box is reported under
            // its label instead of being dereferenced on the next line.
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
        // Has to be taken before the dialog works on copy. The expected edits are later written
        // into it through a record view.
        CEditPlanetDlg::Copy expected = copy;
        CEditPlanetDlg d(QStringLiteral("x"), copy);
        combo(&d, "Size")->setCurrentIndex(4);
        combo(&d, "Gravity")->setCurrentIndex(0);
        combo(&d, "Type")->setCurrentIndex(2);
        combo(&d, "Mineral")->setCurrentIndex(3);
        combo(&d, "Environ")->setCurrentIndex(9);
        combo(&d, "Special")->setCurrentIndex(11);
        // Only the low byte fits the record: 300 - 256 = 44 for Drawing, and 257 - 256 = 1 for
        // Base Food. Both are stored without a message.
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
        e.setSpecial(11); // byte 0x0D stays
        e.setDrawing(44);
        e.setBaseFood(1);
        // Comparing the whole array also proves that the colony, system and orbit fields and the
        // filler bytes survive OK.
        QCOMPARE(copy, expected);
    }

    // The rows are the Type items other than 3, "Planet", which is the one kind a colonised body
    // may have.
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
        // Any colony number but kNoColony would do; it is the presence of a colony that makes OK
        // refuse the kind.
        CEditPlanetDlg::Copy copy = makePlanet(7);
        const CEditPlanetDlg::Copy before = copy;
        CEditPlanetDlg d(QStringLiteral("x"), copy);
        // A dialog that was never shown is invisible anyway, so without this the later isVisible
        // check could not tell a refused OK from an accepted one.
        d.show();
        combo(&d, "Type")->setCurrentIndex(kind);
        // A second, perfectly valid change. It must not reach the copy while the kind is refused,
        // and must be there once OK goes through: the environment goes from 8 to 0.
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
        // Each pass gets a fresh copy, dialog and recorder, so a kind stored by one pass can't
        // satisfy the next. Kind 3 is already in the record, so that pass covers OK without a
        // change.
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

    // A code beyond a list shows as no choice; OK asks for one and stores the one then chosen.
    void aCodeTheListCannotShowMustBeChosen_data()
    {
        // The offset is the byte's index in the record, and chosen is a valid index of the same
        // list. Size, gravity and mineral use the first code past the end: Size has 5 items, 0 to
        // 4, so 5 is the smallest that can't be shown.
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("chosen");
        QTest::newRow("size") << "Size" << int(PlanetRecord::kPlanetSize) << 5 << 0;
        QTest::newRow("gravity") << "Gravity" << int(PlanetRecord::kGravity) << 3 << 1;
        QTest::newRow("type") << "Type" << int(PlanetRecord::kKind) << 9 << 2;
        QTest::newRow("mineral") << "Mineral" << int(PlanetRecord::kMineral) << 5 << 4;
        QTest::newRow("environment") << "Environ" << int(PlanetRecord::kEnvironment) << 12 << 9;
        QTest::newRow("special") << "Special" << int(PlanetRecord::kSpecial) << 200 << 3;
    }

    void aCodeTheListCannotShowMustBeChosen()
    {
        QFETCH(QString, label);
        QFETCH(int, offset);
        QFETCH(int, code);
        QFETCH(int, chosen);
        MessageBoxRecorder boxes;
        CEditPlanetDlg::Copy copy = makePlanet(PlanetRecord::kNoColony);
        // Writing the byte by offset lets one test body serve all six fields without a setter for
        // each.
        copy[static_cast<std::size_t>(offset)] = static_cast<std::uint8_t>(code);
        const CEditPlanetDlg::Copy before = copy;
        CEditPlanetDlg d(QStringLiteral("x"), copy);
        d.show();
        QComboBox *list = buddy<QComboBox>(&d, label);
        QCOMPARE(list->currentIndex(), -1);

        findButton(&d, QStringLiteral("OK"))->click();
        // QString::arg fills the lowest numbered place first, so the label goes in before the
        // code: the first row expects "Size holds the code 5, ...".
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("%1 holds the code %2, which is none of its entries: "
                                                           "choose one first.")
                                                .arg(label)
                                                .arg(code)});
        QCOMPARE(boxes.boxes()[0].style, MessageStyle::IconError);
        QVERIFY(d.isVisible());
        QCOMPARE(copy, before);

        list->setCurrentIndex(chosen);
        findButton(&d, QStringLiteral("OK"))->click();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        // Starts from the unedited bytes and changes one of them, so the comparison fails if OK
        // also altered a neighbour.
        CEditPlanetDlg::Copy expected = before;
        expected[static_cast<std::size_t>(offset)] = static_cast<std::uint8_t>(chosen);
        QCOMPARE(copy, expected);
    }

    void aNumberThatDoesNotParseKeepsTheDialogOpenAndTheCopyAsItWas()
    {
        MessageBoxRecorder boxes;
        CEditPlanetDlg::Copy copy = makePlanet(PlanetRecord::kNoColony);
        const CEditPlanetDlg::Copy before = copy;
        CEditPlanetDlg d(QStringLiteral("x"), copy);
        d.show();
        // This choice is valid, yet the failed number must keep it out of the copy as well: OK
        // stores everything or nothing.
        combo(&d, "Size")->setCurrentIndex(0);
        edit(&d, "Base Food  x")->setText(QStringLiteral("lots"));
        findButton(&d, QStringLiteral("OK"))->click();
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Please enter an integer.")});
        QVERIFY(d.isVisible());
        QCOMPARE(copy, before);

        // Cancel must get out even though the box still holds text that does not parse.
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
        // The window has to be on screen before the key event is sent to it; Escape then takes
        // QDialog's reject path, the same result as Cancel.
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        combo(&d, "Mineral")->setCurrentIndex(4);
        edit(&d, "Drawing")->setText(QStringLiteral("99"));
        QTest::keyClick(&d, Qt::Key_Escape);
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QCOMPARE(copy, before);
    }
};

// Supplies a main with a QApplication, which widgets need. The .moc include has to follow because
// the Q_OBJECT class is defined in this .cpp file and not in a header.
QTEST_MAIN(EditPlanetDlgTest)
#include "EditPlanetDlgTest.moc"
