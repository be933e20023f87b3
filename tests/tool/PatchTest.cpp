// apply over diff: the patch of two games turns the first into the second, byte for byte; a
// patch that does not fit is refused with the fault named and the game left as it was.
#include <CompareCommands.h>
#include <DemoGalaxy.h>
#include <GamePatch.h>
#include <Json.h>
#include <SaveDiff.h>
#include <SaveImage.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace nuvask;
using namespace nuvask::tool;

namespace {

// The folder comes from the build as a macro holding a string literal, joined here to the file
// name. The file may be absent; its test is then skipped.
const std::filesystem::path kRealGame = NUVASK_SHARED_FIXTURES "/real-2player.GAM";

// A saved game in memory: the fixed-size image and whatever bytes follow it in the file. The image
// is held by a unique_ptr, so a Game can be moved but not copied by assignment; copy() makes an
// independent one.
struct Game
{
    std::unique_ptr<SaveImage> image = std::make_unique<SaveImage>();
    SaveTail tail;

    Game copy() const
    {
        Game g;
        g.image->copyFrom(*image);
        g.tail = tail;
        return g;
    }
};

Game Demo()
{
    Game g;
    BuildDemoGalaxy(*g.image);
    return g;
}

// Returns an offset rather than a bool so that a failed check names the first wrong byte; -1 means
// that all kSize bytes agree.
long long FirstDifference(const SaveImage &a, const SaveImage &b)
{
    for (std::size_t i = 0; i < SaveImage::kSize; ++i)
        if (a.data()[i] != b.data()[i])
            return static_cast<long long>(i);
    return -1;
}

// Applies diff --json of before and after to a copy of before; the error, or empty.
std::string ApplyDiff(const Game &before, const Game &after, Game &result)
{
    // The patch goes through its JSON text instead of being handed over as a structure, so the
    // writer, the reader and the applier are checked together.
    const std::string json = DiffJson(DiffGames(*before.image, before.tail, *after.image, after.tail));
    const Expected<Patch> parsed = ReadPatch(json);
    if (!parsed.ok())
        return "unreadable JSON: " + parsed.error();
    result = before.copy();
    // Apply works on the copy, since both games are still needed: after for the comparison, and
    // before for the trip back.
    const Result applied = ApplyPatch(*parsed, *result.image, result.tail);
    return applied.ok() ? std::string() : "refused: " + applied.error();
}

// ASSERT_EQ leaves only this helper on failure; the caller goes on. The comparison covers each
// byte of the image, so a byte outside the named fields that diff missed would show too.
void ExpectRoundTrip(const Game &before, const Game &after)
{
    Game result;
    ASSERT_EQ(ApplyDiff(before, after, result), "");
    EXPECT_EQ(FirstDifference(*result.image, *after.image), -1);
    EXPECT_EQ(result.tail, after.tail);
}

// Edits of every kind a turn or the editor makes: fields of each table, renames that leave
// letters after the zero, a mask, bytes no field covers, and a longer tail.
void EditSeries(SaveImage &im, SaveTail &tail)
{
    im.setGalaxySize(3);
    im.incrementShipCount();
    StarRecord star = im.star(1);
    star.setName("Ab");
    star.setX(static_cast<std::uint16_t>(star.x() + 7));
    star.setVisitedBy(0xA5);
    star.setLaneBlocked(40);
    // XOR with a nonzero mask changes the byte whatever it held, so this edit makes a difference
    // in the demo and in the real game alike.
    star.data()[0x14] ^= 0x3C;
    im.planet(2).setEnvironment(9);
    im.colony(1).setBuilding(48, 1);
    im.colony(1).setColonist(41, ColonistEntry(0xFFFFFFFFu));
    ShipRecord ship = im.ship(1);
    ship.design().setName("Sixteen letters!");
    ship.design().pod(7).setMods(0x8001);
    ship.setHero(3);
    PlayerRecord player = im.player(1);
    // Negative, to take a signed field below zero through the JSON text. The -128 and 65535
    // further down are the ends of the signed 8-bit and unsigned 16-bit ranges.
    player.setCredits(-123456);
    player.setTechState(211, 3);
    player.design(4).setSpecial(39, true);
    player.setBonus(PlayerBonus::Spying, -128);
    player.data()[0x530] = 0x21;
    player.data()[0x533] = 0x12;
    im.leader(66).setTitle("of the Last Light");
    im.leader(66).setStatus(5);
    im.antarans().setDeployCount(4, 65535);
    im.data()[0x32C7F] = 0xEE; // the last byte of the image
    // Appended, so that bytes already in the tail stay in front and the difference is a pure
    // insert at the end of the file. The first new byte is zero, which must count as added, not as
    // absent.
    tail.insert(tail.end(), {0x00, 0x10, 0x20});
}

} // namespace

