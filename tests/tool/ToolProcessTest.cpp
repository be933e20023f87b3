// nuvask-tool run as a process: exit codes, messages and the files it writes.
#include <DemoGalaxy.h>
#include <GameFile.h>
#include <SaveImage.h>

#include "ToolRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

// AddressSanitizer reserves far more address space than a memory limit leaves.
#if defined(__SANITIZE_ADDRESS__)
#define NUVASK_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// A separate condition inside the defined() test, because a preprocessor without __has_feature
// could not parse the call on the same line.
#define NUVASK_ASAN 1
#endif
#endif

namespace fs = std::filesystem;
using namespace nuvask;
using namespace nuvask::tooltest;

namespace {

// The macro has to be a string literal, since it is joined to the file name at compile time. Tests
// that use this game skip themselves when it is absent.
const fs::path kRealGame = NUVASK_SHARED_FIXTURES "/real-2player.GAM";

class ToolProcess : public testing::Test
{
protected:
    void SetUp() override
    {
        std::string dir = (fs::temp_directory_path() / "nuvask-tool-test-XXXXXX").string();
        // mkdtemp replaces the X letters in place, so it needs a writable buffer and not a
        // temporary string. m_dir is set after it has succeeded.
        ASSERT_NE(::mkdtemp(dir.data()), nullptr);
        m_dir = dir;
    }
    void TearDown() override { fs::remove_all(m_dir); }

    fs::path file(const std::string &name) const { return m_dir / name; }

    // Runs the tool with these arguments; prefix is shell text run before it (limits, traps),
    // launcher a command that runs it (another user). Its output goes to the file output when
    // one is named.
    Outcome run(const std::vector<std::string> &args, const std::string &prefix = "", const std::string &launcher = "",
                const std::string &output = "")
    {
        return RunTool(args, {.out = output.empty() ? file("stdout") : fs::path(output), .err = file("stderr"), .prefix = prefix, .launcher = launcher});
    }

    // Writes demo.GAM as a side effect, so the path can be used directly inside a list of
    // arguments.
    std::string demoPath()
    {
        demoBytes();
        return file("demo.GAM").string();
    }

    std::vector<std::string> names() const
    {
        std::vector<std::string> all;
        for (const auto &entry : fs::directory_iterator(m_dir))
            all.push_back(entry.path().filename().string());
        // The order of a directory listing is unspecified; sorted, two listings of the same folder
        // compare equal.
        std::sort(all.begin(), all.end());
        return all;
    }

    // Runs the tool's demo command and reads back its file, replacing an earlier demo.GAM. It uses
    // EXPECT because an ASSERT cannot return from a function that has a result.
    Bytes demoBytes()
    {
        EXPECT_EQ(run({"demo", file("demo.GAM").string()}).exitCode, 0);
        return ReadBytes(file("demo.GAM"));
    }

    fs::path m_dir;
};

TEST_F(ToolProcess, DemoIsDeterministicAndClean)
{
    const Bytes first = demoBytes();
    // Has to hold before the comparison below, which reads the built image for as many bytes as
    // the file has.
    ASSERT_EQ(first.size(), SaveImage::kSize);
    auto built = std::make_unique<SaveImage>();
    BuildDemoGalaxy(*built);
    // Checked in two ways: the file equals the image built inside this process, and a second run
    // of the tool gives the same bytes again.
    EXPECT_TRUE(std::equal(first.begin(), first.end(), built->data()));
    EXPECT_EQ(demoBytes(), first);

    const Outcome check = run({"check", file("demo.GAM").string()});
    EXPECT_EQ(check.exitCode, 0);
    EXPECT_EQ(check.out, "");
}

TEST_F(ToolProcess, CheckExitsWithOneAndItsFindings)
{
    Bytes bytes = demoBytes();
    // Star 17 loses its end of the wormhole while star 8 still points to it. The finding is
    // therefore reported for star 8 and names 17 as leading to none.
    bytes[StarRecord::kTableOffset + StarRecord::kSize * 17 + StarRecord::kWormholeTo] = StarRecord::kNoWormhole;
    WriteBytes(file("broken.GAM"), bytes);
    const Outcome check = run({"check", file("broken.GAM").string()});
    EXPECT_EQ(check.exitCode, 1);
    EXPECT_EQ(check.out, "star 8 \"Rigel\": wormhole to 17 \"Regulus\", which leads to none\n");
}

TEST_F(ToolProcess, ShortFileIsAnUnexpectedFormat)
{
    Bytes bytes = demoBytes();
    bytes.resize(SaveImage::kSize - 1);
    const std::string path = file("short.GAM").string();
    WriteBytes(path, bytes);
    for (const std::vector<std::string> &args :
         {std::vector<std::string>{"info", path}, {"check", path}, {"roundtrip", path, file("out.GAM").string()}}) {
        const Outcome r = run(args);
        EXPECT_EQ(r.exitCode, 2) << args[0];
        EXPECT_EQ(r.err, "nuvask-tool: " + path + ": Unexpected file format.\n") << args[0];
        EXPECT_EQ(r.out, "");
    }
    EXPECT_FALSE(fs::exists(file("out.GAM")));
}

// A file's name comes back in a message as text: its control characters and bytes that are not
// UTF-8 escaped, whichever command names it.
TEST_F(ToolProcess, AFileNameInAMessageIsEscaped)
{
    const std::string dir = m_dir.string();
    const std::string named = dir + "/\x1B]0;x\x07\nnuvask-tool: ok \xE9.GAM";
    const std::string shown = dir + "/\\x1B]0;x\\x07\\x0Anuvask-tool: ok \\xE9.GAM";
    const std::vector<std::string> commands[] = {
        {"info", named},
        {"check", named},
        {"dump", named},
        {"diff", named, named},
        {"set", named, file("out.GAM").string(), "stars[3].x=1"},
        {"roundtrip", named, file("out.GAM").string()},
    };
    for (const auto &args : commands) {
        const Outcome r = run(args);
        EXPECT_EQ(r.exitCode, 2) << args[0];
        EXPECT_EQ(r.err, "nuvask-tool: " + shown + ": " + std::strerror(ENOENT) + "\n") << args[0];
    }
}

TEST_F(ToolProcess, UnreadableFilesGetTheSystemsMessage)
{
    const std::string missing = file("missing.GAM").string();
    const Outcome r = run({"check", missing});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err, "nuvask-tool: " + missing + ": " + std::strerror(ENOENT) + "\n");

