// Edit Systems on a small galaxy and on the real saved game, checked on the image's bytes.
#include "DialogTestSupport.h"
#include "EditColonyDlg.h"
#include "EditPlanetDlg.h"
#include "EditSystemsDlg.h"
#include "GameFile.h"
#include "SmallGalaxy.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QtTest>

#include <cstring>
#include <fstream>
#include <functional>

using namespace nuvask;
using namespace nuvask::testing;
using namespace nuvask::testing::galaxy;

namespace {

// Gathers the dialog's widgets by their labels and button texts. The pointers are not owned and
// are good only as long as the dialog lives; since nothing else is held, a temporary Controls is
// enough for a single click.
struct Controls
{
    explicit Controls(QWidget *d)
        : system(buddy<QComboBox>(d, QStringLiteral("System")))
        , wormhole(buddy<QComboBox>(d, QStringLiteral("Worm Hole to")))
        , name(buddy<QLineEdit>(d, QStringLiteral("Name")))
        , color(buddy<QComboBox>(d, QStringLiteral("Color")))
        , size(buddy<QComboBox>(d, QStringLiteral("Size")))
        , posX(buddy<QLineEdit>(d, QStringLiteral("PosX")))
        , posY(buddy<QLineEdit>(d, QStringLiteral("PosY")))
        , special(buddy<QComboBox>(d, QStringLiteral("Special")))
        , orbits(buddy<QListWidget>(d, QStringLiteral("Orbits")))
        , visited(buddy<QListWidget>(d, QStringLiteral("Visited By")))
        , close(findButton(d, QStringLiteral("&Close")))
        , modify(findButton(d, QStringLiteral("&Modify System")))
        , newSystem(findButton(d, QStringLiteral("&New System")))
        , editPlanet(findButton(d, QStringLiteral("&Edit Planet")))
        , deletePlanet(findButton(d, QStringLiteral("Delete &Planet")))
        , editColony(findButton(d, QStringLiteral("Edit &Colony")))
        , deleteColony(findButton(d, QStringLiteral("&Delete Colony")))
    {
    }

    // A lookup that finds nothing leaves a null pointer. The opening test calls this once for all
    // seventeen widgets; the other tests dereference them directly.
    bool complete() const
    {
        return system && wormhole && name && color && size && posX && posY && special && orbits && visited && close
               && modify && newSystem && editPlanet && deletePlanet && editColony && deleteColony;
    }

    // What the user does when picking an item of the System list.
    void chooseSystem(int item) const
    {
        // setCurrentIndex does not emit activated, which Qt keeps for choices made by the user, so
        // the signal is raised by hand. The index is set first so that a handler reading it sees
        // the new item.
        system->setCurrentIndex(item);
        emit system->activated(item);
    }

    QStringList items(QComboBox *c) const
    {
        QStringList t;
        for (int i = 0; i < c->count(); ++i)
            t << c->itemText(i);
        return t;
    }

    // The lines are read from the list widget as displayed, so comparing them checks both what the
    // image holds and whether the dialog refreshed the list after a change.
    QStringList orbitLines() const
    {
        QStringList t;
        for (int i = 0; i < orbits->count(); ++i)
            t << orbits->item(i)->text();
        return t;
    }

    QComboBox *system, *wormhole;
    QLineEdit *name;
    QComboBox *color, *size;
    QLineEdit *posX, *posY;
    QComboBox *special;
    QListWidget *orbits, *visited;
    QAbstractButton *close, *modify, *newSystem, *editPlanet, *deletePlanet, *editColony, *deleteColony;
};

// Questions and refusals that several tests expect word for word. The line break is part of the
// compared text.
const QString kNoPlanetAsk = QStringLiteral("There's no planet on that position\nCreate it?");
const QString kNoColonyAsk = QStringLiteral("There's no colony on that position\nCreate it?");
const QString kCantEditColony = QStringLiteral("Can't edit a colony without a planet");

// Clicks a button of the nested dialog once it is shown, after f has worked on it.
void inNextDialog(std::function<void(QWidget *)> f, const QString &button)
{
    // A nested dialog blocks inside the click that opens it, so its handling must be registered
    // before that click. f and button are captured by value because the lambda runs after this
    // function has returned; locals that a caller's f captures by reference must still exist at
    // the click.
    whenModalOpens([f, button](QWidget *w) {
        // An empty f means only the button is clicked, as tests do when they want to confirm or
        // cancel without editing.
        if (f)
            f(w);
        findButton(w, button)->click();
    });
}

QString fixturePath()
{
    // The macro has to expand to a string literal, since QStringLiteral accepts nothing else.
    return QStringLiteral(NUVASK_SHARED_FIXTURES) + QStringLiteral("/real-2player.GAM");
}

} // namespace

// Nearly every test works the same way: drive the dialog on m_image, make the expected changes by
// hand in m_expected, then compare the two images whole. A write the test did not foresee thus
// fails it, wherever in the image it lands. Setup that alters m_image must be repeated in
// m_expected or copied over, or the comparison reports the setup itself.
class EditSystemsDlgTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<SaveImage> m_image;
    // Never given to a dialog; only the tests write to it.
    std::unique_ptr<SaveImage> m_expected;

    // The dialog opened on orbit k of a system, shown so that nested dialogs sit over it.
    std::unique_ptr<CEditSystemsDlg> openAt(int system, int orbit)
    {
        // The dialog works on the image by reference, so it must be gone before m_image is
        // replaced. The row is set after the dialog has filled its list, because there is no row
        // to select earlier.
        auto d = std::make_unique<CEditSystemsDlg>(*m_image, m_image->star(system));
        d->show();
        Controls(d.get()).orbits->setCurrentRow(orbit);
        return d;
    }

