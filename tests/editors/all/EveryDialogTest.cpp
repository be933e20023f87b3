// Every editor dialog on a full galaxy: each control can be found by its name, as an
// assistive tool finds it.
#include "EditAntaransDlg.h"
#include "EditColonyDlg.h"
#include "EditPlanetDlg.h"
#include "EditPlayersDlg.h"
#include "EditPodsDlg.h"
#include "EditShipsDlg.h"
#include "EditSystemsDlg.h"
#include "FleetDlg.h"
#include "FullGalaxy.h"
#include "LeaderAttributesDlg.h"
#include "LeaderEditorDlg.h"
#include "ShipUseValuesDlg.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

#include <cstring>
#include <memory>

using namespace nuvask;

namespace {

// The working copies that the sub-dialogs edit, from the game's first records in use.
struct Copies
{
    // Fills each buffer by its own size, so the record in image must be at least that long. Edits
    // made to these buffers stay here and do not reach image, and they start from record 0 of each
    // table, which the full galaxy has in use.
    explicit Copies(SaveImage &image)
    {
        std::memcpy(planet.data(), image.planet(0).data(), planet.size());
        std::memcpy(colony.data(), image.colony(0).data(), colony.size());
        std::memcpy(ship.data(), image.ship(0).data(), ship.size());
        std::memcpy(leader.data(), image.leader(0).data(), leader.size());
    }
    CEditPlanetDlg::Copy planet;
    CEditColonyDlg::Copy colony;
    ShipBytes ship;
    LeaderCopy leader;
};

// Builds the dialog for one row of dialogs_data by comparing names exactly. A name with no branch
// here gives null, which everyControlHasAName reports as a failure, so a new dialog needs both a
// row and a branch. The dialogs take references to image and copies, and the caller keeps both
// alive longer than the dialog.
std::unique_ptr<QDialog> Open(const QString &name, SaveImage &image, Copies &copies)
{
    if (name == QLatin1String("Edit Systems"))
        return std::make_unique<CEditSystemsDlg>(image);
    if (name == QLatin1String("Edit Planet"))
        return std::make_unique<CEditPlanetDlg>(QStringLiteral("Edit Planet: Orion  I"), copies.planet);
    if (name == QLatin1String("Edit Colony"))
        return std::make_unique<CEditColonyDlg>(copies.colony, image, QStringLiteral("Orion  I"));
    if (name == QLatin1String("Edit Ships"))
        return std::make_unique<CEditShipsDlg>(image);
    if (name == QLatin1String("Edit Pods"))
        return std::make_unique<CEditPodsDlg>(copies.ship);
    if (name == QLatin1String("Ship Use Values"))
        return std::make_unique<CShipUseValuesDlg>(copies.ship, image);
    // The fleet is asked for at the place of ship 0, so at least one ship is there to list.
    if (name == QLatin1String("Fleet"))
        return std::make_unique<CFleetDlg>(image, image.ship(0).x(), image.ship(0).y());
    if (name == QLatin1String("Edit Players"))
        return std::make_unique<CEditPlayersDlg>(image);
    if (name == QLatin1String("Leader Editor"))
        return std::make_unique<CLeaderEditorDlg>(image);
    if (name == QLatin1String("Leader Attributes"))
        return std::make_unique<CLeaderAttributesDlg>(copies.leader);
    if (name == QLatin1String("Edit Antarans"))
        return std::make_unique<CEditAntaransDlg>(image);
    return nullptr;
}

// The controls that an assistive tool cannot name: no accessible name of their own, no label
// linked to them, and (buttons) no text.
QStringList Nameless(QWidget *root)
{
    QStringList nameless;
    // The search goes through the whole tree of children, so it also finds widgets that Qt makes
    // itself, such as the line edit inside an editable combo box.
    const auto widgets = root->findChildren<QWidget *>();
    for (QWidget *w : widgets) {
        // That inner line edit is left out by its parent, because the combo box around it is
        // already checked under its own name.
        const bool control = qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractItemView *>(w)
                             || qobject_cast<QAbstractSpinBox *>(w) || qobject_cast<QAbstractButton *>(w)
                             || (qobject_cast<QLineEdit *>(w) && !qobject_cast<QComboBox *>(w->parentWidget()));
        // isVisibleTo asks whether the control would show together with root, so controls under a
        // hidden parent, such as a tab page that is not in front, are passed over.
        if (!control || !w->isVisibleTo(root))
            continue;
        // The query can give null, which is why the label test below checks the pointer first. The
        // Label relation is how a QLabel with this control as its buddy appears to an assistive
        // tool.
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w);
        const auto *button = qobject_cast<QAbstractButton *>(w);
        if (!w->accessibleName().isEmpty() || (a && !a->relations(QAccessible::Label).isEmpty())
            || (button && !button->text().isEmpty()))
            continue;
        // The class name alone would not tell which of several boxes failed, so the text shown is
        // added, as in: QComboBox showing "Large".
        QString what = QString::fromLatin1(w->metaObject()->className());
        if (auto *combo = qobject_cast<QComboBox *>(w))
            what += QStringLiteral(" showing \"%1\"").arg(combo->currentText());
        // The first cell is read only when there is a model with at least one row.
        if (auto *view = qobject_cast<QAbstractItemView *>(w); view && view->model() && view->model()->rowCount() > 0)
            what += QStringLiteral(" starting \"%1\"").arg(view->model()->index(0, 0).data().toString());
        nameless << what;
    }
    return nameless;
}

} // namespace

