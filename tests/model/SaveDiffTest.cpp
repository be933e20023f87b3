// What DiffGames reports for edits of the demo galaxy: exactly the changed fields, decoded.
#include "ImageBuilder.h"

#include <DemoGalaxy.h>
#include <SaveDiff.h>
#include <SaveImage.h>

#include <gtest/gtest.h>

#include <cstring>

#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <vector>

using namespace nuvask;

namespace {

using Lines = std::vector<std::string>;

// Spans have no operator==, so the bytes are copied into a vector that EXPECT_EQ can compare and
// print.
std::vector<std::uint8_t> Copy(std::span<const std::uint8_t> bytes)
{
    return {bytes.begin(), bytes.end()};
}

// Two games that start out equal, for a test to edit one or both. The changes hold views into the
// bytes compared here, so a Games must outlive the changes taken from it.
struct Games
{
    std::unique_ptr<SaveImage> before = std::make_unique<SaveImage>();
    std::unique_ptr<SaveImage> after = std::make_unique<SaveImage>();
    // Both start empty, so a test that leaves them alone gets no tail change.
    SaveTail beforeTail, afterTail;

    Games()
    {
        BuildDemoGalaxy(*before);
        // Must follow the build: copied earlier, after would lack the demo galaxy and nearly every
        // edit would drown in other differences.
        after->copyFrom(*before);
    }

    std::vector<Change> changes() const { return DiffGames(*before, beforeTail, *after, afterTail); }