TEST(Patch, DiffThenApplyGivesTheSecondDemoGalaxy)
{
    const Game before = Demo();
    Game after = before.copy();
    EditSeries(*after.image, after.tail);
    // The demo has no tail, so this direction inserts three bytes right after the image.
    ExpectRoundTrip(before, after);
    // And back again: the tail shrinks, names grow.
    ExpectRoundTrip(after, before);
}

TEST(Patch, DiffThenApplyGivesTheEditedRealGame)
{
    Game before;
    std::ifstream in(kRealGame, std::ios::binary);
    if (!in)
        GTEST_SKIP() << "no shared real game";
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
    // The memcpy below reads kSize bytes, so a shorter file must stop the test here.
    ASSERT_GE(bytes.size(), SaveImage::kSize);
    std::memcpy(before.image->data(), bytes.data(), SaveImage::kSize);
    // What follows the image becomes the tail, which may be empty.
    before.tail.assign(bytes.begin() + SaveImage::kSize, bytes.end());

    Game after = before.copy();
    EditSeries(*after.image, after.tail);
    ExpectRoundTrip(before, after);
    ExpectRoundTrip(after, before);
}

TEST(Patch, DiffThenApplyGivesAnyScrambledGame)
{
    // Bytes changed anywhere, in fields, texts, gaps and the tail, with tails of every length.
    std::mt19937 random(12);
    // The generator starts from a fixed seed, so a failing round, named by the trace, comes back
    // in the next run.
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        Game before = Demo();
        // Both tails get 0 to 5 bytes, drawn separately, so the change may lengthen, shorten or
        // keep the tail, or find none.
        before.tail.assign(random() % 6, 0x5A);
        Game after = before.copy();
        // 300 writes may hit the same offset twice or write the value already there, so a round
        // can change fewer bytes.
        for (int n = 0; n < 300; ++n)
            after.image->data()[random() % SaveImage::kSize] = static_cast<std::uint8_t>(random());
        after.tail.resize(random() % 6);
        // About half the bytes become 0x5A, the value that fills the tail of before, so equal and
        // differing bytes mix and runs can begin and end inside the tail.
        for (std::uint8_t &b : after.tail)
            b = static_cast<std::uint8_t>(random() % 2 ? random() : 0x5A);
        ExpectRoundTrip(before, after);
    }
}

TEST(Patch, LettersAfterTheEndOfANameComeThroughTheRoundTrip)
{
    // Real saves keep old letters after a name's zero; each pair is a star name's 15 bytes.
    const struct
    {
        const char *what;
        // The arrays have 16 bytes and shorter literals are padded with zeros. "Fourteen lette" is
        // 14 characters and a zero, exactly the 15 bytes that are copied.
        const char before[16];
        const char after[16];
    } cases[] = {
        {"shorter, old letters kept", "Sol\0il", "So\0\0il"},
        {"longer over old letters", "Sol\0il", "Solil\0x"},
        {"letters only after the end", "Sol\0il", "Sol\0ix"},
        {"the longest name, its zero last", "Fourteen lette", "Fourteen lettz"},
        {"emptied", "Sol\0il", "\0ol\0il"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Game before = Demo();
        // Written with memcpy because the bytes after the name's zero matter here, and a plain
        // name text could not carry them.
        std::memcpy(before.image->star(2).data(), c.before, StarRecord::kNameWidth);
        Game after = before.copy();
        std::memcpy(after.image->star(2).data(), c.after, StarRecord::kNameWidth);
        ExpectRoundTrip(before, after);
        ExpectRoundTrip(after, before);
    }
}

TEST(Patch, APathReachesNestedFieldsAndSingleElements)
{
    Game game = Demo();
    // Each "old" is what the demo holds, or the change would be refused. A path may name one
    // element or a whole value: the list of specials is replaced entire, so its new form repeats
    // 14, 27 and 36 beside the added 0 and 39. The global table takes no index.
    const Expected<Patch> patch = ReadPatch(R"([
        {"table": "ships", "index": 0, "field": "design.pods[2].weapon", "old": 37, "new": 3},
        {"table": "players", "index": 1, "field": "techStates[24]", "old": 0, "new": 3},
        {"table": "players", "index": 1, "field": "designs[4].specials", "old": [14, 27, 36], "new": [0, 14, 27, 36, 39]},
        {"table": "global", "field": "galaxySize", "old": 1, "new": 2}
    ])");
    ASSERT_TRUE(patch.ok()) << patch.error();
    // The expected game is made with the record setters, so a path that led to a wrong offset
    // would show as a difference.
    Game expected = Demo();
    expected.image->ship(0).design().pod(2).setWeapon(3);
    expected.image->player(1).setTechState(24, 3);
    expected.image->player(1).design(4).setSpecial(0, true);
    expected.image->player(1).design(4).setSpecial(39, true);
    expected.image->setGalaxySize(2);

    const Result applied = ApplyPatch(*patch, *game.image, game.tail);
    ASSERT_TRUE(applied.ok()) << applied.error();
    EXPECT_EQ(FirstDifference(*game.image, *expected.image), -1);
}

