/*
 * Damages the demo galaxy one link at a time and expects CheckGame to return exactly the listed
 * findings, in their order. A table of cases holds each change and its findings, and one
 * parameterized test runs them all. The plain tests cover what the table does not: an undamaged
 * galaxy, an untouched image after a check, a wrong count byte, positions beyond the edge, random
 * bytes and a real game. Each test builds its own image, so no damage carries over.
 */
#include <DemoGalaxy.h>
#include <GameCheck.h>
#include <GameFile.h>
#include <GameInfo.h>
#include <SaveImage.h>

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <ostream>
#include <functional>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace nuvask;
using tool::CheckGame;

namespace {

std::unique_ptr<SaveImage> DemoImage()
{
    auto image = std::make_unique<SaveImage>();
    BuildDemoGalaxy(*image);
    return image;
}

// Indices in the demo galaxy that the cases below break.
constexpr int kOrion = 0, kSol = 1, kRigel = 8, kRegulus = 17;
constexpr int kSolOrbit2 = 4; // Sol's home planet, carrying colony 0
constexpr int kSolOrbit4 = 6; // a planet without a colony
// Both lie inside their tables but are unused in the demo galaxy, so a link to them must be called
// free, not outside the table.
constexpr int kFreePlanet = 300, kFreeColony = 100;

struct BrokenLink
{
    // Also makes the test's name, so two cases may not differ only in punctuation or spaces.
    const char *name;
    std::function<void(SaveImage &)> breakIt;
    // The complete expected list; empty when the change must go unreported.
    std::vector<std::string> findings;
};

// Findings come star first, then planet, then colony, and one change may give several: with orbit
// 4 of Sol set to 400, the star names a planet outside the table of 360, and planet 6, which it
// held before, is left in no orbit. A bound monster's location counts from 500: 530 means system
// 30, beyond the 24 in use, and 500 means system 0. The stale mask differs in the lowest bit of
// its first byte, 8d against 8c.
const BrokenLink kBrokenLinks[] = {
    {"wormhole one way",
     [](SaveImage &g) { g.star(kRegulus).setWormholeTo(StarRecord::kNoWormhole); },
     {R"(star 8 "Rigel": wormhole to 17 "Regulus", which leads to none)"}},
    {"wormhole to an unused system",
     [](SaveImage &g) { g.star(kRigel).setWormholeTo(40); },
     {R"(star 8 "Rigel": wormhole to 40, not a system in use)", R"(star 17 "Regulus": wormhole to 8 "Rigel", which leads to 40)"}},
    {"orbit beyond the planet table",
     [](SaveImage &g) { g.star(kSol).setOrbit(4, 400); },
     {R"(star 1 "Sol": orbit 4 holds planet 400, outside the planet table)", R"(planet 6 "Sol, orbit 4": in no orbit of a system in use)"}},
    {"orbit on a free planet",
     [](SaveImage &g) { g.star(kSol).setOrbit(4, kFreePlanet); },
     {R"(star 1 "Sol": orbit 4 holds planet 300, a free record)", R"(planet 6 "Sol, orbit 4": in no orbit of a system in use)"}},
    {"planet in another orbit",
     [](SaveImage &g) { g.planet(kSolOrbit4).setOrbit(3); },
     {R"(star 1 "Sol": orbit 4 holds planet 6, which lies in orbit 3 of system 1)"}},
    {"planet in another system",
     [](SaveImage &g) { g.planet(kSolOrbit4).setSystem(30); },
     {R"(star 1 "Sol": orbit 4 holds planet 6, which lies in orbit 4 of system 30)"}},
    {"planet in no orbit",
     [](SaveImage &g) { g.star(kSol).setOrbit(4, StarRecord::kEmptyOrbit); },
     {R"(planet 6 "Sol, orbit 4": in no orbit of a system in use)"}},
    {"colony beyond the colony table",
     [](SaveImage &g) { g.planet(kSolOrbit2).setColony(300); },
     {R"(planet 4 "Sol, orbit 2": colony 300, outside the colony table)",
      R"(colony 0 "Sol, orbit 2": planet 4 does not carry it (its colony is 300))"}},
    {"planet names a free colony",
     [](SaveImage &g) { g.planet(kSolOrbit4).setColony(kFreeColony); },
     {R"(planet 6 "Sol, orbit 4": colony 100, a free record)"}},
    {"planet names another planet's colony",
     [](SaveImage &g) { g.planet(kSolOrbit4).setColony(0); },
     {R"(planet 6 "Sol, orbit 4": colony 0, which lies on planet 4)"}},
    {"colony on a gas giant",
     [](SaveImage &g) { g.planet(kSolOrbit2).setKind(2); },
     {R"(planet 4 "Sol, orbit 2": carries colony 0 but is of kind Gas Giant)"}},
    {"colony that its planet lost",
     [](SaveImage &g) { g.planet(kSolOrbit2).setColony(PlanetRecord::kNoColony); },
     {R"(colony 0 "Sol, orbit 2": planet 4 does not carry it (its colony is none))"}},
    {"colony beyond the planet table",
     [](SaveImage &g) { g.colony(0).setPlanet(500); },
     {R"(planet 4 "Sol, orbit 2": colony 0, which lies on planet 500)", R"(colony 0 "": planet 500, outside the planet table)"}},
    {"colony on a free planet",
     [](SaveImage &g) { g.colony(0).setPlanet(kFreePlanet); },
     {R"(planet 4 "Sol, orbit 2": colony 0, which lies on planet 300)", R"(colony 0 "": planet 300, a free record)"}},
    {"colony owner beyond the players", [](SaveImage &g) { g.colony(0).setOwner(9); }, {R"(colony 0 "Sol, orbit 2": owner 9 is not a player)"}},
    {"stale lane mask",
     [](SaveImage &g) { g.star(kOrion).setLaneBlocked(0); },
     {R"(star 0 "Orion": lane mask 8d1800000000000000 differs from the recomputed 8c1800000000000000)"}},
    {"ship at an unused system", [](SaveImage &g) { g.ship(2).setLocation(30); }, {R"(ship 2 "Lancer": at system 30, not a system in use)"}},
    {"ship bound for an unused system",
     [](SaveImage &g) { g.ship(4).setLocation(1030); },
     {R"(ship 4 "Sentinel": bound for location 1030, which names no system in use)"}},
    {"monster bound below its base",
     [](SaveImage &g) { g.ship(13).setLocation(499); },
     {R"(ship 13 "Raider": bound for location 499, which names no system in use)"}},
    {"monster bound for an unused system",
     [](SaveImage &g) { g.ship(13).setLocation(530); },
     {R"(ship 13 "Raider": bound for location 530, which names no system in use)"}},
    {"ship owner beyond the codes", [](SaveImage &g) { g.ship(2).setOwner(15); }, {R"(ship 2 "Lancer": owner 15 is not an owner code)"}},
    {"hero beyond the leaders", [](SaveImage &g) { g.ship(3).setHero(67); }, {R"(ship 3 "Valiant": hero 67 is outside the leader table)"}},
    {"leader at an unused system", [](SaveImage &g) { g.leader(9).setLocation(1000); }, {R"(leader 9 "Bralan": location 1000, not a system in use)"}},
    {"leader owner beyond the players", [](SaveImage &g) { g.leader(9).setOwner(8); }, {R"(leader 9 "Bralan": owner 8 is not a player)"}},
    // Values that the editor reads as "none" are not findings.
    {"hero of 100 means none", [](SaveImage &g) { g.ship(3).setHero(100); }, {}},
    {"leader location above 1000 means none", [](SaveImage &g) { g.leader(9).setLocation(1001); }, {}},
    {"deleted ship is not followed", [](SaveImage &g) { g.ship(7).setLocation(60); }, {}},
    // Below the base of its status, a location names the system itself.
    {"monster bound for a system by its own number", [](SaveImage &g) { g.ship(13).setLocation(3); }, {}},
    {"ship bound for a system by its own number", [](SaveImage &g) { g.ship(4).setLocation(23); }, {}},
    {"monster bound for the base itself", [](SaveImage &g) { g.ship(13).setLocation(500); }, {}},
    {"wormhole to itself",
     [](SaveImage &g) {
         // Both ends change: Regulus leads to Rigel in the demo galaxy, and left so it would be
         // reported, since Rigel no longer leads back.
         g.star(kRigel).setWormholeTo(kRigel);
         g.star(kRegulus).setWormholeTo(StarRecord::kNoWormhole);
     },
     {}},
};

// GoogleTest finds this overload through the argument's namespace and prints the case by name in a
// failure; without it the struct would show as raw bytes.
void PrintTo(const BrokenLink &link, std::ostream *os)
{
    *os << link.name;
}

class BrokenLinkTest : public testing::TestWithParam<BrokenLink>
{};

TEST_P(BrokenLinkTest, GivesItsFindings)
{
    auto image = DemoImage();
    GetParam().breakIt(*image);
    // Whole lists are compared, so an extra, missing or reordered finding fails as well.
    EXPECT_EQ(CheckGame(*image), GetParam().findings);
}

INSTANTIATE_TEST_SUITE_P(Demo, BrokenLinkTest, testing::ValuesIn(kBrokenLinks), [](const testing::TestParamInfo<BrokenLink> &link) {
    // A test's name cannot hold spaces or quotes: "wormhole one way" becomes wormhole_one_way.
    std::string name;
    for (const char *c = link.param.name; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
});

// The baseline of the table: a finding here would turn up in the cases' lists too and fail them
// for no change of theirs.
TEST(CheckGame, DemoGalaxyIsClean)
{
    auto image = DemoImage();
    EXPECT_EQ(CheckGame(*image), std::vector<std::string>{});
}

TEST(CheckGame, LeavesTheImageAsItWas)
{
    auto image = DemoImage();
    // With a stale mask the recomputed value differs from the stored one, so a check that wrote
    // its result back would show in the comparison.
    image->star(kOrion).setLaneBlocked(0);
    auto before = std::make_unique<SaveImage>();
    before->copyFrom(*image);
    CheckGame(*image);
    EXPECT_TRUE(*image == *before);
}

TEST(CheckGame, CountByteAboveTheNamedSystems)
{
    // The recomputation then also takes in the unnamed record 24, which lies at 0, 0 and so
    // becomes blocked from the systems whose routes to it pass a black hole.
    auto image = DemoImage();
    image->setStarCount(25);
    const std::vector<std::string> findings = CheckGame(*image);
    ASSERT_FALSE(findings.empty());
    // The count must be reported first. How many masks follow is left open, but nothing other than
    // masks may.
    EXPECT_EQ(findings.front(), "star count: the count byte says 25, 24 systems are named");
    for (std::size_t i = 1; i < findings.size(); ++i)
        EXPECT_NE(findings[i].find("lane mask"), std::string::npos) << findings[i];
}

TEST(CheckGame, SystemOutsideTheGalaxy)
{
    auto image = std::make_unique<SaveImage>();
    image->setGalaxySize(0); // 506 x 400
    // In a galaxy of 506 x 400 the last position inside is 505, 399; East and South each step over
    // one edge by one.
    struct
    {
        const char *name;
        int x, y;
    } systems[] = {{"Inside", 505, 399}, {"East", 506, 10}, {"South", 10, 400}};
    for (int i = 0; i < 3; ++i) {
        StarRecord s = image->star(i);
        s.setName(systems[i].name);
        s.setX(static_cast<std::uint16_t>(systems[i].x));
        s.setY(static_cast<std::uint16_t>(systems[i].y));
        // Index 0 is a real record, so zero bytes would read as links to it; the none values have
        // to be set.
        s.setWormholeTo(StarRecord::kNoWormhole);
        for (int k = 0; k < StarRecord::kOrbitCount; ++k)
            s.setOrbit(k, StarRecord::kEmptyOrbit);
    }
    image->setStarCount(3);
    // The zeroed colonies are marked free for the same reason: their links must add no findings.
    for (int c = 0; c < ColonyRecord::kCount; ++c)
        image->colony(c).setOwner(ColonyRecord::kFree);
    EXPECT_EQ(CheckGame(*image), (std::vector<std::string>{
                                     R"(star 1 "East": position 506, 10 lies outside the galaxy of 506 x 400)",
                                     R"(star 2 "South": position 10, 400 lies outside the galaxy of 506 x 400)",
                                 }));
}

// Any 208,000 bytes can be checked and shown: every index is range-checked before it is
// followed (a bad one would abort the test).
TEST(CheckGame, HostileImagesAreReportedNotFollowed)
{
    auto image = std::make_unique<SaveImage>();
    std::fill(image->data(), image->data() + SaveImage::kSize, 0xFF);
    const std::vector<std::string> findings = CheckGame(*image);
    EXPECT_FALSE(findings.empty());
    // With no zero byte anywhere, all 72 star records count as named; the count byte of 255 is
    // shown but must not lead the walk past the table.
    EXPECT_NE(tool::GameInfo(*image).find("Systems           72 named, count byte 255"), std::string::npos);

    // The standard fixes this generator's sequence, so the seed gives the same 20 images on every
    // run and system.
    std::mt19937 random(20240601);
    for (int round = 0; round < 20; ++round) {
        for (std::size_t i = 0; i < SaveImage::kSize; ++i)
            image->data()[i] = static_cast<std::uint8_t>(random());
        CheckGame(*image);
        EXPECT_FALSE(tool::GameInfo(*image).empty());
    }

    // A plausible game whose every index field holds a large value.
    image = DemoImage();
    // Names and the star count stay as the demo set them, so the systems still count as in use and
    // their links get looked at.
    for (int s = 0; s < 24; ++s) {
        image->star(s).setWormholeTo(0xFE);
        image->star(s).setOrbit(0, 0xFFFE);
    }
    for (int p = 0; p < PlanetRecord::kCount; ++p) {
        if (!image->planet(p).isFree()) {
            image->planet(p).setColony(0xFFFE);
            image->planet(p).setSystem(0xFE);
        }
    }
    for (int c = 0; c < 8; ++c)
        image->colony(c).setPlanet(0xFFFE);
    for (int i = 0; i < 15; ++i) {
        image->ship(i).setLocation(0xFFFE);
        // 99 is past the 67 leaders yet below 100, which would mean none and give no finding.
        image->ship(i).setHero(99);
    }
    // Two bad links in each of 24 systems make 48, so the bound also asks for findings beyond
    // those.
    EXPECT_GT(CheckGame(*image).size(), 50u);
}

TEST(CheckGame, RealGameIsClean)
{
    std::ifstream in(NUVASK_SHARED_FIXTURES "/real-2player.GAM", std::ios::binary);
    if (!in)
        GTEST_SKIP() << "real-2player.GAM is not here";
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    auto image = std::make_unique<SaveImage>();
    SaveTail tail;
    MemorySource source(bytes.data(), bytes.size());
    ASSERT_EQ(LoadGame(source, *image, tail), LoadResult::Ok);
    EXPECT_EQ(CheckGame(*image), std::vector<std::string>{});
}

} // namespace
