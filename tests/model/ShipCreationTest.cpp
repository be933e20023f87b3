// The slot a new ship takes, its first bytes and how it is stored. Offsets are written out
// from the file layout, not taken from the views' constants.
#include "ImageBuilder.h"

#include <ShipCreation.h>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

using namespace nuvask;
using nuvask::test::FirstDifference;
using nuvask::test::ImageBuilder;
using nuvask::test::Snapshot;

namespace {

// The count is a 16-bit word, low byte first, that ends exactly where slot 0 begins at 0x21F58.
constexpr std::size_t kShipCount = 0x21F56;
constexpr std::size_t kShip0 = 0x21F58;
constexpr std::size_t kShipSize = 129;
constexpr std::size_t kStatus = 100;

using Bytes = std::vector<std::uint8_t>;

// There is no range check, so callers have to stay within slots 0 to 499. Slot 2, for example,
// starts 2 * 129 = 258 bytes behind slot 0. The pointer reaches into the image itself, so a write
// through it changes the image.
std::uint8_t *Slot(SaveImage &im, int slot)
{
    return im.data() + kShip0 + kShipSize * static_cast<std::size_t>(slot);
}

// Slots first..last named, at status 0.
void Name(SaveImage &im, int first, int last)
{
    // One nonzero byte at the start is enough for a slot to count as named. The status is reset as
    // well, so a test that wants another status has to call SetStatus after Name, not before.
    for (int i = first; i <= last; ++i) {
        Slot(im, i)[0] = 'S';
        Slot(im, i)[kStatus] = 0;
    }
}

void SetStatus(SaveImage &im, int slot, std::uint8_t status)
{
    Slot(im, slot)[kStatus] = status;
}

} // namespace

