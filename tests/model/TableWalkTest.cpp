// Walks over the tables, free-record searches, the counts with their carry, and record
// indices from references.
#include "ImageBuilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

using namespace nuvask;
using nuvask::test::FirstDifference;
using nuvask::test::ImageBuilder;

namespace {

// Both ends are included, so Range(0, 71) yields 72 indices.
std::vector<int> Range(int first, int last)
{
    std::vector<int> v;
    for (int i = first; i <= last; ++i)
        v.push_back(i);
    return v;
}

// Here expected is a number of records, not an index: a walk that stops at record 5 has counted 5.
struct WalkCase
{
    const char *what;
    std::vector<int> named;
    int expected;
};

} // namespace

// A name behind a gap is not reached: with 0 to 4, 6 and 7 named, the result is 5 and not 7.
TEST(TableWalk, SystemsInUseStopAtTheFirstEmptyName)
{
    const WalkCase cases[] = {
        {"none named", {}, 0},
        {"record 0 empty", Range(1, 10), 0},
        {"gap after 4", {0, 1, 2, 3, 4, 6, 7}, 5},
        {"all 72", Range(0, 71), 72},
    };
    for (const WalkCase &c : cases) {
        SCOPED_TRACE(c.what);
        ImageBuilder b;
        for (int i : c.named)
            b.system(i, "Sol", 10, 10);
        // Matters for the case with 72 names: a walk without an upper limit would go on into this
        // name and count too many.
        b.image().leader(0).setName("Next table"); // the bytes after record 71 are not a system
        b.starCount(3);                            // the walk does not consult the count
        EXPECT_EQ(b.image().systemsInUse(), c.expected);
    }
}

TEST(TableWalk, PlayersInUseStopAtTheFirstEmptyName)
{
    const WalkCase cases[] = {
        {"none named", {}, 0},
        {"record 0 empty", Range(1, 7), 0},
        {"gap after 1", {0, 1, 3}, 2},
        {"all 8", Range(0, 7), 8},
    };
    for (const WalkCase &c : cases) {
        SCOPED_TRACE(c.what);
        ImageBuilder b;
        for (int i : c.named)
            b.player(i, "Emperor");
        // This is the high byte of the ship count. Nonzero, it would look like a ninth name, so
        // the walk has to stop after eight players by itself.
        b.image().data()[0x21F57] = 'X'; // where a ninth record would begin: the ship count
        EXPECT_EQ(b.image().playersInUse(), c.expected);
    }
}

namespace {

// The result is an index, or nullopt when the search finds nothing; 0 is a valid find and must not
// be read as failure.
struct SearchCase
{
    const char *what;
    std::function<void(SaveImage &)> setup;
    std::optional<int> expected;
};

// One nonzero field is enough to take a planet record out of the free ones; the rest stays zero.
void UsePlanets(SaveImage &im, int first, int last)
{
    for (int i = first; i <= last; ++i)
        im.planet(i).setSystem(1);
}

void FreeColonies(SaveImage &im, std::initializer_list<int> indices)
{
    for (int i : indices)
        im.colony(i).setOwner(0xFF);
}

} // namespace

// The whole record decides, so the first and the last of its 17 bytes are each tried alone.
TEST(TableWalk, FirstFreePlanetIsTheLowestAllZeroRecord)
{
    const SearchCase cases[] = {
        {"empty table", [](SaveImage &) {}, 0},
        {"record 0 used by its last byte alone", [](SaveImage &im) { im.planet(0).data()[16] = 1; }, 1},
        {"record 0 used by its first byte alone", [](SaveImage &im) { im.planet(0).data()[0] = 1; }, 1},
        {"only the last free", [](SaveImage &im) { UsePlanets(im, 0, 358); }, 359},
        {"none free", [](SaveImage &im) { UsePlanets(im, 0, 359); }, std::nullopt},
    };
    for (const SearchCase &c : cases) {
        SCOPED_TRACE(c.what);
        ImageBuilder b;
        c.setup(b.image());
        // The star count is the byte right behind the table, and 0x162E8 the one right in front.
        // Both are nonzero, so a search that reads one byte too far would miss record 359 when
        // only that is free, and one that starts too early would miss record 0.
        b.image().setStarCount(0xFF); // the bytes around the table do not count
        b.image().data()[0x162E8] = 0xFF;
        EXPECT_EQ(b.image().firstFreePlanet(), c.expected);
    }
}

TEST(TableWalk, FirstFreeColonyIsTheLowestWithOwnerFF)
{
    // Unlike a planet, a zeroed colony is in use, because 0 is a valid owner. An empty image
    // therefore has no free colony.
    const SearchCase cases[] = {
        {"owner 0 everywhere is in use", [](SaveImage &) {}, std::nullopt},
        {"record 0 free", [](SaveImage &im) { FreeColonies(im, {0}); }, 0},
        {"two free",
         [](SaveImage &im) {
             FreeColonies(im, {7, 3});
         },
         3},
        {"only the last free", [](SaveImage &im) { FreeColonies(im, {249}); }, 249},
        {"deleted colony keeps its bytes and is free",
         [](SaveImage &im) {
             // The record object is a view: what is set through this local variable lands in the
             // image, which the search then reads. The planet and population left behind must not
             // keep the record from being free.
             ColonyRecord c = im.colony(12);
             c.setPlanet(40);
             c.setPopulation(9);
             c.setOwner(0xFF);
         },
         12},
    };
    for (const SearchCase &c : cases) {
        SCOPED_TRACE(c.what);
        ImageBuilder b;
        c.setup(b.image());
        EXPECT_EQ(b.image().firstFreeColony(), c.expected);
    }
}

