// Every editor dialog on a full galaxy: each control can be found by its name, as an
// assistive tool finds it, in English and in German; in German no English text is left.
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
#include "Translations.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QXmlStreamReader>
#include <QtTest>

#include <cstring>
#include <memory>
#include <set>

using namespace nuvask;

namespace {

// The working copies that the sub-dialogs edit, from the game's first records in use.
struct Copies
{
    // Each copy takes as many bytes as its own buffer holds. The sub-dialogs are given these
    // buffers in place of the records, so what they write to a copy leaves the image alone.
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

// Builds the dialog that a row names. An unknown name gives null, which the tests catch with
// QVERIFY, so a new dialog needs a branch here as well as its name in both lists of rows below.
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
    // The position of ship 0 is used so that at least one ship stands where the fleet is looked
    // up.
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
    const auto widgets = root->findChildren<QWidget *>();
    for (QWidget *w : widgets) {
        // A line edit whose parent is a combo box is left out: it is part of the combo box, which
        // is checked itself.
        const bool control = qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractItemView *>(w)
                             || qobject_cast<QAbstractSpinBox *>(w) || qobject_cast<QAbstractButton *>(w)
                             || (qobject_cast<QLineEdit *>(w) && !qobject_cast<QComboBox *>(w->parentWidget()));
        // isVisibleTo leaves out what is hidden by itself or by a parent below the root, whether
        // or not the root is on screen.
        if (!control || !w->isVisibleTo(root))
            continue;
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w);
        const auto *button = qobject_cast<QAbstractButton *>(w);
        // One of the three is enough: a name set on the widget, a label that the accessibility
        // interface reports as related, or a button's text. The interface may be null, so it is
        // tested before use.
        if (!w->accessibleName().isEmpty() || (a && !a->relations(QAccessible::Label).isEmpty())
            || (button && !button->text().isEmpty()))
            continue;
        // The class name alone would not tell one list from another in the failure message, so a
        // combo box adds its current text and a view its first cell, as in: QComboBox showing
        // "None".
        QString what = QString::fromLatin1(w->metaObject()->className());
        if (auto *combo = qobject_cast<QComboBox *>(w))
            what += QStringLiteral(" showing \"%1\"").arg(combo->currentText());
        if (auto *view = qobject_cast<QAbstractItemView *>(w); view && view->model() && view->model()->rowCount() > 0)
            what += QStringLiteral(" starting \"%1\"").arg(view->model()->index(0, 0).data().toString());
        nameless << what;
    }
    return nameless;
}

// The German of every text of nuvask_de.ts by its English source.
QHash<QString, QString> GermanTexts()
{
    // Keyed by the source text alone, without its context: where two contexts translate the same
    // source, the later one in the file replaces the earlier.
    QHash<QString, QString> german;
    QFile file(QStringLiteral(NUVASK_GERMAN_TS));
    // The empty table returned here is caught by the size check in germanThroughout.
    if (!file.open(QIODevice::ReadOnly))
        return german;
    QXmlStreamReader xml(&file);
    QString source;
    // readNextStartElement also returns false at each closing tag, so atEnd decides when the file
    // is done and the test below skips those stops. A parse error makes atEnd true as well, which
    // ends the loop.
    while (xml.readNextStartElement() || !xml.atEnd()) {
        if (!xml.isStartElement())
            continue;
        // A message's source stands before its translation, so the text remembered here is the key
        // for the translation read next.
        if (xml.name() == QLatin1String("source"))
            source = xml.readElementText();
        else if (xml.name() == QLatin1String("translation") || xml.name() == QLatin1String("numerusform"))
            german.insert(source, xml.readElementText(QXmlStreamReader::IncludeChildElements));
    }
    return german;
}

// What a dialog shows as its own words: the title, labels, buttons, group titles, headings and
// every accessible name (the lists' and boxes' items are the game's data).
QStringList OwnWords(QWidget *root)
{
    QStringList words{root->windowTitle()};
    for (QWidget *w : root->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(root))
            continue;
        words << w->accessibleName();
        if (auto *label = qobject_cast<QLabel *>(w))
            words << label->text();
        if (auto *button = qobject_cast<QAbstractButton *>(w))
            words << button->text();
        if (auto *group = qobject_cast<QGroupBox *>(w))
            words << group->title();
        // The headings come from the header's model, in the header's own orientation, so row
        // headings are read as well as column headings.
        if (auto *header = qobject_cast<QHeaderView *>(w); header && header->model())
            for (int c = 0; c < header->count(); ++c)
                words << header->model()->headerData(c, header->orientation()).toString();
    }
    // Widgets without a name or text have added empty strings, which are no words to check.
    words.removeAll(QString());
    return words;
}

