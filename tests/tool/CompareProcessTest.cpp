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
#include <cstdio>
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

// The base class supplies a.GAM with the bytes of m_demo, so an edited copy of m_demo differs from
// it by the edits alone.
class CompareProcess : public DemoGameDir
{
protected:
    CompareProcess() : DemoGameDir("nuvask-compare-test") {}

    // Runs the tool; input is a file given as its standard input, when not empty.
    Outcome run(const std::vector<std::string> &args, const std::string &input = "")
    {
        // Each run writes to the same two files, so output that a later run needs must be copied
        // or moved away first.
        return RunTool(args, {.out = file("stdout"), .err = file("stderr"), .input = input});
    }
};

} // namespace

TEST_F(CompareProcess, DiffExitsZeroForTheSameOneForChangesTwoForAnUnreadableGame)
{
    Bytes edited = m_demo;
    // Table start, three whole records, then the field. One byte is enough, as 110 and 140 both
    // fit in the low byte, which comes first.
    edited[StarRecord::kTableOffset + 3 * StarRecord::kSize + StarRecord::kX] = 140; // Meklon, x 110
    // The byte after the image is a tail of length one: +0x0 in the text, where tails count from
    // their own start, and 208000 in the JSON, which counts from the start of the file.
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

    // Exit code 1 already means that the games differ, so a game that cannot be read needs its own
    // code and leaves the standard output empty.
    const std::string missing = file("missing.GAM");
    const Outcome unreadable = run({"diff", file("a.GAM"), missing});
    EXPECT_EQ(unreadable.exitCode, 2);
    EXPECT_EQ(unreadable.err, "nuvask-tool: " + missing + ": " + std::strerror(ENOENT) + "\n");
    EXPECT_EQ(unreadable.out, "");
}

