// New System's append and the draft and store of a body, over patterned images: each rule
// writes the bytes it names, at offsets written out from the file layout, and no other.
#include "ImageBuilder.h"

#include <SystemEdits.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace nuvask;
using nuvask::test::FirstDifference;
using nuvask::test::ImageBuilder;
using nuvask::test::Snapshot;

namespace {

// One byte, directly behind the last planet record: 0x162E9 + 360 * 17 = 0x17AD1.
constexpr std::size_t kStarCount = 0x17AD1;
constexpr std::size_t kStar0 = 0x17AD3;
constexpr std::size_t kStarSize = 113;
constexpr std::size_t kPlanet0 = 0x162E9;
constexpr std::size_t kPlanetSize = 17;
constexpr std::size_t kColony0 = 0x25D;
constexpr std::size_t kColonySize = 361;

using Bytes = std::vector<std::uint8_t>;

// Low byte first, as the file stores its words: 10 becomes 0A 00.
void Put16(Bytes &b, std::size_t at, std::uint16_t v)
{
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

// A patterned image in which star record n is unnamed and the count says n.
std::unique_ptr<SaveImage> PatternWithCount(int n)
{
    ImageBuilder b;
    b.pattern();
    b.image().data()[kStarCount] = static_cast<std::uint8_t>(n);
    // The star table has records 0 to 71. For the counts 72 and 255 there is no record to clear,
    // and the write would land in whatever follows the table. A zero first byte is enough to make
    // a name empty.
    if (n < 72)
        b.image().data()[kStar0 + kStarSize * static_cast<std::size_t>(n)] = 0;
    return b.take();
}

} // namespace

TEST(AppendSystem, CopiesRecordZeroAndSetsOnlyItsOwnFields)
{
    // 70 is the highest count that still accepts a system, since 71 is refused.
    for (int n : {0, 1, 5, 70}) {
        SCOPED_TRACE(n);
        const std::unique_ptr<SaveImage> im = PatternWithCount(n);
        Bytes expected = Snapshot(*im);
        const std::size_t at = kStar0 + kStarSize * static_cast<std::size_t>(n);
        // The copy has to come first, because it fills the whole record and would overwrite the
        // fields set after it.
        std::memcpy(expected.data() + at, expected.data() + kStar0, kStarSize);
        // Ten letters and five zeros fill the name field up to 0x0E, so nothing of record 0's
        // longer name may remain.
        const char name[15] = "New System";
        std::memcpy(expected.data() + at, name, sizeof name);
        Put16(expected, at + 0x0F, 10);
        Put16(expected, at + 0x11, 10);
        expected[at + 0x29] = 0xFF;
        // Orbits are words from 0x4A on, and FFFF means empty. Five of them end at 0x53; the four
        // bytes after them, up to 0x57, are set to FF as well.
        for (std::size_t k = 0x4A; k < 0x58; ++k)
            expected[at + k] = 0xFF;
        expected[kStarCount] = static_cast<std::uint8_t>(n + 1);

        const Expected<int> appended = AppendSystem(*im);
        ASSERT_TRUE(appended.ok()) << appended.error();
        // The old count is also the index of the new record, as the records in use are numbered
        // from 0.
        EXPECT_EQ(*appended, n);
        EXPECT_EQ(FirstDifference(Snapshot(*im), expected), -1);
    }
}

TEST(AppendSystem, RefusesWithoutWriting)
{
    const struct
    {
        int count;
        bool recordNamed;
        // The limit is 71 systems although the table holds 72 records, so a count of 71 gets its
        // own message. Counts above that leave no record at all. Below the limit a named record
        // behind the count blocks the append, as it would be overwritten.
        const char *message;
    } cases[] = {
        {71, false, "You already have the maximun number of systems (71)"},
        {72, false, "The game's system count is 72, which leaves no record of the star table for a new system."},
        {255, false, "The game's system count is 255, which leaves no record of the star table for a new system."},
        {3, true, "The game's system count is 3, but record 3 already holds the system \"Vega\"; no system is added."},
        {70, true, "The game's system count is 70, but record 70 already holds the system \"Vega\"; no system is added."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.count);
        const std::unique_ptr<SaveImage> im = PatternWithCount(c.count);
        if (c.recordNamed)
            im->star(c.count).setName("Vega");
        // Taken after the name is set, so the comparison covers only what AppendSystem does.
        const Bytes before = Snapshot(*im);

        const Expected<int> appended = AppendSystem(*im);
        EXPECT_FALSE(appended.ok());
        EXPECT_EQ(appended.error(), c.message);
        EXPECT_EQ(FirstDifference(Snapshot(*im), before), -1);
    }
}

namespace {

// Planets 0 to used - 1 in use, the rest free; system 2's orbit 3 empty, orbit 1 holding
// planet 4, whose colony is colony 6.
std::unique_ptr<SaveImage> Galaxy(int used)
{
    ImageBuilder b;
    b.pattern();
    SaveImage &im = b.image();
    // A planet record is free when its 17 bytes are zero, so the patterned ones before it count as
    // in use. With used at 360 the loop does nothing and no record is free.
    for (int p = used; p < PlanetRecord::kCount; ++p)
        std::memset(im.data() + kPlanet0 + kPlanetSize * static_cast<std::size_t>(p), 0, kPlanetSize);
    // The pattern would otherwise read as a planet index, and the orbit would not count as empty.
    im.star(2).setOrbit(3, StarRecord::kEmptyOrbit);
    // Planet 4 is linked only if it is in use; otherwise an orbit would name a free record and
    // setting its colony would bring it into use.
    if (used > 4) {
        im.star(2).setOrbit(1, 4);
        im.planet(4).setColony(6);
    }
    return b.take();
}

} // namespace

TEST(BeginPlanetEdit, AnEmptyOrbitDraftsTheFirstFreeRecordFromRecordZeroAndWritesNothing)
{
    for (int used : {1, 5, 359}) {
        SCOPED_TRACE(used);
        const std::unique_ptr<SaveImage> im = Galaxy(used);
        const Bytes before = Snapshot(*im);

        const Expected<PlanetDraft> draft = BeginPlanetEdit(*im, 2, 3);
        ASSERT_TRUE(draft.ok()) << draft.error();
        // The records before it are in use, so the first free index equals their number; 359 is
        // the last one the table offers.
        EXPECT_EQ(draft->record, used);
        EXPECT_TRUE(draft->isNew);
        Bytes expected(before.begin() + kPlanet0, before.begin() + kPlanet0 + kPlanetSize);
        // The copy of planet 0 must not keep its links: the first word becomes 0xFFFF, and the
        // next two bytes take the system and orbit being edited.
        Put16(expected, 0x00, 0xFFFF);
        expected[0x02] = 2;
        expected[0x03] = 3;
        expected[0x0D] = 0;
        // Byte 0x0F is the special that StorePlanet passes on to the star, so a new body starts
        // without one.
        expected[0x0F] = 0;
        EXPECT_EQ(Bytes(draft->bytes.begin(), draft->bytes.end()), expected);
        // Drafting claims nothing in the image. The record stays free until StorePlanet writes it,
        // so a draft that is dropped leaves no trace.
        EXPECT_EQ(FirstDifference(Snapshot(*im), before), -1);
    }
}

TEST(BeginPlanetEdit, ABodyIsCopiedAndItsColonyTakesItsEnvironment)
{
    const std::unique_ptr<SaveImage> im = Galaxy(10);
    Bytes expected = Snapshot(*im);
    const std::size_t planet4 = kPlanet0 + 4 * kPlanetSize;
    // Opening an existing body does write one byte: the planet's environment at 0x08 is copied to
    // byte 0xE2 of its colony. The expectation is built before the call, as the call changes the
    // image.
    expected[kColony0 + 6 * kColonySize + 0xE2] = expected[planet4 + 0x08];

    const Expected<PlanetDraft> draft = BeginPlanetEdit(*im, 2, 1);
    ASSERT_TRUE(draft.ok()) << draft.error();
    EXPECT_EQ(draft->record, 4);
    EXPECT_FALSE(draft->isNew);
    // The draft is a plain copy of the record's 17 bytes, without the fresh values that a new body
    // gets.
    EXPECT_EQ(Bytes(draft->bytes.begin(), draft->bytes.end()),
              Bytes(expected.begin() + planet4, expected.begin() + planet4 + kPlanetSize));
    EXPECT_EQ(FirstDifference(Snapshot(*im), expected), -1);
}

TEST(BeginPlanetEdit, ABodyWithoutAColonyOrWithOneOutsideTheTableWritesNothing)
{
    // 0xFFFF means no colony, 250 is the first index past the table and 0xFFFE the largest such
    // index. Without a range check, colony 250 would put the environment byte at 0x25D + 250 * 361
    // + 0xE2 = 0x163C9, inside planet record 13. The edit still opens, since the planet itself is
    // valid.
    for (std::uint16_t colony : {std::uint16_t{0xFFFF}, std::uint16_t{250}, std::uint16_t{0xFFFE}}) {
        SCOPED_TRACE(colony);
        const std::unique_ptr<SaveImage> im = Galaxy(10);
        im->planet(4).setColony(colony);
        const Bytes before = Snapshot(*im);
        const Expected<PlanetDraft> draft = BeginPlanetEdit(*im, 2, 1);
        ASSERT_TRUE(draft.ok()) << draft.error();
        EXPECT_EQ(draft->record, 4);
        EXPECT_EQ(FirstDifference(Snapshot(*im), before), -1);
    }
}

TEST(BeginPlanetEdit, RefusesWithoutWriting)
{
    const struct
    {
        const char *what;
        int used;
        int system, orbit;
        std::uint16_t body; // put into the orbit unless 0xFFFF
        const char *message;
    } cases[] = {
        {"no free record", 360, 2, 3, 0xFFFF, "All 360 planet records are in use, so no planet can be created."},
        {"first index past the table", 10, 2, 3, 360,
         "This orbit names planet record 360, which is outside the planet table; the orbit is left as it is."},
        {"largest index short of empty", 10, 2, 3, 0xFFFE,
         "This orbit names planet record 65534, which is outside the planet table; the orbit is left as it is."},
        {"system past the table", 10, 72, 0, 0xFFFF, "There is no star system 72."},
        {"negative system", 10, -1, 0, 0xFFFF, "There is no star system -1."},
        {"orbit past the five", 10, 2, 5, 0xFFFF, "A system has no orbit 5."},
        {"negative orbit", 10, 2, -1, 0xFFFF, "A system has no orbit -1."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<SaveImage> im = Galaxy(c.used);
        // The invalid systems and orbits come with 0xFFFF, so this never addresses a star or an
        // orbit that does not exist.
        if (c.body != 0xFFFF)
            im->star(c.system).setOrbit(c.orbit, c.body);
        const Bytes before = Snapshot(*im);
        const Expected<PlanetDraft> draft = BeginPlanetEdit(*im, c.system, c.orbit);
        EXPECT_FALSE(draft.ok());
        EXPECT_EQ(draft.error(), c.message);
        EXPECT_EQ(FirstDifference(Snapshot(*im), before), -1);
    }
}

TEST(BeginPlanetEdit, TheLastRecordOfTheTableIsAcceptedInAnOrbit)
{
    // With no free record in this image, success shows that 359 was opened as an existing body;
    // drafting a new one would have been refused.
    const std::unique_ptr<SaveImage> im = Galaxy(360);
    im->star(2).setOrbit(3, 359);
    const Expected<PlanetDraft> draft = BeginPlanetEdit(*im, 2, 3);
    ASSERT_TRUE(draft.ok()) << draft.error();
    EXPECT_EQ(draft->record, 359);
    EXPECT_TRUE(CheckOrbit(*im, 2, 3).ok());
}

TEST(StorePlanet, WritesTheRecordAndLinksAnEmptyOrbitAndTheSpecial)
{
    const struct
    {
        const char *what;
        bool orbitEmpty;
        std::uint8_t special;
    } cases[] = {
        {"new body with a special", true, 7},
        {"new body without a special", true, 0},
        {"existing body with a special", false, 11},
        {"existing body without a special", false, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<SaveImage> im = Galaxy(10);
        if (!c.orbitEmpty)
            im->star(2).setOrbit(3, 12);
        // The draft's isNew is left at its default in each case, so whether the orbit gets linked
        // depends on the orbit's own content.
        PlanetDraft draft;
        draft.record = 12;
        for (std::size_t i = 0; i < kPlanetSize; ++i)
            draft.bytes[i] = static_cast<std::uint8_t>(0xA0 + i);
        // Set after the loop, which would otherwise leave 0xAF as the special.
        draft.bytes[0x0F] = c.special;

        Bytes expected = Snapshot(*im);
        std::memcpy(expected.data() + kPlanet0 + 12 * kPlanetSize, draft.bytes.data(), kPlanetSize);
        const std::size_t star2 = kStar0 + 2 * kStarSize;
        // The word for orbit 3 lies at 0x4A + 2 * 3 = 0x50. An orbit already in use keeps its
        // index.
        if (c.orbitEmpty)
            Put16(expected, star2 + 0x4A + 2 * 3, 12);
        // A special of 0 is not copied, so the star keeps the value it had; storing a body without
        // a special does not clear it.
        if (c.special != 0)
            expected[star2 + 0x28] = c.special;

        const Result stored = StorePlanet(*im, 2, 3, draft);
        ASSERT_TRUE(stored.ok()) << stored.error();
        EXPECT_EQ(FirstDifference(Snapshot(*im), expected), -1);
    }
}

TEST(StorePlanet, AnOrbitHoldingAnotherBodyKeepsIt)
{
    const std::unique_ptr<SaveImage> im = Galaxy(10);
    PlanetDraft draft;
    draft.record = 4;
    // Other orbits are not searched for the same record, so planet 4 ends up linked from both
    // orbit 1 and orbit 3.
    const Result stored = StorePlanet(*im, 2, 3, draft); // orbit 3 is empty, orbit 1 holds 4
    ASSERT_TRUE(stored.ok());
    EXPECT_EQ(im->star(2).orbit(3), 4);
    EXPECT_EQ(im->star(2).orbit(1), 4);

    im->star(2).setOrbit(0, 9);
    // Only an empty orbit is linked: the store succeeds, yet orbit 0 goes on naming planet 9 and
    // not 4.
    ASSERT_TRUE(StorePlanet(*im, 2, 0, draft).ok());
    EXPECT_EQ(im->star(2).orbit(0), 9);
}

TEST(StorePlanet, RefusesWithoutWriting)
{
    // Each case has one value out of range and the other two valid, so the message shows which
    // check refused it.
    const struct
    {
        int system, orbit, record;
        const char *message;
    } cases[] = {
        {2, 3, 360, "There is no planet record 360."},
        {2, 3, -1, "There is no planet record -1."},
        {72, 3, 0, "There is no star system 72."},
        {2, 5, 0, "A system has no orbit 5."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        const std::unique_ptr<SaveImage> im = Galaxy(10);
        const Bytes before = Snapshot(*im);
        PlanetDraft draft;
        draft.record = c.record;
        draft.bytes.fill(0x5A);
        const Result stored = StorePlanet(*im, c.system, c.orbit, draft);
        EXPECT_FALSE(stored.ok());
        EXPECT_EQ(stored.error(), c.message);
        EXPECT_EQ(FirstDifference(Snapshot(*im), before), -1);
    }
}

TEST(StorePlanet, TheLastSystemOrbitAndRecordAreAccepted)
{
    const std::unique_ptr<SaveImage> im = Galaxy(10);
    // Emptied first, because the patterned orbit would count as occupied and the index 359 would
    // not be linked.
    im->star(71).setOrbit(4, StarRecord::kEmptyOrbit);
    PlanetDraft draft;
    draft.record = 359;
    draft.bytes.fill(1);
    ASSERT_TRUE(StorePlanet(*im, 71, 4, draft).ok());
    EXPECT_EQ(im->star(71).orbit(4), 359);
    // Record 359 was all zero before, so a 1 in its seventeenth and last byte shows that the copy
    // reaches the end.
    EXPECT_EQ(im->planet(359).data()[16], 1);
}
