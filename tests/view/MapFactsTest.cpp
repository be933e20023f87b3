// What the window says of the map: owners, status texts, players' rows, Find System's rules
// and the arrow keys' neighbours, from small images built here.
#include "MapFacts.h"
#include "MapFixtures.h"

#include <QtTest>

using namespace nuvask;
using namespace nuvask::testing;

namespace {

void PutPlayer(SaveImage &image, int player, std::string_view name, std::string_view race, std::uint8_t color)
{
    image.player(player).setName(name);
    image.player(player).setRaceName(race);
    image.player(player).setColor(color);
}

// Three players, four systems; Orion held by two of them.
struct Galaxy
{
    // The order matters: colonies are freed before any is put, or the new ones would be wiped, and
    // the index is built last because it lists what the image holds at that moment.
    Galaxy()
    {
        SaveImage &image = doc.GetImage();
        FreeAllColonies(image);
        // The last argument is a colour code, chosen to differ from the player's number so that a
        // mix-up of the two shows in the rows.
        PutPlayer(image, 0, "Oraborus", "Trilarian", 2);
        PutPlayer(image, 1, "Ssslauk", "Sakkra", 5);
        PutPlayer(image, 2, "Kyrr", "Psilon", 7);
        PutStar(image, 0, {"Sol", 100, 100});
        PutStar(image, 1, {"Orion", 300, 200});
        PutStar(image, 2, {"Orionis", 400, 50});
        // A black hole is a value of the star's colour; the 0 before it is the size.
        PutStar(image, 3, {"Void", 200, 300, 0, StarRecord::kBlackHole});
        // The numbers are colony, planet, system and owner. Player 1 has the lowest colony record
        // in Orion, so a list in colony order would put Ssslauk before Oraborus.
        PutColony(image, 0, 10, 1, 1);
        PutColony(image, 1, 11, 1, 0);
        PutColony(image, 2, 12, 0, 0);
        PutColony(image, 3, 13, 1, 0); // a second colony of player 0 in Orion
        index.Rebuild(image, true);
    }
    // Declared before index, so the document is built first and destroyed last.
    TestDoc doc{0};
    MapIndex index;
};

} // namespace

// QtTest runs each private slot as a test of its own. A slot whose name ends in _data is not a
// test: it fills the table of rows for the slot of the same name, which then runs once per row.
class MapFactsTest : public QObject
{
    Q_OBJECT

private slots:
    void ownersAreThePlayersWithAColonyInTheSystem()
    {
        Galaxy g;
        SaveImage &image = g.doc.GetImage();
        // A colony whose planet names another colony was left behind: not counted.
        image.planet(14).setSystem(2);
        // The link must hold both ways: colony 4 names planet 14, but planet 14 names colony 99.
        // So system 2 stays without an owner below, although colony 4 has player 2 as its owner.
        image.planet(14).setColony(99);
        image.colony(4).setOwner(2);
        image.colony(4).setPlanet(14);
        const OwnerMasks owners = SystemOwners(image);
        QCOMPARE(int(owners[0]), 0b001);
        // Bit n stands for player n, so 0b011 is players 0 and 1. Player 0 has two colonies here
        // and still sets one bit.
        QCOMPARE(int(owners[1]), 0b011);
        QCOMPARE(int(owners[2]), 0);
        QCOMPARE(int(owners[3]), 0);
        // The lowest bit comes first: bits 0, 1 and 7 give players 0, 1 and 7.
        QCOMPARE(PlayersIn(0b10000011), (std::vector<int>{0, 1, 7}));
    }

