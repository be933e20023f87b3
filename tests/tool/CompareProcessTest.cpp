// dump, diff and apply run as processes: exit codes, output, and the files that apply writes.
#include <CompareCommands.h>
#include <DemoGalaxy.h>
#include <FileWriter.h>
#include <GameFile.h>
#include <Json.h>
#include <LaneMasks.h>
#include <SaveImage.h>

#include "DemoGameDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace nuvask;
using namespace nuvask::tooltest;

namespace {

const fs::path kRealGame = NUVASK_SHARED_FIXTURES "/real-2player.GAM";

// The tests rely on the base class for a.GAM, which holds the same bytes as m_demo, and for
// file(), which gives a path in the test's folder.
class CompareProcess : public DemoGameDir
{
protected:
    CompareProcess()
        : DemoGameDir("nuvask-compare-test")
    {}

    // Runs the tool; input is a file given as its standard input, when not empty.
    Outcome run(const std::vector<std::string> &args, const std::string &input = "")
    {
        // Every run writes to the same two files, so output that a later run needs must be copied
        // away first.
        return RunTool(args, {.out = file("stdout"), .err = file("stderr"), .input = input});
    }
};

} // namespace

TEST_F(CompareProcess, DiffExitsZeroForTheSameOneForChangesTwoForAnUnreadableGame)
{
    Bytes edited = m_demo;
    // Steps over three whole records to star 3 and writes the low byte of its x. Both 110 and 140
    // fit in one byte, so the high byte stays as it is.
    edited[StarRecord::kTableOffset + 3 * StarRecord::kSize + StarRecord::kX] = 140; // Meklon, x 110
    // One byte past the image makes a tail of length 1: the text output counts it from the tail's
    // start, +0x0, and the JSON from the file's start, 208000.
    edited.push_back(0x7F);
    WriteBytes(file("b.GAM"), edited);

    const Outcome same = run({"diff", file("a.GAM"), file("a.GAM")});
    EXPECT_EQ(same.exitCode, 0);
    EXPECT_EQ(same.out, "");

    const Outcome differ = run({"diff", file("a.GAM"), file("b.GAM")});
    EXPECT_EQ(differ.exitCode, 1);
    EXPECT_EQ(differ.out, "star 3 Meklon: x 110 -> 140\ntail: bytes +0x0: (none) -> 7F\n");

    const Outcome json = run({"diff", "--json", file("a.GAM"), file("b.GAM")});
    EXPECT_EQ(json.exitCode, 1);
    EXPECT_EQ(json.out, "[\n{\"table\": \"stars\", \"index\": 3, \"field\": \"x\", \"old\": 110, \"new\": 140},\n"
                        "{\"table\": \"bytes\", \"offset\": 208000, \"old\": \"\", \"new\": \"7F\"}\n]\n");

    const std::string missing = file("missing.GAM");
    const Outcome unreadable = run({"diff", file("a.GAM"), missing});
    EXPECT_EQ(unreadable.exitCode, 2);
    EXPECT_EQ(unreadable.err, "nuvask-tool: " + missing + ": " + std::strerror(ENOENT) + "\n");
    EXPECT_EQ(unreadable.out, "");
}

TEST_F(CompareProcess, ApplyOfADiffWritesTheSecondGame)
{
    if (!fs::exists(kRealGame))
        GTEST_SKIP() << "no shared real game";
    Bytes edited = ReadBytes(kRealGame);
    // XOR with a value other than zero changes the byte whatever it held. As no field covers it,
    // the patch can carry it only as raw bytes.
    edited[PlayerRecord::kTableOffset + PlayerRecord::kSize + 0x530] ^= 0x21;      // outside every field
    // The mask no longer matches what a recomputation gives, so it shows whether apply leaves
    // masks alone unless told otherwise.
    edited[StarRecord::kTableOffset + StarRecord::kBlackHoleLanes] ^= 0x02;          // a mask, kept as it is
    WriteBytes(file("b.GAM"), edited);

    ASSERT_EQ(run({"diff", kRealGame.string(), file("b.GAM"), "--json"}).exitCode, 1);
    // The next run writes its own output to the same file, so the patch is saved under another
    // name.
    fs::copy_file(file("stdout"), file("patch.json"));
    const Outcome apply = run({"apply", kRealGame.string(), file("patch.json"), file("out.GAM")});
    EXPECT_EQ(apply.exitCode, 0) << apply.err;
    EXPECT_EQ(ReadBytes(file("out.GAM")), edited);

    // The same patch from the standard input.
    const Outcome piped = run({"apply", kRealGame.string(), "-", file("piped.GAM")}, file("patch.json"));
    EXPECT_EQ(piped.exitCode, 0) << piped.err;
    EXPECT_EQ(ReadBytes(file("piped.GAM")), edited);

    // Recomputed masks undo the hand-set bit.
    const Outcome masks = run({"apply", kRealGame.string(), file("patch.json"), file("masks.GAM"), "--recompute-masks"});
    EXPECT_EQ(masks.exitCode, 0) << masks.err;
    Bytes expected = edited;
    // The second XOR with the same bit restores the original mask; the player's byte stays edited,
    // since recomputing touches masks only.
    expected[StarRecord::kTableOffset + StarRecord::kBlackHoleLanes] ^= 0x02;
    EXPECT_EQ(ReadBytes(file("masks.GAM")), expected);
}