TEST(TableWalk, FirstColonyInUseSkipsFreeRecords)
{
    ImageBuilder b;
    // Needed because the builder's fresh image has owner 0 everywhere, which would make colony 0
    // the first in use.
    for (int i = 0; i < ColonyRecord::kCount; ++i)
        b.image().colony(i).setOwner(0xFF);
    EXPECT_EQ(b.image().firstColonyInUse(), std::nullopt);
    b.image().colony(249).setOwner(7);
    EXPECT_EQ(b.image().firstColonyInUse(), 249);
    // Owner 0 counts as in use, and the lower index 5 now comes before 249.
    b.image().colony(5).setOwner(0);
    EXPECT_EQ(b.image().firstColonyInUse(), 5);
}

namespace {

struct CountCase
{
    std::uint16_t before;
    std::uint16_t after;
};

// From 255 on the low byte overflows: FF 00 becomes 00 01 in the file. At 65535 the word wraps to
// 0 and must not carry into the byte behind it.
const CountCase kCountCases[] = {{0, 1}, {255, 256}, {0x12FF, 0x1300}, {65535, 0}};

// Puts `before` at offset, runs the increment and checks the two bytes and their neighbours.
void CheckIncrement(std::size_t offset, const std::function<void(SaveImage &)> &increment,
                    const std::function<std::uint16_t(SaveImage &)> &read)
{
    for (const CountCase &c : kCountCases) {
        SCOPED_TRACE(c.before);
        ImageBuilder b;
        b.pattern();
        le::setU16(b.image().data() + offset, c.before);
        // Copied after the starting value is in place, so the expectation differs from the image
        // in the count alone, and the comparison of the full size covers the neighbours.
        std::vector<std::uint8_t> expected(b.image().data(), b.image().data() + SaveImage::kSize);
        le::setU16(expected.data() + offset, c.after);

        increment(b.image());
        EXPECT_EQ(read(b.image()), c.after);
        EXPECT_EQ(FirstDifference(b.image().data(), SaveImage::kSize, expected.data(), expected.size()), -1);
    }
}

} // namespace

TEST(TableWalk, ColonyCountCarriesIntoItsHighByte)
{
    // The colony count occupies 0x25B and 0x25C, right in front of the first colony at 0x25D.
    CheckIncrement(
        0x25B, [](SaveImage &im) { im.incrementColonyCount(); }, [](SaveImage &im) { return im.colonyCount(); });
}

TEST(TableWalk, ShipCountCarriesIntoItsHighByte)
{
    CheckIncrement(
        0x21F56, [](SaveImage &im) { im.incrementShipCount(); }, [](SaveImage &im) { return im.shipCount(); });
}

TEST(TableWalk, IndexOfAStarRecord)
{
    ImageBuilder b;
    SaveImage &im = b.image();
    // Lies outside the image, so a record edited as a copy has no index, even though its size is
    // right.
    std::array<std::uint8_t, StarRecord::kSize> copy{};
    // An index exists only if the pointer is in the table and exactly at the start of a record.
    // The place 113 bytes in front divides evenly, giving -1, so an alignment check alone would
    // not refuse it.
    const struct
    {
        const char *what;
        std::uint8_t *p;
        std::optional<int> expected;
    } cases[] = {
        {"first", im.data() + 0x17AD3, 0},
        {"second", im.data() + 0x17AD3 + 113, 1},
        {"last", im.data() + 0x17AD3 + 71 * 113, 71},
        {"inside a record", im.data() + 0x17AD3 + 113 + 1, std::nullopt},
        {"just before the table", im.data() + 0x17AD3 - 113, std::nullopt},
        {"just after the table", im.data() + 0x17AD3 + 72 * 113, std::nullopt},
        {"a working copy", copy.data(), std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(im.indexOf(StarRecord(c.p)), c.expected);
    }
    // Going from index to view and back must return the same index.
    EXPECT_EQ(im.indexOf(im.star(42)), 42);
}

TEST(TableWalk, IndexOfAShipRecord)
{
    ImageBuilder b;
    SaveImage &im = b.image();
    std::array<std::uint8_t, ShipRecord::kSize> copy{};
    // The ship count lies 2 bytes in front of the table, and -2 / 129 is 0 in integer division, so
    // the quotient alone would take it for ship 0. The inner case points at byte 99 of ship 3,
    // aligned to no record start.
    const struct
    {
        const char *what;
        std::uint8_t *p;
        std::optional<int> expected;
    } cases[] = {
        {"first", im.data() + 0x21F58, 0},
        {"last", im.data() + 0x21F58 + 499 * 129, 499},
        {"inside a record", im.data() + 0x21F58 + 129 * 3 + 99, std::nullopt},
        {"the ship count", im.data() + 0x21F56, std::nullopt},
        {"just after the table", im.data() + 0x21F58 + 500 * 129, std::nullopt},
        {"a working copy", copy.data(), std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(im.indexOf(ShipRecord(c.p)), c.expected);
    }
    EXPECT_EQ(im.indexOf(im.ship(321)), 321);
}

TEST(SaveImageGlobals, GalaxyExtentFollowsTheScale)
{
    const struct
    {
        std::uint8_t code;
        int width;
        int height;
    } cases[] = {{0, 506, 400}, {1, 759, 600}, {2, 1012, 800}, {3, 1518, 1200}, {4, 1518, 1200}, {255, 1518, 1200}};
    // The sizes are multiples of 253 by 200: 2, 3, 4 and then 6 times, so code 3 cannot be derived
    // by simply adding one step. Codes above 3 get the same extent as 3, up to 255.
    for (const auto &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.code));
        const GalaxyExtent e = GalaxyExtentOf(c.code);
        EXPECT_EQ(e.width, c.width);
        EXPECT_EQ(e.height, c.height);
    }
}
