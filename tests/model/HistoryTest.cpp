// The measures of the History window and `nuvask-tool history`, on images whose answers are
// known by construction, on the shared real game, and the order, galaxy rule and CSV around them.
#include "GameFile.h"
#include "History.h"
#include "ImageBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace nuvask;
using nuvask::test::ImageBuilder;

namespace {

using Values = std::array<long long, kMeasureCount>;

// Two players over three systems; every colony, ship and leader below is there for a reason.
std::unique_ptr<SaveImage> KnownGame()
{
    ImageBuilder b;
    b.system(0, "Sol", 10, 10).system(1, "Orion", 50, 60).system(2, "Deneb", 90, 20);
    b.player(0, "Psiros").player(1, "Trilarian");
    SaveImage &im = b.image();
    // A colour set explicitly, so the test can see that it is carried into the measures.
    im.player(1).setColor(5);
    // Frees all colonies first, so that only those set up below can count. The leaders get the
    // same treatment.
    for (int c = 0; c < ColonyRecord::kCount; ++c)
        im.colony(c).setOwner(ColonyRecord::kFree);
    for (int l = 0; l < LeaderRecord::kCount; ++l) {
        im.leader(l).setStatus(-1); // not in use
        im.leader(l).setOwner(-1);
    }
    // Planets 0 and 1 belong to Sol, 2 to Orion, 3 and 4 to Deneb. Systems are counted through
    // this link from colony to planet to system.
    const std::uint8_t planetSystems[] = {0, 0, 1, 2, 2};
    for (int p = 0; p < 5; ++p)
        im.planet(p).setSystem(planetSystems[p]);

    const auto colony = [&](int c, int owner, int planet, int population, bool outpost) {
        // The record is a view into the image, so setters on this local object change the game
        // itself.
        ColonyRecord r = im.colony(c);
        r.setOwner(static_cast<std::uint8_t>(owner));
        r.setPlanet(static_cast<std::uint16_t>(planet));
        r.setPopulation(static_cast<std::uint8_t>(population));
        r.setOutpost(outpost ? 1 : 0);
    };
    colony(0, 0, 0, 5, false);
    colony(1, 0, 1, 3, false);    // in the system of colony 0: Sol counts once
    colony(2, 0, 2, 0, true);     // an outpost: Outposts and Systems, not Colonies
    colony(7, 1, 3, 7, false);    // records need not be packed
    colony(8, 1, 9999, 4, false); // a planet index out of range: counted, in no system
    colony(9, 5, 4, 9, false);    // player 5 is not in use
    // Player 1 thus has three colonies with 7 + 4 + 2 = 13 people but only one system, as planets
    // 3 and 4 share Deneb and 9999 leads nowhere.
    colony(10, 1, 4, 2, false);   // Deneb again

    const auto ship = [&](int s, const char *name, int owner, std::uint8_t status) {
        ShipRecord r = im.ship(s);
        r.design().setName(name);
        r.setOwner(static_cast<std::uint8_t>(owner));
        r.setStatus(status);
    };
    // Player 0 owns four of these ships but only Scout counts: the others are deleted, hidden or
    // unnamed. A travelling ship does count, which gives player 1 one. Owner 9 is no player.
    ship(0, "Scout", 0, ShipStatus::kAtSystem);
    ship(1, "Gone", 0, ShipStatus::kDeleted);
    ship(2, "Veiled", 0, ShipStatus::kHidden);
    ship(3, "Colony", 1, ShipStatus::kTravellingPlayer);
    ship(4, "Guardian", 9, ShipStatus::kAtSystem);
    ship(6, "", 0, ShipStatus::kAtSystem); // unnamed: not in use

    const auto leader = [&](int l, std::int8_t status, std::int8_t owner) {
        im.leader(l).setStatus(status);
        im.leader(l).setOwner(owner);
    };
    // Leaders count by owner whatever these three states are, giving player 0 two and player 1
    // one.
    leader(0, 1, 0);  // assigned
    leader(1, 2, 0);  // unassigned
    leader(4, 5, 1);  // marooned, still the player's
    leader(5, 1, -1); // no owner
    leader(6, 1, 8);  // an owner past the players
    leader(7, 1, 5);  // player 5 is not in use

    // A debt, so credits must be read as a signed number.
    im.player(0).setCredits(-20);
    im.player(1).setCredits(1000);
    // The largest 16-bit value, which would turn into -1 if it were read as signed.
    im.player(0).setResearchPoints(65535);
    // Four entries are marked known, but the expected count is 3. Index 211 is among those that
    // count, as a later case shows by forgetting it.
    for (int tech : {1, 2, 211, 0})
        im.player(0).setTechState(tech, PlayerRecord::kTechKnown);
    // States 1 and 2 are short of known and must add nothing.
    im.player(0).setTechState(5, 1);
    im.player(0).setTechState(6, 2);
    // Ownership leaves the builder here, so each caller gets a game of its own to change.
    return b.take();
}

} // namespace