    const Outcome dir = run({"info", m_dir.string()});
    EXPECT_EQ(dir.exitCode, 2);
    EXPECT_EQ(dir.err, "nuvask-tool: " + m_dir.string() + ": " + std::strerror(EISDIR) + "\n");

    // A device that never ends is refused instead of read for ever, and a pipe that nobody
    // writes to at once instead of waiting for a writer or reading it as an empty file.
    ASSERT_EQ(::mkfifo(file("fifo.GAM").c_str(), 0600), 0);
    const std::string fifo = file("fifo.GAM").string();
    const struct
    {
        std::vector<std::string> args;
        std::string path, why;
    } refused[] = {
        {{"info", "/dev/zero"}, "/dev/zero", "Is a device, not a regular file"},
        {{"info", fifo}, fifo, "Is a named pipe, not a regular file"},
        {{"roundtrip", fifo, file("out.GAM").string()}, fifo, "Is a named pipe, not a regular file"},
        {{"diff", fifo, fifo}, fifo, "Is a named pipe, not a regular file"},
        {{"apply", demoPath(), "/dev/zero", file("out.GAM").string()}, "/dev/zero", "Is a device, not a regular file"},
    };
    for (const auto &c : refused) {
        const Outcome refusal = run(c.args);
        EXPECT_EQ(refusal.exitCode, 2) << c.args[0];
        EXPECT_EQ(refusal.err, "nuvask-tool: " + c.path + ": " + c.why + "\n");
    }
    EXPECT_FALSE(fs::exists(file("out.GAM")));
}

TEST_F(ToolProcess, UsageErrorsPrintTheUsage)
{
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"inform", "x.GAM"},
        {"info"},
        {"check", "a", "b"},
        {"roundtrip", "a"},
        {"demo"},
        {"roundtrip", "--backup", "a"},
        {"roundtrip", "--bakup", "a", "b"},
        {"roundtrip", "a", "b", "--backup"},
    };
    for (const auto &args : cases) {
        const Outcome r = run(args);
        EXPECT_EQ(r.exitCode, 2) << testing::PrintToString(args);
        EXPECT_EQ(r.err.rfind("usage: nuvask-tool info GAME", 0), 0u) << testing::PrintToString(args);
    }
}

TEST_F(ToolProcess, RoundtripKeepsTheTailAndRecomputesLaneMasks)
{
    Bytes bytes = demoBytes();
    // The first lane byte of star 0, hence no multiple of the record size in the sum.
    const std::size_t orionLanes = StarRecord::kTableOffset + StarRecord::kBlackHoleLanes;
    bytes[orionLanes] ^= 0x01; // a stale bit, which the save clears
    // The values are cut to a byte, so i = 37 gives 259 and is stored as 3. The pattern takes 256
    // steps to repeat, which makes a tail that was cut or shifted by a few bytes show up.
    for (int i = 0; i < 2500; ++i)
        bytes.push_back(static_cast<std::uint8_t>(i * 7));
    WriteBytes(file("in.GAM"), bytes);

    ASSERT_EQ(run({"roundtrip", file("in.GAM").string(), file("out.GAM").string()}).exitCode, 0);
    Bytes expected = bytes;
    // Flipping the same bit again gives the mask of the demo; the remaining bytes, tail included,
    // have to come out as they went in.
    expected[orionLanes] ^= 0x01;
    EXPECT_EQ(ReadBytes(file("out.GAM")), expected);
    // Written beside OUT and renamed: nothing else is left in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 5); // in, out, demo, stdout, stderr
}