// QtTest runs everyControlHasAName once for each dialog name, so a failure names its dialog and
// the other dialogs are still checked.
class EveryDialogTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<SaveImage> m_image;

private slots:
    // Runs before each test and again before each data row, so a dialog that changes the image
    // cannot affect the next one.
    void init()
    {
        m_image = std::make_unique<SaveImage>();
        testing::BuildFullGalaxy(*m_image);
    }

    // What the benchmarks and these tests count on.
    void theFullGalaxyFillsEveryTable()
    {
        QCOMPARE(m_image->systemsInUse(), StarRecord::kCount);
        QCOMPARE(m_image->playersInUse(), PlayerRecord::kCount);
        // No free record means that the table is full.
        QCOMPARE(m_image->firstFreePlanet(), std::nullopt);
        QCOMPARE(m_image->firstFreeColony(), std::nullopt);
        QCOMPARE(int(m_image->shipCount()), ShipRecord::kCount);
        // Each ship adds 1 only if it is both named and not hidden, so the total reaches kCount
        // only when all ships are both.
        int named = 0;
        for (int i = 0; i < ShipRecord::kCount; ++i)
            named += m_image->ship(i).isNamed() && !m_image->ship(i).isHidden();
        QCOMPARE(named, ShipRecord::kCount);
        for (int i = 0; i < LeaderRecord::kCount; ++i)
            QVERIFY(!m_image->leader(i).name().empty());
    }

    // The ending _data keeps QtTest from running this slot as a test of its own.
    static void dialogs_data()
    {
        QTest::addColumn<QString>("dialog");
        for (const char *name : {"Edit Systems", "Edit Planet", "Edit Colony", "Edit Ships", "Edit Pods",
                                 "Ship Use Values", "Fleet", "Edit Players", "Leader Editor", "Leader Attributes",
                                 "Edit Antarans"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    // QtTest looks for rows under the test's name plus _data, so this passes the shared list on.
    void everyControlHasAName_data() { dialogs_data(); }

    void everyControlHasAName()
    {
        QFETCH(QString, dialog);
        // Declared before the dialog so that it is destroyed after it, also when a failed check
        // returns early.
        Copies copies(*m_image);
        const std::unique_ptr<QDialog> d = Open(dialog, *m_image, copies);
        QVERIFY(d);
        // show() returns at once, while exec() would wait here for someone to close the dialog.
        d->show();
        const QStringList nameless = Nameless(d.get());
        // The message lists all the nameless controls of the dialog at once, parted by semicolons.
        QVERIFY2(nameless.isEmpty(), qPrintable(nameless.join(QStringLiteral("; "))));
    }
};

QTEST_MAIN(EveryDialogTest)
#include "EveryDialogTest.moc"
