/*
 * Checks when a black hole blocks the lane between two systems and how the result is stored in the
 * star table. The first test passes bare coordinates to LaneBlockedBy; the others lay out systems
 * in a heap image, run RecomputeLaneMasks and read the nine mask bytes of a star back. Recomputed
 * fills every mask with 0xFF before the run, so a mask that was cleared can be told from one that
 * was skipped. The star count byte is set apart from the systems placed, which lets a test leave
 * some of them uncounted.
 */
#include "ImageBuilder.h"
#include "LaneMasks.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

using namespace nuvask;
using nuvask::test::FirstDifference;
using nuvask::test::ImageBuilder;

namespace {

struct Geometry
{
    const char *what;
    double xi, yi, xj, yj, hx, hy;
    bool blocked;
};

// A hole blocks when it lies inside the rectangle spanned by the two ends, edges included, and
// less than 60 units from the line. From (100,100) to (500,400) the length is 500; for a hole at
// (264,298) the cross product is 400*198 - 300*164 = 30000, so the distance is exactly 60 and the
// lane stays open, while y 297 gives 59.2 and blocks. With equal x or y the rectangle has no width
// or height, so only a hole on the segment itself blocks. Two ends at one point give a length of
// zero.
const Geometry kGeometries[] = {
    {"line passes 7 units off, inside the rectangle", 100, 100, 300, 300, 200, 210, true},
    {"line passes 45 units off, above the rectangle", 100, 100, 400, 130, 250, 160, false},
    {"same y, on the segment", 100, 100, 300, 100, 200, 100, true},
    {"same y, off a rectangle of no height", 100, 100, 300, 100, 200, 159, false},
    {"exactly 60 units", 100, 100, 500, 400, 264, 298, false},
    {"59.2 units", 100, 100, 500, 400, 264, 297, true},
    {"60.8 units", 100, 100, 500, 400, 264, 299, false},
    {"on the rectangle's edge", 100, 100, 300, 200, 300, 140, true},
    {"just outside the rectangle's edge", 100, 100, 300, 200, 301, 140, false},
    {"same x, on the segment", 200, 100, 200, 400, 200, 250, true},
    {"same x, at an end", 200, 100, 200, 400, 200, 400, true},
    {"same x, beside the segment", 200, 100, 200, 400, 230, 250, false},
    {"same x, beyond the segment", 200, 100, 200, 400, 200, 450, false},
    {"both systems at one point, hole there", 200, 200, 200, 200, 200, 200, true},
    {"both systems at one point, hole elsewhere", 200, 200, 200, 200, 210, 200, false},
};

} // namespace

TEST(LaneBlockedBy, Geometries)
{
    for (const Geometry &g : kGeometries) {
        SCOPED_TRACE(g.what);
        EXPECT_EQ(LaneBlockedBy(g.xi, g.yi, g.xj, g.yj, g.hx, g.hy), g.blocked);
        // The answer may not depend on which system comes first, because the mask bit is kept on
        // both sides of a pair.
        EXPECT_EQ(LaneBlockedBy(g.xj, g.yj, g.xi, g.yi, g.hx, g.hy), g.blocked) << "ends swapped";
    }
}

namespace {

struct Sys
{
    std::uint16_t x, y;
    std::uint8_t color = 2;
};

constexpr std::uint8_t kHole = 6; // the colour of a black hole

struct MaskCase
{
    const char *what;
    std::vector<Sys> systems; // indices 0 to n-1; the count byte is n
    // Pairs are written with the smaller index first; the test looks them up by min and max, so a
    // reversed pair would not be found.
    std::set<std::pair<int, int>> blocked;
};

// Places the systems, with every mask of the table full, and recomputes.
std::unique_ptr<SaveImage> Recomputed(const std::vector<Sys> &systems, std::uint8_t count)
{
    // The count is passed apart from the list so that it can be smaller than the list or larger
    // than the table. The caller owns the returned image; the builder is empty after take().
    ImageBuilder b;
    b.fillLaneMasks(0xFF);
    for (std::size_t i = 0; i < systems.size(); ++i)
        b.system(static_cast<int>(i), "S", systems[i].x, systems[i].y, systems[i].color);
    b.starCount(count);
    RecomputeLaneMasks(b.image());
    return b.take();
}

std::vector<std::uint8_t> Mask(SaveImage &im, int i)
{
    // The mask is read as raw bytes at 0x1F, not through laneBlocked, so the stored bit order is
    // checked too. Nine bytes hold 72 bits, one for each star of the table.
    const std::uint8_t *m = im.star(i).data() + 0x1F;
    return std::vector<std::uint8_t>(m, m + 9);
}

std::vector<std::uint8_t> MaskOf(std::initializer_list<int> systems)
{
    // System s is bit s % 8 of byte s / 8: 70 gives byte 8, bit 6, which is 0x40.
    std::vector<std::uint8_t> m(9, 0);
    for (int s : systems)
        m[static_cast<std::size_t>(s / 8)] |= static_cast<std::uint8_t>(1 << (s % 8));
    return m;
}

const std::vector<std::uint8_t> kUntouched(9, 0xFF);

} // namespace

