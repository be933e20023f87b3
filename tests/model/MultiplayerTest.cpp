/*
 * Runs UpdateMultiplayer over a table of eight stored objectives and checks both its outcome and
 * the whole image afterwards. Each row gets a freshly patterned image, into which the objectives
 * and a starting multiplayer byte are written before the call. Two or more humans give 1 and fewer
 * give 0, whatever the byte held before.
 */
#include "ImageBuilder.h"
#include "Multiplayer.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

using namespace nuvask;
using nuvask::test::FirstDifference;
using nuvask::test::ImageBuilder;

namespace {

struct Players
{
    const char *what;
    std::array<std::uint8_t, 8> objectives;
    std::uint8_t before;
    int humans;
    std::uint8_t after;
};

// Objectives 0 to 5 are the computer's; every higher one is a human's.
const Players kPlayers[] = {
    {"no human", {0, 1, 2, 3, 4, 5, 5, 0}, 1, 0, 0},
    {"one human", {100, 1, 2, 3, 4, 5, 0, 0}, 1, 1, 0},
    {"two humans", {100, 1, 2, 3, 4, 5, 0, 100}, 0, 2, 1},
    {"5 is the last computer objective, 6 the first human one", {5, 6, 5, 5, 5, 5, 5, 6}, 0, 2, 1},
    {"the last player counts", {0, 0, 0, 0, 0, 0, 255, 255}, 0, 2, 1},
    {"all eight", {100, 100, 100, 100, 100, 100, 100, 100}, 9, 8, 1},
    {"a stray value is replaced although it stays multiplayer", {100, 100, 0, 0, 0, 0, 0, 0}, 7, 2, 1},
    {"already right", {100, 0, 0, 0, 0, 0, 0, 0}, 0, 1, 0},
};

} // namespace

TEST(UpdateMultiplayer, FollowsTheHumanPlayersAndWritesOnlyItsByte)
{
    for (const Players &p : kPlayers) {
        SCOPED_TRACE(p.what);
        ImageBuilder b;
        b.pattern();
        SaveImage &image = b.image();
        for (int i = 0; i < PlayerRecord::kCount; ++i)
            image.player(i).setObjective(p.objectives[static_cast<std::size_t>(i)]);
        image.setMultiplayer(p.before);
        // Taken after the objectives and the starting byte are in place but before the call. Taken
        // any earlier, it would lack those writes, and the last comparison would report them as
        // changes by UpdateMultiplayer.
        const std::vector<std::uint8_t> expected = [&] {
            std::vector<std::uint8_t> bytes(image.data(), image.data() + SaveImage::kSize);
            bytes[SaveImage::kMultiplayer] = p.after;
            return bytes;
        }();

        const MultiplayerOutcome outcome = UpdateMultiplayer(image);

        EXPECT_EQ(outcome.humans, p.humans);
        EXPECT_EQ(outcome.previous, p.before);
        EXPECT_EQ(outcome.value, p.after);
        // A row such as "already right", 0 before and 0 after, must report no change.
        EXPECT_EQ(outcome.changed(), p.before != p.after);
        EXPECT_EQ(image.multiplayer(), p.after);
        EXPECT_EQ(FirstDifference(image.data(), SaveImage::kSize, expected.data(), expected.size()), -1);
    }
}