TEST_F(CompareProcess, AFailedApplyWritesNothing)
{
    // Three ways to refuse a patch: an old value that the game does not hold, JSON that breaks
    // off, and a table that does not exist. Each error text follows the patch's path in the
    // message.
    const struct
    {
        const char *patch;
        std::string error;
    } cases[] = {
        {"[{\"table\": \"stars\", \"index\": 3, \"field\": \"x\", \"old\": 111, \"new\": 140}]",
         ": change 1: stars 3 x: the game holds 110, not 111"},
        {"[{\"table\": \"stars\", \"index\": 3, \"field\": \"x\", \"old\": 110,",
         ": line 1: syntax error while parsing object key - unexpected end of input; expected string literal"},
        // The patch's text is shown escaped, and a zero in it does not cut the message.
        {"[{\"table\": \"a\\u0000b\\u001b[2J\", \"index\": 1}]", ": change 1: unknown table \"a\\x00b\\x1B[2J\""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.patch);
        // The stream is a temporary and closes at the end of the statement, so the patch is
        // complete on disk before the tool reads it.
        std::ofstream(file("patch.json")) << c.patch;
        // The target exists beforehand with three known bytes, so a file that was emptied,
        // replaced or removed would all be noticed.
        WriteBytes(file("out.GAM"), {1, 2, 3});
        const Outcome r = run({"apply", file("a.GAM"), file("patch.json"), file("out.GAM")});
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.err, "nuvask-tool: " + file("patch.json") + c.error + "\n");
        EXPECT_EQ(ReadBytes(file("out.GAM")), (Bytes{1, 2, 3}));
    }
    // From here on the target does not exist beforehand, so its absence afterwards shows that no
    // empty or partial file was left.
    const Outcome missing = run({"apply", file("a.GAM"), file("none.json"), file("new.GAM")});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_EQ(missing.err, "nuvask-tool: " + file("none.json") + ": " + std::strerror(ENOENT) + "\n");
    EXPECT_FALSE(fs::exists(file("new.GAM")));

    fs::create_directory(file("folder"));
    const Outcome folder = run({"apply", file("a.GAM"), file("folder"), file("new.GAM")});
    EXPECT_EQ(folder.exitCode, 2);
    EXPECT_EQ(folder.err, "nuvask-tool: " + file("folder") + ": " + std::strerror(EISDIR) + "\n");
    EXPECT_FALSE(fs::exists(file("new.GAM")));

    // A device that never ends is refused at once, in the words of the games' reader.
    const auto refused = files::OpenInput("/dev/zero");
    // The same reader is asked in this process first, so the expected message takes its wording
    // from there instead of repeating it.
    ASSERT_FALSE(refused.ok());
    const Outcome device = run({"apply", file("a.GAM"), "/dev/zero", file("new.GAM")});
    EXPECT_EQ(device.exitCode, 2);
    EXPECT_EQ(device.err, "nuvask-tool: /dev/zero: " + refused.error() + "\n");
    EXPECT_FALSE(fs::exists(file("new.GAM")));
}

TEST_F(CompareProcess, APatchFromAnEndlessStandardInputStopsAtTheLimit)
{
    // Unlike the device given by name, standard input is read until it passes kMaxPatchSize;
    // without that limit this run would not end.
    const Outcome r = run({"apply", file("a.GAM"), "-", file("new.GAM")}, "/dev/zero");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err, "nuvask-tool: -: more than " + std::to_string(tool::kMaxPatchSize) + " bytes, too long for a patch\n");
    EXPECT_FALSE(fs::exists(file("new.GAM")));
}