TEST(Patch, AnEmptyRunChangesNothing)
{
    // One offset lies inside the image; the other, 208000, is the end of the file because the demo
    // has no tail, and an insert is allowed there.
    for (const char *text : {R"([{"table": "bytes", "offset": 90855, "old": "", "new": ""}])",
                             R"([{"table": "bytes", "offset": 208000, "old": "", "new": ""}])"}) {
        SCOPED_TRACE(text);
        Game game = Demo();
        const Game original = game.copy();
        const Expected<Patch> patch = ReadPatch(text);
        const Result applied = ApplyPatch(*patch, *game.image, game.tail);
        ASSERT_TRUE(applied.ok()) << applied.error();
        EXPECT_EQ(FirstDifference(*game.image, *original.image), -1);
        EXPECT_TRUE(game.tail.empty());
    }
}

TEST(Patch, ANewTextKeepsTheBytesAfterItsEnd)
{
    Game game = Demo(); // star 3 is "Meklon"
    const Expected<Patch> patch = ReadPatch(R"([{"table": "stars", "index": 3, "field": "name", "old": "Meklon", "new": "Sol"}])");
    const Result applied = ApplyPatch(*patch, *game.image, game.tail);
    ASSERT_TRUE(applied.ok()) << applied.error();
    // "Sol" and its zero overwrite "Mekl"; "on" and the old zero stay. The seventh byte compared
    // is the literal's own closing zero.
    EXPECT_EQ(std::memcmp(game.image->star(3).data(), "Sol\0on", 7), 0);
}