    // Compares the games afresh on each call, so the lines show the edits made up to that moment,
    // not those of an earlier changes() call.
    Lines lines() const
    {
        Lines out;
        for (const Change &c : changes())
            out.push_back(FormatChange(c));
        return out;
    }
};

// One edit of the demo galaxy and the single change it must give, both as table, index and path
// and as printed text.
struct Case
{
    const char *what;
    std::function<void(SaveImage &)> edit;
    const char *table;
    // 0 for global and antarans, which are not lists of records.
    int index;
    // The path names nested records with their index, as in design.pods[2].weapon. For a list
    // field it stops at the list; the changed element shows only in the printed line, as in
    // "orbits: [3] 65535 -> 14".
    const char *field;
    Lines lines;
};

const std::vector<Case> &Cases()
{
    // The old values come from the demo galaxy, so a change there must be followed here, and an
    // edit must set a value that differs from the demo's or no change is reported. Sets print
    // their bit numbers: 0x05 is bits 0 and 2, hence [0, 2], and 0x80000001 is bits 0 and 31. A
    // colonist entry prints as a plain number, 0x280 being 640.
    static const std::vector<Case> cases = {
        {"unsigned 8-bit", [](SaveImage &im) { im.setGalaxySize(2); }, "global", 0, "galaxySize", {"global: galaxySize 1 -> 2"}},
        {"unsigned 16-bit global", [](SaveImage &im) { im.incrementColonyCount(); }, "global", 0, "colonyCount", {"global: colonyCount 8 -> 9"}},
        {"unsigned 16-bit", [](SaveImage &im) { im.star(3).setX(140); }, "stars", 3, "x", {"star 3 Meklon: x 110 -> 140"}},
        {"fixed item list", [](SaveImage &im) { im.star(3).setColor(6); }, "stars", 3, "color", {"star 3 Meklon: color Red (4) -> Black Hole (6)"}},
        {"bit set", [](SaveImage &im) { im.star(3).setVisitedBy(0x05); }, "stars", 3, "visitedBy", {"star 3 Meklon: visitedBy [2] -> [0, 2]"}},
        {"list of words", [](SaveImage &im) { im.star(3).setOrbit(3, 14); }, "stars", 3, "orbits", {"star 3 Meklon: orbits: [3] 65535 -> 14"}},
        {"planet code", [](SaveImage &im) { im.planet(5).setEnvironment(9); }, "planets", 5, "environment", {"planet 5: environment Toxic (0) -> Gaia (9)"}},
        {"mineral", [](SaveImage &im) { im.planet(5).setMineral(4); }, "planets", 5, "mineral", {"planet 5: mineral Abundant (2) -> Ultra Rich (4)"}},
        {"byte list with names", [](SaveImage &im) { im.colony(0).setBuilding(9, 0); }, "colonies", 0, "buildings", {"colony 0: buildings: [9] Capitol 1 -> 0"}},
        {"list of 32-bit words", [](SaveImage &im) { im.colony(0).setColonist(8, ColonistEntry(0x280)); }, "colonies", 0, "colonists", {"colony 0: colonists: [8] 0 -> 640"}},
        {"nested pod",
         [](SaveImage &im) { im.ship(0).design().pod(2).setWeapon(3); },
         "ships",
         0,
         "design.pods[2].weapon",
         {"ship 0 Guardian: design.pods[2].weapon Black Hole Generator (37) -> Laser Cannon (3)"}},
        {"pod mods",
         [](SaveImage &im) { im.ship(0).design().pod(0).setMods(0x0006); },
         "ships",
         0,
         "design.pods[0].mods",
         {"ship 0 Guardian: design.pods[0].mods [] -> [1 Heavy Mount, 2 Point Defense]"}},
        {"owner code", [](SaveImage &im) { im.ship(0).setOwner(8); }, "ships", 0, "owner", {"ship 0 Guardian: owner Guardian (9) -> Antarans (8)"}},
        {"signed 32-bit", [](SaveImage &im) { im.player(1).setCredits(-5); }, "players", 1, "credits", {"player 1 Hisstrak: credits 185 -> -5"}},
        {"signed 8-bit", [](SaveImage &im) { im.player(1).setBonus(PlayerBonus::Population, -2); }, "players", 1, "populationBonus", {"player 1 Hisstrak: populationBonus 2 -> -2"}},
        {"technology", [](SaveImage &im) { im.player(1).setResearchTech(100); }, "players", 1, "researchTech", {"player 1 Hisstrak: researchTech Hydroponic Farm (87) -> Laser Cannon (100)"}},
        {"human objective", [](SaveImage &im) { im.player(1).setObjective(100); }, "players", 1, "objective", {"player 1 Hisstrak: objective Expansionist (2) -> Human Player (100)"}},
        {"technology states", [](SaveImage &im) { im.player(1).setTechState(24, 3); }, "players", 1, "techStates", {"player 1 Hisstrak: techStates: [24] Battleoids 0 -> 3"}},
        {"design in a player", [](SaveImage &im) { im.player(1).design(4).setPrice(77); }, "players", 1, "designs[4].price", {"player 1 Hisstrak: designs[4].price 1490 -> 77"}},
        {"leader status", [](SaveImage &im) { im.leader(2).setStatus(-2); }, "leaders", 2, "status", {"leader 2 Mellan: status Not in Use (-1) -> Dead (-2)"}},
        {"signed 16-bit", [](SaveImage &im) { im.leader(2).setLocation(300); }, "leaders", 2, "location", {"leader 2 Mellan: location -1 -> 300"}},
        {"32-bit set", [](SaveImage &im) { im.leader(2).setCommonSkills(0x80000001u); }, "leaders", 2, "commonSkills", {"leader 2 Mellan: commonSkills [] -> [0, 31]"}},
        {"level code", [](SaveImage &im) { im.antarans().setOffensiveLevel(75); }, "antarans", 0, "offensiveLevel", {"antarans: offensiveLevel Large (12) -> Titan (75)"}},
        {"Antaran counts", [](SaveImage &im) { im.antarans().setDeployCount(4, 9); }, "antarans", 0, "deployCounts", {"antarans: deployCounts: [4] 0 -> 9"}},
    };
    return cases;
}

} // namespace

TEST(SaveDiff, OneFieldChangedIsReadBackAsExactlyThatChange)
{
    for (const Case &c : Cases()) {
        SCOPED_TRACE(c.what);
        // New games for each case, so no edit carries over into the next.
        Games g;
        c.edit(*g.after);
        const std::vector<Change> changes = g.changes();
        // ASSERT rather than EXPECT, because changes[0] is read next. A failure here ends the
        // whole test, and later cases do not run.
        ASSERT_EQ(changes.size(), 1u);
        // The table and path below are read only for a change of a named field, so a run of bytes
        // must be ruled out first.
        ASSERT_FALSE(changes[0].isRun());
        EXPECT_EQ(changes[0].table->name, c.table);
        EXPECT_EQ(changes[0].index, c.index);
        EXPECT_EQ(changes[0].path, c.field);
        EXPECT_EQ(g.lines(), c.lines);
    }
}

TEST(SaveDiff, SameGamesHaveNoChanges)
{
    Games g;
    EXPECT_TRUE(g.changes().empty());
}

