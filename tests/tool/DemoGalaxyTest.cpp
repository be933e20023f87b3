/*
 * Fills a save image with the demo galaxy before each test and reads it back through the record
 * objects the image hands out. Much of the checking is of agreement between tables: an index held
 * in one record must lead to a valid entry in another, and a fact stored twice must match.
 * Colonies and ships are read from their whole tables with unused slots skipped, and the numbers
 * found are compared with the counters the image stores. Several ASSERTs guard a value that the
 * next lookup uses as its index.
 */
#include <DemoGalaxy.h>
#include <NameTables.h>
#include <SaveImage.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>

using namespace nuvask;

namespace {

class DemoGalaxy : public testing::Test
{
protected:
    void SetUp() override { BuildDemoGalaxy(*m_image); }
    SaveImage &image() { return *m_image; }

    std::unique_ptr<SaveImage> m_image = std::make_unique<SaveImage>();
};

TEST_F(DemoGalaxy, IsTheSameEveryTime)
{
    auto again = std::make_unique<SaveImage>();
    // A byte that BuildDemoGalaxy left unwritten would keep 0xA5 here and show up as a difference
    // from the fixture's image.
    std::fill(again->data(), again->data() + SaveImage::kSize, 0xA5); // whatever it held before
    BuildDemoGalaxy(*again);
    EXPECT_TRUE(*again == image());
}

TEST_F(DemoGalaxy, SystemsAreSpreadOverAMediumGalaxy)
{
    // The limits below are those of size 1, so with another size the later checks would mean
    // nothing and the test stops.
    ASSERT_EQ(image().galaxySize(), 1);
    const GalaxyExtent extent = GalaxyExtentOf(1);
    const int n = image().systemsInUse();
    ASSERT_GE(n, 20);
    ASSERT_LE(n, 30);
    EXPECT_EQ(image().starCount(), n);

    int blackHoles = 0;
    // The minimums start at the far edge and the maximums at 0, so the first star replaces them.
    int minX = extent.width, maxX = 0, minY = extent.height, maxY = 0;
    for (int i = 0; i < n; ++i) {
        StarRecord a = image().star(i);
        EXPECT_LT(a.x(), extent.width) << a.name();
        EXPECT_LT(a.y(), extent.height) << a.name();
        minX = std::min<int>(minX, a.x()), maxX = std::max<int>(maxX, a.x());
        minY = std::min<int>(minY, a.y()), maxY = std::max<int>(maxY, a.y());
        blackHoles += a.isBlackHole();
        // Starting at i + 1 measures each pair once and never a star against itself; 20 systems
        // give 190 pairs.
        for (int j = i + 1; j < n; ++j) {
            StarRecord b = image().star(j);
            EXPECT_GE(std::hypot(a.x() - b.x(), a.y() - b.y()), 40.0) << a.name() << " and " << b.name();
        }
    }
    EXPECT_EQ(blackHoles, 2);
    // Spread: the systems reach into every quarter of the map.
    EXPECT_LT(minX, extent.width / 4);
    // Multiplying before the integer division matters: 3 / 4 alone would be 0.
    EXPECT_GT(maxX, extent.width * 3 / 4);
    EXPECT_LT(minY, extent.height / 4);
    EXPECT_GT(maxY, extent.height * 3 / 4);
}

TEST_F(DemoGalaxy, HasOneWormholePairAndBlockedLanes)
{
    const int n = image().systemsInUse();
    int ends = 0, blocked = 0;
    for (int i = 0; i < n; ++i) {
        StarRecord s = image().star(i);
        if (s.wormholeTo() != StarRecord::kNoWormhole) {
            ++ends;
            // The partner's number is checked before it is used to fetch the partner, which must
            // then point back here.
            ASSERT_LT(s.wormholeTo(), n);
            EXPECT_NE(s.wormholeTo(), i);
            EXPECT_EQ(image().star(s.wormholeTo()).wormholeTo(), i);
        }
        // This counts set mask entries, not lanes: a lane marked at both of its ends adds 2. The
        // test only needs the sum to be above 0.
        for (int j = 0; j < n; ++j)
            blocked += s.laneBlocked(j);
    }
    // Each end is counted when its own turn comes, so a single pair gives 2.
    EXPECT_EQ(ends, 2);
    // The black holes sit on routes: the masks are not all empty.
    EXPECT_GT(blocked, 0);
}

TEST_F(DemoGalaxy, OrbitsHoldBodiesOfEveryKind)
{
    std::set<int> kinds;
    for (int s = 0; s < image().systemsInUse(); ++s) {
        for (int k = 0; k < StarRecord::kOrbitCount; ++k) {
            const std::uint16_t p = image().star(s).orbit(k);
            if (p == StarRecord::kEmptyOrbit)
                continue;
            // An orbit holds a planet number, so it has to be a valid one before planet() is
            // called with it.
            ASSERT_TRUE(SaveImage::isPlanet(p));
            kinds.insert(image().planet(p).kind());
        }
    }
    EXPECT_EQ(kinds, (std::set<int>{0, 1, 2, 3}));
}

TEST_F(DemoGalaxy, ColoniesOfFourPlayersHoldEveryKindOfColonist)
{
    std::set<int> owners;
    ColonistCensus all;
    int outposts = 0, colonies = 0;
    for (int c = 0; c < ColonyRecord::kCount; ++c) {
        ColonyRecord colony = image().colony(c);
        if (colony.isFree())
            continue;
        ++colonies;
        owners.insert(colony.owner());
        outposts += colony.outpost() != 0;
        const ColonistCensus census = TakeCensus(colony);
        // Checked colony by colony, because a surplus in one and a shortage in another would
        // cancel out in the sums below.
        EXPECT_EQ(census.total(), colony.population());
        // The environment is stored with the colony and with its planet, and the two copies must
        // agree.
        EXPECT_EQ(colony.environment(), image().planet(colony.planet()).environment());
        all.farmers += census.farmers;
        all.workers += census.workers;
        all.scientists += census.scientists;
        all.androidFarmers += census.androidFarmers;
        all.androidWorkers += census.androidWorkers;
        all.androidScientists += census.androidScientists;
        all.natives += census.natives;
    }
    EXPECT_EQ(owners, (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(image().colonyCount(), colonies);
    EXPECT_EQ(outposts, 1);
    EXPECT_GT(all.farmers, 0);
    EXPECT_GT(all.workers, 0);
    EXPECT_GT(all.scientists, 0);
    // One android of any of the three jobs is enough, while the ordinary jobs must each be filled.
    EXPECT_GT(all.androidFarmers + all.androidWorkers + all.androidScientists, 0);
    EXPECT_GT(all.natives, 0);
}

TEST_F(DemoGalaxy, ShipsStandAtSystemsOrTravelToThem)
{
    const int n = image().systemsInUse();
    std::set<int> statuses;
    int named = 0;
    for (int i = 0; i < ShipRecord::kCount; ++i) {
        ShipRecord ship = image().ship(i);
        if (!ship.isNamed())
            continue;
        ++named;
        statuses.insert(ship.status());
        SCOPED_TRACE(ship.name());
        ASSERT_LE(ship.owner(), Owner::kLast);
        const GalaxyExtent extent = GalaxyExtentOf(1);
        EXPECT_LT(ship.x(), extent.width);
        EXPECT_LT(ship.y(), extent.height);
        // A deleted ship is held to the same rule as one at a system: it keeps a valid location
        // and that system's coordinates.
        if (ship.status() == ShipStatus::kAtSystem || ship.status() == ShipStatus::kDeleted) {
            ASSERT_LT(ship.location(), n);
            StarRecord at = image().star(ship.location());
            EXPECT_EQ(ship.x(), at.x());
            EXPECT_EQ(ship.y(), at.y());
        } else {
            // The location of a travelling ship is a system number plus a base that depends on the
            // owner: system 3 is 1003 for a player and 503 for others.
            const int base = ship.owner() <= Owner::kLastPlayer ? 1000 : 500;
            EXPECT_EQ(ship.status(), base == 1000 ? ShipStatus::kTravellingPlayer : ShipStatus::kTravellingNonPlayer);
            EXPECT_GE(ship.location(), base);
            EXPECT_LT(ship.location(), base + n);
            EXPECT_GT(ship.turnsLeft(), 0);
        }
        if (ship.hero() != ShipRecord::kNone) {
            ASSERT_TRUE(SaveImage::isLeader(ship.hero()));
            EXPECT_EQ(image().leader(ship.hero()).owner(), ship.owner());
        }
    }
    // The loop allows four statuses, so four different values mean that each of them occurs.
    EXPECT_EQ(statuses, (std::set<int>{0, 1, 2, 5}));
    EXPECT_EQ(image().shipCount(), named);
    // With 15 named ships slot 15 must be empty. One gap among the slots before it would push a
    // ship into it.
    EXPECT_FALSE(image().ship(named).isNamed());
}

TEST_F(DemoGalaxy, PlayersHaveFiveArmedDesigns)
{
    ASSERT_EQ(image().playersInUse(), 4);
    int humans = 0;
    for (int p = 0; p < 4; ++p) {
        PlayerRecord player = image().player(p);
        humans += player.isHuman();
        EXPECT_FALSE(player.raceName().empty());
        // The picture must be a valid index into RaceNames; the cast turns a negative number into
        // a huge one, which fails too.
        EXPECT_LT(static_cast<std::size_t>(player.picture()), RaceNames.size());
        for (int d = 0; d < PlayerRecord::kDesignCount; ++d) {
            ShipDesign design = player.design(d);
            SCOPED_TRACE(design.name());
            EXPECT_TRUE(design.isNamed());
            EXPECT_EQ(design.builtBy(), p);
            // The first pod must print as something other than "None", which is what makes the
            // design armed.
            EXPECT_NE(FormatPodLine(design.pod(0)), "None");
            for (int n = 0; n < ShipDesign::kPodCount; ++n)
                EXPECT_EQ(design.pod(n).quantityCopy(), design.pod(n).quantity());
        }
    }
    EXPECT_EQ(humans, 1);
    EXPECT_EQ(image().multiplayer(), 0);
}

TEST_F(DemoGalaxy, LeadersAreNamedWithTitles)
{
    std::set<std::string> names;
    for (int i = 0; i < LeaderRecord::kCount; ++i) {
        LeaderRecord leader = image().leader(i);
        EXPECT_FALSE(leader.title().empty());
        names.insert(leader.name());
        EXPECT_GE(leader.status(), -2);
        EXPECT_LE(leader.status(), 5);
    }
    // The set drops repeated names, so it reaches the full count only if no two leaders share one.
    // A single empty name would still pass, hence the next check.
    EXPECT_EQ(names.size(), static_cast<std::size_t>(LeaderRecord::kCount));
    EXPECT_EQ(names.count(""), 0u);
}

TEST_F(DemoGalaxy, AntaranLevelsAreLevelCodes)
{
    AntaranSettings antarans = image().antarans();
    const auto &codes = AntaranSettings::kLevelCodes;
    // A level is stored as a code from a list, so membership is tested and not a range.
    EXPECT_NE(std::find(codes.begin(), codes.end(), antarans.offensiveLevel()), codes.end());
    EXPECT_NE(std::find(codes.begin(), codes.end(), antarans.defensiveLevel()), codes.end());
    EXPECT_GT(antarans.invasionChance(), 0);
}

} // namespace
