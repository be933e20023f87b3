// The read-only record views: what a const image hands out, and what such a view cannot do.
#include "ImageBuilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <type_traits>
#include <utility>

using namespace nuvask;
using nuvask::test::ImageBuilder;

namespace {

// Whether a view offers any of some of its setters, inline and out of line; a read-only view
// offers none of them.
template <typename V>
concept StarWrites = requires(V v)
{
    v.setX(1);
}
|| requires(V v)
{
    // Each setter sits in a requires expression of its own, joined by ||, so a single setter that
    // compiles makes the concept true. In one shared body all of them would have to compile, and a
    // read-only view with just one setter left on it would still count as read-only.
    v.setLaneBlocked(0);
}
|| requires(V v)
{
    v.setLanes(LaneMask{});
}
|| requires(V v)
{
    v.setOrbit(0, 1);
};
template <typename V>
concept PlanetWrites = requires(V v)
{
    // A requires body is never run; it only asks whether the call compiles for V. The arguments
    // need a fitting type, not a sensible value.
    v.setKind(1);
}
|| requires(V v)
{
    v.setSpecialCopy(1);
};
template <typename V>
concept ColonyWrites = requires(V v)
{
    v.setOwner(1);
}
|| requires(V v)
{
    v.setColonist(0, ColonistEntry{});
}
|| requires(V v)
{
    v.setBuilding(0, 1);
};
template <typename V>
concept ShipWrites = requires(V v)
{
    v.setStatus(1);
}
|| requires(V v)
{
    v.setHero(1);
};
template <typename V>
concept DesignWrites = requires(V v)
{
    v.setName("");
}
|| requires(V v)
{
    v.setSpecial(0, true);
};
template <typename V>
concept PodWrites = requires(V v)
{
    v.setWeapon(1);
}
|| requires(V v)
{
    v.setAmmo(1);
};
template <typename V>
concept PlayerWrites = requires(V v)
{
    v.setCredits(1);
}
|| requires(V v)
{
    v.setTechState(0, 3);
}
|| requires(V v)
{
    v.setRacePick(0, 1);
};
template <typename V>
concept LeaderWrites = requires(V v)
{
    v.setStatus(1);
}
|| requires(V v)
{
    v.setCommonSkills(1);
};
template <typename V>
concept AntaranWrites = requires(V v)
{
    v.setInvasionChance(1);
}
|| requires(V v)
{
    v.setDeployCount(0, 1);
};

// A writable view reads as its read-only form; nothing turns a read-only view or const bytes
// back into a writable one.
template <typename Writable, typename ReadOnly>
constexpr bool kOneWay =
    std::is_convertible_v<Writable, ReadOnly> && !std::is_convertible_v<ReadOnly, Writable> && !std::is_constructible_v<Writable, ReadOnly> && !std::is_constructible_v<Writable, const std::uint8_t *>;

// The positive half keeps the negative one meaningful: if none of the named setters compiled any
// more, the read-only view would pass for the wrong reason, but the writable view would then fail
// here at compile time.
static_assert(StarWrites<StarRecord> && !StarWrites<ConstStarRecord> && kOneWay<StarRecord, ConstStarRecord>);
static_assert(PlanetWrites<PlanetRecord> && !PlanetWrites<ConstPlanetRecord> && kOneWay<PlanetRecord, ConstPlanetRecord>);
static_assert(ColonyWrites<ColonyRecord> && !ColonyWrites<ConstColonyRecord> && kOneWay<ColonyRecord, ConstColonyRecord>);
static_assert(ShipWrites<ShipRecord> && !ShipWrites<ConstShipRecord> && kOneWay<ShipRecord, ConstShipRecord>);
static_assert(DesignWrites<ShipDesign> && !DesignWrites<ConstShipDesign> && kOneWay<ShipDesign, ConstShipDesign>);
static_assert(PodWrites<WeaponPod> && !PodWrites<ConstWeaponPod> && kOneWay<WeaponPod, ConstWeaponPod>);
static_assert(PlayerWrites<PlayerRecord> && !PlayerWrites<ConstPlayerRecord> && kOneWay<PlayerRecord, ConstPlayerRecord>);
static_assert(LeaderWrites<LeaderRecord> && !LeaderWrites<ConstLeaderRecord> && kOneWay<LeaderRecord, ConstLeaderRecord>);
static_assert(AntaranWrites<AntaranSettings> && !AntaranWrites<ConstAntaranSettings> && kOneWay<AntaranSettings, ConstAntaranSettings>);

// A const image hands out read-only views only, and so do the views inside them.
static_assert(std::is_same_v<decltype(std::declval<const SaveImage &>().star(0)), ConstStarRecord>);
// declval lets the call be typed without an image, since decltype does not run it. is_same asks
// for the exact type: a writable view returned here would convert to the read-only one, so a
// convertibility check would miss it.
static_assert(std::is_same_v<decltype(std::declval<const SaveImage &>().planet(0)), ConstPlanetRecord>);
static_assert(std::is_same_v<decltype(std::declval<const SaveImage &>().colony(0)), ConstColonyRecord>);
static_assert(std::is_same_v<decltype(std::declval<const SaveImage &>().ship(0)), ConstShipRecord>);
// Once a view is returned by value, the const of the image no longer guards it. The read-only type
// itself has to pass the restriction on to the design, and the design to its pods.
static_assert(std::is_same_v<decltype(std::declval<const SaveImage &>().ship(0).design()), ConstShipDesign>);
static_assert(std::is_same_v<decltype(std::declval<const SaveImage &>().ship(0).design().pod(0)), ConstWeaponPod>);
static_assert(std::is_same_v<decltype(std::declval<const SaveImage &>().design(0, 0)), ConstShipDesign>);
static_assert(std::is_same_v<decltype(std::declval<const SaveImage &>().player(0)), ConstPlayerRecord>);
// The second way to a design, through its player; the direct way by player and design index is
// checked above.
static_assert(std::is_same_v<decltype(std::declval<const SaveImage &>().player(0).design(0)), ConstShipDesign>);
static_assert(std::is_same_v<decltype(std::declval<const SaveImage &>().leader(0)), ConstLeaderRecord>);
static_assert(std::is_same_v<decltype(std::declval<const SaveImage &>().antarans()), ConstAntaranSettings>);

} // namespace

