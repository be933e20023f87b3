/*
 * Checks how raw ship values become numbers and text: a weapon arc becomes an index, a weapon pod
 * one display line, a location word a plain number that depends on the ship's status, and an owner
 * code a name. The tests share no state and can run in any order. The arc texts in the pod lines
 * follow the same grouping as the index test, so a change to the grouping has to keep both in
 * step.
 */
#include "FieldCatalogue.h"
#include "NameTables.h"
#include "ShipRecord.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

using namespace nuvask;

// Positions count from 1, and 0 stands for no bit: arc 5 is binary 101, so its index is 3. Arc 15
// would give 4 by that rule but is raised to 5, the index of 16 to 31.
TEST(ArcIndex, IsThePositionOfTheHighestBitWithFifteenAs360)
{
    const struct
    {
        int first, last, expected;
    } classes[] = {
        {0, 0, 0},   {1, 1, 1},   {2, 3, 2},   {4, 7, 3},    {8, 14, 4},
        {15, 15, 5}, {16, 31, 5}, {32, 63, 6}, {64, 127, 7}, {128, 255, 8},
    };
    int covered = 0;
    for (const auto &c : classes) {
        // The counter is an int because a byte could never pass 255, and the last range would not
        // end.
        for (int arc = c.first; arc <= c.last; ++arc, ++covered)
            EXPECT_EQ(ArcIndex(static_cast<std::uint8_t>(arc)), c.expected) << "arc " << arc;
    }
    // Together with ranges that follow each other from 0 to 255, this total shows that no arc
    // value was left out.
    EXPECT_EQ(covered, 256);
}

namespace {

struct PodCase
{
    std::uint16_t weapon;
    std::uint8_t quantity;
    std::uint8_t arc;
    std::uint16_t mods;
    std::uint8_t ammo;
    const char *line;
};

} // namespace

TEST(FormatPodLine, Lines)
{
    // Quantity is padded to two digits and ammo to three, but larger numbers are not cut: 200
    // stays 200. Weapons 0, 46 and 0xFFFF give None whatever the other fields hold, while 45 still
    // has a name. Mods are listed from the lowest bit up, so 0x0006 gives hv, pd. Bit 0 itself
    // reads none, and bit 15 adds nothing: 0x8002 shows just hv.
    const PodCase cases[] = {
        {3, 2, 1, 0x0002, 0, "02 Laser Cannon (F) 000 hv"},
        {0, 9, 15, 0x00FF, 99, "None"},
        {46, 2, 1, 0, 0, "None"},
        {0xFFFF, 2, 1, 0, 0, "None"},
        {45, 1, 1, 0, 0, "01 Caustic Slime (F) 000 none"},
        {1, 4, 2, 0x0006, 7, "04 Mass Driver (Fx) 007 hv, pd"},
        {9, 12, 4, 0x0008, 120, "12 Phasor (Bx) 120 ap"},
        {9, 12, 8, 0x0000, 255, "12 Phasor (B) 255 none"},
        {14, 1, 15, 0x0000, 5, "01 Nuclear Missile (360) 005 none"},
        {14, 1, 16, 0x0000, 5, "01 Nuclear Missile (360) 005 none"},
        {14, 200, 3, 0x4000, 0, "200 Nuclear Missile (Fx) 000 ovr"},
        {11, 1, 1, 0x0001, 0, "01 Death Ray (F) 000 none"},
        {11, 1, 1, 0x8002, 0, "01 Death Ray (F) 000 hv"},
        {37, 255, 15, 0x7FFF, 255, "255 Black Hole Generator (360) 255 none, hv, pd, ap, co, nr, sp, af, env, mv, eccm, arm, fst, emg, ovr"},
        // Arcs without a name show an empty arc text.
        {3, 2, 0, 0, 0, "02 Laser Cannon () 000 none"},
        {3, 2, 32, 0, 0, "02 Laser Cannon () 000 none"},
        {3, 2, 255, 0, 0, "02 Laser Cannon () 000 none"},
    };
    for (const PodCase &c : cases) {
        SCOPED_TRACE(c.line);
        std::array<std::uint8_t, WeaponPod::kSize> bytes;
        // Prefilled with a nonzero value, so that a setter writing only half of a 16-bit field
        // would leave EE behind and change the line.
        bytes.fill(0xEE);
        WeaponPod pod(bytes.data());
        pod.setWeapon(c.weapon);
        pod.setQuantity(c.quantity);
        pod.setArc(c.arc);
        pod.setMods(c.mods);
        pod.setAmmo(c.ammo);
        EXPECT_EQ(FormatPodLine(pod), c.line);
    }
}

// Status 1 takes off 500, the other statuses tested take off 1000. If that would go below zero,
// the stored value is returned unchanged: 1/571 gives 71, but 1/499 stays 499. The base comes off
// once, so 1/1500 gives 1000.
TEST(DecodeLocation, SubtractsByStatusAndKeepsNegativesAsTheyAre)
{
    const struct
    {
        std::uint8_t status;
        std::uint16_t location;
        int expected;
    } cases[] = {
        {1, 500, 0},   {1, 571, 71},  {1, 499, 499}, {1, 1500, 1000}, {2, 1000, 0}, {2, 1071, 71},
        {2, 999, 999}, {2, 500, 500}, {0, 5, 5},     {0, 1003, 3},    {5, 1003, 3}, {0, 0xFFFF, 0xFFFF - 1000},
        {1, 0, 0},     {2, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.status) + "/" + std::to_string(c.location));
        EXPECT_EQ(DecodeLocation(c.status, c.location), c.expected);
    }
}

// Players are named by their records; the codes after them by the fixed names, and no code
// past the last monster has a name.
TEST(ShipOwners, TheCodesAfterThePlayersAreNamedInOrder)
{
    const RecordLayout *ships = FindTable("ships")->record;
    // The builder's code sits in the nested design record, the owner's in the ship record itself,
    // so two lookups are needed to reach both fields.
    const RecordLayout *design = ships->find("design")->record;
    const struct
    {
        long long code;
        const char *name;
    } cases[] = {
        {0, ""},
        {7, ""},
        {8, "Antarans"},
        {9, "Guardian"},
        {10, "Space Amoeba"},
        {11, "Space Crystal"},
        {12, "Space Dragon"},
        {13, "Space Eeel"},
        {14, "Space Hydra"},
        {15, ""},
        {255, ""},
        {-1, ""},
    };
    for (const Field *field : {ships->find("owner"), design->find("builtBy")}) {
        // Both pointers are checked before the call below, which goes through them.
        ASSERT_NE(field, nullptr);
        ASSERT_NE(field->valueNames, nullptr);
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(field->name) + " " + std::to_string(c.code));
            EXPECT_EQ(field->valueNames(c.code), c.name);
        }
    }
}
