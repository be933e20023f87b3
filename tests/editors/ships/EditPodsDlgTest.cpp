// Edit Pods on a copy of one record: what a pod shows, what Accept and Clear Pods store.
#include "EditPodsDlg.h"
#include "ShipTestGame.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QtTest>

using namespace nuvask;
using namespace nuvask::testing;

namespace {

// A record whose every byte differs from its neighbours, with pod 0 as given.
ShipBytes Record(std::uint16_t weapon, std::uint8_t quantity, std::uint8_t arc, std::uint16_t mods, std::uint8_t ammo)
{
    // The pattern is a byte's index times 5 plus 3, cut to eight bits: byte 0 holds 3, byte 1
    // holds 8, byte 51 holds 2 (258 - 256). A dialog that writes a stray byte or shifts a field
    // therefore shows up when the whole record is compared. The setters then overwrite pod 0
    // alone, so pods 1 to 7 keep patterned values.
    ShipBytes r;
    for (std::size_t b = 0; b < r.size(); ++b)
        r[b] = static_cast<std::uint8_t>(b * 5 + 3);
    const WeaponPod pod = ShipDesign(r.data()).pod(0);
    pod.setWeapon(weapon);
    pod.setQuantity(quantity);
    // Accept stores the quantity in two places, so the starting record keeps both equal as well.
    pod.setQuantityCopy(quantity);
    pod.setArc(arc);
    pod.setMods(mods);
    pod.setAmmo(ammo);
    return r;
}

// The dialog's input widgets, looked up once by the text of their labels. The pointers are
// borrowed from the dialog, so a Controls object must not be used after its dialog is gone.
// Renaming a label in the dialog breaks the lookup here.
struct Controls
{
    explicit Controls(QWidget *d)
        : pods(buddy<QListWidget>(d, QStringLiteral("Pods")))
        , weapon(buddy<QComboBox>(d, QStringLiteral("Weapon")))
        , quantity(buddy<QLineEdit>(d, QStringLiteral("Quantity")))
        , angle(buddy<QComboBox>(d, QStringLiteral("Angle")))
        , ammo(buddy<QLineEdit>(d, QStringLiteral("Ammo")))
        , mods(buddy<QListWidget>(d, QStringLiteral("Mods")))
    {
    }
    QListWidget *pods;
    QComboBox *weapon;
    QLineEdit *quantity;
    QComboBox *angle;
    QLineEdit *ammo;
    QListWidget *mods;
};

} // namespace

// Each test builds its own record and dialog, drives the widgets as a user would and then reads
// the bytes back through record(). The message box recorder is the one thing the tests share, and
// it is renewed around each run.
class EditPodsDlgTest : public QObject
{
    Q_OBJECT

private:
    // Answers every box, so that an unexpected one fails a test instead of waiting.
    std::unique_ptr<MessageBoxRecorder> m_boxes;

private slots:
    // Qt Test calls this before each test function and again for each data row, so boxes recorded
    // in one row cannot leak into the next.
    void init() { m_boxes = std::make_unique<MessageBoxRecorder>(); }
    // Skips the comparison after a failure, because a test that stopped early may not have reached
    // its own clear().
    void cleanup()
    {
        // A test that expects boxes checks and clears them.
        if (!QTest::currentTestFailed())
            QCOMPARE(m_boxes->texts(), QStringList());
        m_boxes.reset();
    }

    void opensOnTheFirstPod()
    {
        CEditPodsDlg d(Record(1, 3, 15, 0, 0));
        Controls c(&d);
        // A label that finds no widget is reported here. The other tests use the pointers without
        // checking them.
        QVERIFY(c.pods && c.weapon && c.quantity && c.angle && c.ammo && c.mods);
        QCOMPARE(d.windowTitle(), QStringLiteral("Edit Pods"));
        QCOMPARE(c.pods->count(), 8);
        // The entry reads quantity in two digits, weapon name, arc in parentheses, ammo in three
        // digits, then the modifications. Here these are 3, weapon 1, arc 15, ammo 0 and an empty
        // mods word.
        QCOMPARE(c.pods->item(0)->text(), QStringLiteral("03 Mass Driver (360) 000 none"));
        QCOMPARE(c.pods->currentRow(), 0);
        // Entries stand for weapon codes 0 to 45, which makes 46 the first code without an entry
        // in the rows below.
        QCOMPARE(c.weapon->count(), 46);
        QCOMPARE(c.weapon->currentText(), QStringLiteral("Mass Driver"));
        QCOMPARE(c.quantity->text(), QStringLiteral("3"));
        QCOMPARE(c.angle->currentText(), QStringLiteral("360"));
        QCOMPARE(selectedRows(c.mods), QList<int>{0});
        QCOMPARE(c.mods->item(0)->text(), QStringLiteral("No Mods"));
    }