// An output that is the game itself, by its name or through a link, would lose the game if
// the write failed halfway, and is never what was meant: refused before anything is written.
TEST_F(ToolProcess, AnOutThatIsAFileBeingReadIsRefused)
{
    const Bytes bytes = demoBytes();
    const std::string game = file("demo.GAM").string();
    fs::create_hard_link(game, file("hard.GAM"));
    fs::create_symlink("demo.GAM", file("soft.GAM"));
    const Bytes patchBytes = {'[', ']'};
    WriteBytes(file("patch.json"), patchBytes);
    const std::string patch = file("patch.json").string();
    fs::create_hard_link(patch, file("hard.json"));
    fs::create_symlink("patch.json", file("soft.json"));
    const std::vector<std::string> before = names();
    const std::string hard = file("hard.GAM").string(), soft = file("soft.GAM").string();
    const std::string hardPatch = file("hard.json").string(), softPatch = file("soft.json").string();
    const struct
    {
        std::vector<std::string> args;
        std::string out;
        std::string what;
    } cases[] = {
        {{"roundtrip", game, game}, game, "game"},
        {{"roundtrip", "--backup", game, game}, game, "game"},
        {{"roundtrip", game, hard}, hard, "game"},
        {{"roundtrip", soft, game}, game, "game"},
        {{"apply", game, patch, soft}, soft, "game"},
        {{"apply", hard, patch, game}, game, "game"},
        {{"set", game, game, "stars[3].x=140"}, game, "game"},
        {{"set", game, soft, "stars[3].x=140"}, soft, "game"},
        {{"set", game, hard, "stars[3].x=140"}, hard, "game"},
        {{"set", soft, hard, "stars[3].x=140"}, hard, "game"},
        {{"apply", game, patch, patch}, patch, "patch"},
        {{"apply", game, patch, softPatch}, softPatch, "patch"},
        {{"apply", game, softPatch, hardPatch}, hardPatch, "patch"},
    };
    for (const auto &c : cases) {
        const Outcome r = run(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.out;
        EXPECT_EQ(r.err, "nuvask-tool: " + c.out + " is the " + c.what + " being read\n");
        EXPECT_EQ(ReadBytes(game), bytes) << c.out;
        EXPECT_EQ(ReadBytes(patch), patchBytes) << c.out;
        EXPECT_EQ(names(), before) << c.out;
    }
}

// /proc/self/fd/N of a deleted file still reaches the file, but its link text names a file
// "NAME (deleted)" that does not exist: a write there would create it.
TEST_F(ToolProcess, AnOutThatIsALinkToADeletedFileIsRefused)
{
    if (!fs::exists("/proc/self/fd"))
        GTEST_SKIP() << "no /proc/self/fd";
    const std::string game = demoPath();
    WriteBytes(file("patch.json"), {'[', ']'});
    const std::string gone = file("gone.GAM").string();
    const std::string prefix = "exec 3<>" + Quote(gone) + " && rm " + Quote(gone) + " && ";
    const std::vector<std::string> commands[] = {
        {"roundtrip", game, "/proc/self/fd/3"},
        {"set", game, "/proc/self/fd/3", "stars[3].x=140"},
        {"apply", game, file("patch.json").string(), "/proc/self/fd/3"},
    };
    for (const auto &args : commands) {
        SCOPED_TRACE(args[0]);
        const std::vector<std::string> before = names();
        const Outcome r = run(args, prefix);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.err, "nuvask-tool: /proc/self/fd/3: Is a link to a deleted file\n");
        EXPECT_EQ(names(), before);
    }
}

// Names up to the system's limit of 255 bytes work: the temporary file beside them is cut to
// fit, also where a letter takes two bytes.
TEST_F(ToolProcess, RoundtripToTheLongestNamesWorks)
{
    const Bytes bytes = demoBytes();
    const std::string twoBytes = "\xc3\xa9"; // é
    std::string letters;
    for (int i = 0; i < 126; ++i)
        letters += twoBytes;
    const std::string names[] = {
        std::string(245, 'a') + ".GAM",  // 249 bytes
        std::string(248, 'b') + ".GAM",  // 252 bytes
        std::string(251, 'c') + ".GAM",  // 255 bytes
        letters + "x.GAM",               // 258: too long, refused by the system
        letters.substr(0, 250) + ".GAM", // 254, with two-byte letters up to the cut
    };
    for (const std::string &name : names) {
        const Outcome r = run({"roundtrip", file("demo.GAM").string(), file(name).string()});
        if (name.size() > 255) {
            EXPECT_EQ(r.exitCode, 2) << name.size();
            EXPECT_EQ(r.err, "nuvask-tool: " + file(name).string() + ": " + std::strerror(ENAMETOOLONG) + "\n");
            continue;
        }
        EXPECT_EQ(r.exitCode, 0) << name.size() << ": " << r.err;
        EXPECT_EQ(ReadBytes(file(name)), bytes) << name.size();
    }
    // The games, demo.GAM and the two streams: no temporary file is left.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 7);
}