TEST(HistoryMeasures, KnownGameByConstruction)
{
    const auto im = KnownGame();
    const SaveMeasures m = MeasureSave(*im);
    // Colonies, Outposts, Population, Ships, Credits, Research, Technologies, Systems, Leaders
    const Values first = {2, 1, 8, 1, -20, 65535, 3, 2, 2};
    const Values second = {3, 0, 13, 1, 1000, 0, 0, 1, 1};
    // Each entry is optional, so both must be present before they are dereferenced below.
    ASSERT_TRUE(m[0] && m[1]);
    EXPECT_EQ(m[0]->values, first);
    EXPECT_EQ(m[1]->values, second);
    EXPECT_EQ(m[0]->name, "Psiros");
    EXPECT_EQ(m[1]->color, 5);
    // Colony 9 and leader 7 name player 5, and that alone must not bring the player into being.
    for (std::size_t p = 2; p < m.size(); ++p)
        EXPECT_FALSE(m[p]) << "player " << p;
}

TEST(HistoryMeasures, EachRuleMovesItsMeasureOnly)
{
    struct Case
    {
        const char *what;
        void (*change)(SaveImage &);
        Measure measure;
        // The new value of the named measure for player 0; the other measures are expected to
        // stay, apart from the two exceptions handled in the loop.
        long long player0;
    };
    const Case cases[] = {
        {"a colony becomes an outpost", [](SaveImage &im) { im.colony(1).setOutpost(1); }, Measure::Outposts, 2},
        {"an outpost's colony freed", [](SaveImage &im) { im.colony(2).setOwner(ColonyRecord::kFree); }, Measure::Systems, 1},
        {"a tech byte of 2 becomes 3", [](SaveImage &im) { im.player(0).setTechState(6, 3); }, Measure::Technologies, 4},
        {"tech 211 forgotten (state 1)", [](SaveImage &im) { im.player(0).setTechState(211, 1); }, Measure::Technologies, 2},
        {"a deleted ship restored", [](SaveImage &im) { im.ship(1).setStatus(ShipStatus::kAtSystem); }, Measure::Ships, 2},
        {"a ship handed to the Antarans", [](SaveImage &im) { im.ship(0).setOwner(8); }, Measure::Ships, 0},
        {"a leader hired", [](SaveImage &im) { im.leader(5).setOwner(0); }, Measure::Leaders, 3},
        {"a leader leaves", [](SaveImage &im) { im.leader(0).setOwner(-1); }, Measure::Leaders, 1},
        {"population grows", [](SaveImage &im) { im.colony(0).setPopulation(250); }, Measure::Population, 253},
    };
    // The values are copied out before the temporary game and its measures are gone.
    const Values before = MeasureSave(*KnownGame())[0]->values;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh game for each case, so that changes do not add up from one case to the next.
        const auto im = KnownGame();
        c.change(*im);
        Values expected = before;
        expected[static_cast<std::size_t>(c.measure)] = c.player0;
        // Colony 1 with its 3 people changes sides: Outposts goes from 1 to 2, Colonies from 2 to
        // 1 and Population from 8 to 5. Systems stays at 2 because colony 0 still holds Sol.
        if (c.measure == Measure::Outposts) {
            --expected[static_cast<std::size_t>(Measure::Colonies)];
            expected[static_cast<std::size_t>(Measure::Population)] -= 3;
        }
        // Colony 2 was the only outpost and the only holding in Orion, so freeing it lowers
        // Systems from 2 to 1 and Outposts from 1 to 0.
        if (c.measure == Measure::Systems)
            --expected[static_cast<std::size_t>(Measure::Outposts)];
        EXPECT_EQ(MeasureSave(*im)[0]->values, expected);
    }
}

