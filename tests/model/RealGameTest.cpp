// A real saved game read back through the views, and written back by the store step.
#include "GameFile.h"
#include "ImageBuilder.h"
#include "NameTables.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace nuvask;
using nuvask::test::ImageBuilder;

namespace {

// The directory comes from the build through NUVASK_SHARED_FIXTURES, which must expand to a
// string.
const std::string kGame = std::string(NUVASK_SHARED_FIXTURES) + "/real-2player.GAM";

// Loads the game afresh before each test. A test is skipped when the file can't be opened and
// fails in SetUp when it doesn't load, so its body can rely on a loaded image. m_file keeps the
// original bytes for comparison.
class RealGame : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::ifstream in(kGame, std::ios::binary);
        if (!in)
            GTEST_SKIP() << kGame << " is not there";
        m_file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        MemorySource source(m_file.data(), m_file.size());
        ASSERT_EQ(LoadGame(source, image(), m_tail), LoadResult::Ok);
    }

    SaveImage &image() { return m_builder.image(); }

    ImageBuilder m_builder;
    std::vector<std::uint8_t> m_file;
    SaveTail m_tail;
};

} // namespace

TEST_F(RealGame, KnownFactsReadBack)
{
    SaveImage &im = image();
    // The file is exactly one image long, so nothing is left over for the tail.
    EXPECT_EQ(m_file.size(), SaveImage::kSize);
    EXPECT_TRUE(m_tail.empty());
    EXPECT_EQ(im.galaxySize(), 0);

    EXPECT_EQ(im.systemsInUse(), 20);
    EXPECT_EQ(im.starCount(), 20);
    EXPECT_EQ(im.star(0).name(), "Orion");
    EXPECT_EQ(im.star(0).x(), 320);
    EXPECT_EQ(im.star(0).y(), 288);

    ASSERT_EQ(im.playersInUse(), 2);
    EXPECT_EQ(im.player(0).name(), "Karaaw Hrik");
    EXPECT_EQ(NameOf(RaceNames, im.player(0).picture()), "Alkari");
    EXPECT_TRUE(im.player(0).isHuman());
    EXPECT_EQ(im.player(1).name(), "Psiros");
    EXPECT_EQ(NameOf(RaceNames, im.player(1).picture()), "Psilon");
    EXPECT_FALSE(im.player(1).isHuman());
    EXPECT_EQ(im.multiplayer(), 0);

    std::vector<std::string> monsters;
    int named = 0;
    for (int i = 0; i < ShipRecord::kCount; ++i) {
        const ShipRecord s = im.ship(i);
        if (!s.isNamed())
            continue;
        ++named;
        // Entry 0 of the names belongs to owner 8, so owner 9 takes entry 1. A named ship of owner
        // 8 or below is counted but not listed.
        if (s.owner() >= 9) // the Guardian and the monsters
            monsters.push_back(s.name() + " / " + NameOf(std::span(kNonPlayerOwnerNames), s.owner() - 8));
    }
    EXPECT_EQ(named, 2);
    EXPECT_EQ(monsters, (std::vector<std::string>{"Space Hydra / Space Hydra", "Guardian / Guardian"}));

    int colonies = 0;
    for (int i = 0; i < ColonyRecord::kCount; ++i)
        colonies += !im.colony(i).isFree();
    EXPECT_EQ(colonies, 2);

    for (int i = 0; i < LeaderRecord::kCount; ++i)
        EXPECT_FALSE(im.leader(i).name().empty()) << "leader " << i;
}

// Follows each used colony to its planet and star and back again. The fatal range checks stand
// before the lookups they protect, as a bad link would otherwise index past a table.
TEST_F(RealGame, LinksBetweenTablesHold)
{
    SaveImage &im = image();
    for (int c = 0; c < ColonyRecord::kCount; ++c) {
        const ColonyRecord colony = im.colony(c);
        if (colony.isFree())
            continue;
        SCOPED_TRACE("colony " + std::to_string(c));
        ASSERT_TRUE(SaveImage::isPlanet(colony.planet()));
        const PlanetRecord planet = im.planet(colony.planet());
        EXPECT_EQ(planet.colony(), c);
        EXPECT_EQ(planet.kind(), 3);
        ASSERT_TRUE(SaveImage::isStar(planet.system()));
        ASSERT_LT(planet.orbit(), 5);
        // The planet's orbit is a slot number in its star, and that slot must hold the planet
        // number the colony started from.
        EXPECT_EQ(im.star(planet.system()).orbit(planet.orbit()), colony.planet());
        EXPECT_EQ(colony.environment(), planet.environment());
        EXPECT_EQ(TakeCensus(colony).total(), colony.population());
        EXPECT_TRUE(SaveImage::isPlayer(colony.owner()));
    }

    int wormholes = 0;
    for (int i = 0; i < im.systemsInUse(); ++i) {
        const std::uint8_t to = im.star(i).wormholeTo();
        // 0xFF stands for no wormhole. A wormhole is stored at both ends, so each pair adds 2 to
        // the count.
        if (to == 0xFF)
            continue;
        ++wormholes;
        ASSERT_TRUE(SaveImage::isStar(to));
        EXPECT_EQ(im.star(to).wormholeTo(), i) << "system " << i;
    }
    EXPECT_GT(wormholes, 0);
}

TEST_F(RealGame, StoreChangesNothingButLaneMasks)
{
    VectorSink sink;
    ASSERT_TRUE(StoreGame(sink, image(), m_tail));
    // Equal lengths are required first, as the loop below reads both buffers by one index.
    ASSERT_EQ(sink.bytes.size(), m_file.size());

    std::vector<std::size_t> differing;
    for (std::size_t k = 0; k < m_file.size(); ++k) {
        if (sink.bytes[k] != m_file[k])
            differing.push_back(k);
    }
    // An offset below 0x17AD3 wraps round in the unsigned subtraction, but the range test on k
    // rejects it anyway. For k = 0x17AD3 + 113 + 0x20, inRecord is 0x20, the second mask byte of
    // star 1.
    for (std::size_t k : differing) {
        // The masks: bytes 0x1F to 0x27 of the 20 counted records of 113 bytes from 0x17AD3.
        const std::size_t inRecord = (k - 0x17AD3) % 113;
        EXPECT_TRUE(k >= 0x17AD3 && k < 0x17AD3 + 20 * 113 && inRecord >= 0x1F && inRecord < 0x1F + 9)
            << "byte " << k << " outside the lane masks";
    }
    // This game has no black hole and was saved with clear masks: nothing changes at all.
    EXPECT_TRUE(differing.empty()) << differing.size() << " lane-mask bytes differ";
}