// A full disk names its cause, for a game and for the standard output, and leaves nothing.
TEST_F(ToolProcess, AFullDiskSaysSo)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root, to mount a small file system";
    demoBytes();
    const fs::path disk = file("disk");
    fs::create_directory(disk);
    // A tmpfs of 100k has to fill up before a whole game is written. The mount can fail even for
    // root, for instance in a container, and then the test is skipped.
    if (std::system(("mount -t tmpfs -o size=100k tmpfs " + Quote(disk.string()) + " 2>/dev/null").c_str()) != 0)
        GTEST_SKIP() << "cannot mount a file system here";
    // Results are only collected until the disk is unmounted. A fatal assertion in between would
    // return early and leave the mount inside the folder that TearDown removes.
    const Outcome save = run({"roundtrip", file("demo.GAM").string(), (disk / "out.GAM").string()});
    // Looked at before the dump runs, because dump.txt is created on the same disk.
    const bool leftNothing = fs::is_empty(disk);
    const Outcome dump = run({"dump", file("demo.GAM").string()}, "", "", (disk / "dump.txt").string());
    (void)std::system(("umount " + Quote(disk.string())).c_str());
    EXPECT_TRUE(leftNothing);
    EXPECT_EQ(save.exitCode, 2);
    EXPECT_EQ(save.err, "nuvask-tool: " + (disk / "out.GAM").string() + ": " + std::strerror(ENOSPC) + "\n");
    EXPECT_EQ(dump.exitCode, 2);
    // The dump goes to a file on the small disk through the shell, so the tool knows no path and
    // names the standard output instead.
    EXPECT_EQ(dump.err, std::string("nuvask-tool: standard output: ") + std::strerror(ENOSPC) + "\n");
}

TEST_F(ToolProcess, FailedWriteLeavesAnExistingFileAlone)
{
    const Bytes bytes = demoBytes();
    const Bytes old = {'o', 'l', 'd'};
    WriteBytes(file("out.GAM"), old);
    // A file size limit of 100 blocks makes the write fail halfway; the tool ignores SIGXFSZ,
    // so the write reports EFBIG instead of ending the process with the temporary file left.
    const Outcome r = run({"roundtrip", file("demo.GAM").string(), file("out.GAM").string()}, "ulimit -f 100; ");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err, "nuvask-tool: " + file("out.GAM").string() + ": " + std::strerror(EFBIG) + "\n");
    EXPECT_EQ(ReadBytes(file("out.GAM")), old);
    // The existing out.GAM lacks the final dot, so a match here can only be something the save
    // left beside it.
    for (const auto &entry : fs::directory_iterator(m_dir))
        EXPECT_EQ(entry.path().filename().string().find("out.GAM."), std::string::npos) << entry.path();
}

TEST_F(ToolProcess, OutputThatCannotBeWrittenFailsEveryCommand)
{
    demoBytes();
    Bytes broken = ReadBytes(file("demo.GAM"));
    // Breaks a wormhole so that check has a finding to print. For a clean game it prints nothing,
    // and a failing output would go unnoticed.
    broken[StarRecord::kTableOffset + StarRecord::kSize * 17 + StarRecord::kWormholeTo] = StarRecord::kNoWormhole;
    WriteBytes(file("broken.GAM"), broken);
    const std::vector<std::vector<std::string>> commands = {
        {"info", file("demo.GAM").string()},
        {"check", file("broken.GAM").string()},
        {"--help"},
    };
    for (const auto &args : commands) {
        // Writes to /dev/full fail with ENOSPC, which needs neither root nor a mount.
        const Outcome r = run(args, "", "", "/dev/full");
        // For check this means that the failed output outranks its finding, which alone would give
        // 1.
        EXPECT_EQ(r.exitCode, 2) << args[0];
        EXPECT_EQ(r.err, std::string("nuvask-tool: standard output: ") + std::strerror(ENOSPC) + "\n") << args[0];
    }
}

// Files whose tail is too long to hold: sparse, so that they take no room on the disk.
TEST_F(ToolProcess, TailAboveTheLimitIsRefusedByRoundtripAndDumpNotInfoOrCheck)
{
    demoBytes();
    const std::string huge = file("huge.GAM").string();
    fs::copy_file(file("demo.GAM"), huge);
    fs::resize_file(huge, SaveImage::kSize + kMaxTailSize + 1);

    const Outcome r = run({"roundtrip", huge, file("out.GAM").string()});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err, "nuvask-tool: " + huge + ": The file is too large to be a saved game.\n");
    EXPECT_FALSE(fs::exists(file("out.GAM")));

    // info and check read the image alone.
    const Outcome info = run({"info", huge});
    EXPECT_EQ(info.exitCode, 0) << info.err;
    EXPECT_NE(info.out.find("Systems           24 named, count byte 24\n"), std::string::npos) << info.out;
    const Outcome check = run({"check", huge});
    EXPECT_EQ(check.exitCode, 0) << check.err;
    EXPECT_EQ(check.out, "");

    // dump reads the image alone too, but refuses what roundtrip refuses by its length.
    const Outcome dump = run({"dump", huge});
    EXPECT_EQ(dump.exitCode, 2);
    EXPECT_EQ(dump.err, "nuvask-tool: " + huge + ": The file is too large to be a saved game.\n");
    EXPECT_EQ(dump.out, "");
}