// A changed tail is one run in both forms: its first 16 bytes and its length in the text, every
// byte in the JSON, however long (the JSON is written in pieces).
TEST_F(CompareProcess, DiffOfAChangedTailPrintsItsRunInTextAndJson)
{
    Bytes tail(40);
    for (std::size_t i = 0; i < tail.size(); ++i)
        tail[i] = static_cast<std::uint8_t>(i);
    Bytes changed = tail;
    // Bytes 2 to 21 are flipped, 20 in all, so the run is +0x2..+0x15 and 02 becomes FD; the equal
    // bytes on both sides stay out.
    for (std::size_t i = 2; i < 22; ++i)
        changed[i] ^= 0xFF;
    // A run of 300,000 bytes ends at offset 299,999, which is 0x493DF.
    Bytes longTail(300000), longChanged(300000);
    std::string longOld, longNew;
    for (std::size_t i = 0; i < longTail.size(); ++i) {
        longTail[i] = static_cast<std::uint8_t>(i * 7);
        // One more than the old byte, so the two differ at each place even when the cast drops
        // high bits, and the run has no gap.
        longChanged[i] = static_cast<std::uint8_t>(i * 7 + 1);
        char hex[8];
        std::snprintf(hex, sizeof hex, "%02X", longTail[i]);
        longOld += hex;
        std::snprintf(hex, sizeof hex, "%02X", longChanged[i]);
        longNew += hex;
    }
    // Cutting the tail from 40 bytes to 10 removes +0xA..+0x27, 30 bytes, starting at 208010 in
    // the file; the new side is then empty, shown as (none) in the text and as "" in the JSON.
    const struct
    {
        const char *what;
        Bytes before, after;
        std::string text, json;
    } cases[] = {
        {"bytes inside changed", tail, changed,
         "tail: bytes +0x2..+0x15: 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F 10 11 ... (20 bytes) -> FD FC FB FA F9 F8 F7 F6 F5 "
         "F4 F3 F2 F1 F0 EF EE ... (20 bytes)\n",
         "[\n{\"table\": \"bytes\", \"offset\": 208002, \"old\": \"02030405060708090A0B0C0D0E0F101112131415\", \"new\": "
         "\"FDFCFBFAF9F8F7F6F5F4F3F2F1F0EFEEEDECEBEA\"}\n]\n"},
        {"shorter", tail, Bytes(tail.begin(), tail.begin() + 10),
         "tail: bytes +0xA..+0x27: 0A 0B 0C 0D 0E 0F 10 11 12 13 14 15 16 17 18 19 ... (30 bytes) -> (none)\n",
         "[\n{\"table\": \"bytes\", \"offset\": 208010, \"old\": "
         "\"0A0B0C0D0E0F101112131415161718191A1B1C1D1E1F2021222324252627\", \"new\": \"\"}\n]\n"},
        {"long", longTail, longChanged,
         "tail: bytes +0x0..+0x493DF: " + longOld.substr(0, 2) + " 07 0E 15 1C 23 2A 31 38 3F 46 4D 54 5B 62 69 ... (300000 bytes) -> "
             + "01 08 0F 16 1D 24 2B 32 39 40 47 4E 55 5C 63 6A ... (300000 bytes)\n",
         "[\n{\"table\": \"bytes\", \"offset\": 208000, \"old\": \"" + longOld + "\", \"new\": \"" + longNew + "\"}\n]\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Bytes before = m_demo, after = m_demo;
        before.insert(before.end(), c.before.begin(), c.before.end());
        after.insert(after.end(), c.after.begin(), c.after.end());
        WriteBytes(file("before.GAM"), before);
        WriteBytes(file("after.GAM"), after);
        const Outcome text = run({"diff", file("before.GAM"), file("after.GAM")});
        EXPECT_EQ(text.exitCode, 1);
        EXPECT_EQ(text.out, c.text);
        const Outcome json = run({"diff", "--json", file("before.GAM"), file("after.GAM")});
        EXPECT_EQ(json.exitCode, 1);
        EXPECT_EQ(json.out, c.json);
    }
}

TEST_F(CompareProcess, ApplyOfADiffWritesTheSecondGame)
{
    if (!fs::exists(kRealGame))
        GTEST_SKIP() << "no shared real game";
    Bytes edited = ReadBytes(kRealGame);
    // XOR alters a byte whatever it holds. This one belongs to no field, so the patch must carry
    // it as raw bytes, while the mask bit shows that apply does not recompute masks unless told
    // to.
    edited[PlayerRecord::kTableOffset + PlayerRecord::kSize + 0x530] ^= 0x21; // outside every field
    edited[StarRecord::kTableOffset + StarRecord::kBlackHoleLanes] ^= 0x02;   // a mask, kept as it is
    WriteBytes(file("b.GAM"), edited);

    // The option stands after the operands here and before them elsewhere; both orders must work.
    // Without exit code 1 there is no patch to apply, so the test ends.
    ASSERT_EQ(run({"diff", kRealGame.string(), file("b.GAM"), "--json"}).exitCode, 1);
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
    // A second XOR with the same bit puts the mask back as the real game had it, which is what
    // recomputing must give; the byte outside the fields keeps its change.
    expected[StarRecord::kTableOffset + StarRecord::kBlackHoleLanes] ^= 0x02;
    EXPECT_EQ(ReadBytes(file("masks.GAM")), expected);
}

TEST_F(CompareProcess, AFailedApplyWritesNothing)
{
    // The first patch is sound JSON but made for another game: its old value 111 does not match
    // the 110 held, and apply must refuse rather than overwrite. The second ends after a comma,
    // where the parser expects the next key.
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
        std::ofstream(file("patch.json")) << c.patch;
        // An output file from before must survive: opening it for writing ahead of the checks
        // would already have emptied it.
        WriteBytes(file("out.GAM"), {1, 2, 3});
        const Outcome r = run({"apply", file("a.GAM"), file("patch.json"), file("out.GAM")});
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.err, "nuvask-tool: " + file("patch.json") + c.error + "\n");
        EXPECT_EQ(ReadBytes(file("out.GAM")), (Bytes{1, 2, 3}));
    }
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
    // The expected words are asked of the reader itself, so the two cannot drift apart; error()
    // has a meaning only after a failure.
    ASSERT_FALSE(refused.ok());
    const Outcome device = run({"apply", file("a.GAM"), "/dev/zero", file("new.GAM")});
    EXPECT_EQ(device.exitCode, 2);
    EXPECT_EQ(device.err, "nuvask-tool: /dev/zero: " + refused.error() + "\n");
    EXPECT_FALSE(fs::exists(file("new.GAM")));
}

TEST_F(CompareProcess, APatchFromAnEndlessStandardInputStopsAtTheLimit)
{
    // As an operand this device is refused on opening, but as the standard input it is read, so
    // only the size limit ends it. The message calls that input -, as the command line does.
    const Outcome r = run({"apply", file("a.GAM"), "-", file("new.GAM")}, "/dev/zero");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err, "nuvask-tool: -: more than " + std::to_string(tool::kMaxPatchSize) + " bytes, too long for a patch\n");
    EXPECT_FALSE(fs::exists(file("new.GAM")));
}