TEST(SaveDiff, RecordsOutsideTheWalksAreComparedToo)
{
    // Star 60 lies after the first empty name, so no list shows it; a change there still counts.
    Games g;
    g.after->star(60).setY(9);
    // Planet 359 is the last of its table. Neither record has a name to print, so the lines show
    // just the index.
    g.after->planet(359).setDrawing(4);
    EXPECT_EQ(g.lines(), (Lines{"star 60: y 0 -> 9", "planet 359: drawing 0 -> 4"}));
}

TEST(SaveDiff, ARenamedRecordShowsBothNamesOnEveryLine)
{
    Games g;
    // Meklon fills bytes 0 to 5. Sol takes 0 to 2 and its closing zero byte 3, which leaves bytes
    // 4 and 5, "on" or 6F 6E, to be reported apart from the name.
    g.after->star(3).setName("Sol");
    g.after->star(3).setX(140);
    // Meklon's last letters were zeroed by the editor's write: a run after the new end.
    EXPECT_EQ(g.lines(), (Lines{"star 3 Meklon (now Sol): name \"Meklon\" -> \"Sol\"", "star 3 Meklon (now Sol): bytes +0x4..+0x5 after name: 6F 6E -> 00 00",
                                "star 3 Meklon (now Sol): x 110 -> 140"}));
}

TEST(SaveDiff, LettersAfterTheEndOfATextAreARunOfTheirOwn)
{
    // Real saves keep old letters after a name's zero: "Sol" followed by "il".
    Games g;
    // The name starts at byte 0 of the star record, so name[4] is the first byte after the zero
    // that ends "Sol".
    std::uint8_t *name = g.before->star(3).data();
    g.before->star(3).setName("Sol");
    // Written after setName, which zeroes the rest of the old name and would wipe these letters
    // too.
    name[4] = 'i';
    name[5] = 'l';
    // The constructor copied before ahead of these edits. Without a second copy the new name would
    // itself be reported as a change.
    g.after->copyFrom(*g.before);
    g.after->star(3).data()[5] = 'x';
    const std::vector<Change> changes = g.changes();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_TRUE(changes[0].isRun());
    // The offset counts from the start of the image, while the printed line counts from the start
    // of the record: star 3 lies three records into the table, and the byte is its +0x5.
    EXPECT_EQ(changes[0].offset, StarRecord::kTableOffset + 3 * StarRecord::kSize + 5);
    EXPECT_EQ(g.lines(), (Lines{"star 3 Sol: bytes +0x5 after name: 6C -> 78"}));
}

TEST(SaveDiff, BytesOutsideEveryFieldAreRunsOfTheirRecord)
{
    Games g;
    std::uint8_t *player = g.after->player(1).data();
    player[0x530] = 0x21;
    player[0x533] = 0x12; // two equal bytes between: one run
    g.after->star(3).data()[0x14] = 0x5A;
    // A byte outside the records is listed under global, with its offset in the whole image.
    g.after->data()[0x17AD2] = 0x44; // between the star count and the star table
    // The order is that of the tables, not of the edits: the player was edited first and comes
    // last.
    EXPECT_EQ(g.lines(), (Lines{"global: bytes +0x17AD2: 00 -> 44", "star 3 Meklon: bytes +0x14: 00 -> 5A",
                                "player 1 Hisstrak: bytes +0x530..+0x533: 00 00 00 00 -> 21 00 00 12"}));
    const std::vector<Change> changes = g.changes();
    EXPECT_EQ(changes[2].offset, PlayerRecord::kTableOffset + PlayerRecord::kSize + 0x530);
    // The equal bytes inside a run are part of it, so all four bytes are handed out, not just the
    // two that differ.
    EXPECT_EQ(Copy(changes[2].newBytes), (std::vector<std::uint8_t>{0x21, 0, 0, 0x12}));
}