TEST_F(ToolProcess, UnderAMemoryLimitEveryCommandEndsWithAMessage)
{
#ifdef NUVASK_ASAN
    GTEST_SKIP() << "a memory limit leaves AddressSanitizer no room";
#endif
    demoBytes();
    const std::string endless = file("endless.GAM").string(); // far beyond any memory limit
    fs::copy_file(file("demo.GAM"), endless);
    fs::resize_file(endless, std::uintmax_t{3} << 30);
    const std::string big = file("big.GAM").string(); // a tail that may be kept, but not in 32 MiB
    fs::copy_file(file("demo.GAM"), big);
    fs::resize_file(big, SaveImage::kSize + kMaxTailSize - 1);
    const std::string limit = "ulimit -v 32768; ";

    const Outcome info = run({"info", endless}, limit);
    EXPECT_EQ(info.exitCode, 0) << info.err;
    EXPECT_NE(info.out.find("Systems           24 named, count byte 24\n"), std::string::npos) << info.out;
    const Outcome check = run({"check", endless}, limit);
    EXPECT_EQ(check.exitCode, 0) << check.err;
    // dump never holds the tail, which would not fit.
    const Outcome dump = run({"dump", big}, limit);
    EXPECT_EQ(dump.exitCode, 0) << dump.err;
    EXPECT_EQ(dump.out, run({"dump", file("demo.GAM").string()}).out);

    const Outcome refused = run({"roundtrip", endless, file("out.GAM").string()}, limit);
    EXPECT_EQ(refused.exitCode, 2);
    const Outcome starved = run({"roundtrip", big, file("out.GAM").string()}, limit);
    EXPECT_EQ(starved.exitCode, 2);
    EXPECT_EQ(starved.err, "nuvask-tool: out of memory\n");
    EXPECT_FALSE(fs::exists(file("out.GAM")));
}

TEST_F(ToolProcess, RoundtripWritesThroughALink)
{
    const Bytes bytes = demoBytes();
    fs::create_directory(file("games"));
    WriteBytes(file("games") / "SAVE1.GAM", {'o', 'l', 'd'});
    // The target is relative to the folder of the link, not to the working directory of the tool.
    fs::create_symlink("games/SAVE1.GAM", file("link.GAM"));
    ASSERT_EQ(run({"roundtrip", file("demo.GAM").string(), file("link.GAM").string()}).exitCode, 0);
    // symlink_status looks at the link itself. A rename onto the link's own name would have
    // replaced it with a regular file and left SAVE1.GAM old.
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(file("link.GAM"))));
    EXPECT_EQ(ReadBytes(file("games") / "SAVE1.GAM"), bytes);
    // The listing is of the target's folder, where just SAVE1.GAM may remain.
    EXPECT_EQ(std::distance(fs::directory_iterator(file("games")), fs::directory_iterator()), 1);
}

TEST_F(ToolProcess, RoundtripRefusesAnOutThatIsNotAFile)
{
    demoBytes();
    ASSERT_EQ(::mkfifo(file("pipe.GAM").c_str(), 0644), 0);
    fs::create_directory(file("folder.GAM"));
    const struct
    {
        std::string out, why;
    } cases[] = {
        {file("pipe.GAM").string(), "Is a named pipe, not a regular file"},
        {"/dev/null", "Is a device, not a regular file"},
        {file("folder.GAM").string(), std::strerror(EISDIR)},
    };
    for (const auto &c : cases) {
        const Outcome r = run({"roundtrip", file("demo.GAM").string(), c.out});
        EXPECT_EQ(r.exitCode, 2) << c.out;
        EXPECT_EQ(r.err, "nuvask-tool: " + c.out + ": " + c.why + "\n");
    }
    EXPECT_TRUE(fs::is_fifo(file("pipe.GAM")));
    EXPECT_TRUE(fs::is_empty(file("folder.GAM")));
    for (const auto &entry : fs::directory_iterator(m_dir))
        EXPECT_EQ(entry.path().filename().string().find(".GAM."), std::string::npos) << entry.path();
}

