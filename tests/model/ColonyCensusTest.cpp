/*
 * Turns hand-made 32-bit colonist words into expected counts and bit fields. The census cases
 * write their words straight into the colonist slots of colony 17, run TakeCensus on that record
 * and compare each group, the winning race and the total. The other tests take a ColonistEntry
 * alone, first reading its fields and then rewriting them. Every census case gets its own
 * ImageBuilder, so no colonist carries over from one case to the next.
 */
#include "ImageBuilder.h"

#include <gtest/gtest.h>

#include <vector>

using namespace nuvask;
using nuvask::test::ImageBuilder;

namespace {

// A colonist word built from its bit fields: race 0-3, owner 4-6, job 7-8, present 9.
constexpr std::uint32_t Colonist(std::uint32_t race, std::uint32_t job, std::uint32_t owner = 0, std::uint32_t otherBits = 0)
{
    // Shifts bind tighter than the ors, so no brackets are needed. Race 5, job 1, owner 2 gives
    // 0x5 | 0x20 | 0x80 | 0x200 = 0x2A5. The arguments are not masked: a race above 15 would spill
    // into the owner bits.
    return race | owner << 4 | job << 7 | 1u << 9 | otherBits;
}

constexpr std::uint32_t kFarmer = 0, kWorker = 1, kScientist = 2, kNoJob = 3;

struct Counts
{
    int farmers, androidFarmers, workers, androidWorkers, scientists, androidScientists, natives, race;
};

struct CensusCase
{
    const char *what;
    std::vector<std::uint32_t> words; // placed in the last slots of the 42
    Counts expected;
};

} // namespace

TEST(ColonyCensus, ClassifiesEachLiveEntry)
{
    // Races 0 to 7 enter both a plain job group and the race tally; 8 and up enter neither. A
    // farmer of race 8 is an android, of race 9 or 10 a native, while a race 9 worker counts as an
    // android worker. The word 0x00000105 would be a scientist of race 5 if bit 9 were set. With
    // an empty tally the race comes out as 0.
    const CensusCase cases[] = {
        {"no colonists", {}, {0, 0, 0, 0, 0, 0, 0, 0}},
        {"present clear counts nowhere", {0xFFFFFFFFu & ~(1u << 9), 0x00000105u}, {0, 0, 0, 0, 0, 0, 0, 0}},
        {"race farmer, worker, scientist",
         {Colonist(3, kFarmer), Colonist(3, kWorker), Colonist(3, kScientist)},
         {1, 0, 1, 0, 1, 0, 0, 3}},
        {"android farmer", {Colonist(8, kFarmer)}, {0, 1, 0, 0, 0, 0, 0, 0}},
        {"native farmer", {Colonist(9, kFarmer)}, {0, 0, 0, 0, 0, 0, 1, 0}},
        {"race 10 farmer is a native", {Colonist(10, kFarmer)}, {0, 0, 0, 0, 0, 0, 1, 0}},
        {"race 9 worker is an android worker", {Colonist(9, kWorker)}, {0, 0, 0, 1, 0, 0, 0, 0}},
        {"android and race 15 scientists", {Colonist(8, kScientist), Colonist(15, kScientist)}, {0, 0, 0, 0, 0, 2, 0, 0}},
        {"job 3 counts in no group but in the race tally",
         {Colonist(6, kNoJob), Colonist(2, kNoJob), Colonist(6, kNoJob)},
         {0, 0, 0, 0, 0, 0, 0, 6}},
        {"bits 10 to 31 do not matter", {Colonist(1, kWorker, 5, 0xFFFFFC00u)}, {0, 0, 1, 0, 0, 0, 0, 1}},
        {"the owner field does not decide the race", {Colonist(4, kFarmer, 7)}, {1, 0, 0, 0, 0, 0, 0, 4}},
        {"highest tally wins", {Colonist(0, kFarmer), Colonist(7, kWorker), Colonist(7, kScientist)}, {1, 0, 1, 0, 1, 0, 0, 7}},
        {"tie goes to the lower player",
         {Colonist(5, kFarmer), Colonist(5, kFarmer), Colonist(3, kWorker), Colonist(3, kWorker)},
         {2, 0, 2, 0, 0, 0, 0, 3}},
        {"androids and natives are no race",
         {Colonist(8, kFarmer), Colonist(8, kWorker), Colonist(9, kFarmer), Colonist(2, kScientist)},
         {0, 1, 0, 1, 1, 0, 1, 2}},
        {"all 42 slots", std::vector<std::uint32_t>(42, Colonist(4, kFarmer)), {42, 0, 0, 0, 0, 0, 0, 4}},
    };
    for (const CensusCase &c : cases) {
        SCOPED_TRACE(c.what);
        ImageBuilder b;
        ColonyRecord colony = b.image().colony(17);
        // Three words go to slots 39 to 41, so a census that stopped before the last slot would
        // fail. An empty list gives 42 and the loop writes nothing.
        const int first = ColonyRecord::kColonistCount - static_cast<int>(c.words.size());
        for (std::size_t k = 0; k < c.words.size(); ++k)
            le::setU32(colony.data() + 0x0C + 4 * (first + static_cast<int>(k)), c.words[k]);

        const ColonistCensus got = TakeCensus(colony);
        EXPECT_EQ(got.farmers, c.expected.farmers);
        EXPECT_EQ(got.androidFarmers, c.expected.androidFarmers);
        EXPECT_EQ(got.workers, c.expected.workers);
        EXPECT_EQ(got.androidWorkers, c.expected.androidWorkers);
        EXPECT_EQ(got.scientists, c.expected.scientists);
        EXPECT_EQ(got.androidScientists, c.expected.androidScientists);
        EXPECT_EQ(got.natives, c.expected.natives);
        EXPECT_EQ(got.race, c.expected.race);
        // The total adds the seven groups, so colonists with job 3 are left out: that case expects
        // a total of 0 although race 6 wins the tally.
        EXPECT_EQ(got.total(), c.expected.farmers + c.expected.androidFarmers + c.expected.workers + c.expected.androidWorkers
                                   + c.expected.scientists + c.expected.androidScientists + c.expected.natives);
    }
}