TEST(Patch, EachFaultIsNamedAndNothingChanges)
{
    // Offsets in these cases follow from the layout: star 3 starts at 97318, its name takes 15
    // bytes, and x lies at 97333 and 97334, low byte first, so 110 reads as 6E00. The new name
    // "Sol" writes its zero at 97321 and so clashes with a run there. With the two tail bytes set
    // below, the file ends at 208002.
    const struct
    {
        const char *patch;
        // The whole message is compared, with its change number counted from 1 and the path as the
        // patch spelled it, apart from escapes.
        const char *error;
    } cases[] = {
        {R"({"table": "stars"})", "the patch is not a list of changes"},
        {R"([7])", "change 1: not an object"},
        {R"([{"index": 1}])", "change 1: no \"table\""},
        {R"([{"table": "starz", "index": 1, "field": "x", "old": 1, "new": 2}])", "change 1: unknown table \"starz\""},
        {R"([{"table": "stars", "index": 1, "field": "z", "old": 1, "new": 2}])", "change 1: stars 1 z: no such field"},
        {R"([{"table": "ships", "index": 1, "field": "design.pods[8].ammo", "old": 0, "new": 2}])",
         "change 1: ships 1 design.pods[8].ammo: index 8 is outside pods (0 to 7)"},
        // An index has one spelling, as in set.
        {R"([{"table": "stars", "index": 3, "field": "orbits[03]", "old": 65535, "new": 14}])", "change 1: stars 3 orbits[03]: no such field"},
        {R"([{"table": "stars", "index": 72, "field": "x", "old": 1, "new": 2}])", "change 1: index 72 is outside stars (0 to 71)"},
        {R"([{"table": "stars", "index": -1, "field": "x", "old": 1, "new": 2}])", "change 1: index -1 is outside stars (0 to 71)"},
        {R"([{"table": "stars", "field": "x", "old": 1, "new": 2}])", "change 1: no \"index\""},
        {R"([{"table": "stars", "index": 3, "field": "x", "new": 2}])", "change 1: stars 3 x: no \"old\""},
        {R"([{"table": "stars", "index": 3, "field": "x", "old": 110, "new": 65536}])", "change 1: stars 3 x: 65536 is outside 0 to 65535"},
        {R"([{"table": "players", "index": 1, "field": "credits", "old": 185, "new": 2147483648}])",
         "change 1: players 1 credits: 2147483648 is outside -2147483648 to 2147483647"},
        {R"([{"table": "leaders", "index": 2, "field": "status", "old": -1, "new": -129}])",
         "change 1: leaders 2 status: -129 is outside -128 to 127"},
        {R"([{"table": "stars", "index": 3, "field": "x", "old": "110", "new": 1}])", "change 1: stars 3 x: expected a number"},
        {R"([{"table": "stars", "index": 3, "field": "visitedBy", "old": [2], "new": [8]}])",
         "change 1: stars 3 visitedBy: a bit number is outside 0 to 7"},
        {R"([{"table": "stars", "index": 3, "field": "orbits", "old": [1], "new": [2]}])",
         "change 1: stars 3 orbits: expected a list of 5 numbers"},
        {R"([{"table": "stars", "index": 3, "field": "name", "old": "Meklon", "new": "Sixteen letters!"}])",
         "change 1: stars 3 name: a text of 16 characters is too long for 14"},
        // A system's name keeps its zero inside its 15 bytes.
        {R"([{"table": "stars", "index": 3, "field": "name", "old": "Meklon", "new": "Fifteen letters"}])",
         "change 1: stars 3 name: a text of 15 characters is too long for 14"},
        {R"([{"table": "stars", "index": 3, "field": "name", "old": "Meklon", "new": "\u20AC"}])",
         "change 1: stars 3 name: the text holds a character that the field cannot"},
        {R"([{"table": "stars", "index": 3, "field": "x", "old": 110, "new": 1},
             {"table": "stars", "index": 3, "field": "y", "old": 1, "new": 2}])",
         "change 2: stars 3 y: the game holds 505, not 1"},
        {R"([{"table": "stars", "index": 3, "field": "name", "old": "Sol", "new": "X"}])",
         "change 1: stars 3 name: the game holds \"Meklon\", not \"Sol\""},
        {R"([{"table": "players", "index": 1, "field": "techStates[41]", "old": 0, "new": 1}])",
         "change 1: players 1 techStates[41]: the game holds 3, not 0"},
        {R"([{"table": "bytes", "offset": 90855, "old": "3G", "new": "07"}])",
         "change 1: bytes at 90855: \"old\" and \"new\" must be hexadecimal bytes"},
        {R"([{"table": "bytes", "offset": 90855, "old": "00", "new": "0701"}])",
         "change 1: bytes at 90855: a run in the first 208000 bytes stays there and keeps its length"},
        {R"([{"table": "bytes", "offset": 207999, "old": "0000", "new": "0102"}])",
         "change 1: bytes at 207999: a run in the first 208000 bytes stays there and keeps its length"},
        {R"([{"table": "bytes", "offset": 208001, "old": "0000", "new": "0102"}])",
         "change 1: bytes at 208001: outside the file of 208002 bytes"},
        {R"([{"table": "bytes", "offset": 90855, "old": "07", "new": "08"}])", "change 1: bytes at 90855: the game holds 00, not 07"},
        {R"([{"table": "bytes", "offset": 208000, "old": "AA", "new": ""}])",
         "change 1: bytes at 208000: only a run that reaches the end of the file may change its length"},
        {R"([{"table": "bytes", "offset": 208001, "old": "00", "new": ""}])", "change 1: bytes at 208001: the game holds BB, not 00"},
        {R"([{"table": "bytes", "offset": 208000, "old": "AABB", "new": "0102"},
             {"table": "bytes", "offset": 208001, "old": "BB", "new": ""}])",
         "change 2: bytes at 208001: change 1 changes some of these bytes too"},
        // Each "old" is that of the game as given, whatever the changes before it wrote.
        {R"([{"table": "stars", "index": 3, "field": "x", "old": 110, "new": 140},
             {"table": "stars", "index": 3, "field": "x", "old": 140, "new": 150}])",
         "change 2: stars 3 x: the game holds 110, not 140"},
        // Ambiguous patches: which value would count is left to the order of the changes.
        {R"([{"table": "stars", "index": 3, "field": "x", "old": 110, "new": 140, "new": 150}])", "change 1: \"new\" is given twice"},
        {R"([{"table": "bytes", "offset": 90855, "old": "00", "offset": 90856, "new": "07"}])", "change 1: \"offset\" is given twice"},
        {R"([{"table": "stars", "index": 3, "field": "x", "old": 110, "new": 140},
             {"table": "stars", "index": 3, "field": "x", "old": 110, "new": 150}])",
         "change 2: stars 3 x: change 1 changes this field too"},
        {R"([{"table": "stars", "index": 3, "field": "orbits[3]", "old": 65535, "new": 14},
             {"table": "stars", "index": 3, "field": "orbits", "old": [10, 11, 12, 65535, 13], "new": [10, 11, 12, 65535, 9]}])",
         "change 2: stars 3 orbits: change 1 changes some of these bytes too"},
        {R"([{"table": "stars", "index": 3, "field": "x", "old": 110, "new": 140},
             {"table": "bytes", "offset": 97333, "old": "6E00", "new": "8C00"}])",
         "change 2: bytes at 97333: change 1 changes some of these bytes too"},
        {R"([{"table": "bytes", "offset": 97334, "old": "00", "new": "01"},
             {"table": "stars", "index": 3, "field": "x", "old": 110, "new": 140}])",
         "change 2: stars 3 x: change 1 changes some of these bytes too"},
        {R"([{"table": "stars", "index": 3, "field": "name", "old": "Meklon", "new": "Sol"},
             {"table": "bytes", "offset": 97321, "old": "6C", "new": "00"}])",
         "change 2: bytes at 97321: change 1 changes some of these bytes too"},
        {R"([{"table": "bytes", "offset": 90855, "old": "0000", "new": "0102"},
             {"table": "bytes", "offset": 90856, "old": "00", "new": "07"}])",
         "change 2: bytes at 90856: change 1 changes some of these bytes too"},
        {R"([{"table": "bytes", "offset": 208002, "old": "", "new": "01"},
             {"table": "bytes", "offset": 208002, "old": "", "new": "02"}])",
         "change 2: bytes at 208002: change 1 inserts at the same end too"},
        // Each value as the text gave it: hexadecimal in lower case, the last missing member.
        {R"([{"table": "bytes", "offset": 90855, "old": "0a", "new": "07"}])", "change 1: bytes at 90855: the game holds 00, not 0a"},
        {R"([{"table": "stars", "index": 3, "field": "x"}])", "change 1: stars 3 x: no \"new\""},
        {R"([{"table": "stars", "index": 3, "field": "orbits", "old": [10, "11", 12, 65535, 13], "new": [1, 2, 3, 4, 5]}])",
         "change 1: stars 3 orbits: expected a number"},
        {R"([{"table": "stars", "index": 3, "field": "orbits", "old": [10, 11, [12], 65535, 13], "new": [1, 2, 3, 4, 5]}])",
         "change 1: stars 3 orbits: expected a number"},
        {R"([{"table": "stars", "index": 3, "field": "visitedBy", "old": [[1]], "new": [1]}])",
         "change 1: stars 3 visitedBy: a bit number is outside 0 to 7"},
        {R"([{"table": "stars", "index": 3, "field": "name", "old": "4D65", "new": "X"}])",
         "change 1: stars 3 name: the game holds \"Meklon\", not \"4D65\""},
        {R"([{"b": 1, "table": "stars", "b": 2, "a": 0, "a": 1}])", "change 1: \"a\" is given twice"},
        {R"([{"table": "stars", "index": 3, "field": "x", "old": 110, "new": 140}, "x"])", "change 2: not an object"},
        // The patch's own text is shown escaped.
        {R"([{"table": "\u001b[2J\u009b", "index": 1, "field": "x", "old": 1, "new": 2}])", "change 1: unknown table \"\\x1B[2J\\xC2\\x9B\""},
        {R"([{"table": "stars", "index": 3, "field": "x\u0000y", "old": 1, "new": 2}])", "change 1: stars 3 x\\x00y: no such field"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.patch);
        Game game = Demo();
        // Two bytes of tail make room for runs at 208000 and 208001 and for an insert at 208002.
        game.tail = {0xAA, 0xBB};
        const Game original = game.copy();
        const Expected<Patch> patch = ReadPatch(c.patch);
        // The text is well-formed JSON, so reading succeeds even for "[7]" or for an object in
        // place of the list; the fault surfaces only when the patch is applied.
        ASSERT_TRUE(patch.ok()) << patch.error();
        const Result applied = ApplyPatch(*patch, *game.image, game.tail);
        EXPECT_FALSE(applied.ok());
        EXPECT_EQ(applied.error(), c.error);
        // In several cases change 1 is sound on its own and change 2 is at fault, such as a good x
        // followed by a wrong old y. The image must still be as it was, so change 1 may not be
        // left written.
        EXPECT_EQ(FirstDifference(*game.image, *original.image), -1);
        EXPECT_EQ(game.tail, original.tail);
    }
}