// The mnemonic letters that two controls of the dialog share.
QStringList SharedMnemonics(QWidget *root)
{
    QStringList shared;
    std::set<QChar> seen;
    for (QWidget *w : root->findChildren<QWidget *>()) {
        QString text;
        if (auto *label = qobject_cast<QLabel *>(w))
            text = label->text();
        else if (auto *button = qobject_cast<QAbstractButton *>(w))
            text = button->text();
        else if (auto *group = qobject_cast<QGroupBox *>(w))
            text = group->title();
        // A doubled ampersand shows as a plain one and marks no mnemonic, so the pairs go first.
        // "Save && &Close" becomes "Save  &Close", the mark is found at 6, and the letter after it
        // is C.
        const qsizetype at = text.replace(QLatin1String("&&"), QString()).indexOf(QLatin1Char('&'));
        // No mark gives -1, and a mark at the very end has no letter after it; neither is a
        // mnemonic.
        if (!w->isVisibleTo(root) || at < 0 || at + 1 >= text.size())
            continue;
        // Case does not count, so &Open and &options clash on o. insert reports false for a letter
        // already in the set, so the list names the second and later holders, not the first.
        if (!seen.insert(text.at(at + 1).toLower()).second)
            shared << text;
    }
    return shared;
}

} // namespace

// Each row opens one dialog on a galaxy with every table full, shows it and walks its child
// widgets with the helpers above. Those return lists of offenders, so a failure names all of them
// at once and not just the first.
class EveryDialogTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<SaveImage> m_image;

private slots:
    // Qt Test calls this before every row, so a change that one dialog makes to the image cannot
    // reach the next.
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
        // An empty optional means that no free record was found, so the table is full.
        QCOMPARE(m_image->firstFreePlanet(), std::nullopt);
        QCOMPARE(m_image->firstFreeColony(), std::nullopt);
        QCOMPARE(int(m_image->shipCount()), ShipRecord::kCount);
        // Adds one for each ship that is both named and not hidden; the sum matches only if all of
        // them are.
        int named = 0;
        for (int i = 0; i < ShipRecord::kCount; ++i)
            named += m_image->ship(i).isNamed() && !m_image->ship(i).isHidden();
        QCOMPARE(named, ShipRecord::kCount);
        for (int i = 0; i < LeaderRecord::kCount; ++i)
            QVERIFY(!m_image->leader(i).name().empty());
    }

    // Qt Test does not run a slot whose name ends in _data as a test. This one holds the rows that
    // germanThroughout_data passes on.
    static void dialogs_data()
    {
        QTest::addColumn<QString>("dialog");
        for (const char *name : {"Edit Systems", "Edit Planet", "Edit Colony", "Edit Ships", "Edit Pods", "Ship Use Values",
                                 "Fleet", "Edit Players", "Leader Editor", "Leader Attributes", "Edit Antarans"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    // Runs after every row, even one that stopped at a failed check, where a call at the end of
    // the test body would be skipped.
    void cleanup() { InstallTranslations(QString()); }

    void everyControlHasAName_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("language");
        // Two languages times eleven dialogs give 22 rows, tagged like "Fleet, de".
        for (const char *language : {"en", "de"}) {
            for (const char *name : {"Edit Systems", "Edit Planet", "Edit Colony", "Edit Ships", "Edit Pods", "Ship Use Values",
                                     "Fleet", "Edit Players", "Leader Editor", "Leader Attributes", "Edit Antarans"})
                QTest::addRow("%s, %s", name, language) << QString::fromLatin1(name) << QString::fromLatin1(language);
        }
    }

    void everyControlHasAName()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, language);
        // Installed before the dialog is built, so that texts fetched in its constructor are
        // already in the row's language.
        InstallTranslations(language);
        // Declared before the dialog and so destroyed after it; the dialog may be working on these
        // buffers until it goes.
        Copies copies(*m_image);
        const std::unique_ptr<QDialog> d = Open(dialog, *m_image, copies);
        QVERIFY(d);
        // show returns at once, where exec would wait for a user to close the dialog.
        d->show();
        const QStringList nameless = Nameless(d.get());
        QVERIFY2(nameless.isEmpty(), qPrintable(nameless.join(QStringLiteral("; "))));
    }

    void germanThroughout_data() { dialogs_data(); }

    // Each of the dialog's own words is German where German has a word of its own, and no two
    // controls share a mnemonic.
    void germanThroughout()
    {
        QFETCH(QString, dialog);
        const QHash<QString, QString> german = GermanTexts();
        // With an empty or cut-off table no word would be found in it, and the check for English
        // text would pass without testing anything.
        QVERIFY(german.size() > 300);
        InstallTranslations(QStringLiteral("de"));
        Copies copies(*m_image);
        const std::unique_ptr<QDialog> d = Open(dialog, *m_image, copies);
        QVERIFY(d);
        d->show();
        QStringList english;
        // A word counts as left in English if it is a source text whose German differs. One spelt
        // alike in both languages passes, and so does a text that the table does not have, such as
        // a name from the game.
        for (const QString &word : OwnWords(d.get()))
            if (german.contains(word) && german.value(word) != word)
                english << word;
        QVERIFY2(english.isEmpty(), qPrintable(english.join(QStringLiteral("; "))));
        const QStringList shared = SharedMnemonics(d.get());
        QVERIFY2(shared.isEmpty(), qPrintable(shared.join(QStringLiteral("; "))));
    }
};

QTEST_MAIN(EveryDialogTest)
#include "EveryDialogTest.moc"