TEST(RecomputeLaneMasks, MarksBlockedPairsBothWaysAndClearsTheRest)
{
    // With two holes, pair 0 and 1 is blocked by the hole at (200,210) and pair 0 and 2 by the one
    // at (100,200) on their shared x; pair 1 and 2 runs along y 300 and stays open.
    const MaskCase cases[] = {
        {"no black holes", {{100, 100}, {300, 300}, {200, 210}, {50, 400}}, {}},
        {"diagonal pair", {{100, 100}, {300, 300}, {200, 210, kHole}}, {{0, 1}}},
        {"hole above the rectangle", {{100, 100}, {400, 130}, {250, 160, kHole}}, {}},
        {"same y", {{100, 100}, {300, 100}, {200, 100, kHole}}, {{0, 1}}},
        {"same y, hole off the segment", {{100, 100}, {300, 100}, {200, 159, kHole}}, {}},
        {"exactly 60 units", {{100, 100}, {500, 400}, {264, 298, kHole}}, {}},
        {"same x", {{200, 100}, {200, 400}, {200, 250, kHole}}, {{0, 1}}},
        {"hole listed first", {{200, 210, kHole}, {100, 100}, {300, 300}}, {{1, 2}}},
        {"two holes, three systems", {{100, 100}, {300, 300}, {100, 300}, {200, 210, kHole}, {100, 200, kHole}}, {{0, 1}, {0, 2}}},
        {"a grey star does not block", {{100, 100}, {300, 300}, {200, 210, 5}}, {}},
        {"colour 7 does not block", {{100, 100}, {300, 300}, {200, 210, 7}}, {}},
        {"no bit for a hole between a system and a hole", {{100, 100}, {200, 200, kHole}, {300, 300, kHole}}, {}},
    };
    for (const MaskCase &c : cases) {
        SCOPED_TRACE(c.what);
        const int n = static_cast<int>(c.systems.size());
        auto im = Recomputed(c.systems, static_cast<std::uint8_t>(n));
        for (int i = 0; i < n; ++i) {
            std::vector<std::uint8_t> expected(9, 0);
            for (int j = 0; j < n; ++j) {
                if (c.blocked.count({std::min(i, j), std::max(i, j)}))
                    expected[static_cast<std::size_t>(j / 8)] |= static_cast<std::uint8_t>(1 << (j % 8));
            }
            EXPECT_EQ(Mask(*im, i), expected) << "system " << i;
        }
        // Still 0xFF, as the recompute must stop at the count.
        EXPECT_EQ(Mask(*im, n), kUntouched) << "the first system past the count";
    }
}

TEST(RecomputeLaneMasks, BitsOfHighIndicesLandInTheLastBytes)
{
    // Every system out of the way at (1000, 0) except the pair 3 and 70 and the hole 10.
    std::vector<Sys> systems(71, Sys{1000, 0});
    // Lanes to the systems parked at (1000,0) span rectangles that leave out (200,210), so 3 and
    // 70 are the one blocked pair.
    systems[3] = {100, 100};
    systems[70] = {300, 300};
    systems[10] = {200, 210, kHole};
    auto im = Recomputed(systems, 71);
    EXPECT_EQ(Mask(*im, 3), MaskOf({70}));
    EXPECT_EQ(Mask(*im, 70), MaskOf({3}));
    EXPECT_EQ(Mask(*im, 10), MaskOf({}));
    EXPECT_EQ(Mask(*im, 0), MaskOf({}));
    EXPECT_EQ(Mask(*im, 71), kUntouched);
}