TEST(Patch, ChangesOfBytesOfTheirOwnApplyInAnyOrder)
{
    // Runs that only touch, given in either order, each with the bytes around it as they were.
    const struct
    {
        const char *what;
        const char *patch;
        // Turns the demo into the expected image; null where only the tail changes.
        std::function<void(SaveImage &)> edit;
        // The whole tail expected afterwards, starting from AA BB. Offsets count in the game as
        // given: with BB at 208001 removed, an insert at 208002 still means the old end, and the
        // result is AA CC.
        SaveTail tail;
    } cases[] = {
        {"tail runs that touch",
         R"([{"table": "bytes", "offset": 208000, "old": "AA", "new": "01"},
                                     {"table": "bytes", "offset": 208001, "old": "BB", "new": "02"}])",
         nullptr,
         {0x01, 0x02}},
        {"touching tail runs, the later first",
         R"([{"table": "bytes", "offset": 208001, "old": "BB", "new": "0203"},
                                                   {"table": "bytes", "offset": 208000, "old": "AA", "new": "01"}])",
         nullptr,
         {0x01, 0x02, 0x03}},
        {"a run to the end and an insert after it",
         R"([{"table": "bytes", "offset": 208001, "old": "BB", "new": ""},
                                                        {"table": "bytes", "offset": 208002, "old": "", "new": "CC"}])",
         nullptr,
         {0xAA, 0xCC}},
        {"an insert, then a run over the whole tail",
         R"([{"table": "bytes", "offset": 208002, "old": "", "new": "01"},
                                                          {"table": "bytes", "offset": 208000, "old": "AABB", "new": ""}])",
         nullptr,
         {0x01}},
        {"image runs that touch",
         R"([{"table": "bytes", "offset": 90855, "old": "00", "new": "01"},
                                      {"table": "bytes", "offset": 90856, "old": "00", "new": "02"}])",
         [](SaveImage &im) {
             // 90855 and 90856 are neighbours: the first run ends where the second begins, so no
             // byte is shared and the changes do not clash.
             im.data()[90855] = 0x01;
             im.data()[90856] = 0x02;
         },
         {0xAA, 0xBB}},
        {"a field, then a run just before it",
         R"([{"table": "stars", "index": 3, "field": "x", "old": 110, "new": 140},
                                                  {"table": "bytes", "offset": 97332, "old": "00", "new": "41"}])",
         [](SaveImage &im) {
             im.star(3).setX(140);
             // kX - 1 is offset 97332, the last of the name's 15 bytes; x itself begins at 97333,
             // so the run stops just short of it.
             im.star(3).data()[StarRecord::kX - 1] = 0x41;
         },
         {0xAA, 0xBB}},
        {"a new name and a run just after its end",
         R"([{"table": "stars", "index": 3, "field": "name", "old": "Meklon", "new": "Sol"},
                                                       {"table": "bytes", "offset": 97322, "old": "6F", "new": "00"}])",
         [](SaveImage &im) { std::memcpy(im.star(3).data(), "Sol\0\0n", 6); },
         {0xAA, 0xBB}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Game game = Demo();
        game.tail = {0xAA, 0xBB};
        Game expected = Demo();
        // An empty std::function converts to false, and calling it would throw, so cases without
        // an edit skip the call.
        if (c.edit)
            c.edit(*expected.image);
        const Expected<Patch> patch = ReadPatch(c.patch);
        ASSERT_TRUE(patch.ok()) << patch.error();
        const Result applied = ApplyPatch(*patch, *game.image, game.tail);
        ASSERT_TRUE(applied.ok()) << applied.error();
        EXPECT_EQ(FirstDifference(*game.image, *expected.image), -1);
        EXPECT_EQ(game.tail, c.tail);
    }
}