    void statusTexts()
    {
        Galaxy g;
        const SaveImage &image = g.doc.GetImage();
        const OwnerMasks owners = SystemOwners(image);
        // Owners are named in the order of their player numbers, whichever colony record comes
        // first.
        QCOMPARE(SystemText(image, 1, owners), QStringLiteral("Orion: Oraborus, Ssslauk"));
        QCOMPARE(SystemText(image, 2, owners), QStringLiteral("Orionis"));
        // The record's name is Void, but a black hole is shown by its kind instead.
        QCOMPARE(SystemText(image, 3, owners), QStringLiteral("Black Hole"));
        QCOMPARE(SystemDescription(image, 1, owners), QStringLiteral("Orion, x 300, y 200: Oraborus, Ssslauk"));
        QCOMPARE(SystemDescription(image, 2, owners), QStringLiteral("Orionis, x 400, y 50"));
        QCOMPARE(ZoomText(100), QStringLiteral("100 %"));
        QCOMPARE(ZoomText(67), QStringLiteral("67 %"));
    }

    void pointerTextIsInGalaxyUnits_data()
    {
        QTest::addColumn<int>("galaxySize");
        QTest::addColumn<QPoint>("pixel");
        QTest::addColumn<QString>("text");
        // The map has a margin of 10 pixels. In size 0 a pixel is one unit: 375 - 10 = 365 and 249
        // - 10 = 239.
        QTest::newRow("size 0") << 0 << QPoint(375, 249) << QStringLiteral("x 365, y 239");
        QTest::newRow("size 3, rounded down") << 3 << QPoint(11, 11) << QStringLiteral("x 3, y 3");
        // In size 3 a pixel is three units: (516 - 10) * 3 = 1518 and (410 - 10) * 3 = 1200.
        QTest::newRow("size 3, far corner") << 3 << QPoint(516, 410) << QStringLiteral("x 1518, y 1200");
    }

    void pointerTextIsInGalaxyUnits()
    {
        QFETCH(int, galaxySize);
        QFETCH(QPoint, pixel);
        QFETCH(QString, text);
        QCOMPARE(PointerText(pixel, map::ScaleOf(static_cast<std::uint8_t>(galaxySize))), text);
    }

    void fleetTextCountsTheOwnersShipsAtThePlace()
    {
        Galaxy g;
        SaveImage &image = g.doc.GetImage();
        PutShip(image, 0, {"Scout", 300, 200, 0});
        // It lies 8 units off on both axes and still belongs to the Scout's fleet. Its last two
        // values are the location and the turns left.
        PutShip(image, 1, {"Frigate", 308, 192, 0, ShipStatus::kTravellingPlayer, 1001, 3}); // under way
        PutShip(image, 2, {"Far", 320, 200, 0});                                             // 20 units off
        PutShip(image, 3, {"Rival", 300, 200, 1});                                           // another owner
        PutShip(image, 4, {"Stalker", 100, 100, Owner::kAntarans, ShipStatus::kTravellingNonPlayer, 500, 2});
        // The index built by Galaxy knows none of these ships, so it must be rebuilt after they
        // are put.
        g.index.Rebuild(image, true);
        // The 2 counts Scout and Frigate, and the ship under way is part of that total, not added
        // to it.
        QCOMPARE(FleetText(image, g.index, image.ship(0)), QStringLiteral("Fleet of Oraborus (Trilarian): 2 ships, 1 under way"));
        QCOMPARE(FleetText(image, g.index, image.ship(3)), QStringLiteral("Fleet of Ssslauk (Sakkra): 1 ship, 0 under way"));
        // The Antarans are no player record, so no race follows their name in brackets.
        QCOMPARE(FleetText(image, g.index, image.ship(4)), QStringLiteral("Fleet of Antarans: 1 ship, 1 under way"));
    }