TEST_F(ToolProcess, RoundtripKeepsThePermissionsOfOut)
{
    demoBytes();
    WriteBytes(file("out.GAM"), {'o', 'l', 'd'});
    // 0604 is a mode that a usual umask does not produce: 022 would give 0644. A replacement file
    // that kept its default mode would therefore be noticed.
    fs::permissions(file("out.GAM"), fs::perms(0604));
    ASSERT_EQ(run({"roundtrip", file("demo.GAM").string(), file("out.GAM").string()}).exitCode, 0);
    EXPECT_EQ(fs::status(file("out.GAM")).permissions(), fs::perms(0604));
    // A new file gets what the umask leaves.
    ASSERT_EQ(run({"roundtrip", file("demo.GAM").string(), file("new.GAM").string()}, "umask 027; ").exitCode, 0);
    // A new file starts from 0666, and the umask 027 takes away group write and the rights of
    // others: 0640.
    EXPECT_EQ(fs::status(file("new.GAM")).permissions(), fs::perms(0640));
}

// A rename that the system refuses after every byte was written: OUT belongs to another user
// in a sticky folder, so the tool, run as a third user, may write the file but not replace it.
TEST_F(ToolProcess, RoundtripReportsAFailedFinalRename)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root, to hand the files to other users";
    demoBytes();
    const Bytes old = {'o', 'l', 'd'};
    const fs::path folder = file("shared");
    fs::create_directory(folder);
    WriteBytes(folder / "out.GAM", old);
    // Folder and file go to 65533 while the tool runs as 65534. In a sticky folder an entry may be
    // replaced by its owner, the folder's owner or a privileged user, and the tool is none of
    // these.
    ASSERT_EQ(::chown(folder.c_str(), 65533, 65533), 0);
    ASSERT_EQ(::chown((folder / "out.GAM").c_str(), 65533, 65533), 0);
    fs::permissions(folder, fs::perms(01777));
    // Writable for everybody, so a look at the permissions of OUT finds no obstacle and the
    // refusal comes from the rename.
    fs::permissions(folder / "out.GAM", fs::perms(0666));
    // mkdtemp creates its folder for the owner alone; the other user has to be able to pass
    // through it and read demo.GAM.
    fs::permissions(m_dir, fs::perms(0755));
    const Outcome r = run({"roundtrip", file("demo.GAM").string(), (folder / "out.GAM").string()}, "",
                          "setpriv --reuid=65534 --regid=65534 --clear-groups ");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err, "nuvask-tool: " + (folder / "out.GAM").string() + ": " + std::strerror(EPERM) + "\n");
    EXPECT_EQ(ReadBytes(folder / "out.GAM"), old);
    // The temporary file belongs to the user running the tool, who may remove it even in a sticky
    // folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

