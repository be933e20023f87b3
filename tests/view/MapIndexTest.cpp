// The map's index without a window: the lookup tree, the rectangle search, the walk over the
// tables, where ship markers sit, and moving ships.
#include "GameTestSupport.h"
#include "MapFixtures.h"
#include "MapIndex.h"
#include "StarLookupTree.h"

#include <QtTest>

#include <array>

using namespace nuvask;
using namespace nuvask::testing;

// Each test fills an image of its own and rebuilds an index from it, so no state passes from one
// test to the next.
class MapIndexTest : public QObject
{
    Q_OBJECT

private slots:
    void treeFindsTheFirstInsertedOfEqualKeys()
    {
        SaveImage image;
        StarLookupTree tree;
        // A lookup in a tree without any keys gives none.
        QVERIFY(!tree.Find(5));
        // Keys in an order that sends the walk both ways, with one key inserted twice.
        const std::array<std::uint32_t, 6> keys = {50, 20, 80, 20, 60, 10};
        for (int i = 0; i < static_cast<int>(keys.size()); ++i)
            tree.Insert(keys[static_cast<std::size_t>(i)], image.star(i));
        // Entry 3 is left out: it repeats the key 20, which still leads to star 1, the first one
        // inserted with it.
        for (int i : {0, 1, 2, 4, 5})
            QCOMPARE(tree.Find(keys[static_cast<std::size_t>(i)]), std::optional(image.star(i)));
        QCOMPARE(tree.Find(20), std::optional(image.star(1)));
        // 21 falls between the keys 20 and 50, and 0 lies below them all. A lookup must match
        // exactly and not settle for the nearest key.
        QVERIFY(!tree.Find(21));
        QVERIFY(!tree.Find(0));
        tree.Clear();
        QVERIFY(tree.empty());
        QVERIFY(!tree.Find(50));
    }

    // Each row gives the pixels of two stars and the number of the one to be found. The smaller x
    // wins, then the smaller y, and on the same pixel the earlier record.
    void rectangleSearchPrefersEarlierThenLeftThenUpper_data()
    {
        QTest::addColumn<int>("ax");
        QTest::addColumn<int>("ay");
        QTest::addColumn<int>("bx");
        QTest::addColumn<int>("by");
        QTest::addColumn<int>("winner");
        QTest::newRow("same pixel: the earlier") << 100 << 100 << 100 << 100 << 0;
        // Star 1 is 5 pixels further left but 3 lower, so x counts before y.
        QTest::newRow("the left one, though later") << 103 << 100 << 98 << 103 << 1;
        QTest::newRow("equal px: the upper one") << 100 << 102 << 100 << 97 << 1;
        QTest::newRow("equal px: the upper, earlier") << 101 << 96 << 101 << 104 << 0;
    }

    void rectangleSearchPrefersEarlierThenLeftThenUpper()
    {
        QFETCH(int, ax);
        QFETCH(int, ay);
        QFETCH(int, bx);
        QFETCH(int, by);
        QFETCH(int, winner);
        SaveImage image; // size 0: one unit is one pixel
        // Coordinates come as pixels; taking off the margin of 10 gives units, which in size 0 are
        // as large as pixels.
        PutStar(image, 0, {"Alpha", ax - 10, ay - 10});
        PutStar(image, 1, {"Beta", bx - 10, by - 10});
        MapIndex index;
        index.Rebuild(image, true);
        // The rectangle holds every place in the table, so the choice depends on the order of
        // preference and not on the bounds.
        QCOMPARE(index.FindStarInRect(95, 95, 105, 105), std::optional(image.star(winner)));
    }

    void rectangleBoundsAreInclusive()
    {
        SaveImage image;
        PutStar(image, 0, {"Alpha", 90, 190}); // pixel (100, 200)
        MapIndex index;
        index.Rebuild(image, true);
        // A rectangle of one pixel still holds that pixel, since both ends count.
        QVERIFY(index.FindStarInRect(100, 200, 100, 200));
        QVERIFY(index.FindStarInRect(90, 190, 100, 200));
        QVERIFY(!index.FindStarInRect(101, 190, 110, 210));
        QVERIFY(!index.FindStarInRect(90, 201, 110, 210));
        // Swapped ends are not put in order: the rectangle is empty although the star lies between
        // them.
        QVERIFY(!index.FindStarInRect(105, 195, 95, 205)); // left beyond right
        // A rectangle wholly left of and above the map is accepted and finds nothing.
        QVERIFY(!index.FindStarInRect(-20, -20, -1, -1));
    }

