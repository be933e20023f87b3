// nuvask-tool set, and diff --brief, run as processes on the demo galaxy.
#include "DemoGameDir.h"

#include <DemoGalaxy.h>
#include <FieldEdit.h>
#include <LaneMasks.h>
#include <SaveDiff.h>
#include <SaveImage.h>

#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace nuvask;
using namespace nuvask::tooltest;

namespace {

// The tests take a.GAM as holding the bytes of m_demo: they edit a copy of m_demo by hand and
// compare it with what the tool made of a.GAM.
class SetProcess : public DemoGameDir
{
protected:
    SetProcess()
        : DemoGameDir("nuvask-set-test")
    {}

    Outcome run(const std::vector<std::string> &args)
    {
        return RunTool(args, {.out = file("stdout"), .err = file("stderr")});
    }

    // A path that does not resolve is recorded as a failure and gives 0, so the slot is not read
    // when there is none.
    std::size_t offsetOf(const std::string &path) const
    {
        const Expected<FieldSlot> slot = ResolveFieldPath(path);
        EXPECT_TRUE(slot.ok()) << path;
        return slot.ok() ? slot->offset : 0;
    }
};

} // namespace

TEST_F(SetProcess, SetWritesExactlyTheBytesOfItsFields)
{
    const Outcome r = run({"set", file("a.GAM"), file("b.GAM"), "players[1].credits=5000", "stars[3].name=Sol",
                           "players[0].techStates[24]=3"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // Starts from the untouched demo and changes just the named fields, so a stray byte written
    // elsewhere shows as a difference.
    Bytes expected = m_demo;
    const std::size_t credits = offsetOf("players[1].credits");
    // Credits are four bytes, lowest first: 5000 is 0x1388, so 0x88, 0x13 and two zeros.
    expected[credits] = 5000 & 0xFF;
    expected[credits + 1] = 5000 >> 8;
    expected[credits + 2] = 0;
    expected[credits + 3] = 0;
    const std::size_t name = offsetOf("stars[3].name");
    expected[name] = 'S';
    expected[name + 1] = 'o';
    expected[name + 2] = 'l';
    // The text ends here. What the demo holds after this zero stays in expected, so set may not
    // clear the rest of the field.
    expected[name + 3] = 0;
    expected[offsetOf("players[0].techStates[24]")] = 3;
    const Bytes written = ReadBytes(file("b.GAM"));
    ASSERT_EQ(written.size(), expected.size());
    // Gives the offset of the first wrong byte instead of printing two whole games. It reads
    // expected as far as written goes, hence the size check before it.
    const auto differ = std::mismatch(written.begin(), written.end(), expected.begin());
    EXPECT_EQ(differ.first - written.begin(), static_cast<std::ptrdiff_t>(written.size()));
}

TEST_F(SetProcess, AnUnknownFieldOrAValueOutOfRangeExitsTwoAndWritesNothing)
{
    // The first row puts a good assignment before a bad one: no file may appear, so one bad field
    // stops the whole command. The other values sit just past a limit, such as 2147483648 for a
    // signed 32-bit field.
    const struct
    {
        std::vector<std::string> assignments;
        std::string error;
    } cases[] = {
        {{"players[1].credits=5000", "players[1].credit=5"}, "players[1].credit: no such field"},
        {{"players[1].credits=2147483648"}, "players[1].credits: 2147483648 is outside -2147483648 to 2147483647"},
        {{"stars[3].name=ABCDEFGHIJKLMNOP"}, "stars[3].name: a text of 16 characters is too long for 15"},
        {{"players[9].credits=1"}, "players[9].credits: index 9 is outside players (0 to 7)"},
        {{"stars[3].x"}, "\"stars[3].x\": expected FIELD=VALUE"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.error);
        std::vector<std::string> args = {"set", file("a.GAM"), file("b.GAM")};
        args.insert(args.end(), c.assignments.begin(), c.assignments.end());
        const Outcome r = run(args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.err, "nuvask-tool: " + c.error + "\n");
        EXPECT_FALSE(fs::exists(file("b.GAM")));
    }
}

TEST_F(SetProcess, BriefDiffPrintsThePlayersViewAndPlainDiffStaysWhole)
{
    ASSERT_EQ(run({"set", file("a.GAM"), file("b.GAM"), "players[1].credits=5000"}).exitCode, 0);
    Bytes changed = ReadBytes(file("b.GAM"));
    // A byte no field covers: the plain diff lists it, the brief one does not.
    std::size_t loose = 0;
    // Finds the lowest offset that belongs to no field; the loop relies on there being one.
    while (IsCovered(loose))
        ++loose;
    // Flipping all eight bits changes the byte whatever its value was.
    changed[loose] ^= 0xFF;
    WriteBytes(file("b.GAM"), changed);
    const Outcome brief = run({"diff", "--brief", file("a.GAM"), file("b.GAM")});
    EXPECT_EQ(brief.exitCode, 1);
    const std::size_t at = offsetOf("players[1].credits");
    // The top byte is made unsigned before its shift, as 128 or more would not fit an int when
    // shifted by 24. The cast of the sum then gives negative credits their sign back.
    const std::int32_t credits = static_cast<std::int32_t>(m_demo[at] | m_demo[at + 1] << 8 | m_demo[at + 2] << 16 | static_cast<std::uint32_t>(m_demo[at + 3]) << 24);
    const std::string player = "player 1 " + std::string(reinterpret_cast<const char *>(m_demo.data() + offsetOf("players[1].name")));
    // The whole output is compared, so a line about the loose byte would fail here.
    EXPECT_EQ(brief.out, "Players (1)\n" + player + ": credits " + std::to_string(credits) + " -> 5000\n");
    const Outcome plain = run({"diff", file("a.GAM"), file("b.GAM")});
    EXPECT_EQ(plain.exitCode, 1);
    EXPECT_NE(plain.out.find("global: bytes"), std::string::npos) << plain.out;
    EXPECT_NE(plain.out.find(player + ": credits"), std::string::npos) << plain.out;
    EXPECT_EQ(run({"diff", "--brief", "--json", file("a.GAM"), file("b.GAM")}).exitCode, 2);
}
