// nuvask-tool set, and diff --brief, run as processes on the demo galaxy.
#include "DemoGameDir.h"

#include <DemoGalaxy.h>
#include <FieldEdit.h>
#include <LaneMasks.h>
#include <PrintableText.h>
#include <SaveDiff.h>
#include <SaveImage.h>

#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace nuvask;
using namespace nuvask::tooltest;

namespace {

// Drives the tool as a separate process on a.GAM and judges it by exit code, captured output and
// the bytes of b.GAM. The tests treat m_demo as the content of a.GAM: they copy it, patch the copy
// at offsets found by field path, and compare the whole copy with the written file, so a stray
// write anywhere shows up. The diff and dump tests first make b.GAM with a set command and then
// check how its changes are listed. Exit code 2 stands for a refused command, while diff answers 1
// when the files differ.
class SetProcess : public DemoGameDir
{
protected:
    SetProcess() : DemoGameDir("nuvask-set-test") {}

    // Every call names the same two capture files, so a test compares the returned Outcome rather
    // than reading those files later.
    Outcome run(const std::vector<std::string> &args)
    {
        return RunTool(args, {.out = file("stdout"), .err = file("stderr")});
    }

    std::size_t offsetOf(const std::string &path) const
    {
        const Expected<FieldSlot> slot = ResolveFieldPath(path);
        // A fatal assertion needs a void function, so an unknown path only marks the test as
        // failed here and the caller goes on with offset 0.
        EXPECT_TRUE(slot.ok()) << path;
        return slot.ok() ? slot->offset : 0;
    }
};

} // namespace