    // An expected entry of -1 means that the combo box has nothing selected. Several arc values
    // can share one entry: 2 and 3 both show entry 1, and 16 shows the same entry 4 that 15 does.
    void showsTheStoredPod_data()
    {
        QTest::addColumn<int>("weapon");
        QTest::addColumn<int>("arc");
        QTest::addColumn<int>("mods");
        QTest::addColumn<int>("weaponEntry");
        QTest::addColumn<int>("angleEntry");
        QTest::addColumn<QList<int>>("modRows");
        // Row n of the list stands for bit n of the mods word: 0x0006 has bits 1 and 2 set, so
        // rows 1 and 2 are selected.
        QTest::newRow("forward") << 3 << 1 << 0x0006 << 3 << 0 << QList<int>{1, 2};
        QTest::newRow("forward ext") << 3 << 2 << 0x4000 << 3 << 1 << QList<int>{14};
        QTest::newRow("3 counts as forward ext") << 3 << 3 << 0 << 3 << 1 << QList<int>{0};
        QTest::newRow("backward ext") << 3 << 4 << 0 << 3 << 2 << QList<int>{0};
        QTest::newRow("backward") << 3 << 8 << 0 << 3 << 3 << QList<int>{0};
        QTest::newRow("16 is 360 too") << 3 << 16 << 0 << 3 << 4 << QList<int>{0};
        QTest::newRow("arc 0 has no entry") << 3 << 0 << 0 << 3 << -1 << QList<int>{0};
        QTest::newRow("arc 32 has no entry") << 3 << 32 << 0 << 3 << -1 << QList<int>{0};
        QTest::newRow("weapon 46 has no entry") << 46 << 1 << 0 << -1 << 0 << QList<int>{0};
        // Row 0 stands for a word that is zero as a whole, not for bit 0. The word 0x0001 is not
        // zero and has no bit from 1 up, so the selection stays empty.
        QTest::newRow("bit 0 alone selects nothing") << 3 << 1 << 0x0001 << 3 << 0 << QList<int>{};
    }

    void showsTheStoredPod()
    {
        QFETCH(int, weapon);
        QFETCH(int, arc);
        QFETCH(int, mods);
        QFETCH(int, weaponEntry);
        QFETCH(int, angleEntry);
        QFETCH(QList<int>, modRows);
        CEditPodsDlg d(Record(static_cast<std::uint16_t>(weapon), 1, static_cast<std::uint8_t>(arc),
                              static_cast<std::uint16_t>(mods), 0));
        Controls c(&d);
        QCOMPARE(c.weapon->currentIndex(), weaponEntry);
        QCOMPARE(c.angle->currentIndex(), angleEntry);
        QCOMPARE(selectedRows(c.mods), modRows);
    }

    // The angle column is the entry chosen, the arc column the code it must store: entries 0 to 4
    // give 1, 2, 4, 8 and 15. The quantity is cut to its low byte: 256 gives 0, 300 gives 44 and
    // -1 gives 255.
    void acceptStoresTheSelectedPodOnly_data()
    {
        QTest::addColumn<int>("angle");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<int>("arc");
        QTest::addColumn<int>("storedQuantity");
        QTest::newRow("forward") << 0 << "7" << 1 << 7;
        QTest::newRow("forward ext") << 1 << "256" << 2 << 0;
        QTest::newRow("backward ext") << 2 << "300" << 4 << 44;
        QTest::newRow("backward") << 3 << "-1" << 8 << 255;
        QTest::newRow("360") << 4 << "12" << 15 << 12;
    }