TEST(SaveDiff, RunsJoinAcrossAtMostTheGapAndStaySeparateBeyondIt)
{
    // Differing bytes up to 4 apart (3 equal bytes between) make one run; 5 apart, two.
    const struct
    {
        const char *what;
        // Offset in the player record of the second changed byte; the first is fixed at 0x530.
        std::size_t second;
        Lines lines;
    } cases[] = {
        {"next to each other", 0x531, {"player 1 Hisstrak: bytes +0x530..+0x531: 00 00 -> 01 02"}},
        {"4 apart, the gap", 0x534, {"player 1 Hisstrak: bytes +0x530..+0x534: 00 00 00 00 00 -> 01 00 00 00 02"}},
        {"5 apart, far apart", 0x535, {"player 1 Hisstrak: bytes +0x530: 00 -> 01", "player 1 Hisstrak: bytes +0x535: 00 -> 02"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Games g;
        std::uint8_t *player = g.after->player(1).data();
        player[0x530] = 1;
        player[c.second] = 2;
        EXPECT_EQ(g.lines(), c.lines);
    }
}

TEST(SaveDiff, TheShipCountIsAGlobalFieldNotAByteOfTheLastPlayer)
{
    Games g;
    g.after->incrementShipCount();
    // The count sits under global as a decoded number, with no run of bytes under a player beside
    // it.
    EXPECT_EQ(g.lines(), (Lines{"global: shipCount 15 -> 16"}));
}

TEST(SaveDiff, AChangedTailIsOneRunToTheEndOfEachTail)
{
    const struct
    {
        const char *what;
        SaveTail before, after;
        // Counted as if the tail followed the image directly, so tail byte 1 is SaveImage::kSize +
        // 1. The printed line counts from the start of the tail.
        std::size_t offset;
        // The run goes from the first differing byte to the last and keeps equal bytes between,
        // such as the 3 in the first case. When the lengths differ the two sides do too: {1, 2, 3}
        // against {1, 7} gives 2 3 and 7. The printed range follows the old bytes.
        std::vector<std::uint8_t> oldBytes, newBytes;
        const char *line;
    } cases[] = {
        {"same length", {1, 2, 3, 4, 5}, {1, 9, 3, 8, 5}, SaveImage::kSize + 1, {2, 3, 4}, {9, 3, 8}, "tail: bytes +0x1..+0x3: 02 03 04 -> 09 03 08"},
        {"longer", {1, 2}, {1, 2, 3}, SaveImage::kSize + 2, {}, {3}, "tail: bytes +0x2: (none) -> 03"},
        {"shorter", {1, 2, 3}, {1, 7}, SaveImage::kSize + 1, {2, 3}, {7}, "tail: bytes +0x1..+0x2: 02 03 -> 07"},
        {"gone", {1, 2}, {}, SaveImage::kSize, {1, 2}, {}, "tail: bytes +0x0..+0x1: 01 02 -> (none)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Games g;
        g.beforeTail = c.before;
        g.afterTail = c.after;
        const std::vector<Change> changes = g.changes();
        ASSERT_EQ(changes.size(), 1u);
        EXPECT_EQ(changes[0].offset, c.offset);
        EXPECT_EQ(Copy(changes[0].oldBytes), c.oldBytes);
        EXPECT_EQ(Copy(changes[0].newBytes), c.newBytes);
        EXPECT_EQ(g.lines(), (Lines{c.line}));
    }
}

// The tails are searched a block at a time from both ends; the run is a view into each tail.
TEST(SaveDiff, AChangedLongTailIsFoundAtItsFirstAndLastChangedByte)
{
    const struct
    {
        // Several positions lie at or next to 64 bytes from either end (1000 - 64 = 936), where a
        // search by blocks could be off by one. The rest cover the very ends and the full length.
        std::size_t first, last;
    } cases[] = {{0, 0}, {0, 999}, {63, 64}, {64, 64}, {65, 935}, {500, 936}, {999, 999}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.first) + " to " + std::to_string(c.last));
        Games g;
        g.beforeTail = nuvask::test::PatternBytes(1000);
        g.afterTail = g.beforeTail;
        g.afterTail[c.first] ^= 0xFF;
        // The two masks must differ. Where first and last are the same byte, they combine to 0xFE
        // and still change it; equal masks would cancel out and leave the tails the same.
        g.afterTail[c.last] ^= 0x01;
        const std::vector<Change> changes = g.changes();
        ASSERT_EQ(changes.size(), 1u);
        EXPECT_EQ(changes[0].offset, SaveImage::kSize + c.first);
        // Compares addresses, not contents: the run must point into the caller's own tail.
        EXPECT_EQ(changes[0].oldBytes.data(), g.beforeTail.data() + c.first);
        EXPECT_EQ(changes[0].newBytes.data(), g.afterTail.data() + c.first);
        EXPECT_EQ(changes[0].oldBytes.size(), c.last - c.first + 1);
        EXPECT_EQ(changes[0].newBytes.size(), c.last - c.first + 1);
    }
    // Equal long tails must give no run at all, not an empty one.
    Games same;
    same.beforeTail = nuvask::test::PatternBytes(1000);
    same.afterTail = same.beforeTail;
    EXPECT_TRUE(same.changes().empty());
}

TEST(SaveDiff, ALongRunShowsItsFirstBytesAndItsLength)
{
    Games g;
    // Only the first 16 of the 40 bytes are printed, then the full length. The old side is empty,
    // so the line gives a single offset and no range.
    g.afterTail.assign(40, 0xAB);
    EXPECT_EQ(g.lines(), (Lines{"tail: bytes +0x0: (none) -> AB AB AB AB AB AB AB AB AB AB AB AB AB AB AB AB ... (40 bytes)"}));
}

TEST(SaveDiff, TextsAreQuotedWithTheirControlCharactersEscaped)
{
    EXPECT_EQ(QuotedText("Sol"), "\"Sol\"");
    EXPECT_EQ(QuotedText("a\"b\\c"), "\"a\\\"b\\\\c\"");
    // The escape character is spelled out as \x1B, so a name taken from a save cannot send
    // commands to a terminal.
    EXPECT_EQ(QuotedText("\x1B[2J"), "\"\\x1B[2J\"");
    // Byte E9 is read as the Latin-1 letter é and comes out as its UTF-8 form, C3 A9.
    EXPECT_EQ(QuotedText("Caf\xE9"), "\"Caf\xC3\xA9\"");
}

TEST(SaveDiff, OnTheRealGameEachEditedFieldIsNamedAndNothingElse)
{
    std::ifstream in(std::string(NUVASK_SHARED_FIXTURES) + "/real-2player.GAM", std::ios::binary);
    if (!in)
        GTEST_SKIP() << "no shared real game";
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
    // The memcpy below reads exactly this many bytes, so a shorter file must stop the test here.
    ASSERT_EQ(bytes.size(), SaveImage::kSize);
    Games g;
    std::memcpy(g.before->data(), bytes.data(), SaveImage::kSize);
    // Both images held the demo galaxy until now; after needs the real game too, or the two would
    // differ almost everywhere.
    g.after->copyFrom(*g.before);

    SaveImage &im = *g.after;
    im.setGalaxySize(2);
    // Adding to the value read, or flipping a bit of it as with the environment below, gives a
    // change whatever the file holds. The edits that set a fixed number rely on the file holding
    // another one.
    im.star(1).setX(static_cast<std::uint16_t>(im.star(1).x() + 5));
    im.star(1).setLaneBlocked(9);
    im.planet(2).setEnvironment(static_cast<std::uint8_t>(im.planet(2).environment() ^ 1));
    im.colony(1).setBuilding(48, 1);
    im.ship(1).setHero(3);
    im.ship(1).design().pod(7).setAmmo(9);
    im.player(1).setCredits(im.player(1).credits() + 1000);
    im.player(1).design(4).setSpecial(39, true);
    im.player(1).data()[0x530] ^= 0x21;
    im.leader(66).setStatus(5);
    im.antarans().setDeployCount(4, 77);

    // Only the place of each change is kept, not its values, so the expected list does not depend
    // on what the real game holds.
    std::vector<std::string> named;
    for (const Change &c : g.changes())
        named.push_back(c.isRun() ? "bytes " + std::to_string(c.offset)
                                  : std::string(c.table->name) + " " + std::to_string(c.index) + " " + c.path);
    // Within a record the order is not that of the edits either: the pod's ammo comes before the
    // hero, which was set first.
    EXPECT_EQ(named, (std::vector<std::string>{
                         "global 0 galaxySize",
                         "stars 1 x",
                         "stars 1 blackHoleLanes",
                         "planets 2 environment",
                         "colonies 1 buildings",
                         "ships 1 design.pods[7].ammo",
                         "ships 1 hero",
                         "players 1 credits",
                         "players 1 designs[4].specials",
                         "bytes " + std::to_string(PlayerRecord::kTableOffset + PlayerRecord::kSize + 0x530),
                         "leaders 66 status",
                         "antarans 0 deployCounts",
                     }));
}