TEST(RecordViews, AWritableViewSeenAsReadOnlyKeepsItsRecord)
{
    ImageBuilder b;
    SaveImage &im = b.image();
    // Same image, seen through const, so both forms can be compared by address.
    const SaveImage &view = im;

    const ConstStarRecord star = im.star(41);
    // The write comes after the read-only view was made and goes through another view. Reading
    // 0x1234 back shows that the views share the image's bytes rather than hold a copy.
    im.star(41).setX(0x1234);
    EXPECT_EQ(star.x(), 0x1234);
    EXPECT_EQ(star.data(), view.star(41).data());
    EXPECT_EQ(view.indexOf(star), 41);
    // indexOf accepts the writable form as well.
    EXPECT_EQ(view.indexOf(im.star(41)), 41);

    const ConstShipRecord ship = im.ship(321);
    EXPECT_EQ(view.indexOf(ship), 321);
    const ConstWeaponPod pod = im.ship(321).design().pod(7);
    EXPECT_EQ(pod.data(), view.ship(321).design().pod(7).data());

    // Design 3 of player 6 must be the same bytes whether reached through the player or through
    // the image.
    const ConstShipDesign design = im.player(6).design(3);
    EXPECT_EQ(design.data(), view.design(6, 3).data());
    // Planet 359, colony 249 and leader 66 are the last of their tables, so these lookups also
    // show that the upper bound itself is still accepted.
    EXPECT_EQ(ConstPlanetRecord(im.planet(359)).data(), view.planet(359).data());
    EXPECT_EQ(ConstColonyRecord(im.colony(249)).data(), view.colony(249).data());
    EXPECT_EQ(ConstLeaderRecord(im.leader(66)).data(), view.leader(66).data());
    EXPECT_EQ(ConstAntaranSettings(im.antarans()).data(), view.antarans().data());
}

TEST(RecordViewsDeathTest, EveryTableRefusesAnIndexPastItsEndInBothForms)
{
#if !GTEST_HAS_DEATH_TEST
    // WebAssembly under node: no second process to die in.
    GTEST_SKIP() << "death tests need a process of their own";
#else
    // Where a case goes through an outer record, that record's index is 0 and valid, so only the
    // inner index can be refused: ship 0 exists, its pod 8 does not.
    const struct
    {
        // EXPECT_DEATH takes this as a regular expression to find in what the dying process writes
        // to stderr, so special characters in a new message need escaping.
        const char *message;
        std::function<void(SaveImage &)> writable;
        // The const parameter makes the lambda pick the const accessors, even though the loop
        // passes a writable image.
        std::function<void(const SaveImage &)> readOnly;
    } cases[] = {
        {"star system index 72 is outside 0 to 71", [](SaveImage &im) { im.star(72); },
         [](const SaveImage &im) { im.star(72); }},
        {"planet index -1 is outside 0 to 359", [](SaveImage &im) { im.planet(-1); },
         [](const SaveImage &im) { im.planet(-1); }},
        {"colony index 250 is outside 0 to 249", [](SaveImage &im) { im.colony(250); },
         [](const SaveImage &im) { im.colony(250); }},
        {"ship index 500 is outside 0 to 499", [](SaveImage &im) { im.ship(500); },
         [](const SaveImage &im) { im.ship(500); }},
        {"player index 8 is outside 0 to 7", [](SaveImage &im) { im.player(8); },
         [](const SaveImage &im) { im.player(8); }},
        {"leader index 67 is outside 0 to 66", [](SaveImage &im) { im.leader(67); },
         [](const SaveImage &im) { im.leader(67); }},
        {"design index 5 is outside 0 to 4", [](SaveImage &im) { im.design(0, 5); },
         [](const SaveImage &im) { im.design(0, 5); }},
        {"weapon pod index 8 is outside 0 to 7", [](SaveImage &im) { im.ship(0).design().pod(8); },
         [](const SaveImage &im) { im.ship(0).design().pod(8); }},
        {"orbit index 5 is outside 0 to 4", [](SaveImage &im) { im.star(0).orbit(5); },
         [](const SaveImage &im) { im.star(0).orbit(5); }},
        {"colonist index 42 is outside 0 to 41", [](SaveImage &im) { im.colony(0).colonist(42); },
         [](const SaveImage &im) { im.colony(0).colonist(42); }},
    };
    // In this style the child process starts the test program again and runs this test up to the
    // death statement, so whatever comes before that statement must behave the same each time.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        ImageBuilder b;
        EXPECT_DEATH(c.writable(b.image()), c.message);
        EXPECT_DEATH(c.readOnly(b.image()), c.message);
    }
#endif
}