    void playerRowsCountColoniesAndShips()
    {
        Galaxy g;
        SaveImage &image = g.doc.GetImage();
        PutShip(image, 0, {"Scout", 300, 200, 0});
        PutShip(image, 1, {"Gone", 300, 200, 0, ShipStatus::kDeleted});
        PutShip(image, 2, {"Rival", 300, 200, 1});
        // An Antaran ship belongs to no row, and the deleted ship above is not counted for player
        // 0.
        PutShip(image, 3, {"Stalker", 100, 100, Owner::kAntarans});
        const std::vector<PlayerRow> rows = PlayerRows(image);
        QCOMPARE(rows.size(), std::size_t(3));
        // The colour is looked up by the player's colour code, not by the row: player 0 has code 2
        // and so Green. Kyrr keeps a row although it has neither colonies nor ships.
        const struct
        {
            QString name, race;
            QRgb color;
            int colonies, ships;
            QString colorName;
        } expected[] = {
            {"Oraborus", "Trilarian", map::kPlayerColors[2], 3, 1, "Green"},
            {"Ssslauk", "Sakkra", map::kPlayerColors[5], 1, 1, "Brown"},
            {"Kyrr", "Psilon", map::kPlayerColors[7], 0, 0, "Orange"},
        };
        // The size was compared first, and a failed QCOMPARE leaves the slot, so these three
        // subscripts are in range.
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(rows[i].player, i);
            QCOMPARE(rows[i].name, expected[i].name);
            QCOMPARE(rows[i].race, expected[i].race);
            QCOMPARE(rows[i].color, expected[i].color);
            QCOMPARE(rows[i].colonies, expected[i].colonies);
            QCOMPARE(rows[i].ships, expected[i].ships);
            QCOMPARE(rows[i].colorName, expected[i].colorName);
        }
    }

    // Every colour by its name, the first and last of the table and the first code beyond it.
    void playerColorNames()
    {
        QCOMPARE(PlayerColorName(0), QStringLiteral("Red"));
        QCOMPARE(PlayerColorName(3), QStringLiteral("Grey"));
        QCOMPARE(PlayerColorName(7), QStringLiteral("Orange"));
        QCOMPARE(PlayerColorName(8), QStringLiteral("Colour 8"));
        // A code below the table must take the fallback text as well, not be used as a subscript.
        QCOMPARE(PlayerColorName(-1), QStringLiteral("Colour -1"));
    }

    void findSystem_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("found"); // -1: none
        QTest::addColumn<QStringList>("candidates");
        // Candidates are the names that begin with the text, whatever its case, in table order.
        // The text Orion therefore still offers Orionis.
        const QStringList orions{"Orion", "Orionis"};
        QTest::newRow("exact") << "Orion" << 1 << orions;
        QTest::newRow("exact, case-blind") << "oRIONIS" << 2 << QStringList{"Orionis"};
        QTest::newRow("prefix: first in the table") << "ori" << 1 << orions;
        // Solaris at 0 begins with the text too, but the exact Sol at 4 wins. The candidates keep
        // table order all the same, so their first entry need not be the system found.
        QTest::newRow("exact beats an earlier prefix") << "Sol" << 4 << QStringList{"Solaris", "Sol"};
        // FindSystem ignores the spaces around the text, while FindCandidates takes them as typed
        // and so finds nothing.
        QTest::newRow("spaces around") << "  sol " << 4 << QStringList();
        QTest::newRow("none") << "Vega" << -1 << QStringList();
        // Empty text begins every name, so all are candidates, yet it finds no system.
        QTest::newRow("empty") << "" << -1 << QStringList{"Solaris", "Orion", "Orionis", "Void", "Sol"};
    }

    void findSystem()
    {
        QFETCH(QString, text);
        QFETCH(int, found);
        QFETCH(QStringList, candidates);
        const QStringList names{"Solaris", "Orion", "Orionis", "Void", "Sol"};
        const Expected<int> result = FindSystem(names, text);
        QCOMPARE(result.ok(), found >= 0);
        // The value is read only after success. The error quotes the text as it was typed.
        if (found >= 0)
            QCOMPARE(*result, found);
        else
            QCOMPARE(QString::fromStdString(result.error()), QStringLiteral("No system called %1.").arg(text));
        QCOMPARE(FindCandidates(names, text), candidates);
    }

    void systemNamesFollowTheTable()
    {
        Galaxy g;
        // This list gives the stored names, so the black hole appears as Void here and not as in
        // the status text.
        QCOMPARE(SystemNames(g.index), (QStringList{"Sol", "Orion", "Orionis", "Void"}));
    }

    void neighbourIsTheNearestSystemInTheDirection_data()
    {
        // Systems (size 0 galaxy, pixel = unit + 10): 0 centre (200, 200); 1 right (260, 200);
        // 2 right and up, steeper than 45 degrees (230, 150); 3 far right (400, 210);
        // 4 left, at exactly 45 degrees below (150, 250); 5 up (200, 100).
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("direction");
        QTest::addColumn<int>("expected"); // -1: none
        QTest::newRow("right: the nearest") << 0 << int(Direction::Right) << 1;
        // System 2 lies 30 right and 50 up, about 58 pixels away, and beats system 5, which is
        // straight up but 100 away.
        QTest::newRow("up: steep ones count as up") << 0 << int(Direction::Up) << 2;
        // System 4 is 50 left and 50 down. On the exact diagonal it belongs to both directions, so
        // it is also the answer in the next row.
        QTest::newRow("left: 45 degrees counts") << 0 << int(Direction::Left) << 4;
        QTest::newRow("down: 45 degrees counts") << 0 << int(Direction::Down) << 4;
        QTest::newRow("from the far right, left") << 3 << int(Direction::Left) << 1;
        QTest::newRow("far right, nothing further") << 3 << int(Direction::Right) << -1;
        QTest::newRow("from the top, down") << 5 << int(Direction::Down) << 2;
        QTest::newRow("from the top, up") << 5 << int(Direction::Up) << -1;
        // Only systems 0 to 5 exist; a number beyond the list must give none.
        QTest::newRow("no such system") << 9 << int(Direction::Up) << -1;
    }

    void neighbourIsTheNearestSystemInTheDirection()
    {
        QFETCH(int, from);
        QFETCH(int, direction);
        QFETCH(int, expected);
        TestDoc doc(0);
        SaveImage &image = doc.GetImage();
        const QPoint places[] = {{200, 200}, {260, 200}, {230, 150}, {400, 210}, {150, 250}, {200, 100}};
        // The places are pixels, so the margin of 10 comes off to get units. Each star needs a
        // name, because the index stops at the first empty one.
        for (int k = 0; k < 6; ++k)
            PutStar(image, k,
                    {std::string_view("ABCDEF").substr(static_cast<std::size_t>(k), 1), places[k].x() - 10, places[k].y() - 10});
        MapIndex index;
        index.Rebuild(image, true);
        const std::optional<int> found = NeighbourSystem(index, from, static_cast<Direction>(direction));
        QCOMPARE(found.value_or(-1), expected);
    }

    void neighbourTiesGoToTheFirstInTheTable()
    {
        TestDoc doc(0);
        SaveImage &image = doc.GetImage();
        // Three systems 50 pixels from Mid, all to its right.
        PutStar(image, 0, {"Mid", 200, 200});
        // Offsets from Mid are (40, 30), (40, -30) and (50, 0). Each is 50 long, as 40² + 30² =
        // 50², so only the table order can decide.
        PutStar(image, 1, {"Below", 240, 230});
        PutStar(image, 2, {"Above", 240, 170});
        PutStar(image, 3, {"Far", 250, 200});
        MapIndex index;
        index.Rebuild(image, true);
        QCOMPARE(NeighbourSystem(index, 0, Direction::Right).value_or(-1), 1);
        // The squared distance is now 40² + 31² = 2561 against 2500 for the other two, and Above
        // is the first of those. The change counts only after the rebuild.
        image.star(1).setY(231); // one unit further than the others now
        index.Rebuild(image, true);
        QCOMPARE(NeighbourSystem(index, 0, Direction::Right).value_or(-1), 2);
    }
};

QTEST_MAIN(MapFactsTest)
#include "MapFactsTest.moc"