// The game's file is sparse: its tail of the longest length kept takes no room on the disk.
TEST_F(CompareProcess, ApplyRefusesAGameThatNoReaderWouldOpen)
{
    // The largest game that still loads: the image plus the longest tail allowed.
    fs::resize_file(file("a.GAM"), SaveImage::kSize + kMaxTailSize);
    // The offset equals the file's length and the old value is empty, so the change appends one
    // byte and the tail becomes kMaxTailSize + 1.
    std::ofstream(file("grow.json")) << "[{\"table\": \"bytes\", \"offset\": " << SaveImage::kSize + kMaxTailSize
                                     << ", \"old\": \"\", \"new\": \"00\"}]";
    const Outcome r = run({"apply", file("a.GAM"), file("grow.json"), file("out.GAM")});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err, "nuvask-tool: " + file("grow.json") + ": the patched game would be too large to be a saved game: a tail of "
                         + std::to_string(kMaxTailSize + 1) + " bytes, at most " + std::to_string(kMaxTailSize) + "\n");
    EXPECT_FALSE(fs::exists(file("out.GAM")));
}

TEST_F(CompareProcess, DumpListsTheRecordsInUseWithDecodedCodes)
{
    const Outcome text = run({"dump", file("a.GAM")});
    EXPECT_EQ(text.exitCode, 0);
    EXPECT_NE(text.out.find("star 3 Meklon: color Red (4)\n"), std::string::npos);
    EXPECT_NE(text.out.find("player 1 Hisstrak: researchTech Hydroponic Farm (87)\n"), std::string::npos);
    // The demo galaxy has 24 systems: star 24 has an empty name and ends the walk.
    EXPECT_NE(text.out.find("star 23 "), std::string::npos);
    // The space after "star 23" above and the missing one here matter little to the walk: any line
    // for star 24, named or not, fails this.
    EXPECT_EQ(text.out.find("star 24"), std::string::npos);

    const Outcome json = run({"dump", file("a.GAM"), "--json"});
    EXPECT_EQ(json.exitCode, 0);
    const Expected<tool::JsonValue> parsed = tool::ParseJson(json.out);
    ASSERT_TRUE(parsed.ok()) << parsed.error();
    const tool::JsonValue &stars = *parsed->member("stars");
    // Has to stop the test on failure, because the next line indexes the array without a check of
    // its own.
    ASSERT_EQ(stars.array.size(), 24u);
    const tool::JsonValue &meklon = stars.array[3];
    EXPECT_EQ(meklon.member("index")->integer, 3);
    EXPECT_EQ(meklon.member("name")->string, "Meklon");
    // A code stays a number in the JSON, and its decoded text stands beside it under the same key
    // with Name added: color 4, colorName Red.
    EXPECT_EQ(meklon.member("color")->integer, 4);
    EXPECT_EQ(meklon.member("colorName")->string, "Red");
    const tool::JsonValue &guardian = parsed->member("ships")->array.at(0);
    EXPECT_EQ(guardian.member("design")->member("pods")->array.at(2).member("weaponName")->string, "Black Hole Generator");
    EXPECT_EQ(parsed->member("global")->member("galaxySize")->integer, 1);
    EXPECT_EQ(parsed->member("antarans")->member("offensiveLevelName")->string, "Large");
}

TEST_F(CompareProcess, OutputThatCannotBeWrittenFailsTheCommand)
{
    if (!fs::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    Bytes edited = m_demo;
    // Flips the lowest bit of star 0's x so that diff has a line to print. Equal games give no
    // output, and nothing would then meet the full device.
    edited[StarRecord::kTableOffset + StarRecord::kX] ^= 1;
    WriteBytes(file("b.GAM"), edited);
    for (const std::vector<std::string> &args : {std::vector<std::string>{"dump", file("a.GAM"), "--json"},
                                                 {"diff", file("a.GAM"), file("b.GAM")}}) {
        // Calls RunTool directly because run() always sends the output to a regular file;
        // /dev/full can be opened but refuses writes as a full disk does.
        const Outcome r = RunTool(args, {.out = "/dev/full", .err = file("stderr")});
        EXPECT_EQ(r.exitCode, 2) << args[0];
        // One line naming the output; the cause may be the system's or a plain I/O error,
        // depending on which write met the full disk first.
        const std::string &text = r.err;
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix.
        EXPECT_EQ(text.rfind("nuvask-tool: standard output: ", 0), 0u) << text;
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    }
}

TEST_F(CompareProcess, WrongOperandsShowTheUsage)
{
    // An operand missing, an option that does not exist, and one that dump and diff take but apply
    // does not.
    for (const std::vector<std::string> &args : {std::vector<std::string>{"diff", file("a.GAM")},
                                                 {"dump", file("a.GAM"), "--xml"},
                                                 {"apply", file("a.GAM"), file("a.GAM"), file("b.GAM"), "--json"}}) {
        const Outcome r = run(args);
        EXPECT_EQ(r.exitCode, 2) << args[0];
        EXPECT_EQ(r.err.rfind("usage: nuvask-tool", 0), 0u) << args[0];
    }
}