// The reader keeps only what apply reads, and reads every form a change may take the same way.
TEST(Patch, ReadsEachFormOfAChange)
{
    // The old values fit star 3 of the demo and the tail AA BB. The members passed over include a
    // nested object with "k" twice, which is no fault, unlike a member given twice in the change
    // itself.
    const struct
    {
        const char *what;
        const char *patch;
        std::function<void(SaveImage &)> edit;
        SaveTail tail;
    } cases[] = {
        {"runs in lower case",
         R"([{"table": "bytes", "offset": 90855, "old": "00", "new": "0a"},
                                   {"table": "bytes", "offset": 208000, "old": "aabb", "new": "cC"}])",
         [](SaveImage &im) { im.data()[90855] = 0x0A; },
         {0xCC}},
        {"a name of hexadecimal digits",
         R"([{"table": "stars", "index": 3, "field": "name", "old": "Meklon", "new": "BEEF"}])",
         [](SaveImage &im) { std::memcpy(im.star(3).data(), "BEEF\0n", 6); },
         {0xAA, 0xBB}},
        {"members in any order, others passed over",
         R"([{"new": 140, "x": {"k": [1, {"k": 2, "k": 3}]}, "old": 110, "field": "x", "index": 3, "y": [[], "z"], "table": "stars"}])",
         [](SaveImage &im) { im.star(3).setX(140); },
         {0xAA, 0xBB}},
        {"a list of numbers and one of bits",
         R"([{"table": "stars", "index": 3, "field": "orbits", "old": [10, 11, 12, 65535, 13], "new": [10, 11, 12, 65535, 9]},
             {"table": "stars", "index": 3, "field": "visitedBy", "old": [2], "new": [0, 7, 0]}])",
         [](SaveImage &im) {
             // Only the fifth number of the list differs, 13 becoming 9, so one setter call gives
             // the whole expected list.
             im.star(3).setOrbit(4, 9);
             // Bits 0 and 7 make 0x01 + 0x80 = 0x81; the second 0 in the list sets the same bit
             // again and changes nothing.
             im.star(3).data()[StarRecord::kVisitedBy] = 0x81;
         },
         {0xAA, 0xBB}},
        {"an empty list", "[]", nullptr, {0xAA, 0xBB}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Game game = Demo();
        game.tail = {0xAA, 0xBB};
        Game expected = Demo();
        if (c.edit)
            c.edit(*expected.image);
        const Expected<Patch> patch = ReadPatch(c.patch);
        ASSERT_TRUE(patch.ok()) << patch.error();
        const Result applied = ApplyPatch(*patch, *game.image, game.tail);
        ASSERT_TRUE(applied.ok()) << applied.error();
        EXPECT_EQ(FirstDifference(*game.image, *expected.image), -1);
        EXPECT_EQ(game.tail, c.tail);
    }
}