    // Edits pod 2 while pod 0 holds the prepared values, then compares the complete record. A
    // store into the wrong pod, or one that touches a neighbouring byte, fails just as a wrong
    // value does.
    void acceptStoresTheSelectedPodOnly()
    {
        QFETCH(int, angle);
        QFETCH(QString, quantity);
        QFETCH(int, arc);
        QFETCH(int, storedQuantity);
        const ShipBytes before = Record(1, 3, 15, 0, 0);
        CEditPodsDlg d(before);
        Controls c(&d);
        // The pod must be selected before the boxes are filled, since a change of row reloads them
        // from the record.
        c.pods->setCurrentRow(2);
        choose(c.weapon, 5);
        c.quantity->setText(quantity);
        choose(c.angle, angle);
        c.ammo->setText(QStringLiteral("258"));
        c.mods->clearSelection();
        c.mods->item(1)->setSelected(true);
        c.mods->item(13)->setSelected(true);
        click(&d, QStringLiteral("&Accept"));

        ShipBytes expected = before;
        const WeaponPod pod = ShipDesign(expected.data()).pod(2);
        pod.setWeapon(5);
        pod.setQuantity(static_cast<std::uint8_t>(storedQuantity));
        pod.setQuantityCopy(static_cast<std::uint8_t>(storedQuantity));
        pod.setArc(static_cast<std::uint8_t>(arc));
        pod.setMods((1u << 1) | (1u << 13));
        // The ammo is one byte too: the 258 typed above keeps 258 - 256 = 2.
        pod.setAmmo(2);
        QCOMPARE(FirstDifference(expected, d.record()), QString());
        QCOMPARE(c.pods->currentRow(), 2);
        // Two digits is a minimum width, so 7 is shown as 07 but 255 in full. The names hv and emg
        // belong to mod rows 1 and 13.
        QCOMPARE(c.pods->item(2)->text(), QStringLiteral("%1 Fusion Beam (%2) 002 hv, emg")
                                              .arg(storedQuantity, 2, 10, QLatin1Char('0'))
                                              .arg(QStringList{"F", "Fx", "Bx", "B", "360"}[angle]));
    }

    void noModsWinsOverOtherModifications()
    {
        CEditPodsDlg d(Record(1, 3, 1, 0x0006, 0));
        Controls c(&d);
        QCOMPARE(selectedRows(c.mods), (QList<int>{1, 2}));
        // Rows 1 and 2 stay selected beside row 0, so Accept meets a contradictory selection and
        // must settle it: the stored word is 0, and the list then shows row 0 alone.
        c.mods->item(0)->setSelected(true);
        click(&d, QStringLiteral("&Accept"));
        // ShipDesign takes a pointer to writable bytes, hence the cast. The view is used here for
        // reading.
        QCOMPARE(ShipDesign(const_cast<std::uint8_t *>(d.record().data())).pod(0).mods(), 0);
        QCOMPARE(selectedRows(c.mods), QList<int>{0});
    }

    // Accept rewrites the text of the pod's entry, and the selection has to survive that. If it
    // fell back to row 0, the second Accept would put the quantity 9 into pod 0.
    void secondAcceptStoresIntoTheSamePod()
    {
        CEditPodsDlg d(Record(1, 3, 1, 0, 0));
        Controls c(&d);
        c.pods->setCurrentRow(4);
        choose(c.weapon, 2);
        click(&d, QStringLiteral("&Accept"));
        c.quantity->setText(QStringLiteral("9"));
        click(&d, QStringLiteral("&Accept"));
        ShipBytes r = d.record();
        const WeaponPod pod = ShipDesign(r.data()).pod(4);
        QCOMPARE(pod.weapon(), 2);
        QCOMPARE(pod.quantity(), 9);
        QCOMPARE(ShipDesign(r.data()).pod(0).weapon(), 1);
    }

    // Two ways to lose an edit: selecting another pod reloads the boxes from the record, and OK
    // closes the dialog without storing what the boxes hold. Accept is the step that moves the
    // boxes into the record.
    void editsNotAcceptedAreLost()
    {
        const ShipBytes before = Record(1, 3, 1, 0, 0);
        CEditPodsDlg d(before);
        Controls c(&d);
        choose(c.weapon, 9);
        c.quantity->setText(QStringLiteral("77"));
        c.pods->setCurrentRow(1);
        c.pods->setCurrentRow(0);
        QCOMPARE(c.weapon->currentText(), QStringLiteral("Mass Driver"));
        QCOMPARE(c.quantity->text(), QStringLiteral("3"));
        c.quantity->setText(QStringLiteral("77"));
        click(&d, QStringLiteral("OK"));
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(FirstDifference(before, d.record()), QString());
    }