    // With a row stride of 506, pixel (516, y) had the key of pixel (10, y + 1).
    void keysOfTheRightEdgeDoNotReachTheNextRow()
    {
        SaveImage image;
        PutStar(image, 0, {"West", 0, 101}); // pixel (10, 111)
        MapIndex index;
        index.Rebuild(image, true);
        // With that stride both keys would be equal: 110 * 506 + 516 = 56176 and 111 * 506 + 10 =
        // 56176.
        QVERIFY(MapIndex::PixelKey(516, 110) != MapIndex::PixelKey(10, 111));
        // This rectangle spans x 511 to 521 and y 105 to 115, so it covers (516, 110). With equal
        // keys it would find West at the far side of the map.
        QVERIFY(!index.FindStarInRect(511, 105, 521, 115));
        QCOMPARE(index.FindStarInRect(5, 106, 15, 116), std::optional(image.star(0)));
    }

    void walkStopsAtTheFirstEmptyName()
    {
        SaveImage image;
        PutStar(image, 0, {"Alpha", 10, 10});
        PutStar(image, 1, {"Beta", 100, 100});
        PutStar(image, 3, {"Delta", 200, 200}); // behind the empty record 2
        // The count says four, but the empty name at record 2 ends the list at two, so Delta can
        // be neither found nor numbered.
        image.setStarCount(4);
        MapIndex index;
        index.Rebuild(image, true);
        QCOMPARE(index.starCount(), 2);
        QVERIFY(!index.FindStarInRect(205, 205, 215, 215));
        QCOMPARE(index.starNumber(image.star(1)), std::optional(1));
        QVERIFY(!index.starNumber(image.star(3)));

        // Passing false empties the list, though the image still holds its named systems.
        index.Rebuild(image, false); // no game: no systems
        QCOMPARE(index.starCount(), 0);
    }

    void allSeventyTwoSystemsAreListed()
    {
        // A full table has no empty name to end the walk, so it has to end at the table's size.
        // The grid is 12 across and 6 down, 40 by 60 units apart, so the small rectangle below can
        // hold just one star.
        SaveImage image;
        for (int i = 0; i < StarRecord::kCount; ++i)
            PutStar(image, i, {"S", (i % 12) * 40, (i / 12) * 60});
        MapIndex index;
        index.Rebuild(image, true);
        QCOMPARE(index.starCount(), 72);
        // Star 71 is in column 11 and row 5: 11 * 40 = 440 and 5 * 60 = 300, which is pixel (450,
        // 310).
        QCOMPARE(index.FindStarInRect(445, 305, 455, 315), std::optional(image.star(71)));
    }

    // Stranded means a named ship with status kTravellingNonPlayer and no turns left. Ship 5 still
    // has turns to go, ship 6 has a player's status and ship 3 has no name, so ship 4 alone is
    // reported.
    void shipsOfTheMapAndShipsToPutBack()
    {
        SaveImage image;
        PutShip(image, 0, {"Seen", 10, 10});
        PutShip(image, 1, {"Deleted", 10, 10, 0, ShipStatus::kDeleted});
        PutShip(image, 2, {"Hidden", 10, 10, 0, ShipStatus::kHidden});
        PutShip(image, 3, {"", 10, 10, 9, ShipStatus::kTravellingNonPlayer, 503, 0}); // a free slot
        PutShip(image, 4, {"Arrived", 10, 10, 9, ShipStatus::kTravellingNonPlayer, 503, 0});
        PutShip(image, 5, {"Coming", 10, 10, 9, ShipStatus::kTravellingNonPlayer, 503, 2});
        PutShip(image, 6, {"Player", 10, 10, 1, ShipStatus::kTravellingPlayer, 1003, 0});
        // The records between 6 and 499 have no names. Unlike the walk over systems, the one over
        // ships skips empty records and goes on to the end.
        PutShip(image, 499, {"Last", 10, 10});
        auto before = CopyOf(image);
        MapIndex index;
        // The index only reads: the stranded ship is reported, again at every rebuild.
        for (int i = 0; i < 2; ++i) {
            index.Rebuild(image, true);
            // The second round would give 4 twice if a rebuild added to the old list instead of
            // starting afresh.
            QCOMPARE(index.strandedShips(), std::vector<int>{4});
            COMPARE_IMAGES(image, *before);
        }
        std::vector<int> listed;
        for (const auto &e : index.ships())
            listed.push_back(*image.indexOf(e.ship));
        // Deleted, hidden and nameless ships are left out. The stranded one is listed as well as
        // reported.
        QCOMPARE(listed, (std::vector<int>{0, 4, 5, 6, 499}));
        index.Clear();
        QVERIFY(index.strandedShips().empty());
    }