TEST(ChooseNewShipSlot, TakesTheFirstDeletedElseBehindTheLastNamedElseTheFirstUnnamed)
{
    const struct
    {
        const char *what;
        std::function<void(SaveImage &)> setup;
        int slot;
        // True when the slot does not come from a deleted ship. It does not promise the highest
        // slot: an unnamed slot in the middle of the table is an append too.
        bool append;
    } cases[] = {
        {"empty table", [](SaveImage &) {}, 0, true},
        {"three named", [](SaveImage &im) { Name(im, 0, 2); }, 3, true},
        {"first deleted wins",
         [](SaveImage &im) {
             // Slots 2 and 4 are both deleted, marked in descending order, so the result shows
             // that the lowest index decides and not the order of marking.
             Name(im, 0, 4);
             SetStatus(im, 4, 5);
             SetStatus(im, 2, 5);
         },
         2, false},
        {"deleted in slot 0", [](SaveImage &im) { Name(im, 0, 3), SetStatus(im, 0, 5); }, 0, false},
        {"hidden is not deleted", [](SaveImage &im) { Name(im, 0, 2), SetStatus(im, 1, 6); }, 3, true},
        {"unnamed at status 5 is not deleted",
         [](SaveImage &im) {
             // Slot 1 has status 5 but no name, so it is not offered for reuse. Slot 2 is the last
             // named one, which gives 2 + 1 = 3.
             Name(im, 0, 0);
             SetStatus(im, 1, 5);
             Name(im, 2, 2);
         },
         3, true},
        {"a gap before the last named", [](SaveImage &im) { Name(im, 0, 0), Name(im, 5, 5); }, 6, true},
        {"last named 498: the last slot", [](SaveImage &im) { Name(im, 0, 498); }, 499, true},
        {"last named 498 behind a gap: the last slot, not the gap",
         [](SaveImage &im) { Name(im, 0, 0), Name(im, 2, 498); }, 499, true},
        {"last slot named: the first unnamed",
         [](SaveImage &im) {
             // With slot 499 named, the place behind it would be 500, outside the table. Only then
             // is the table searched for a gap, and of 10 and 20 the lower is taken.
             Name(im, 0, 499);
             Slot(im, 10)[0] = 0;
             Slot(im, 20)[0] = 0;
         },
         10, true},
        {"all named, only the last deleted", [](SaveImage &im) { Name(im, 0, 499), SetStatus(im, 499, 5); }, 499, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ImageBuilder b;
        c.setup(b.image());
        const Expected<NewShipSlot> slot = ChooseNewShipSlot(b.image());
        // The value may be read only on success, so a refusal has to end the test here instead of
        // running on into the next two lines.
        ASSERT_TRUE(slot.ok()) << slot.error();
        EXPECT_EQ(slot->slot, c.slot);
        EXPECT_EQ(slot->append, c.append);
    }
}

TEST(ChooseNewShipSlot, RefusesWhenAllSlotsAreNamedAndNoneIsDeleted)
{
    for (const std::uint8_t status : {std::uint8_t{0}, std::uint8_t{1}, std::uint8_t{6}}) {
        SCOPED_TRACE(int(status));
        ImageBuilder b;
        Name(b.image(), 0, 499);
        // The other 499 slots stay at status 0, so slot 250 alone decides. Status 5 would make it
        // reusable; 0, 1 and 6 do not.
        SetStatus(b.image(), 250, status);
        const Expected<NewShipSlot> slot = ChooseNewShipSlot(b.image());
        EXPECT_FALSE(slot.ok());
        EXPECT_EQ(slot.error(), "Can't Create a Ship: all 500 ship slots are in use and none is deleted");
    }
}

TEST(NewShipRecord, SetsItsFieldsAndKeepsSlotZerosOtherBytes)
{
    for (const std::uint8_t owner : {std::uint8_t{0}, std::uint8_t{3}, std::uint8_t{8}, std::uint8_t{10}}) {
        SCOPED_TRACE(int(owner));
        ImageBuilder b;
        b.pattern();
        const Bytes before = Snapshot(b.image());
        // The expectation starts as a copy of slot 0, so the bytes not set below, such as 17, 20,
        // 107 and 118 to 128, must come through with slot 0's values.
        Bytes expected(before.begin() + kShip0, before.begin() + kShip0 + kShipSize);
        // The array is padded with zeros to 16 bytes, so the whole name field is compared and no
        // remainder of slot 0's name may survive behind the terminator.
        const char name[16] = "New Ship";
        std::memcpy(expected.data(), name, sizeof name);
        expected[16] = 0;                         // hull size
        expected[18] = 0;                         // shield
        expected[19] = 1;                         // drive
        expected[21] = 1;                         // computer
        expected[22] = 1;                         // armor
        std::memset(expected.data() + 23, 0, 5);  // specials
        std::memset(expected.data() + 28, 0, 64); // pods
        expected[92] = 1;                         // icon
        expected[93] = owner;                     // built by
        // A 16-bit value, low byte first: 10 is stored as 0A 00.
        expected[94] = 10, expected[95] = 0;      // price
        expected[96] = 10;                        // beam defense
        // The owner code goes into two bytes, here and at 93, and both must agree for a new ship.
        expected[99] = owner;
        expected[100] = 0;                          // status
        // Location, x, y and hero are 16-bit fields set to 0xFFFF, hence two FF bytes for each.
        expected[101] = 0xFF, expected[102] = 0xFF; // location
        expected[103] = 0xFF, expected[104] = 0xFF; // x
        expected[105] = 0xFF, expected[106] = 0xFF; // y
        expected[108] = 0;                          // speed
        expected[109] = 0;                          // turns left
        expected[113] = 0;                          // crew level
        expected[114] = 0, expected[115] = 0;       // experience
        expected[116] = 0xFF, expected[117] = 0xFF; // hero

        const ShipBytes ship = NewShipRecord(b.image(), owner);
        // FirstDifference gives -1 when no byte differs.
        EXPECT_EQ(FirstDifference(ship.data(), ship.size(), expected.data(), expected.size()), -1);
        EXPECT_EQ(FirstDifference(Snapshot(b.image()), before), -1) << "the image is only read";
    }
}

TEST(StoreNewShip, WritesTheSlotAndRaisesTheCountOnlyWhenAppending)
{
    const struct
    {
        int slot;
        bool append;
        // The count goes up by one from its own old value, whatever the slot: slot 200 with count
        // 0x00FF gives 0x0100, which tests the carry into the high byte. 0xFFFF wraps to 0.
        std::uint16_t count, newCount;
    } cases[] = {
        {0, true, 0, 1},      {7, false, 9, 9}, {499, true, 499, 500}, {499, false, 3, 3}, {200, true, 0x00FF, 0x0100},
        {3, true, 0xFFFF, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.slot);
        ImageBuilder b;
        b.pattern();
        b.image().data()[kShipCount] = static_cast<std::uint8_t>(c.count);
        b.image().data()[kShipCount + 1] = static_cast<std::uint8_t>(c.count >> 8);
        ShipBytes ship;
        // The values run from 0x40 to 0xC0 without repeating, so a record stored shifted by even
        // one byte would not match.
        for (std::size_t i = 0; i < ship.size(); ++i)
            ship[i] = static_cast<std::uint8_t>(0x40 + i);

        // The expectation covers the whole image, so a write into a neighbouring slot fails the
        // test just as a wrong record does.
        Bytes expected = Snapshot(b.image());
        std::memcpy(expected.data() + kShip0 + kShipSize * static_cast<std::size_t>(c.slot), ship.data(), kShipSize);
        expected[kShipCount] = static_cast<std::uint8_t>(c.newCount);
        expected[kShipCount + 1] = static_cast<std::uint8_t>(c.newCount >> 8);

        const Result stored = StoreNewShip(b.image(), NewShipSlot{c.slot, c.append}, ship);
        ASSERT_TRUE(stored.ok()) << stored.error();
        EXPECT_EQ(FirstDifference(Snapshot(b.image()), expected), -1);
    }
}

TEST(StoreNewShip, RefusesASlotOutsideTheTableWithoutWriting)
{
    for (int slot : {500, -1, 1000}) {
        SCOPED_TRACE(slot);
        ImageBuilder b;
        b.pattern();
        const Bytes before = Snapshot(b.image());
        ShipBytes ship;
        ship.fill(0x77);
        // Append is set on purpose: were the count raised before the slot is checked, the
        // comparison with the earlier image would show it.
        const Result stored = StoreNewShip(b.image(), NewShipSlot{slot, true}, ship);
        EXPECT_FALSE(stored.ok());
        EXPECT_EQ(stored.error(), "There is no ship slot " + std::to_string(slot) + ".");
        EXPECT_EQ(FirstDifference(Snapshot(b.image()), before), -1);
    }
}

TEST(NewShip, AChosenSlotStoredIsFoundAsNamedAndTheNextChoiceMovesOn)
{
    ImageBuilder b;
    Name(b.image(), 0, 1);
    const Expected<NewShipSlot> first = ChooseNewShipSlot(b.image());
    ASSERT_TRUE(first.ok());
    // The record is built from the image and then stored into the same image, at slot 2, the place
    // behind the two named ships.
    ASSERT_TRUE(StoreNewShip(b.image(), *first, NewShipRecord(b.image(), 2)).ok());
    EXPECT_EQ(b.image().ship(2).name(), "New Ship");
    // Name leaves the count at 0, so storing one ship gives 1 although three slots are now named.
    // The choice of a slot goes by names and status, not by this count.
    EXPECT_EQ(b.image().shipCount(), 1);
    const Expected<NewShipSlot> next = ChooseNewShipSlot(b.image());
    ASSERT_TRUE(next.ok());
    EXPECT_EQ(next->slot, 3);
}