    // With no entry selected the index is -1, which a 16-bit weapon field would hold as 65535.
    // Accept must leave the old code 60 in place and still store the quantity.
    void acceptKeepsAWeaponCodeWithoutEntry()
    {
        ShipBytes before = Record(60, 3, 1, 0, 0);
        CEditPodsDlg d(before);
        Controls c(&d);
        QCOMPARE(c.weapon->currentIndex(), -1);
        c.quantity->setText(QStringLiteral("4"));
        click(&d, QStringLiteral("&Accept"));
        ShipBytes r = d.record();
        QCOMPARE(ShipDesign(r.data()).pod(0).weapon(), 60);
        QCOMPARE(ShipDesign(r.data()).pod(0).quantity(), 4);
    }

    // Unlike the weapon, an arc without an entry is not kept: arc 0 shows no angle, and Accept
    // replaces it with 1, the code for Forward.
    void acceptWithoutAngleStoresForward()
    {
        CEditPodsDlg d(Record(1, 3, 0, 0, 0));
        Controls c(&d);
        QCOMPARE(c.angle->currentIndex(), -1);
        click(&d, QStringLiteral("&Accept"));
        ShipBytes r = d.record();
        QCOMPARE(ShipDesign(r.data()).pod(0).arc(), 1);
    }

    void aBoxWithoutIntegerKeepsItsLastValue()
    {
        MessageBoxRecorder &boxes = *m_boxes;
        // Quantity starts at 3 and ammo at 6, both different from what is typed, so the values
        // checked below can only be the old ones.
        CEditPodsDlg d(Record(1, 3, 1, 0, 6));
        Controls c(&d);
        c.quantity->setText(QStringLiteral("many"));
        c.ammo->setText(QStringLiteral("9"));
        click(&d, QStringLiteral("&Accept"));
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Please enter an integer.")});
        ShipBytes r = d.record();
        // Quantity failed, so it and the Ammo box after it keep the values last exchanged.
        QCOMPARE(ShipDesign(r.data()).pod(0).quantity(), 3);
        QCOMPARE(ShipDesign(r.data()).pod(0).ammo(), 6);

        // The exchange at the end of Accept shows the held value again.
        QCOMPARE(c.quantity->text(), QStringLiteral("3"));
        boxes.clear();
        c.quantity->setText(QStringLiteral("many"));
        // OK reads the boxes as well, so text that is no integer prompts again and keeps the
        // dialog from being accepted.
        click(&d, QStringLiteral("OK"));
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Please enter an integer.")});
        QVERIFY(d.result() != int(QDialog::Accepted));
        boxes.clear();
    }

    void clearPodsEmptiesEveryPodWithTheForwardArc()
    {
        ShipBytes before = Record(1, 3, 15, 0x0002, 5);
        // Gives pods 1 to 7 the weapon codes 1 to 7, so that no pod is empty before the click and
        // the clearing is visible in all eight.
        for (int n = 1; n < 8; ++n)
            ShipDesign(before.data()).pod(n).setWeapon(static_cast<std::uint16_t>(n));
        CEditPodsDlg d(before);
        Controls c(&d);
        c.pods->setCurrentRow(3);
        click(&d, QStringLiteral("&Clear Pods"));

        ShipBytes expected = before;
        for (int n = 0; n < 8; ++n) {
            const WeaponPod pod = ShipDesign(expected.data()).pod(n);
            pod.setWeapon(0);
            pod.setQuantityCopy(0);
            pod.setQuantity(0);
            // A cleared pod is not all zero: its arc is 1, which lets the Angle box show Forward
            // instead of nothing.
            pod.setArc(1);
            pod.setMods(0);
            pod.setAmmo(0);
        }
        QCOMPARE(FirstDifference(expected, d.record()), QString());
        QCOMPARE(itemTexts(c.pods), QStringList(8, QStringLiteral("None")));
        // Row 3 was selected before the click. Clear Pods returns to the first pod, and pod 6 is
        // then opened to show that the others were given the same arc.
        QCOMPARE(c.pods->currentRow(), 0);
        QCOMPARE(c.angle->currentText(), QStringLiteral("Forward"));
        c.pods->setCurrentRow(6);
        QCOMPARE(c.angle->currentText(), QStringLiteral("Forward"));
    }
};

// Supplies main() with the application object that widgets need. The .moc file has to be included
// below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(EditPodsDlgTest)
#include "EditPodsDlgTest.moc"