// The longest patch that diff writes for two games the readers accept: the longest tail kept
// rewritten whole, held twice in hexadecimal, more than four times the tail's length.
TEST_F(CompareProcess, ApplyTakesAPatchThatRewritesTheLongestTailWhole)
{
    Bytes before = m_demo;
    before.resize(SaveImage::kSize + kMaxTailSize);
    for (std::size_t i = SaveImage::kSize; i < before.size(); ++i)
        before[i] = static_cast<std::uint8_t>(i * 13 >> 3);
    Bytes after = before;
    // Only the tail's first and last bytes change. A run spans from the first change to the last,
    // so the equal bytes between them are written too and the patch takes its greatest length.
    after[SaveImage::kSize] ^= 0xFF;
    after.back() ^= 0xFF;
    WriteBytes(file("before.GAM"), before);
    WriteBytes(file("after.GAM"), after);

    ASSERT_EQ(run({"diff", "--json", file("before.GAM"), file("after.GAM")}).exitCode, 1);
    fs::rename(file("stdout"), file("patch.json"));
    // Two hexadecimal digits a byte, for the old and the new tail, make four times its length; the
    // JSON around them makes it more.
    EXPECT_GT(fs::file_size(file("patch.json")), 4 * kMaxTailSize);
    const Outcome r = run({"apply", file("before.GAM"), file("patch.json"), file("out.GAM")});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(ReadBytes(file("out.GAM")) == after);
}

// The game's file is sparse: its tail of the longest length kept takes no room on the disk.
TEST_F(CompareProcess, ApplyRefusesAGameThatNoReaderWouldOpen)
{
    // This game is at the limit and still opens, so the refusal comes from the patch's one added
    // byte.
    fs::resize_file(file("a.GAM"), SaveImage::kSize + kMaxTailSize);
    // The offset is the file's end and old is empty, which makes this an append. The unnamed
    // stream closes at the end of the statement, so the tool finds the whole patch.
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
    EXPECT_EQ(text.out.find("star 24"), std::string::npos);

    const Outcome json = run({"dump", file("a.GAM"), "--json"});
    EXPECT_EQ(json.exitCode, 0);
    const Expected<tool::JsonValue> parsed = tool::ParseJson(json.out);
    ASSERT_TRUE(parsed.ok()) << parsed.error();
    const tool::JsonValue &stars = *parsed->member("stars");
    ASSERT_EQ(stars.array.size(), 24u);
    const tool::JsonValue &meklon = stars.array[3];
    EXPECT_EQ(meklon.member("index")->integer, 3);
    EXPECT_EQ(meklon.member("name")->string, "Meklon");
    // The JSON gives a code as its number and adds the decoded word under a second name, where the
    // text joins both as Red (4).
    EXPECT_EQ(meklon.member("color")->integer, 4);
    EXPECT_EQ(meklon.member("colorName")->string, "Red");
    // at() throws on a short list, and GoogleTest turns that into a failure, not a crash.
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
    // Without a difference diff would print nothing, and there would be no write to fail.
    edited[StarRecord::kTableOffset + StarRecord::kX] ^= 1;
    WriteBytes(file("b.GAM"), edited);
    // The dump is long and the diff one short line, so a failure may come while writing or only at
    // the last flush; both must be noticed.
    for (const std::vector<std::string> &args :
         {std::vector<std::string>{"dump", file("a.GAM"), "--json"}, {"diff", file("a.GAM"), file("b.GAM")}}) {
        const Outcome r = RunTool(args, {.out = "/dev/full", .err = file("stderr")});
        // 2 also for diff, which found a difference and would otherwise end with 1.
        EXPECT_EQ(r.exitCode, 2) << args[0];
        // One line naming the output; the cause may be the system's or a plain I/O error,
        // depending on which write met the full disk first.
        const std::string &text = r.err;
        EXPECT_EQ(text.rfind("nuvask-tool: standard output: ", 0), 0u) << text;
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    }
}

TEST_F(CompareProcess, WrongOperandsShowTheUsage)
{
    // One operand too few, an unknown option, and --json, which diff and dump take but apply does
    // not.
    for (const std::vector<std::string> &args : {std::vector<std::string>{"diff", file("a.GAM")},
                                                 {"dump", file("a.GAM"), "--xml"},
                                                 {"apply", file("a.GAM"), file("a.GAM"), file("b.GAM"), "--json"}}) {
        const Outcome r = run(args);
        EXPECT_EQ(r.exitCode, 2) << args[0];
        EXPECT_EQ(r.err.rfind("usage: nuvask-tool", 0), 0u) << args[0];
    }
}