    // A ship is hovered where its marker is drawn: beside a system it stands at, or at its
    // own position when no system is near.
    void shipMarkersSitWhereTheyAreDrawn_data()
    {
        QTest::addColumn<int>("galaxySize");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("turns");
        QTest::addColumn<int>("shipX");
        QTest::addColumn<int>("shipY");
        QTest::addColumn<QPoint>("marker");
        // The system stands at (100, 200) units in size 0 and (300, 600) in size 3: pixel (110, 210).
        QTest::newRow("size 0, at the system") << 0 << 0 << 0 << 100 << 200 << QPoint(120, 200);
        QTest::newRow("size 0, 5 px away") << 0 << 0 << 0 << 105 << 195 << QPoint(120, 200);
        // Up to 5 pixels on each axis count as being at the system. At 6 the marker keeps the
        // ship's own place: 106 + 10 = 116 and 200 + 10 = 210.
        QTest::newRow("size 0, 6 px away") << 0 << 0 << 0 << 106 << 200 << QPoint(116, 210);
        // A ship under way keeps its own place even right on top of a system.
        QTest::newRow("size 0, under way") << 0 << 2 << 3 << 100 << 200 << QPoint(110, 210);
        // In size 3 the shift is smaller: 3 right and 4 up.
        QTest::newRow("size 3, at the system") << 3 << 0 << 0 << 300 << 600 << QPoint(113, 206);
        // Away from the system, units are divided by three before the margin is added: 600 / 3 +
        // 10 = 210 and 900 / 3 + 10 = 310.
        QTest::newRow("size 3, away") << 3 << 0 << 0 << 600 << 900 << QPoint(210, 310);
    }

    void shipMarkersSitWhereTheyAreDrawn()
    {
        QFETCH(int, galaxySize);
        QFETCH(int, status);
        QFETCH(int, turns);
        QFETCH(int, shipX);
        QFETCH(int, shipY);
        QFETCH(QPoint, marker);
        SaveImage image;
        image.setGalaxySize(static_cast<std::uint8_t>(galaxySize));
        // The factor keeps the star on pixel (110, 210) in both sizes.
        const int unit = galaxySize == 0 ? 1 : 3;
        PutStar(image, 0, {"Sol", 100 * unit, 200 * unit});
        PutShip(image, 0, {"Ship", shipX, shipY, 9, static_cast<std::uint8_t>(status), 1000, static_cast<std::uint8_t>(turns)});
        MapIndex index;
        index.Rebuild(image, true);
        QCOMPARE(index.ships().size(), std::size_t(1));
        QCOMPARE(index.ships()[0].marker, marker);
        // The pointer finds the fleet up to 5 pixels from the marker on each axis, and no longer
        // at 6.
        QVERIFY(index.FindFleetAt(marker.x() + 5, marker.y() - 5));
        QVERIFY(!index.FindFleetAt(marker.x() + 6, marker.y()));
        QVERIFY(!index.FindFleetAt(marker.x(), marker.y() + 6));
    }