TEST(ColonistEntry, DecodesItsBitFields)
{
    // The job field straddles a byte boundary. 0xFFFFFD00 has bit 8 set and bits 7 and 9 clear,
    // which reads as job 2 and not present.
    const struct
    {
        std::uint32_t word;
        int race, owner, job;
        bool present;
    } cases[] = {
        {0x00000000u, 0, 0, 0, false},
        {0xFFFFFFFFu, 15, 7, 3, true},
        {0x000002A5u, 5, 2, 1, true},
        {0xFFFFFD00u, 0, 0, 2, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.word);
        const ColonistEntry e(c.word);
        EXPECT_EQ(e.race(), c.race);
        EXPECT_EQ(e.owner(), c.owner);
        EXPECT_EQ(e.job(), c.job);
        EXPECT_EQ(e.present(), c.present);
    }
}

TEST(ColonistEntry, RewriteKeepsBitsElevenUpAndClearsBitTen)
{
    // The arguments run race, owner, job, unlike Colonist above, which takes the job second. The
    // low part here becomes 0x338.
    EXPECT_EQ(ColonistEntry(0xFFFFFFFFu).rewritten(8, 3, 2).word(), 0xFFFFF800u | 8u | 3u << 4 | 2u << 7 | 1u << 9);
    // Bit 10 is the one bit set at the start and it is dropped; the present bit is set although
    // the old word had it clear.
    EXPECT_EQ(ColonistEntry(0x00000400u).rewritten(1, 0, 0).word(), 0x00000201u);
    EXPECT_EQ(ColonistEntry(0xA5000000u).rewritten(7, 7, 1).word(), 0xA5000000u | 7u | 7u << 4 | 1u << 7 | 1u << 9);
}