// A patched game is refused when no reader would open it: a tail of more than kMaxTailSize.
TEST(Patch, APatchedTailMayGrowToTheLimitAndNoFurther)
{
    Game game = Demo();
    // One byte short of the limit, so that adding one byte reaches it and adding two goes past it:
    // 67108863 + 2 = 67108865.
    game.tail.assign(kMaxTailSize - 1, 0x5A);
    // The end of the file, image and tail together, where a change with an empty "old" inserts. It
    // serves the second patch too, since the refused one leaves the tail at its old length.
    const std::string offset = std::to_string(SaveImage::kSize + game.tail.size());
    const Expected<Patch> over = ReadPatch(R"([{"table": "bytes", "offset": )" + offset + R"(, "old": "", "new": "0102"}])");
    ASSERT_TRUE(over.ok()) << over.error();
    const Result refused = ApplyPatch(*over, *game.image, game.tail);
    EXPECT_FALSE(refused.ok());
    EXPECT_EQ(refused.error(), "the patched game would be too large to be a saved game: a tail of 67108865 bytes, at most 67108864");
    EXPECT_EQ(game.tail.size(), kMaxTailSize - 1);
    EXPECT_EQ(game.tail.back(), 0x5A);

    const Expected<Patch> fits = ReadPatch(R"([{"table": "bytes", "offset": )" + offset + R"(, "old": "", "new": "01"}])");
    ASSERT_TRUE(fits.ok()) << fits.error();
    const Result applied = ApplyPatch(*fits, *game.image, game.tail);
    ASSERT_TRUE(applied.ok()) << applied.error();
    // An ASSERT, because the checks after it index the tail near its end.
    ASSERT_EQ(game.tail.size(), kMaxTailSize);
    // The old last byte is still in place, with the new one behind it.
    EXPECT_EQ(game.tail[kMaxTailSize - 2], 0x5A);
    EXPECT_EQ(game.tail.back(), 0x01);
}

TEST(Patch, ItsTextIsReadUpToTheLimit)
{
    // The random suffix keeps test runs side by side from writing the same file.
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("nuvask-patch-text-" + std::to_string(std::random_device()()) + ".json");
    // Longer than one read, so that the limit falls in a later piece.
    const std::string text = R"([{"table": "bytes", "offset": 90855, "old": "00", "new": "01"}])" + std::string(200000, ' ');
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before it is read.
    std::ofstream(path, std::ios::binary) << text;

    // The limit is inclusive: a text of exactly that many bytes is read whole, trailing spaces
    // too, while a limit one byte lower refuses it.
    const Expected<std::string> fits = ReadPatchText(path.string(), text.size());
    ASSERT_TRUE(fits.ok()) << fits.error();
    EXPECT_EQ(*fits, text);
    const Expected<std::string> over = ReadPatchText(path.string(), text.size() - 1);
    EXPECT_FALSE(over.ok());
    EXPECT_EQ(over.error(), path.string() + ": more than " + std::to_string(text.size() - 1) + " bytes, too long for a patch");
    std::filesystem::remove(path);
}

TEST(Json, ReadsWhatThePatchesHold)
{
    const Expected<JsonValue> p = ParseJson(" [ {\"a\": -12, \"b\": \"x\\u00E9\\n\", \"c\": [true, false, null]} ] ");
    ASSERT_TRUE(p.ok()) << p.error();
    // at() throws if the array is empty, where [] would be undefined behaviour.
    const JsonValue &o = p->array.at(0);
    EXPECT_EQ(o.member("a")->integer, -12);
    // Strings come out as UTF-8, so U+00E9 is the two bytes C3 A9; Latin1Of then turns them into
    // the single byte E9.
    EXPECT_EQ(o.member("b")->string, "x\xC3\xA9\n");
    EXPECT_EQ(Latin1Of(o.member("b")->string), std::optional<std::string>("x\xE9\n"));
    EXPECT_EQ(o.member("c")->array.size(), 3u);
    // A missing member gives a null pointer, which must be tested before it is followed. The
    // checks above follow it directly because their keys are in the text.
    EXPECT_EQ(o.member("z"), nullptr);
}