    void destinationsAndPartnersNameListedSystemsOnly_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("location");
        QTest::addColumn<int>("turns");
        QTest::addColumn<int>("expected"); // -1: none
        // A player's ship carries 1000 plus the system, so 1002 is system 2. A monster carries 500
        // plus the system, so 501 is system 1.
        QTest::newRow("player ship") << 2 << 1002 << 3 << 2;
        QTest::newRow("monster") << 1 << 501 << 3 << 1;
        QTest::newRow("small location is the system") << 2 << 2 << 3 << 2;
        QTest::newRow("other status as a player's") << 3 << 1001 << 1 << 1;
        // 1040 would be system 40, but only three systems are listed. 600 in the next row is too
        // large for a plain system number and too small for the range from 1000.
        QTest::newRow("unlisted system") << 2 << 1040 << 3 << -1;
        QTest::newRow("below the system range") << 2 << 600 << 3 << -1;
        // A location alone is no destination: the ship must be under way and have turns left, as
        // this row and the next show.
        QTest::newRow("at a system") << 0 << 1002 << 3 << -1;
        QTest::newRow("arrived") << 2 << 1002 << 0 << -1;
    }

    void destinationsAndPartnersNameListedSystemsOnly()
    {
        QFETCH(int, status);
        QFETCH(int, location);
        QFETCH(int, turns);
        QFETCH(int, expected);
        SaveImage image;
        PutStar(image, 0, {"A", 10, 10, 2, 4, 2});
        PutStar(image, 1, {"B", 100, 10, 2, 4, 3}); // link to an unlisted system
        PutStar(image, 2, {"C", 200, 10});
        const ShipRecord ship =
            PutShip(image, 0, {"S", 50, 50, 0, static_cast<std::uint8_t>(status), location, static_cast<std::uint8_t>(turns)});
        MapIndex index;
        index.Rebuild(image, true);
        const auto d = index.Destination(ship);
        QCOMPARE(d.has_value(), expected >= 0);
        // The optional is read only when it holds a star; the rows that expect none end with the
        // check above.
        if (d)
            QCOMPARE(*d, image.star(expected));
        QCOMPARE(index.WormholePartner(image.star(0)), std::optional(image.star(2)));
        QVERIFY(!index.WormholePartner(image.star(1)));
        // The link is read from the star's own field. A leads to C, but C names no partner, so
        // asking from C gives none.
        QVERIFY(!index.WormholePartner(image.star(2)));
    }

    void movingShipsAtAPlace()
    {
        SaveImage image;
        // The reach is 10 units on each axis, ends included, so both corners of the square move
        // while the ship 11 away stays. The owner does not matter: ships of 0 and 12 move
        // together.
        PutShip(image, 0, {"Corner", 90, 210});       // -10, +10: moves
        PutShip(image, 1, {"Monster", 110, 190, 12}); // +10, -10: moves
        PutShip(image, 2, {"Beyond", 111, 200});      // 11 away: stays
        PutShip(image, 3, {"Under way", 100, 200, 1, ShipStatus::kTravellingPlayer, 1003, 4});
        MapIndex index;
        index.Rebuild(image, true);

        // The arguments are the old place, the new place and a system number. With a number given,
        // the ships standing there move and take it as their location; the one under way at the
        // same spot stays.
        index.MoveShipsAt(image, 100, 200, 300, 50, 7);
        for (int i : {0, 1}) {
            QCOMPARE(image.ship(i).x(), 300);
            QCOMPARE(image.ship(i).y(), 50);
            QCOMPARE(image.ship(i).location(), 7);
        }
        QCOMPARE(image.ship(2).x(), 111);
        QCOMPARE(image.ship(3).x(), 100);

        // With -1 for the system, the ship under way moves. Its location and turns left stay, so
        // it keeps its destination and its arrival.
        index.MoveShipsAt(image, 100, 200, 400, 60, -1);
        QCOMPARE(image.ship(3).x(), 400);
        QCOMPARE(image.ship(3).y(), 60);
        QCOMPARE(image.ship(3).location(), 1003);
        QCOMPARE(image.ship(3).turnsLeft(), 4);
        QCOMPARE(image.ship(2).x(), 111);
    }
};

// Nothing here opens a window, so the test runs with a core application and needs no display.
QTEST_GUILESS_MAIN(MapIndexTest)
#include "MapIndexTest.moc"