TEST_F(SetProcess, SetWritesExactlyTheBytesOfItsFields)
{
    const Outcome r =
        run({"set", file("a.GAM"), file("b.GAM"), "players[1].credits=5000", "stars[3].name=Sol", "players[0].techStates[24]=3"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    Bytes expected = m_demo;
    const std::size_t credits = offsetOf("players[1].credits");
    // Numbers lie low byte first: 5000 is 0x1388, so 0x88 comes first, then 0x13, and the two
    // upper bytes of the 32-bit field are zero.
    expected[credits] = 5000 & 0xFF;
    expected[credits + 1] = 5000 >> 8;
    expected[credits + 2] = 0;
    expected[credits + 3] = 0;
    const std::size_t name = offsetOf("stars[3].name");
    expected[name] = 'S';
    expected[name + 1] = 'o';
    expected[name + 2] = 'l';
    // The text brings its closing zero with it; the bytes of the field after that zero are
    // expected to stay as they were.
    expected[name + 3] = 0;
    expected[offsetOf("players[0].techStates[24]")] = 3;
    const Bytes written = ReadBytes(file("b.GAM"));
    ASSERT_EQ(written.size(), expected.size());
    // Finds the first differing byte, so a failure prints its offset instead of two whole files.
    // The sizes have to be equal before this, because the three-iterator form doesn't check where
    // the second range ends.
    const auto differ = std::mismatch(written.begin(), written.end(), expected.begin());
    EXPECT_EQ(differ.first - written.begin(), static_cast<std::ptrdiff_t>(written.size()));
}

TEST_F(SetProcess, AnUnknownFieldOrAValueOutOfRangeExitsTwoAndWritesNothing)
{
    // The first case puts a valid assignment before the bad one, which shows that one refusal
    // drops the whole command. Leading zeros don't make a number too long: the padded size is
    // reported as plain 327, while the long run of digits for x is quoted back as typed.
    const struct
    {
        std::vector<std::string> assignments;
        // The message without the "nuvask-tool: " prefix and the closing newline, which the loop
        // adds before comparing.
        std::string error;
    } cases[] = {
        {{"players[1].credits=5000", "players[1].credit=5"}, "players[1].credit: no such field"},
        {{"players[1].credits=2147483648"}, "players[1].credits: 2147483648 is outside -2147483648 to 2147483647"},
        {{"stars[3].name=ABCDEFGHIJKLMNOP"}, "stars[3].name: a text of 16 characters is too long for 14"},
        // A system's name keeps its zero inside the field; the last length taken is below.
        {{"stars[3].name=ABCDEFGHIJKLMNO"}, "stars[3].name: a text of 15 characters is too long for 14"},
        {{"players[1].name=ABCDEFGHIJKLMNOPQ"}, "players[1].name: a text of 17 characters is too long for 16"},
        {{"players[9].credits=1"}, "players[9].credits: index 9 is outside players (0 to 7)"},
        {{"stars[3].x"}, "\"stars[3].x\": expected FIELD=VALUE"},
        // An index has one spelling.
        {{"players[01].credits=1"}, "players[01].credits: no such field"},
        {{"players[1].techStates[024]=1"}, "players[1].techStates[024]: no such field"},
        {{"players[+1].credits=1"}, "players[+1].credits: no such field"},
        // Text that is no number is called so; a number too long for the field is out of range.
        {{"players[1].credits=-"}, "players[1].credits: \"-\" is not a number, -2147483648 to 2147483647"},
        {{"players[1].credits=1-2"}, "players[1].credits: \"1-2\" is not a number, -2147483648 to 2147483647"},
        {{"stars[3].x=327327327327327327327327327"}, "stars[3].x: \"327327327327327327327327327\" is outside 0 to 65535"},
        {{"stars[3].size=000000000000000000000000327"}, "stars[3].size: 327 is outside 0 to 255"},
        // The arguments come back escaped: no terminal sequence, no forged line.
        {{"stars[3].x\x1B[2J=1"}, "stars[3].x\\x1B[2J: no such field"},
        {{"stars[3].x=1\n2"}, "stars[3].x: \"1\\x0A2\" is not a number, 0 to 65535"},
        {{"stars[3]\nnuvask-tool: ok"}, "\"stars[3]\\x0Anuvask-tool: ok\": expected FIELD=VALUE"},
        // Overlong UTF-8 (a slash in two bytes) is no character at all.
        {{"stars[3].name=a\xC0\xAF"}, "stars[3].name: the text holds a character that the field cannot"},
        {{"stars[3].name=\xE0\x80\xAF"}, "stars[3].name: the text holds a character that the field cannot"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.error);
        std::vector<std::string> args = {"set", file("a.GAM"), file("b.GAM")};
        args.insert(args.end(), c.assignments.begin(), c.assignments.end());
        const Outcome r = run(args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.err, "nuvask-tool: " + c.error + "\n");
        // All cases share one directory, so this holds only as long as no earlier case has written
        // the file either.
        EXPECT_FALSE(fs::exists(file("b.GAM")));
    }
}

TEST_F(SetProcess, BriefDiffPrintsThePlayersViewAndPlainDiffStaysWhole)
{
    ASSERT_EQ(run({"set", file("a.GAM"), file("b.GAM"), "players[1].credits=5000"}).exitCode, 0);
    Bytes changed = ReadBytes(file("b.GAM"));
    // A byte no field covers: the plain diff lists it, the brief one does not.
    std::size_t loose = 0;
    // Stops at the lowest offset outside the named fields.
    while (IsCovered(loose))
        ++loose;
    // Flipping every bit changes the byte whatever it held, so exactly one loose byte differs.
    changed[loose] ^= 0xFF;
    WriteBytes(file("b.GAM"), changed);
    const Outcome brief = run({"diff", "--brief", file("a.GAM"), file("b.GAM")});
    EXPECT_EQ(brief.exitCode, 1);
    const std::size_t at = offsetOf("players[1].credits");
    // Reads the old credits from the demo bytes, so the test doesn't depend on their value. The
    // top byte is widened to unsigned before the shift, since a byte of 128 or more moved up by 24
    // would not fit a signed int.
    const std::int32_t credits = static_cast<std::int32_t>(m_demo[at] | m_demo[at + 1] << 8 | m_demo[at + 2] << 16
                                                           | static_cast<std::uint32_t>(m_demo[at + 3]) << 24);
    const std::string player =
        "player 1 " + std::string(reinterpret_cast<const char *>(m_demo.data() + offsetOf("players[1].name")));
    // Compares the complete output: the heading with its count, one line for the player, and the
    // loose byte given only as a number.
    EXPECT_EQ(brief.out, "Players (1)\n" + player + ": credits " + std::to_string(credits)
                             + " -> 5000\n"
                               "and 1 changed byte outside named fields; `nuvask-tool diff` lists it\n");
    const Outcome plain = run({"diff", file("a.GAM"), file("b.GAM")});
    EXPECT_EQ(plain.exitCode, 1);
    EXPECT_NE(plain.out.find("global: bytes"), std::string::npos) << plain.out;
    EXPECT_NE(plain.out.find(player + ": credits"), std::string::npos) << plain.out;
    // The two output options exclude each other; the command is refused with 2, not answered with
    // the 1 of differing files.
    EXPECT_EQ(run({"diff", "--brief", "--json", file("a.GAM"), file("b.GAM")}).exitCode, 2);
}

TEST_F(SetProcess, AssignmentsToOneNameTakeEffectInTheirOrder)
{
    // Each assignment sees the game as the ones before it left it, so the last one counts, and a
    // shorter text keeps the letters an earlier one wrote after its end.
    const Outcome r = run({"set", file("a.GAM"), file("b.GAM"), "stars[3].name=Alphabetical", "stars[3].name=Xy",
                           "stars[3].x=1", "stars[3].x=2", "stars[3].orbits=1,2,3,4,5", "stars[3].orbits[1]=9"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    Bytes expected = m_demo;
    const std::size_t name = offsetOf("stars[3].name");
    // The explicit length is needed because the literal holds a zero, where a plain conversion
    // would stop. "Xy" and its zero replace "Alp", "habetical" remains, and the 13th byte is the
    // zero that ended the longer name.
    const std::string written = std::string("Xy\0habetical", 13);
    std::copy(written.begin(), written.end(), expected.begin() + static_cast<std::ptrdiff_t>(name));
    const std::size_t x = offsetOf("stars[3].x");
    expected[x] = 2;
    expected[x + 1] = 0;
    const std::size_t orbits = offsetOf("stars[3].orbits");
    // Five 16-bit numbers, low byte first. The list assignment wrote 1 to 5, then the indexed one
    // replaced the 2 at index 1 with 9 and left its neighbours alone.
    const std::uint8_t lists[] = {1, 0, 9, 0, 3, 0, 4, 0, 5, 0};
    std::copy(std::begin(lists), std::end(lists), expected.begin() + static_cast<std::ptrdiff_t>(orbits));
    EXPECT_EQ(ReadBytes(file("b.GAM")), expected);
}

TEST_F(SetProcess, ATextIsStoredAsLatinOneAndShownAsUtf8)
{
    // "Café" and "Zoë" come in UTF-8 and go into the game one byte a letter.
    const Outcome r = run({"set", file("a.GAM"), file("b.GAM"), "stars[3].name=Caf\xC3\xA9", "players[1].name=Zo\xC3\xAB"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    Bytes expected = m_demo;
    // The letter é is U+00E9: two bytes, C3 A9, on the command line, but the single byte E9 in the
    // game.
    const std::uint8_t star[] = {'C', 'a', 'f', 0xE9, 0};
    std::copy(std::begin(star), std::end(star), expected.begin() + static_cast<std::ptrdiff_t>(offsetOf("stars[3].name")));
    const std::uint8_t player[] = {'Z', 'o', 0xEB, 0};
    std::copy(std::begin(player), std::end(player), expected.begin() + static_cast<std::ptrdiff_t>(offsetOf("players[1].name")));
    EXPECT_EQ(ReadBytes(file("b.GAM")), expected);
    const Outcome dump = run({"dump", file("b.GAM")});
    // The way back: E9 has to come out as C3 A9 again, both in the star's label and in the quoted
    // field value.
    EXPECT_NE(dump.out.find("star 3 Caf\xC3\xA9: name \"Caf\xC3\xA9\"\n"), std::string::npos) << dump.out;
}

// Names from someone else's game reach a terminal only as text: no escape sequence, no line of
// their own, no byte that is not UTF-8.
TEST_F(SetProcess, NamesWithControlCharactersPrintEscapedInEveryListing)
{
    // The names cover an escape sequence, a line break, the control character U+009B and, as a
    // contrast, a plain é that must not be escaped. The leader's literal is split because a hex
    // escape takes every hex digit after it and would swallow the 2 of "2J".
    ASSERT_EQ(run({"set", file("a.GAM"), file("b.GAM"), "stars[3].name=\x1B]0;owned\x07", "players[1].name=a\nb", "stars[4].name=Caf\xC3\xA9",
                   "leaders[2].name=\xC2\x9B"
                   "2J"})
                  .exitCode,
              0);
    // The diff runs in both directions, so the odd names appear as old values as well as new ones.
    const std::vector<std::vector<std::string>> commands = {
        {"dump", file("b.GAM")},
        {"diff", file("a.GAM"), file("b.GAM")},
        {"diff", "--brief", file("a.GAM"), file("b.GAM")},
        {"diff", file("b.GAM"), file("a.GAM")},
    };
    for (const auto &args : commands) {
        SCOPED_TRACE(args[0] + " " + args[1]);
        const Outcome r = run(args);
        ASSERT_LE(r.exitCode, 1) << r.err;
        std::size_t from = 0;
        for (std::size_t end; (end = r.out.find('\n', from)) != std::string::npos; from = end + 1) {
            const std::string line = r.out.substr(from, end - from);
            // Escaping a line once more must change nothing, which means no character in need of
            // it is left. A raw line break in a name would slip past this check, as it only splits
            // the line; the search for the escaped form below catches that.
            EXPECT_EQ(PrintableUtf8(line), line);
        }
        // The loop sees only lines closed by a newline, so this also proves that no unchecked text
        // follows the last one.
        EXPECT_EQ(from, r.out.size()) << "the last line ends";
        EXPECT_NE(r.out.find("\\x1B]0;owned\\x07"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("a\\x0Ab"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("Caf\xC3\xA9"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("\\x9B2J"), std::string::npos) << r.out;
    }
}

TEST_F(SetProcess, BriefDiffNamesAColonyByItsSystemsNewName)
{
    auto image = std::make_unique<SaveImage>();
    std::copy(m_demo.begin(), m_demo.end(), image->data());
    // Takes the first colony in use from the demo data instead of a fixed index; the test needs at
    // least one.
    const int colony = RecordsInUse(*image, *FindTable("colonies")).front();
    // A colony has no direct link to its system here; the way leads through its planet.
    const int system = image->planet(image->colony(colony).planet()).system();
    const std::string oldName = image->star(system).name();
    const std::string index = std::to_string(colony);
    // Renames the system and also changes the colony's marines, so that the colony has a change of
    // its own to be listed.
    ASSERT_EQ(run({"set", file("a.GAM"), file("b.GAM"), "stars[" + std::to_string(system) + "].name=Renamed",
                   "colonies[" + index + "].marines=7"})
                  .exitCode,
              0);
    const Outcome brief = run({"diff", "--brief", file("a.GAM"), file("b.GAM")});
    EXPECT_EQ(brief.exitCode, 1);
    // The leading newline ties the match to the start of a line. For colony 3 it would look for
    // "colony 3 (Renamed ".
    EXPECT_NE(brief.out.find("\ncolony " + index + " (Renamed "), std::string::npos) << brief.out;
    EXPECT_EQ(brief.out.find("colony " + index + " (" + oldName), std::string::npos) << brief.out;
}