private slots:
    // Qt Test calls this slot before each test function and again for each data row, so no row
    // sees another's edits. Loops inside a test have to call it themselves.
    void init()
    {
        m_image = MakeSmallGalaxy();
        m_expected = CopyOf(*m_image);
    }

    void opensOnTheFirstSystemWithItsListsAndOrbits()
    {
        MessageBoxRecorder boxes;
        CEditSystemsDlg d(*m_image);
        QVERIFY(boxes.boxes().empty()); // the first exchange in finds numbers in the boxes
        const Controls c(&d);
        QVERIFY(c.complete());
        QCOMPARE(d.windowTitle(), QStringLiteral("Edit Systems"));

        // The walk stops at record 5, whose name is empty, although later records carry names.
        const QStringList systems{"Sol", "Altair", "Vega", "Rigel", "Deneb"};
        QCOMPARE(c.items(c.system), systems);
        // "None" takes item 0, so a system's item in this list is its place in the System list
        // plus one. Many tests below rely on that offset.
        QCOMPARE(c.items(c.wormhole), QStringList{"None"} + systems);
        QCOMPARE(c.items(c.color), (QStringList{"Blue", "White", "Yellow", "Orange", "Red", "Gray", "Black Hole"}));
        QCOMPARE(c.items(c.size), (QStringList{"Big", "Medium", "Small"}));
        QCOMPARE(c.special->count(), 12);
        QCOMPARE(c.special->itemText(11), QStringLiteral("Orion Special"));
        QCOMPARE(c.visited->count(), 3);
        QCOMPARE(c.visited->item(2)->text(), QStringLiteral("Carol"));
        QCOMPARE(c.name->maxLength(), 14);

        QCOMPARE(c.system->currentIndex(), 0);
        QCOMPARE(c.name->text(), QStringLiteral("Sol"));
        QCOMPARE(c.posX->text(), QStringLiteral("100"));
        QCOMPARE(c.posY->text(), QStringLiteral("200"));
        QCOMPARE(c.size->currentIndex(), 0);
        QCOMPARE(c.color->currentIndex(), 0);
        QCOMPARE(c.special->currentIndex(), 0);
        // Vega is system 2 and therefore item 3.
        QCOMPARE(c.wormhole->currentIndex(), 3); // Vega
        QCOMPARE(c.visited->selectedItems().size(), 3);
        // Orbit 2's asteroid uses up " II".
        QCOMPARE(c.orbitLines(), (QStringList{"0 - Sol I - Terran, Rich, Bob", "1 - None", "2 - Asteroid",
                                              "3 - Sol III - Ocean, Poor", "4 - None"}));
        QCOMPARE(c.orbits->currentRow(), 0);
        // Opening the dialog and filling its controls must not write to the image.
        COMPARE_IMAGES(*m_image, *m_expected);
    }

    void choosingASystemShowsIt()
    {
        MessageBoxRecorder boxes;
        CEditSystemsDlg d(*m_image);
        const Controls c(&d);
        // Left unstored on purpose: choosing another system drops the typed name silently, as the
        // empty message list and the unchanged image show.
        c.name->setText(QStringLiteral("not applied"));
        c.chooseSystem(Vega);
        QCOMPARE(c.name->text(), QStringLiteral("Vega"));
        QCOMPARE(c.posX->text(), QStringLiteral("420"));
        QCOMPARE(c.size->currentIndex(), 2);
        QCOMPARE(c.color->currentIndex(), 2);
        QCOMPARE(c.wormhole->currentIndex(), 1); // Sol
        QCOMPARE(c.visited->selectedItems().size(), 0);
        QCOMPARE(c.orbitLines(),
                 (QStringList{"0 - None", "1 - Gas Giant", "2 - Vega II - Desert, Ultra Rich, Alice", "3 - None", "4 - None"}));

        c.chooseSystem(Altair);
        QCOMPARE(c.orbitLines(), (QStringList{"0 - None", "1 - None", "2 - None", "3 - None", "4 - None"}));
        QCOMPARE(c.wormhole->currentIndex(), Rigel + 1);
        QVERIFY(boxes.boxes().empty());
        COMPARE_IMAGES(*m_image, *m_expected);
    }

    // Visited By takes every clicked player; Orbits only the last clicked orbit.
    void clickedRowsAreStored()
    {
        // With no visitor stored, no row starts selected, and the two clicks alone decide the
        // mask. The expected image is copied again to take in this setup.
        m_image->star(Sol).setVisitedBy(0);
        m_expected->copyFrom(*m_image);
        CEditSystemsDlg d(*m_image);
        d.show();
        // Real mouse clicks are sent to the rows, so the window must be on screen first.
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        const Controls c(&d);
        ClickRow(c.visited, 0);
        ClickRow(c.visited, 2);
        c.modify->click();
        // Row n stands for bit n: rows 0 and 2 give 1 + 4 = 5.
        m_expected->star(Sol).setVisitedBy(0x05);
        COMPARE_IMAGES(*m_image, *m_expected);

        ClickRow(c.orbits, 2);
        ClickRow(c.orbits, 3);
        QCOMPARE(c.orbits->selectedItems().size(), 1);
        QString caption;
        // The nested dialog's caption reveals which orbit the button acted on. Orbit 3 is Sol's
        // third body, hence "III"; had the first click won, it would have been the asteroid in
        // orbit 2.
        inNextDialog([&](QWidget *w) { caption = w->windowTitle(); }, QStringLiteral("Cancel"));
        c.editPlanet->click();
        QCOMPARE(caption, QStringLiteral("Edit Planet: Sol  III"));
    }

    // An orbit line names the colony's owner only when the owner is a listed player.
    void theOrbitLineNamesListedOwnersOnly_data()
    {
        // Players 0 to 2 are named and listed, player 3 has no name and ends the list. Player 4
        // gets a name in the test yet stays unlisted, so having a name is not enough. 0xFF marks a
        // colony record without an owner.
        QTest::addColumn<int>("owner");
        QTest::addColumn<QString>("line");
        QTest::newRow("first player") << 0 << "2 - Vega II - Desert, Ultra Rich, Alice";
        QTest::newRow("last listed player") << 2 << "2 - Vega II - Desert, Ultra Rich, Carol";
        QTest::newRow("the first player not listed") << 3 << "2 - Vega II - Desert, Ultra Rich";
        QTest::newRow("a named player after the list") << 4 << "2 - Vega II - Desert, Ultra Rich";
        QTest::newRow("no player") << 0xFF << "2 - Vega II - Desert, Ultra Rich";
    }

    void theOrbitLineNamesListedOwnersOnly()
    {
        QFETCH(int, owner);
        QFETCH(QString, line);
        m_image->player(4).setName("Eve"); // after the unnamed player 3: not listed
        // Colony 1 lies on the planet in Vega's orbit 2, the line the rows compare.
        m_image->colony(1).setOwner(static_cast<std::uint8_t>(owner));
        CEditSystemsDlg d(*m_image, m_image->star(Vega));
        QCOMPARE(Controls(&d).orbits->item(2)->text(), line);
    }

    void theSecondConstructorOpensOnTheGivenSystem_data()
    {
        // The shown column is the item expected in the System list. A record that the list does
        // not reach, whether unnamed or named behind the gap, falls back to the first system.
        QTest::addColumn<int>("record");
        QTest::addColumn<int>("shown");
        QTest::newRow("listed") << Vega << Vega;
        QTest::newRow("last listed") << Deneb << Deneb;
        QTest::newRow("unnamed record") << 5 << Sol;
        QTest::newRow("named but after the end of the list") << 10 << Sol;
    }

    void theSecondConstructorOpensOnTheGivenSystem()
    {
        QFETCH(int, record);
        QFETCH(int, shown);
        CEditSystemsDlg d(*m_image, m_image->star(record));
        const Controls c(&d);
        QCOMPARE(c.system->currentIndex(), shown);
        const char *names[] = {"Sol", "Altair", "Vega", "Rigel", "Deneb"};
        QCOMPARE(c.name->text(), QString::fromLatin1(names[shown]));
    }

    void modifySystemStoresTheShownValues()
    {
        MessageBoxRecorder boxes;
        CEditSystemsDlg d(*m_image);
        const Controls c(&d);
        c.name->setText(QStringLiteral("Sun"));
        // Positions are stored in 16 bits: 70000 - 65536 = 4464. The box shows the stored number
        // afterwards, not the typed one.
        c.posX->setText(QStringLiteral("70000"));
        c.posY->setText(QStringLiteral("12"));
        c.size->setCurrentIndex(2);
        c.color->setCurrentIndex(6);
        c.special->setCurrentIndex(10);
        // Takes Bob, bit 1, out of the mask, which leaves 0x05 of the three listed players' 0x07.
        c.visited->item(1)->setSelected(false);
        c.modify->click();

        QVERIFY(boxes.boxes().empty());
        const StarRecord e = m_expected->star(Sol);
        e.setName("Sun");
        e.setX(4464);
        e.setY(12);
        e.setSize(2);
        e.setColor(6);
        e.setSpecial(10);
        e.setVisitedBy(0x05); // Alice and Carol; no bits for players that are not listed
        COMPARE_IMAGES(*m_image, *m_expected);

        // The new name has to reach the System list, the Worm Hole list, one item further down
        // because of "None", and the orbit lines that are built from it.
        QCOMPARE(c.system->itemText(0), QStringLiteral("Sun"));
        QCOMPARE(c.wormhole->itemText(1), QStringLiteral("Sun"));
        QCOMPARE(c.posX->text(), QStringLiteral("4464"));
        QCOMPARE(c.orbits->item(0)->text(), QStringLiteral("0 - Sun I - Terran, Rich, Bob"));
    }

    void modifySystemLinksAndUnlinksWormholes()
    {
        // The links name only the systems whose wormhole should differ afterwards; whatever is not
        // named must stay as it was, because the full images are compared. The value 0xFF means no
        // wormhole.
        struct Case
        {
            const char *name;
            int system;
            std::function<void(SaveImage &)> setup;
            int item;                               // of Worm Hole to; -1 leaves the list as loaded
            std::vector<std::pair<int, int>> links; // system, wormholeTo afterwards
        };
        // Joins Deneb and record 40 in both directions. Record 40 is far past the five listed
        // systems, so the dialog must neither show it nor write to it.
        const auto unlisted = [](SaveImage &image) {
            image.star(Deneb).setWormholeTo(40);
            image.star(40).setWormholeTo(Deneb);
        };
        // In the small galaxy Sol is linked with Vega, and Altair with Rigel. Linking Sol to
        // Altair therefore changes four records: the new pair point at each other and both former
        // partners are set to 0xFF. With Deneb tied to record 40, linking Altair to Deneb frees
        // Rigel but leaves record 40 still pointing at Deneb.
        const Case cases[] = {
            {"both ends linked elsewhere", Sol, {}, Altair + 1, {{Sol, Altair}, {Altair, Sol}, {Vega, 0xFF}, {Rigel, 0xFF}}},
            {"None unlinks both ends", Sol, {}, 0, {{Sol, 0xFF}, {Vega, 0xFF}}},
            {"None without a wormhole", Deneb, {}, 0, {}},
            {"the system itself", Deneb, {}, Deneb + 1, {{Deneb, Deneb}}},
            {"the same partner again", Sol, {}, Vega + 1, {}},
            {"a partner outside the list is not followed", Deneb, unlisted, 0, {{Deneb, 0xFF}}},
            {"the far partner outside the list is not followed", Altair, unlisted, Deneb + 1, {{Altair, Deneb}, {Deneb, Altair}, {Rigel, 0xFF}}},
            {"no selection keeps the stored partner", Deneb, unlisted, -1, {}},
        };
        for (const Case &t : cases) {
            // Qt Test runs init once for the whole function, so each case rebuilds both images
            // here. It has to come before the case's setup and before its dialog is made.
            init();
            if (t.setup) {
                t.setup(*m_image);
                t.setup(*m_expected);
            }
            CEditSystemsDlg d(*m_image, m_image->star(t.system));
            const Controls c(&d);
            // A stored partner outside the list gives no selection. Modify System must then keep
            // that partner instead of reading -1 as "None".
            if (t.item >= 0)
                c.wormhole->setCurrentIndex(t.item);
            else
                QCOMPARE(c.wormhole->currentIndex(), -1);
            c.modify->click();
            for (const auto &[system, to] : t.links)
                m_expected->star(system).setWormholeTo(static_cast<std::uint8_t>(to));
            const StarRecord s = m_expected->star(t.system);
            // Modify System stores visitor bits for listed players only. With three players that
            // is the mask 0x07, and a bit above it is dropped even when the user touched nothing
            // but the wormhole.
            s.setVisitedBy(s.visitedBy() & 0x07);
            // The difference is fetched as text instead of using COMPARE_IMAGES, so that a failure
            // can name the case of the table it belongs to.
            const QString diff = ImageDifferences(*m_expected, *m_image);
            QVERIFY2(diff.isEmpty(), qPrintable(QString::fromLatin1(t.name) + QStringLiteral(": ") + diff));
        }
    }

    void modifySystemGoesOnWithTheHeldValuesWhenABoxFails()
    {
        MessageBoxRecorder boxes;
        CEditSystemsDlg d(*m_image, m_image->star(Deneb));
        d.show();
        const Controls c(&d);
        // The number fails to parse here, but Modify System does not stop: the colour chosen below
        // is still stored, while the new PosY and name are lost. One message appears, and the box
        // returns to the stored 250.
        c.posX->setText(QStringLiteral("12a"));
        c.posY->setText(QStringLiteral("77"));
        c.name->setText(QStringLiteral("Lost"));
        c.color->setCurrentIndex(1);
        c.modify->click();
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Please enter an integer.")});
        // PosX failed: it and the boxes after it keep what was loaded.
        m_expected->star(Deneb).setColor(1);
        COMPARE_IMAGES(*m_image, *m_expected);
        QCOMPARE(c.posX->text(), QStringLiteral("250"));
    }

    void anEmptyNameEndsTheListOfSystems()
    {
        {
            CEditSystemsDlg d(*m_image, m_image->star(Vega));
            const Controls c(&d);
            // Clearing a name deletes nothing. Rigel's record keeps its name, but the list of
            // systems is cut off at the first empty one.
            c.name->clear();
            c.modify->click();
        }
        QCOMPARE(m_image->star(Vega).name(), std::string());
        QCOMPARE(m_image->star(Rigel).name(), std::string("Rigel"));
        // A freshly opened dialog walks the records again and stops at Vega's empty name, so Rigel
        // and Deneb are no longer listed although their records are still there.
        CEditSystemsDlg again(*m_image);
        QCOMPARE(Controls(&again).items(Controls(&again).system), (QStringList{"Sol", "Altair"}));
    }

    void newSystemAppendsACopyOfTheFirstRecord()
    {
        MessageBoxRecorder boxes;
        // Opened on Vega to show that the new record is copied from record 0 and not from the
        // system on display.
        CEditSystemsDlg d(*m_image, m_image->star(Vega));
        const Controls c(&d);
        c.newSystem->click();
        QVERIFY(boxes.boxes().empty());

        // The count goes from 5 to 6, and its former value is the number of the record that is
        // filled.
        m_expected->setStarCount(6);
        const StarRecord e = m_expected->star(5);
        // The copy comes first and the setters then override it. Fields not set below, such as
        // colour, size and visitors, are expected to be Sol's.
        std::memcpy(e.data(), m_expected->star(Sol).data(), StarRecord::kSize);
        e.setName("New System");
        e.setWormholeTo(0xFF);
        // 0xFFFF marks an empty orbit; without it the new system would share Sol's planet records.
        for (int k = 0; k < 5; ++k)
            e.setOrbit(k, 0xFFFF);
        e.setOrbitTrailer(0xFFFF, 0xFFFF);
        e.setX(10);
        e.setY(10);
        COMPARE_IMAGES(*m_image, *m_expected);

        QCOMPARE(c.system->count(), 6);
        QCOMPARE(c.system->currentIndex(), 5);
        QCOMPARE(c.name->text(), QStringLiteral("New System"));
        QCOMPARE(c.posX->text(), QStringLiteral("10"));
        QCOMPARE(c.visited->selectedItems().size(), 3); // Sol's visitors come along
        QCOMPARE(c.items(c.wormhole), (QStringList{"None", "Sol", "Altair", "Vega", "Rigel", "Deneb", "New System"}));
        QCOMPARE(c.wormhole->currentIndex(), 0);

        // Linking the new system writes both ends, and its partner shows it by its new name.
        c.name->setText(QStringLiteral("Nova"));
        // The new system has no wormhole yet and neither does Deneb, so exactly these two records
        // gain a link, each holding the other's number.
        c.wormhole->setCurrentIndex(Deneb + 1);
        c.modify->click();
        QCOMPARE(m_image->star(5).wormholeTo(), std::uint8_t(Deneb));
        QCOMPARE(m_image->star(Deneb).wormholeTo(), std::uint8_t{5});
        c.chooseSystem(Deneb);
        QCOMPARE(c.wormhole->currentText(), QStringLiteral("Nova"));
    }

    // With a system count beyond the named systems the new record is not the next item: Worm
    // Hole to still links the record its item stands for.
    void aNewSystemBehindALaggingCountIsLinkedByItsRecord()
    {
        // Five systems are named, but the count says 8, so the new system goes into record 8 while
        // being listed as item 5.
        m_image->setStarCount(8);
        // The record at the count must be unnamed, or New System refuses, as it does in the
        // "behind the named systems" row further down.
        m_image->star(8).setName("");
        m_expected->copyFrom(*m_image);
        MessageBoxRecorder boxes;
        CEditSystemsDlg d(*m_image, m_image->star(Deneb));
        const Controls c(&d);
        c.newSystem->click();
        QCOMPARE(m_image->star(8).name(), std::string("New System"));
        // Item 6 is "None" plus the five named systems plus the new one. Subtracting one from the
        // item gives 5, which here is not the record number.
        QCOMPARE(c.wormhole->itemText(6), QStringLiteral("New System"));
        c.chooseSystem(Deneb);
        c.wormhole->setCurrentIndex(6);
        c.modify->click();
        QVERIFY(boxes.boxes().empty());
        // Both ends must hold record numbers: 8 in Deneb and Deneb's number in record 8. Record 5,
        // which item arithmetic would have hit, keeps its value.
        QCOMPARE(m_image->star(Deneb).wormholeTo(), std::uint8_t{8});
        QCOMPARE(m_image->star(8).wormholeTo(), std::uint8_t(Deneb));
        QCOMPARE(m_image->star(5).wormholeTo(), m_expected->star(5).wormholeTo());
        // The argument is the place in the System list, not a record number; it shows record 8.
        c.chooseSystem(5);
        QCOMPARE(c.wormhole->currentText(), QStringLiteral("Deneb"));
    }

    void newSystemRefusesWhenNoRecordIsLeft_data()
    {
        // The refusals are distinct: 71 is the regular limit, 72 and 255 are counts past it and
        // name the number found, and 3 points at a record that already holds Rigel, which must not
        // be overwritten.
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("message");
        QTest::newRow("71") << 71 << QStringLiteral("You already have the maximun number of systems (71)");
        QTest::newRow("72") << 72
                            << QStringLiteral("The game's system count is 72, which leaves no record of the star table "
                                              "for a new system.");
        QTest::newRow("255") << 255
                             << QStringLiteral("The game's system count is 255, which leaves no record of the star "
                                               "table for a new system.");
        QTest::newRow("behind the named systems")
            << 3
            << QStringLiteral("The game's system count is 3, but record 3 already holds the system \"Rigel\"; "
                              "no system is added.");
    }

    void newSystemRefusesWhenNoRecordIsLeft()
    {
        QFETCH(int, count);
        QFETCH(QString, message);
        m_image->setStarCount(static_cast<std::uint8_t>(count));
        // The odd count is set in both images, so the comparison shows that the refusal neither
        // corrects it nor touches a star record.
        m_expected->setStarCount(static_cast<std::uint8_t>(count));
        MessageBoxRecorder boxes;
        CEditSystemsDlg d(*m_image);
        const Controls c(&d);
        c.newSystem->click();
        QCOMPARE(boxes.texts(), QStringList{message});
        QCOMPARE(boxes.boxes()[0].caption, QStringLiteral("Error"));
        QCOMPARE(boxes.boxes()[0].style, MessageStyle::IconError);
        COMPARE_IMAGES(*m_image, *m_expected);
        QCOMPARE(c.system->count(), kSystems);
    }

    void editPlanetRefreshesTheColonysEnvironmentEvenOnCancel()
    {
        // Sol's first planet carries colony 0, whose own environment differs from the planet's at
        // the start.
        auto d = openAt(Sol, 0);
        QString caption;
        inNextDialog([&](QWidget *w) { caption = w->windowTitle(); }, QStringLiteral("Cancel"));
        Controls(d.get()).editPlanet->click();
        QCOMPARE(caption, QStringLiteral("Edit Planet: Sol  I"));
        // The planet's environment, 8, is copied into its colony whichever way the nested dialog
        // ends, so this single byte changes although Cancel was pressed.
        m_expected->colony(0).setEnvironment(8);
        COMPARE_IMAGES(*m_image, *m_expected);
    }

    void editPlanetStoresTheCopyOnOk()
    {
        auto d = openAt(Sol, 3);
        const Controls c(d.get());
        QString caption;
        inNextDialog(
            [&](QWidget *w) {
                caption = w->windowTitle();
                buddy<QComboBox>(w, QStringLiteral("Environ"))->setCurrentIndex(9);
                buddy<QComboBox>(w, QStringLiteral("Special"))->setCurrentIndex(4);
                buddy<QLineEdit>(w, QStringLiteral("Drawing"))->setText(QStringLiteral("21"));
            },
            QStringLiteral("OK"));
        c.editPlanet->click();

        QCOMPARE(caption, QStringLiteral("Edit Planet: Sol  III"));
        // Orbit 3 of Sol refers to planet record 2; orbit and record numbers are unrelated.
        const PlanetRecord e = m_expected->planet(2);
        e.setEnvironment(9);
        e.setSpecial(4);
        e.setDrawing(21);
        // A planet's special other than 0 is passed on to its system. The planet's second special
        // byte is not expected to follow.
        m_expected->star(Sol).setSpecial(4);
        COMPARE_IMAGES(*m_image, *m_expected);
        // The orbit list is refilled after OK, and the refill must put the selection back, since
        // the next button press acts on the current row.
        QCOMPARE(c.orbits->currentRow(), 3);
        QCOMPARE(c.orbits->item(3)->text(), QStringLiteral("3 - Sol III - Gaia, Poor"));
        QCOMPARE(c.special->currentIndex(), 4);
    }

    void editPlanetWithNoSpecialKeepsTheSystemsSpecial()
    {
        // Unlike a chosen special, code 0 on the planet must not overwrite the system's value: the
        // star stays at 7 while the planet goes from 3 to 0.
        m_image->star(Sol).setSpecial(7);
        m_image->planet(2).setSpecial(3);
        m_expected->copyFrom(*m_image);
        auto d = openAt(Sol, 3);
        inNextDialog([](QWidget *w) { buddy<QComboBox>(w, QStringLiteral("Special"))->setCurrentIndex(0); }, QStringLiteral("OK"));
        Controls(d.get()).editPlanet->click();
        m_expected->planet(2).setSpecial(0);
        COMPARE_IMAGES(*m_image, *m_expected);
    }

    void editPlanetCreatesABodyInAnEmptyOrbit()
    {
        MessageBoxRecorder boxes(MessageAnswer::Yes);
        auto d = openAt(Sol, 4);
        const Controls c(d.get());
        QString caption;
        // Starts at a value the list can't select once filled, so the check below can't pass
        // unless the nested dialog really opened.
        int kind = -1;
        inNextDialog(
            [&](QWidget *w) {
                caption = w->windowTitle();
                kind = buddy<QComboBox>(w, QStringLiteral("Type"))->currentIndex();
            },
            QStringLiteral("OK"));
        c.editPlanet->click();

        QCOMPARE(boxes.texts(), QStringList{kNoPlanetAsk});
        QCOMPARE(boxes.boxes()[0].caption, QStringLiteral("Message"));
        QCOMPARE(boxes.boxes()[0].style, MessageStyle::YesNo);
        // Sol already has bodies in orbits 0, 2 and 3, which makes the one in orbit 4 the fourth.
        QCOMPARE(caption, QStringLiteral("Edit Planet: Sol  IV"));
        QCOMPARE(kind, 3); // planet record 0's kind
        // The first free record, as a copy of record 0 placed in this orbit.
        const PlanetRecord e = m_expected->planet(kFirstFreePlanet);
        // Taken over whole before the setters, so whatever is not overridden, the kind and
        // minerals among it, must equal record 0.
        std::memcpy(e.data(), m_expected->planet(0).data(), PlanetRecord::kSize);
        // Record 0 has a colony. The copy must not refer to it, or two planets would share one
        // colony record.
        e.setColony(0xFFFF);
        e.setSystem(Sol);
        e.setOrbit(4);
        e.setSpecial(0);
        e.setSpecialCopy(0);
        // The orbit must be given the number of the new record; otherwise the record would be
        // filled but not reachable from the system.
        m_expected->star(Sol).setOrbit(4, kFirstFreePlanet);
        COMPARE_IMAGES(*m_image, *m_expected);
        QCOMPARE(c.orbits->item(4)->text(), QStringLiteral("4 - Sol IV - Terran, Rich"));
    }

    void editPlanetOnAnEmptyOrbitChangesNothingUnlessCreatedAndConfirmed()
    {
        {
            // Two ways out without a change: declining the question, where no nested dialog is
            // awaited, and agreeing but then cancelling. The second shows that neither the record
            // nor the orbit is written before OK.
            MessageBoxRecorder boxes(MessageAnswer::No);
            auto d = openAt(Sol, 1);
            Controls(d.get()).editPlanet->click();
            QCOMPARE(boxes.texts(), QStringList{kNoPlanetAsk});
        }
        COMPARE_IMAGES(*m_image, *m_expected);
        {
            MessageBoxRecorder boxes(MessageAnswer::Yes);
            auto d = openAt(Sol, 1);
            inNextDialog({}, QStringLiteral("Cancel"));
            Controls(d.get()).editPlanet->click();
            QCOMPARE(boxes.texts(), QStringList{kNoPlanetAsk});
        }
        COMPARE_IMAGES(*m_image, *m_expected);
    }

    void noFreePlanetRecordRefusesTheNewBody()
    {
        // A value other than 0 in byte 0x10 is enough to make a record count as used. Both images
        // get it, so the comparison is left to catch only what the dialog writes.
        for (int p = kFirstFreePlanet; p < PlanetRecord::kCount; ++p) {
            m_image->planet(p).data()[0x10] = 1;
            m_expected->planet(p).data()[0x10] = 1;
        }
        MessageBoxRecorder boxes(MessageAnswer::Yes);
        auto d = openAt(Sol, 1);
        Controls(d.get()).editPlanet->click();
        // This is the sole message, so the search for a free record comes before the question
        // whether to create a planet.
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("All 360 planet records are in use, so no planet can be created.")});
        QCOMPARE(boxes.boxes()[0].style, MessageStyle::IconError);
        COMPARE_IMAGES(*m_image, *m_expected);
    }

    void deletePlanetOnlyExplains()
    {
        MessageBoxRecorder boxes;
        auto d = openAt(Sol, 0);
        // The button removes nothing; it shows the advice and leaves the planet and its colony as
        // they are.
        Controls(d.get()).deletePlanet->click();
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Just make it a Gas Giant or Asteroids!")});
        QCOMPARE(boxes.boxes()[0].caption, QStringLiteral("Message"));
        QCOMPARE(boxes.boxes()[0].style, MessageStyle::Ok);
        COMPARE_IMAGES(*m_image, *m_expected);
    }

    void editColonyStoresTheCopyOnOk()
    {
        auto d = openAt(Vega, 2);
        QString caption;
        inNextDialog(
            [&](QWidget *w) {
                caption = w->windowTitle();
                buddy<QLineEdit>(w, QStringLiteral("Marines"))->setText(QStringLiteral("9"));
            },
            QStringLiteral("OK"));
        Controls(d.get()).editColony->click();
        QCOMPARE(caption, QStringLiteral("Edit Colony: Vega  II"));
        // The colony on Vega's second planet is record 1. Nothing but the marines may change on
        // OK.
        m_expected->colony(1).setMarines(9);
        COMPARE_IMAGES(*m_image, *m_expected);
    }

    void cancelInEditColonyDropsEvenModifyPopulation()
    {
        MessageBoxRecorder boxes(MessageAnswer::Yes);
        auto d = openAt(Sol, 0);
        // Proves that the population really was rewritten in the nested dialog. Without it the
        // unchanged image would also be the result if the button had done nothing.
        bool rewritten = false;
        inNextDialog(
            [&](QWidget *w) {
                buddy<QLineEdit>(w, QStringLiteral("Natives"))->setText(QStringLiteral("5"));
                findButton(w, QStringLiteral("&Modify Popul."))->click();
                rewritten = buddy<QLineEdit>(w, QStringLiteral("Total Population"))->text() == QStringLiteral("8");
            },
            QStringLiteral("Cancel"));
        Controls(d.get()).editColony->click();
        QVERIFY(rewritten);
        COMPARE_IMAGES(*m_image, *m_expected);
    }

    void editColonyCreatesAColonyFromTheFirstOneInUse()
    {
        MessageBoxRecorder boxes(MessageAnswer::Yes);
        auto d = openAt(Sol, 3);
        QStringList shown;
        // Reads the proposed colony before OK stores it: first listed player as owner, 4 marines,
        // 2 armors, a population of 1 and no building selected.
        inNextDialog(
            [&](QWidget *w) {
                shown << w->windowTitle() << buddy<QComboBox>(w, QStringLiteral("Owner"))->currentText()
                      << buddy<QLineEdit>(w, QStringLiteral("Marines"))->text()
                      << buddy<QLineEdit>(w, QStringLiteral("Armors"))->text()
                      << buddy<QLineEdit>(w, QStringLiteral("Total Population"))->text()
                      << QString::number(buddy<QListWidget>(w, QStringLiteral("Buildings"))->selectedItems().size());
            },
            QStringLiteral("OK"));
        Controls(d.get()).editColony->click();

        QCOMPARE(boxes.texts(), QStringList{kNoColonyAsk});
        QCOMPARE(boxes.boxes()[0].caption, QStringLiteral("Message"));
        QCOMPARE(shown, (QStringList{"Edit Colony: Sol  III", "Alice", "4", "2", "1", "0"}));

        const ColonyRecord e = m_expected->colony(kFirstFreeColony);
        // Colony 0 is the first one in use and serves as the template, so fields that are not set
        // below are expected to come from it.
        std::memcpy(e.data(), m_expected->colony(0).data(), ColonyRecord::kSize);
        e.setOwner(0);
        e.setPlanet(2);
        // Taken from planet 2, whose environment 5 reads "Ocean" in the orbit line, not from the
        // template's own planet.
        e.setEnvironment(5);
        e.setPopulation(1);
        // The first colonist is rewritten from the template's entry, so this has to run after the
        // memcpy. The remaining entries are blanked, which matches the population of 1.
        e.setColonist(0, e.colonist(0).rewritten(0, 0, ColonistEntry::Worker));
        for (int i = 1; i < ColonyRecord::kColonistCount; ++i)
            e.setColonist(i, ColonistEntry());
        e.setMarines(4);
        e.setArmors(2);
        for (int b = 0; b < ColonyRecord::kBuildingCount; ++b)
            e.setBuilding(b, 0);
        // The link goes both ways: the colony holds planet 2 and the planet holds the colony's
        // record number. Only then does the orbit line show the owner.
        m_expected->planet(2).setColony(kFirstFreeColony);
        m_expected->incrementColonyCount();
        COMPARE_IMAGES(*m_image, *m_expected);
        QCOMPARE(Controls(d.get()).orbits->item(3)->text(), QStringLiteral("3 - Sol III - Ocean, Poor, Alice"));
    }

    void aNewColonyWithNoneInUseStartsFromZeros()
    {
        for (SaveImage *image : {m_image.get(), m_expected.get()}) {
            // An owner of 0xFF marks a colony record as free. With both freed, record 0 is the
            // first free one and there is no colony left to copy from.
            image->colony(0).setOwner(0xFF);
            image->colony(1).setOwner(0xFF);
            // Chosen so that adding one colony gives 256, which changes both bytes of the 16-bit
            // count.
            le::setU16(image->data() + ColonyRecord::kCountOffset, 255);
        }
        MessageBoxRecorder boxes(MessageAnswer::Yes);
        auto d = openAt(Sol, 3);
        inNextDialog({}, QStringLiteral("OK"));
        Controls(d.get()).editColony->click();

        const ColonyRecord e = m_expected->colony(0);
        // The owner is not set below because zero already means the first player.
        std::memset(e.data(), 0, ColonyRecord::kSize);
        e.setPlanet(2);
        e.setEnvironment(5);
        e.setPopulation(1);
        // Built from a blank entry here, where the test before starts from the template's
        // colonist.
        e.setColonist(0, ColonistEntry().rewritten(0, 0, ColonistEntry::Worker));
        e.setMarines(4);
        e.setArmors(2);
        m_expected->planet(2).setColony(0);
        le::setU16(m_expected->data() + ColonyRecord::kCountOffset, 256); // the carry reaches the high byte
        COMPARE_IMAGES(*m_image, *m_expected);
    }

    void editColonyOnANewColonyCancelledOrDeclinedChangesNothing()
    {
        {
            // Declining the question and cancelling the nested dialog must come to the same: no
            // record taken, no link from the planet and no rise in the colony count.
            MessageBoxRecorder boxes(MessageAnswer::No);
            auto d = openAt(Sol, 3);
            Controls(d.get()).editColony->click();
            QCOMPARE(boxes.texts(), QStringList{kNoColonyAsk});
        }
        {
            MessageBoxRecorder boxes(MessageAnswer::Yes);
            auto d = openAt(Sol, 3);
            inNextDialog({}, QStringLiteral("Cancel"));
            Controls(d.get()).editColony->click();
        }
        COMPARE_IMAGES(*m_image, *m_expected);
    }

    void noFreeColonyRecordRefusesTheNewColony()
    {
        // Any owner but 0xFF makes a record count as used. Filling all of them from the first free
        // one on leaves no room, and the refusal then appears without the question whether to
        // create a colony.
        for (int c = kFirstFreeColony; c < ColonyRecord::kCount; ++c) {
            m_image->colony(c).setOwner(2);
            m_expected->colony(c).setOwner(2);
        }
        MessageBoxRecorder boxes(MessageAnswer::Yes);
        auto d = openAt(Sol, 3);
        Controls(d.get()).editColony->click();
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("All 250 colony records are in use, so no colony can be created.")});
        COMPARE_IMAGES(*m_image, *m_expected);
    }

    void editColonyNeedsAPlanet()
    {
        {
            // An asteroid is refused at once, whereas an empty orbit first offers to create a
            // planet and is refused only when that is declined, hence the two messages in the
            // second block.
            MessageBoxRecorder boxes;
            auto d = openAt(Sol, 2);
            Controls(d.get()).editColony->click();
            QCOMPARE(boxes.texts(), QStringList{kCantEditColony});
            QCOMPARE(boxes.boxes()[0].caption, QStringLiteral("nuvask"));
            QCOMPARE(boxes.boxes()[0].style, MessageStyle::Ok);
        }
        {
            MessageBoxRecorder boxes(MessageAnswer::No);
            auto d = openAt(Sol, 1);
            Controls(d.get()).editColony->click();
            QCOMPARE(boxes.texts(), (QStringList{kNoPlanetAsk, kCantEditColony}));
        }
        COMPARE_IMAGES(*m_image, *m_expected);

        // A body made in passing stays, even when the user makes it an asteroid.
        MessageBoxRecorder boxes(MessageAnswer::Yes);
        auto d = openAt(Sol, 1);
        // The nested dialog here is Edit Planet, opened by the colony button for the empty orbit.
        // Kind 1, the asteroid, is stored, and the colony step is refused after that.
        inNextDialog([](QWidget *w) { buddy<QComboBox>(w, QStringLiteral("Type"))->setCurrentIndex(1); }, QStringLiteral("OK"));
        Controls(d.get()).editColony->click();
        QCOMPARE(boxes.texts(), (QStringList{kNoPlanetAsk, kCantEditColony}));
        const PlanetRecord e = m_expected->planet(kFirstFreePlanet);
        std::memcpy(e.data(), m_expected->planet(0).data(), PlanetRecord::kSize);
        e.setColony(0xFFFF);
        e.setSystem(Sol);
        e.setOrbit(1);
        e.setSpecial(0);
        e.setSpecialCopy(0);
        // Differs from record 0 only because the user picked it; the other overrides are those of
        // any newly created body.
        e.setKind(1);
        // The refusal of the colony must not undo the creation, so the orbit keeps its link to the
        // new record.
        m_expected->star(Sol).setOrbit(1, kFirstFreePlanet);
        COMPARE_IMAGES(*m_image, *m_expected);
    }

    // A body made in passing shows at once, with the numerals of the later orbits moved on,
    // however the colony step then ends.
    void aBodyMadeByTheColonyButtonsShowsAtOnce_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("line");
        // How the new body reads when it stays a planet: second in the system, with the
        // environment and minerals copied from planet record 0.
        const QString made = QStringLiteral("1 - Sol II - Terran, Rich");
        QTest::newRow("edit colony, asteroid") << "Edit &Colony" << 1 << QStringList{kNoPlanetAsk, kCantEditColony} << "1 - Asteroid";
        QTest::newRow("edit colony, gas giant") << "Edit &Colony" << 2 << QStringList{kNoPlanetAsk, kCantEditColony} << "1 - Gas Giant";
        QTest::newRow("edit colony, no colony wanted") << "Edit &Colony" << 3 << QStringList{kNoPlanetAsk, kNoColonyAsk} << made;
        QTest::newRow("delete colony, asteroid")
            << "&Delete Colony" << 1 << QStringList{kNoPlanetAsk, "No Planet There"} << "1 - Asteroid";
        QTest::newRow("delete colony, no colony")
            << "&Delete Colony" << 3 << QStringList{kNoPlanetAsk, "There's no colony on that position"} << made;
    }

    void aBodyMadeByTheColonyButtonsShowsAtOnce()
    {
        QFETCH(QString, button);
        QFETCH(int, kind);
        QFETCH(QStringList, messages);
        QFETCH(QString, line);
        MessageBoxRecorder boxes(MessageAnswer::No);
        // The first question, whether to create the planet, gets Yes; those after it get No, so
        // the colony step ends without a colony.
        boxes.answer(MessageAnswer::Yes);
        auto d = openAt(Sol, 1);
        const Controls c(d.get());
        inNextDialog([kind](QWidget *w) { buddy<QComboBox>(w, QStringLiteral("Type"))->setCurrentIndex(kind); },
                     QStringLiteral("OK"));
        findButton(d.get(), button)->click();
        QCOMPARE(boxes.texts(), messages);
        // The new body takes numeral II, the asteroid behind it III without showing it, and the
        // ocean planet moves from III to IV.
        QCOMPARE(c.orbitLines(),
                 (QStringList{"0 - Sol I - Terran, Rich, Bob", line, "2 - Asteroid", "3 - Sol IV - Ocean, Poor", "4 - None"}));
        QCOMPARE(c.orbits->currentRow(), 1);
    }

    void deleteColonyFreesTheRecordAndUnlinksThePlanet()
    {
        MessageBoxRecorder boxes(MessageAnswer::Yes);
        auto d = openAt(Sol, 0);
        const Controls c(d.get());
        c.deleteColony->click();
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Erase this colony?")});
        QCOMPARE(boxes.boxes()[0].caption, QStringLiteral("Confirm"));
        QCOMPARE(boxes.boxes()[0].style, MessageStyle::IconQuestion | MessageStyle::YesNo);
        // Deleting does not wipe the record. It only frees it through the owner and unlinks the
        // planet, and the rest of the colony's bytes must stay.
        m_expected->colony(0).setOwner(0xFF);
        m_expected->planet(0).setColony(0xFFFF);
        COMPARE_IMAGES(*m_image, *m_expected); // the colony count stays
        QCOMPARE(c.orbits->item(0)->text(), QStringLiteral("0 - Sol I - Terran, Rich"));
        QCOMPARE(c.orbits->currentRow(), 0);
    }

    void deleteColonyRefusals_data()
    {
        // The rows follow the order of the checks. An empty orbit first offers a planet; when that
        // is declined it is treated like the asteroid, so two messages are expected.
        QTest::addColumn<int>("orbit");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("caption");
        QTest::newRow("declined") << 0 << QStringList{"Erase this colony?"} << "Confirm";
        QTest::newRow("no colony") << 3 << QStringList{"There's no colony on that position"} << "Warning";
        QTest::newRow("asteroid") << 2 << QStringList{"No Planet There"} << "Warning";
        QTest::newRow("empty orbit") << 1 << QStringList{kNoPlanetAsk, "No Planet There"} << "Warning";
    }

    void deleteColonyRefusals()
    {
        QFETCH(int, orbit);
        QFETCH(QStringList, messages);
        QFETCH(QString, caption);
        MessageBoxRecorder boxes(MessageAnswer::No);
        auto d = openAt(Sol, orbit);
        Controls(d.get()).deleteColony->click();
        QCOMPARE(boxes.texts(), messages);
        // The caption belongs to the last box, which matters for the empty orbit, where the
        // question comes before the warning.
        QCOMPARE(boxes.boxes().back().caption, caption);
        COMPARE_IMAGES(*m_image, *m_expected);
    }

    void indicesOutsideTheirTablesAreNotFollowed()
    {
        // Orbit 1 names no planet record; planet 2 names no colony record; colony 1's owner
        // is no listed player.
        for (SaveImage *image : {m_image.get(), m_expected.get()}) {
            // The planet table has 360 records and the colony table 250, so 400 and 300 lie
            // outside. Following them would read or write past the tables.
            image->star(Sol).setOrbit(1, 400);
            image->planet(2).setColony(300);
            image->colony(1).setOwner(5);
        }
        MessageBoxRecorder boxes(MessageAnswer::Yes);
        auto d = openAt(Sol, 1);
        const Controls c(d.get());
        // The orbit with the bad index still uses up a numeral, so the ocean planet shows as IV
        // instead of III.
        QCOMPARE(c.orbitLines(), (QStringList{"0 - Sol I - Terran, Rich, Bob", "1 - Bad planet index 400",
                                              "2 - Asteroid", "3 - Sol IV - Ocean, Poor", "4 - None"}));
        const QString badPlanet =
            QStringLiteral("This orbit names planet record 400, which is outside the planet table; the orbit is left as it is.");
        // The three buttons share the same check of the orbit. The default answer is Yes, so a
        // button that went on to a question would leave more than this single message.
        for (QAbstractButton *b : {c.editPlanet, c.editColony, c.deleteColony}) {
            boxes.clear();
            b->click();
            QCOMPARE(boxes.texts(), QStringList{badPlanet});
        }
        COMPARE_IMAGES(*m_image, *m_expected);

        c.orbits->setCurrentRow(3);
        boxes.clear();
        c.editColony->click();
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("This planet names colony record 300, which is outside the colony table; the "
                                                           "planet is left as it is.")});
        inNextDialog({}, QStringLiteral("Cancel"));
        c.editPlanet->click(); // opens, but writes no colony's environment
        COMPARE_IMAGES(*m_image, *m_expected);

        // Deleting drops the dangling link and writes nothing through it.
        c.deleteColony->click();
        // A confirmed deletion is the one action that repairs the link: the planet goes from 300
        // to "no colony", and no colony record has its owner changed.
        m_expected->planet(2).setColony(0xFFFF);
        COMPARE_IMAGES(*m_image, *m_expected);

        // Colony 1's owner is not in the player list, so the line ends after the minerals.
        c.chooseSystem(Vega);
        QCOMPARE(c.orbits->item(2)->text(), QStringLiteral("2 - Vega II - Desert, Ultra Rich"));
    }

    void closeStoresNothingAndStaysOpenWhileABoxFails()
    {
        MessageBoxRecorder boxes;
        CEditSystemsDlg d(*m_image);
        d.show();
        const Controls c(&d);
        c.name->setText(QStringLiteral("Unsaved"));
        // An empty box counts as a failed number. Close checks the numbers although it stores
        // nothing, and stays open until they parse.
        c.posY->setText(QString());
        c.close->click();
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Please enter an integer.")});
        QVERIFY(d.isVisible());
        c.posY->setText(QStringLiteral("5"));
        c.close->click();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        // The typed name and PosY are dropped although the dialog ended as accepted; storing is up
        // to Modify System alone.
        COMPARE_IMAGES(*m_image, *m_expected);

        CEditSystemsDlg e(*m_image);
        e.show();
        QVERIFY(QTest::qWaitForWindowExposed(&e));
        Controls(&e).posX->setText(QStringLiteral("bad"));
        boxes.clear();
        // Escape leaves without reading the boxes, so the same kind of bad number neither raises a
        // message nor holds the dialog open.
        QTest::keyClick(&e, Qt::Key_Escape);
        QCOMPARE(e.result(), int(QDialog::Rejected));
        QVERIFY(boxes.boxes().empty());
    }

    void aGameWithoutSystemsListsNoneAndCanStartOne()
    {
        // A cleared image has no named system, so there is no current record for the buttons to
        // act on.
        m_image->clear();
        m_expected->clear();
        MessageBoxRecorder boxes;
        CEditSystemsDlg d(*m_image);
        const Controls c(&d);
        QCOMPARE(c.system->count(), 0);
        QCOMPARE(c.orbits->count(), 0);
        // Each must return without a message and without a write when no system is listed.
        for (QAbstractButton *b : {c.modify, c.editPlanet, c.editColony, c.deleteColony})
            b->click();
        QVERIFY(boxes.boxes().empty());
        COMPARE_IMAGES(*m_image, *m_expected);

        // New System needs no current system: the count goes from 0 to 1 and record 0 is both the
        // template and the target.
        c.newSystem->click();
        QCOMPARE(m_image->starCount(), std::uint8_t{1});
        QCOMPARE(m_image->star(0).name(), std::string("New System"));
        QCOMPARE(c.system->currentIndex(), 0);
        QCOMPARE(c.orbitLines(), (QStringList{"0 - None", "1 - None", "2 - None", "3 - None", "4 - None"}));
    }

    void onTheRealGameOnlyTheChangedSystemChanges()
    {
        std::ifstream in(fixturePath().toStdString(), std::ios::binary);
        // Without the fixture the test is skipped and does not fail, so a run on a machine that
        // lacks it still ends cleanly.
        if (!in)
            QSKIP("the real saved game is not available");
        SaveTail tail;
        IstreamSource source(in);
        QCOMPARE(LoadGame(source, *m_image, tail), LoadResult::Ok);
        m_expected->copyFrom(*m_image);
        const int systems = m_image->systemsInUse();
        // The dialog is opened on record 3 below, which must be a listed system or it would fall
        // back to the first one.
        QVERIFY(systems > 3);
        const int players = m_image->playersInUse();

        MessageBoxRecorder boxes;
        CEditSystemsDlg d(*m_image, m_image->star(3));
        const Controls c(&d);
        QCOMPARE(c.system->count(), systems);
        QCOMPARE(c.system->itemText(0), QStringLiteral("Orion"));
        QCOMPARE(c.system->currentIndex(), 3);
        c.name->setText(QStringLiteral("Renamed"));
        c.posX->setText(QString::number(m_image->star(3).x() + 7));
        c.modify->click();
        QVERIFY(boxes.boxes().empty());

        const StarRecord e = m_expected->star(3);
        e.setName("Renamed");
        e.setX(static_cast<std::uint16_t>(e.x() + 7));
        // The bits of players not in the list are dropped here too. The mask follows the number of
        // players: for two it is (1 << 2) - 1 = 3.
        e.setVisitedBy(static_cast<std::uint8_t>(e.visitedBy() & ((1u << players) - 1)));
        COMPARE_IMAGES(*m_image, *m_expected);
    }

    // Saved games hold values of their own in byte 0x0D of a planet: Edit Planet's OK keeps
    // them, so that a planet stored unchanged is the planet as it was.
    void editPlanetOnTheRealGameKeepsEveryPlanetByte()
    {
        std::unique_ptr<SaveImage> real = LoadRealGame();
        if (!real)
            QSKIP("the real saved game is not available");
        // Replaces the small galaxy from init before any dialog refers to it; the expected image
        // has to be copied again from the new one.
        m_image = std::move(real);
        m_expected = CopyOf(*m_image);
        // Counts the planets that meet the condition. If there were none, the images would match
        // without a single OK having been pressed, so the test demands at least one.
        int found = 0;
        for (int s = 0; s < m_image->systemsInUse(); ++s) {
            for (int k = 0; k < StarRecord::kOrbitCount; ++k) {
                const std::uint16_t p = m_image->star(s).orbit(k);
                // A colony's environment and a system's special are set on purpose: leave those out.
                if (!SaveImage::isPlanet(p) || m_image->planet(p).colony() != 0xFFFF
                    || m_image->planet(p).special() != 0 || m_image->planet(p).specialCopy() == 0)
                    continue;
                ++found;
                auto d = openAt(s, k);
                // Has to be set up again for each planet, since it handles one nested dialog.
                // Without it the next click would block in a dialog nobody closes.
                inNextDialog({}, QStringLiteral("OK"));
                Controls(d.get()).editPlanet->click();
            }
        }
        QVERIFY(found > 0);
        // Compared once at the end: one changed byte in any of the confirmed planets is enough to
        // fail.
        COMPARE_IMAGES(*m_image, *m_expected);
    }
};

// The test's main creates the QApplication the dialogs need, and the generated .moc file below
// provides the meta-object code for the class defined here.
QTEST_MAIN(EditSystemsDlgTest)
#include "EditSystemsDlgTest.moc"