TEST(HistoryMeasures, RealGame)
{
    const std::string path = std::string(NUVASK_SHARED_FIXTURES) + "/real-2player.GAM";
    // Binary mode keeps line-end translation from altering the bytes on platforms that do it.
    // Without the fixture the test is skipped rather than failed.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        GTEST_SKIP() << path << " is not there";
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::vector<std::uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ImageBuilder b;
    SaveTail tail;
    MemorySource source(file.data(), file.size());
    ASSERT_EQ(LoadGame(source, b.image(), tail), LoadResult::Ok);
    const SaveMeasures m = MeasureSave(b.image());
    ASSERT_TRUE(m[0] && m[1]);
    EXPECT_FALSE(m[2]);
    EXPECT_EQ(m[0]->name, "Karaaw Hrik");
    EXPECT_EQ(m[1]->name, "Psiros");
    // As `nuvask-tool info` reports the game: one colony each, no outpost, only monsters' ships,
    // 50 credits each and no leader serving.
    const Values start = {1, 0, 8, 0, 50, 0, 6, 1, 0};
    EXPECT_EQ(m[0]->values, start);
    EXPECT_EQ(m[1]->values, start);
}

TEST(HistoryOrder, NaturalOrderOfNames)
{
    // Digits compare as numbers, so save2 comes before SAVE10 although '2' is greater than '1' as
    // a character. Case is ignored and leading zeros do not change the number: save2.gam and
    // SAVE02b.GAM differ only at '.' against 'b'.
    const std::vector<std::string> sorted = {
        "save",        "SAVE1.GAM",  "save2.gam",   "SAVE02b.GAM", "SAVE10.GAM",
        "SAVE10a.GAM", "SAVE99.GAM", "SAVE100.GAM", "turn 3 x",    "turn 20",
    };
    // Compares every pair both ways, and each name with itself, which must give false. Sorting
    // relies on such a strict order.
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        for (std::size_t j = 0; j < sorted.size(); ++j)
            EXPECT_EQ(NaturalLess(sorted[i], sorted[j]), i < j) << sorted[i] << " / " << sorted[j];
    }
    // Equal but for leading zeros or case: a strict order still, by the bytes.
    EXPECT_TRUE(NaturalLess("SAVE01", "SAVE1"));
    // The first differing byte decides, and '0' comes before '1'. For the pair below, 'S' is 0x53
    // and 's' is 0x73.
    EXPECT_FALSE(NaturalLess("SAVE1", "SAVE01"));
    EXPECT_TRUE(NaturalLess("SAVE", "save"));
}