TEST(RecomputeLaneMasks, OnlyCountedSystemsTakePart)
{
    // The pair 0 and 3 lies beyond a count of 3; so does the hole of the pair 0 and 1 below.
    auto im = Recomputed({{100, 100}, {200, 210, kHole}, {900, 0}, {300, 300}}, 3);
    EXPECT_EQ(Mask(*im, 0), MaskOf({}));
    EXPECT_EQ(Mask(*im, 3), kUntouched);

    im = Recomputed({{100, 100}, {300, 300}, {200, 210, kHole}}, 2);
    EXPECT_EQ(Mask(*im, 0), MaskOf({}));
    EXPECT_EQ(Mask(*im, 1), MaskOf({}));
    EXPECT_EQ(Mask(*im, 2), kUntouched);
}

TEST(RecomputeLaneMasks, CountOfZeroOrNegativeLeavesTheImageAlone)
{
    // The count byte is taken as signed: 128 is -128, 200 is -56 and 255 is -1. The three systems
    // would block a lane if they were processed, and the pattern has no zero byte, so even a
    // cleared mask would show.
    for (int count : {0, 128, 200, 255}) {
        SCOPED_TRACE(count);
        ImageBuilder b;
        b.pattern().system(0, "West", 100, 100).system(1, "East", 300, 300).blackHole(2, 200, 210);
        b.starCount(static_cast<std::uint8_t>(count));
        const std::vector<std::uint8_t> before(b.image().data(), b.image().data() + SaveImage::kSize);
        RecomputeLaneMasks(b.image());
        EXPECT_EQ(FirstDifference(b.image().data(), SaveImage::kSize, before.data(), before.size()), -1);
    }
}

TEST(RecomputeLaneMasks, CountAboveTheTableProcessesAllSeventyTwo)
{
    std::vector<Sys> systems(72, Sys{1000, 0});
    systems[0] = {100, 100};
    systems[71] = {300, 300};
    systems[40] = {200, 210, kHole};
    // 127 is the largest count that is still positive as a signed byte; counts above 72 are capped
    // at the table's size.
    for (int count : {72, 73, 100, 127}) {
        SCOPED_TRACE(count);
        auto im = Recomputed(systems, static_cast<std::uint8_t>(count));
        EXPECT_EQ(Mask(*im, 0), MaskOf({71}));
        EXPECT_EQ(Mask(*im, 71), MaskOf({0}));
        EXPECT_EQ(Mask(*im, 40), MaskOf({}));
        // The leader table right after the last system is not touched.
        EXPECT_EQ(im->data()[0x19A9B + 0x1F], 0);
    }
}

TEST(RecomputeLaneMasks, FullGalaxyKeepsTheMaskInvariants)
{
    // 72 systems scattered by a fixed generator, 8 of them black holes.
    std::vector<Sys> systems;
    std::uint32_t seed = 12345;
    auto next = [&seed](std::uint32_t range) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % range;
    };
    // Braces evaluate left to right, so x, y and colour draw from the generator in a fixed order
    // and the galaxy is the same on every run. Indices 4, 13, up to 67 become the 8 holes.
    for (int i = 0; i < 72; ++i)
        systems.push_back({static_cast<std::uint16_t>(next(1012)), static_cast<std::uint16_t>(next(800)),
                           static_cast<std::uint8_t>(i % 9 == 4 ? kHole : next(6))});
    auto im = Recomputed(systems, 72);

    int marked = 0;
    for (int i = 0; i < 72; ++i) {
        const bool iHole = systems[static_cast<std::size_t>(i)].color == kHole;
        for (int j = 0; j < 72; ++j) {
            const bool jHole = systems[static_cast<std::size_t>(j)].color == kHole;
            const bool bit = im->star(i).laneBlocked(j);
            EXPECT_EQ(bit, im->star(j).laneBlocked(i)) << i << " / " << j;
            if (iHole || jHole || i == j) {
                EXPECT_FALSE(bit) << i << " / " << j;
            }
            marked += bit;
        }
    }
    // Each blocked lane counts twice, once from either end. The 64 ordinary systems form 64 * 63
    // ordered pairs, and the bounds rule out masks that are all clear or all set.
    EXPECT_GT(marked, 0);
    EXPECT_LT(marked, 64 * 63);
}