// A signal in the middle of the save, delivered by strace as the tool syncs its temporary file:
// the tool still ends by that signal, and leaves the old OUT and nothing beside it.
TEST_F(ToolProcess, RoundtripEndedBySignalLeavesNoTemporaryFile)
{
    if (std::system("strace -o /dev/null true >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "strace cannot run here";
    demoBytes();
    const Bytes old = {'o', 'l', 'd'};
    const struct
    {
        std::string name;
        int number;
    } signals[] = {{"INT", SIGINT},   {"TERM", SIGTERM}, {"HUP", SIGHUP},  {"PIPE", SIGPIPE},
                   {"QUIT", SIGQUIT}, {"USR1", SIGUSR1}, {"ALRM", SIGALRM}};
    for (const auto &[signal, number] : signals) {
        WriteBytes(file("out.GAM"), old);
        // No core file of the quit in the folder.
        const Outcome r = run({"roundtrip", file("demo.GAM").string(), file("out.GAM").string()}, "ulimit -c 0; ",
                              "strace -o /dev/null -e trace=fsync -e inject=fsync:signal=" + signal + ":when=1 ");
        // The shell that ran it reports a process ended by signal N as 128 + N.
        EXPECT_EQ(r.exitCode, 128 + number) << signal << ": not ended by the signal";
        EXPECT_EQ(ReadBytes(file("out.GAM")), old) << signal;
        for (const auto &entry : fs::directory_iterator(m_dir))
            EXPECT_EQ(entry.path().filename().string().find("out.GAM."), std::string::npos) << signal << entry.path();
    }
}

TEST_F(ToolProcess, RoundtripWithBackupKeepsTheOldOut)
{
    const Bytes bytes = demoBytes();
    const Bytes old = {'o', 'l', 'd'};
    WriteBytes(file("out.GAM"), old);
    // An older backup is already there and has to be replaced: afterwards .bak holds "old", the
    // content OUT had just before this save, and "older" is gone.
    WriteBytes(file("out.GAM.bak"), {'o', 'l', 'd', 'e', 'r'});
    ASSERT_EQ(run({"roundtrip", "--backup", file("demo.GAM").string(), file("out.GAM").string()}).exitCode, 0);
    EXPECT_EQ(ReadBytes(file("out.GAM")), bytes);
    EXPECT_EQ(ReadBytes(file("out.GAM.bak")), old);

    // No old file, no backup; and none without --backup.
    ASSERT_EQ(run({"roundtrip", "--backup", file("demo.GAM").string(), file("new.GAM").string()}).exitCode, 0);
    EXPECT_FALSE(fs::exists(file("new.GAM.bak")));
    // This time new.GAM exists from the run before, so it is the absent option and not an absent
    // file that leaves no backup.
    ASSERT_EQ(run({"roundtrip", file("demo.GAM").string(), file("new.GAM").string()}).exitCode, 0);
    EXPECT_FALSE(fs::exists(file("new.GAM.bak")));
}

TEST_F(ToolProcess, RoundtripStopsWhenTheBackupCannotBeWritten)
{
    demoBytes();
    const Bytes old = {'o', 'l', 'd'};
    WriteBytes(file("out.GAM"), old);
    fs::create_directory(file("out.GAM.bak"));
    const Outcome r = run({"roundtrip", "--backup", file("demo.GAM").string(), file("out.GAM").string()});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err, "nuvask-tool: The backup " + file("out.GAM.bak").string()
                         + " could not be written: " + std::strerror(EISDIR) + ". The game was not saved.\n");
    EXPECT_EQ(ReadBytes(file("out.GAM")), old);
    EXPECT_TRUE(fs::is_empty(file("out.GAM.bak")));
}

// A backup that would be the game itself keeps no old version: refused before anything is
// written, by a symbolic link, a relative one, and a hard link at the backup's name.
TEST_F(ToolProcess, RoundtripRefusesABackupThatIsTheGame)
{
    const Bytes old = {'o', 'l', 'd'};
    const struct
    {
        const char *what;
        void (*link)(const fs::path &game, const fs::path &backup);
    } cases[] = {
        {"symbolic link", [](const fs::path &game, const fs::path &backup) { fs::create_symlink(game, backup); }},
        {"relative symbolic link",
         [](const fs::path &game, const fs::path &backup) { fs::create_symlink(game.filename(), backup); }},
        {"hard link", [](const fs::path &game, const fs::path &backup) { fs::create_hard_link(game, backup); }},
    };
    const std::string demo = demoPath();
    for (const auto &c : cases) {
        fs::remove(file("out.GAM.bak"));
        WriteBytes(file("out.GAM"), old);
        c.link(file("out.GAM"), file("out.GAM.bak"));
        const Outcome r = run({"roundtrip", "--backup", demo, file("out.GAM").string()});
        EXPECT_EQ(r.exitCode, 2) << c.what;
        EXPECT_EQ(r.err, "nuvask-tool: The backup " + file("out.GAM.bak").string() + " would be the game itself, so it cannot keep the old game. The game was not saved.\n")
            << c.what;
        EXPECT_EQ(ReadBytes(file("out.GAM")), old) << c.what;
        EXPECT_EQ(names(), (std::vector<std::string>{"demo.GAM", "out.GAM", "out.GAM.bak", "stderr", "stdout"})) << c.what;
    }
}

// A read-only game is refused by the save before a backup is made: the older backup stays.
TEST_F(ToolProcess, RoundtripWithBackupOfAReadOnlyGameWritesNoBackup)
{
    const std::string demo = demoPath();
    const Bytes old = {'o', 'l', 'd'}, older = {'o', 'l', 'd', 'e', 'r'};
    for (const bool olderBackup : {false, true}) {
        fs::remove(file("out.GAM.bak"));
        if (olderBackup)
            WriteBytes(file("out.GAM.bak"), older);
        fs::remove(file("out.GAM"));
        WriteBytes(file("out.GAM"), old);
        fs::permissions(file("out.GAM"), fs::perms(0444));
        const Outcome r = run({"roundtrip", "--backup", demo, file("out.GAM").string()});
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.err, "nuvask-tool: " + file("out.GAM").string() + ": " + std::strerror(EACCES) + "\n");
        EXPECT_EQ(ReadBytes(file("out.GAM")), old);
        if (olderBackup)
            EXPECT_EQ(ReadBytes(file("out.GAM.bak")), older);
        else
            EXPECT_FALSE(fs::exists(fs::symlink_status(file("out.GAM.bak"))));
    }
}