TEST(Json, RefusesWhatItCannotRead)
{
    const struct
    {
        // A std::string and not a char pointer, because some texts hold a zero byte; those are
        // built with their length, such as 7 for "[1]", the zero and "[2]".
        std::string text;
        // Lines count from 1 up to the fault. The limits are tight: 9223372036854775808 is one
        // above the largest signed 64-bit value, and 65 brackets are one level more than is
        // allowed.
        std::string error;
    } cases[] = {
        {"", "line 1: syntax error while parsing value - unexpected end of input; expected '[', '{', or a literal"},
        {"[1,\n2", "line 2: syntax error while parsing array - unexpected end of input; expected ']'"},
        {"[1.5]", "line 1: numbers are whole numbers here"},
        {"[1e3]", "line 1: numbers are whole numbers here"},
        {"[1,\n-2.0\n]", "line 2: numbers are whole numbers here"},
        {"[99999999999999999999]", "line 1: number too large"},
        {"[9223372036854775808]", "line 1: number too large"},
        {"[-9223372036854775809]", "line 1: number too large"},
        {"{\"a\" 1}", "line 1: syntax error while parsing object separator - unexpected number literal; expected ':'"},
        {"\"abc", "line 1: syntax error while parsing value - invalid string: missing closing quote; last read: '\"abc'"},
        {"[1] x", "line 1: syntax error while parsing value - invalid literal; last read: '1] x'; expected end of input"},
        {"[\"\\ud800\"]", "line 1: syntax error while parsing value - invalid string: surrogate U+D800..U+DBFF must be followed by U+DC00..U+DFFF; "
                          "last read: '\"\\ud800\"'"},
        {"nul", "line 1: syntax error while parsing value - invalid literal; last read: 'nul'"},
        // What the text holds is shown escaped: no terminal sequence, no cut at a zero byte.
        {std::string("[\"a\x1B[2J\"]"), "line 1: syntax error while parsing value - invalid string: control character U+001B (ESC) must be escaped to \\u001B; "
                                        "last read: '\"a<U+001B>'"},
        {std::string("[1,\n\x9B"
                     "2J]"),
         "line 2: syntax error while parsing value - invalid literal; last read: '1,<U+000A>\\x9B'"},
        {std::string("[1]\0[2]", 7), "line 1: a zero byte, which no JSON text holds"},
        {std::string("[\"a\",\n\"b\0\"]", 11), "line 2: a zero byte, which no JSON text holds"},
        {std::string(65, '[') + std::string(65, ']'), "line 1: nested too deeply"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const Expected<JsonValue> p = ParseJson(c.text);
        EXPECT_FALSE(p.ok());
        EXPECT_EQ(p.error(), c.error);
        // The reader of patches refuses alike.
        const Expected<Patch> patch = ReadPatch(c.text);
        EXPECT_FALSE(patch.ok());
        // The same message with no change number in front, since no list of changes was read.
        EXPECT_EQ(patch.error(), c.error);
    }
}

TEST(Json, ReadsWholeNumbersToTheEndsOf64BitsAndNestsTo64Levels)
{
    // The lowest value without its sign is one more than the highest, so a reader that took the
    // digits as a signed number first and negated them afterwards would overflow.
    const Expected<JsonValue> p = ParseJson("[-9223372036854775808, 9223372036854775807, -0]");
    ASSERT_TRUE(p.ok()) << p.error();
    ASSERT_EQ(p->array.size(), 3u);
    EXPECT_EQ(p->array[0].integer, std::numeric_limits<long long>::min());
    EXPECT_EQ(p->array[1].integer, std::numeric_limits<long long>::max());
    EXPECT_EQ(p->array[2].integer, 0);

    // 64 brackets are the deepest text accepted; the refusals above include 65.
    const Expected<JsonValue> deep = ParseJson(std::string(64, '[') + "7" + std::string(64, ']'));
    ASSERT_TRUE(deep.ok()) << deep.error();
    const JsonValue *v = &*deep;
    // v points into deep, which must outlive the walk. Each pass checks that the value is an array
    // of one before stepping into it, and after 64 steps v stands on the 7.
    for (int level = 0; level < 64; ++level) {
        ASSERT_EQ(v->type, JsonValue::Type::Array);
        ASSERT_EQ(v->array.size(), 1u);
        v = &v->array[0];
    }
    EXPECT_EQ(v->integer, 7);
}

TEST(Json, KeepsTheMembersInTheirOrderAndAKeyGivenTwice)
{
    const Expected<JsonValue> p = ParseJson(R"({"b": 1, "a": 2, "b": 3})");
    ASSERT_TRUE(p.ok()) << p.error();
    // Both copies of "b" are kept, in the order of the text. A map would drop one and sort the
    // rest, and a repeated key could no longer be told from a single one.
    ASSERT_EQ(p->object.size(), 3u);
    EXPECT_EQ(p->object[0].key, "b");
    EXPECT_EQ(p->object[1].key, "a");
    EXPECT_EQ(p->object[2].key, "b");
    EXPECT_EQ(p->object[2].value.integer, 3);
}

TEST(Json, WritesImageTextAsPlainAscii)
{
    const struct
    {
        std::string bytes, json;
    } cases[] = {
        {"Sol", "\"Sol\""},
        {"a\"\\\x01\xE9", "\"a\\\"\\\\\\u0001\\u00E9\""},
        {" ~", "\" ~\""},                   // the first and the last printable ASCII
        {"\x1F\x7F", "\"\\u001F\\u007F\""}, // and the control characters on either side
        {std::string("a\0b", 3), "\"a\\u0000b\""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(JsonString(c.bytes), c.json) << c.json;
    EXPECT_EQ(Latin1Of("\xE2\x82\xAC"), std::nullopt); // the euro sign has no single byte
}