TEST(HistoryGalaxy, SameGameByNamesAndPlaces)
{
    const auto a = KnownGame();
    struct Case
    {
        const char *what;
        void (*change)(SaveImage &);
        bool same;
    };
    // Only names and places of systems matter: credits and colonies change during play. Naming
    // star 3 adds a system and emptying the name of star 2 removes one, so a name is what puts a
    // star in use.
    const Case cases[] = {
        {"nothing", [](SaveImage &) {}, true},
        {"a colony and credits",
         [](SaveImage &im) {
             im.player(0).setCredits(5);
             im.colony(0).setPopulation(1);
         },
         true},
        {"a system renamed", [](SaveImage &im) { im.star(1).setName("Orian"); }, false},
        {"a system moved one unit", [](SaveImage &im) { im.star(2).setY(21); }, false},
        {"a system added", [](SaveImage &im) { im.star(3).setName("Vega"); }, false},
        {"the last system gone", [](SaveImage &im) { im.star(2).setName(""); }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const auto b = KnownGame();
        c.change(*b);
        // Asked in both directions because a system present in only one game would be missed by a
        // comparison that walks just the systems of the other.
        EXPECT_EQ(SameGalaxy(*a, *b), c.same);
        EXPECT_EQ(SameGalaxy(*b, *a), c.same);
    }
}

TEST(HistoryTable, PlayersJoinAndValuesFollowTheSaves)
{
    const auto first = KnownGame();
    const auto second = KnownGame();
    // Giving slot 2 a name makes it a player in the second save only, while the first save lacks
    // it.
    second->player(2).setName("Late");
    second->colony(11).setOwner(2);
    second->colony(0).setOwner(ColonyRecord::kFree);
    HistoryTable table;
    // The order of the calls sets the save index used in value(): 0 for SAVE1.GAM and 1 for
    // SAVE2.GAM.
    table.addSave("SAVE1.GAM", MeasureSave(*first));
    table.addSave("SAVE2.GAM", MeasureSave(*second));
    ASSERT_EQ(table.players().size(), 3u);
    EXPECT_EQ(table.players()[2].name, "Late");
    EXPECT_EQ(table.value(0, 0, Measure::Colonies), 2);
    // Freeing colony 0 leaves player 0 with colony 1 alone, so the count drops from 2 to 1.
    EXPECT_EQ(table.value(0, 1, Measure::Colonies), 1);
    // No value, as opposed to 0, marks a save in which the player did not exist yet.
    EXPECT_EQ(table.value(2, 0, Measure::Colonies), std::nullopt);
    EXPECT_EQ(table.value(2, 1, Measure::Colonies), 1);
}

TEST(HistoryCsv, HeaderQuotingAndRows)
{
    auto im = KnownGame();
    // A comma, quotes and a control byte in one name, so quoting and escaping have to work
    // together.
    im->player(1).setName("Tri, \"the\" \x01");
    // The single byte 0xE9 is é in Latin-1 and must come out as the UTF-8 pair C3 A9.
    im->player(0).setName("Ps\xE9");
    HistoryTable table;
    table.addSave("SAVE1.GAM", MeasureSave(*im));
    table.addSave("a,b.GAM", MeasureSave(*im));
    // Rows go by save, then by player, and lines end in CR LF. A field is quoted only if it needs
    // it, with inner quotes doubled, and the control byte becomes the four visible characters
    // \x01.
    const std::string expected = "save,player,Colonies,Outposts,Population,Ships,Credits,Research,Technologies,Systems,Leaders\r\n"
                                 "SAVE1.GAM,Ps\xC3\xA9,2,1,8,1,-20,65535,3,2,2\r\n"
                                 "SAVE1.GAM,\"Tri, \"\"the\"\" \\x01\",3,0,13,1,1000,0,0,1,1\r\n"
                                 "\"a,b.GAM\",Ps\xC3\xA9,2,1,8,1,-20,65535,3,2,2\r\n"
                                 "\"a,b.GAM\",\"Tri, \"\"the\"\" \\x01\",3,0,13,1,1000,0,0,1,1\r\n";
    EXPECT_EQ(HistoryCsv(table), expected);
}

TEST(HistoryCsv, FileNamesCannotDriveATerminalOrBreakALine)
{
    auto im = KnownGame();
    HistoryTable table;
    // A name from another system's disk: an escape sequence, a newline, a byte that is not UTF-8.
    table.addSave("a\x1B]0;x\x07\nb\xE9.GAM", MeasureSave(*im));
    const std::string csv = HistoryCsv(table);
    // The leading line end ties the match to the start of the first row after the header. Here
    // 0xE9 is written out as \xE9, whereas a player name has the same byte converted to UTF-8. The
    // field has no comma or quote, so it stays unquoted.
    EXPECT_NE(csv.find("\r\na\\x1B]0;x\\x07\\x0Ab\\xE9.GAM,"), std::string::npos) << csv;
    // The header and one line per player: no other line end, and no other control byte.
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 3);
    // Six is a CR and an LF for each of the three lines. The cast matters where char is signed:
    // bytes from 0x80 up would be negative and be counted as control bytes.
    EXPECT_EQ(std::count_if(csv.begin(), csv.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }), 6);
}