// Names at the limit of 255 bytes: the backup's name is cut before ".bak" as the temporary
// file's is, at the start of a character, and the same game always gets the same backup.
TEST_F(ToolProcess, RoundtripWithBackupFitsTheBackupsName)
{
    const std::string a(247, 'a');
    const struct
    {
        std::string game, backup;
    } cases[] = {
        {a + ".GAM", a + ".GAM.bak"},          // 251 bytes: room for ".bak"
        {a + "a.GAM", a + "a.GA.bak"},         // 252
        {a + "aaaa.GAM", a + "aaaa.bak"},      // 255
        {a + "aaa\xC3\xA9GAM", a + "aaa.bak"}, // "é" across the cut
        {a + "aaaa.bak", a + "aaaa.bak"},      // its own name once cut
    };
    const std::string demo = demoPath();
    const Bytes old = {'o', 'l', 'd'};
    for (const auto &c : cases) {
        for (const auto &entry : fs::directory_iterator(m_dir))
            if (entry.path().filename() != "demo.GAM")
                fs::remove(entry.path());
        WriteBytes(file(c.game), old);
        if (c.game == c.backup) {
            const Outcome r = run({"roundtrip", "--backup", demo, file(c.game).string()});
            EXPECT_EQ(r.exitCode, 2) << c.game.size();
            EXPECT_EQ(r.err, "nuvask-tool: The backup " + file(c.game).string()
                                 + " would be the game itself, so it cannot keep the old game. The game was not saved.\n");
            EXPECT_EQ(ReadBytes(file(c.game)), old) << c.game.size();
            continue;
        }
        const Outcome r = run({"roundtrip", "--backup", demo, file(c.game).string()});
        EXPECT_EQ(r.exitCode, 0) << c.game.size() << ": " << r.err;
        EXPECT_EQ(ReadBytes(file(c.backup)), old) << c.game.size();
        // Again: the second save replaces the first one's backup under the same name.
        EXPECT_EQ(run({"roundtrip", "--backup", demo, file(c.game).string()}).exitCode, 0) << c.game.size();
        EXPECT_EQ(ReadBytes(file(c.game)), ReadBytes(demo)) << c.game.size();
        EXPECT_EQ(ReadBytes(file(c.backup)), ReadBytes(demo)) << c.game.size();
        std::vector<std::string> expected = {"demo.GAM", c.game, c.backup, "stderr", "stdout"};
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(names(), expected) << c.game.size();
    }
}

TEST_F(ToolProcess, RoundtripOfTheRealGameChangesNothingButLaneMasks)
{
    if (!fs::exists(kRealGame))
        GTEST_SKIP() << "real-2player.GAM is not here";
    const Bytes in = ReadBytes(kRealGame);
    ASSERT_EQ(run({"roundtrip", kRealGame.string(), file("real.GAM").string()}).exitCode, 0);
    const Bytes out = ReadBytes(file("real.GAM"));
    ASSERT_EQ(out.size(), in.size());
    for (std::size_t i = 0; i < in.size(); ++i) {
        if (in[i] == out[i])
            continue;
        const bool inStars = i >= StarRecord::kTableOffset && i < StarRecord::kTableOffset + StarRecord::kCount * StarRecord::kSize;
        const std::size_t field = (i - StarRecord::kTableOffset) % StarRecord::kSize;
        EXPECT_TRUE(inStars && field >= StarRecord::kBlackHoleLanes && field < StarRecord::kBlackHoleLanes + StarRecord::kBlackHoleLanesWidth)
            << "byte " << i << " changed";
    }
}

TEST_F(ToolProcess, InfoShowsTheRealGamesKnownFacts)
{
    if (!fs::exists(kRealGame))
        GTEST_SKIP() << "real-2player.GAM is not here";
    const Outcome r = run({"info", kRealGame.string()});
    ASSERT_EQ(r.exitCode, 0);
    std::vector<std::string> lines;
    std::istringstream text(r.out);
    for (std::string line; std::getline(text, line);)
        lines.push_back(line);
    // Compares whole lines. A search in the full text would also accept "Players           2" as
    // the beginning of a line that says 20.
    const auto has = [&](const std::string &line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); };
    EXPECT_TRUE(has("Galaxy size       0 (506 x 400 units)")) << r.out;
    EXPECT_TRUE(has("Systems           20 named, count byte 20")) << r.out;
    EXPECT_TRUE(has("First system      \"Orion\" at 320, 288")) << r.out;
    EXPECT_TRUE(has("Players           2")) << r.out;
    EXPECT_TRUE(has("  0  \"Karaaw Hrik\"      Alkari     human              50 credits")) << r.out;
    EXPECT_TRUE(has("  1  \"Psiros\"           Psilon     computer           50 credits")) << r.out;
    EXPECT_TRUE(has("Ships             2 live (0 under way, 2 monsters), 0 deleted, 0 hidden; count word 2")) << r.out;
    EXPECT_TRUE(has("Colonies          2 (0 outposts); count word 2")) << r.out;
    EXPECT_TRUE(has("Leaders in use    67 named of 67, 0 serving a player")) << r.out;
}

TEST_F(ToolProcess, InfoOfTheDemo)
{
    demoBytes();
    const Outcome r = run({"info", file("demo.GAM").string()});
    ASSERT_EQ(r.exitCode, 0);
    EXPECT_NE(r.out.find("Systems           24 named, count byte 24\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Black holes       2\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Wormholes         1 pair, 2 systems with a wormhole\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Ships             14 live (6 under way, 3 monsters), 1 deleted, 0 hidden; count word 15\n"), std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("offensive level Large (12), defensive level Huge (30)"), std::string::npos) << r.out;
}

} // namespace
