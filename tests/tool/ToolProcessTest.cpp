// nuvask-tool run as a process: exit codes, messages and the files it writes.
#include <DemoGalaxy.h>
#include <GameFile.h>
#include <SaveImage.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>

// AddressSanitizer reserves far more address space than a memory limit leaves.
#if defined(__SANITIZE_ADDRESS__)
#define NUVASK_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define NUVASK_ASAN 1
#endif
#endif

namespace fs = std::filesystem;
using namespace nuvask;

namespace {

using Bytes = std::vector<std::uint8_t>;

const fs::path kRealGame = NUVASK_SHARED_FIXTURES "/real-2player.GAM";

Bytes ReadBytes(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes{std::istreambuf_iterator<char>(in), {}};
}

void WriteBytes(const fs::path &path, const Bytes &bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::string Quote(const std::string &s)
{
    std::string out = "'";
    for (char c : s)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

struct Outcome
{
    int exitCode;
    std::string out, err;
};

class ToolProcess : public testing::Test
{
protected:
    void SetUp() override
    {
        std::string dir = (fs::temp_directory_path() / "nuvask-tool-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(dir.data()), nullptr);
        m_dir = dir;
    }
    void TearDown() override { fs::remove_all(m_dir); }

    fs::path file(const std::string &name) const { return m_dir / name; }

    // Runs the tool with these arguments; prefix is shell text run before it (limits, traps).
    // Its output goes to the file output when one is named.
    Outcome run(const std::vector<std::string> &args, const std::string &prefix = "", const std::string &output = "")
    {
        std::string command = prefix + "exec " + Quote(NUVASK_TOOL);
        for (const std::string &a : args)
            command += " " + Quote(a);
        command += " >" + Quote(output.empty() ? file("stdout").string() : output) + " 2>" + Quote(file("stderr").string());
        const int status = std::system(("sh -c " + Quote(command)).c_str());
        Outcome r;
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        const Bytes out = ReadBytes(file("stdout")), err = ReadBytes(file("stderr"));
        r.out.assign(out.begin(), out.end());
        r.err.assign(err.begin(), err.end());
        return r;
    }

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
    ASSERT_EQ(first.size(), SaveImage::kSize);
    auto built = std::make_unique<SaveImage>();
    BuildDemoGalaxy(*built);
    EXPECT_TRUE(std::equal(first.begin(), first.end(), built->data()));
    EXPECT_EQ(demoBytes(), first);

    const Outcome check = run({"check", file("demo.GAM").string()});
    EXPECT_EQ(check.exitCode, 0);
    EXPECT_EQ(check.out, "");
}

TEST_F(ToolProcess, CheckExitsWithOneAndItsFindings)
{
    Bytes bytes = demoBytes();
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
    for (const std::vector<std::string> &args : {std::vector<std::string>{"info", path}, {"check", path},
                                                   {"roundtrip", path, file("out.GAM").string()}}) {
        const Outcome r = run(args);
        EXPECT_EQ(r.exitCode, 2) << args[0];
        EXPECT_EQ(r.err, "nuvask-tool: " + path + ": Unexpected file format.\n") << args[0];
        EXPECT_EQ(r.out, "");
    }
    EXPECT_FALSE(fs::exists(file("out.GAM")));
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

    // A device that never ends is refused instead of read for ever.
    const Outcome zero = run({"info", "/dev/zero"});
    EXPECT_EQ(zero.exitCode, 2);
    EXPECT_EQ(zero.err, "nuvask-tool: /dev/zero: not a file\n");
}

TEST_F(ToolProcess, UsageErrorsPrintTheUsage)
{
    const std::vector<std::vector<std::string>> cases = {
        {}, {"inform", "x.GAM"}, {"info"}, {"check", "a", "b"}, {"roundtrip", "a"}, {"demo"},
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
    const std::size_t orionLanes = StarRecord::kTableOffset + StarRecord::kBlackHoleLanes;
    bytes[orionLanes] ^= 0x01; // a stale bit, which the save clears
    for (int i = 0; i < 2500; ++i)
        bytes.push_back(static_cast<std::uint8_t>(i * 7));
    WriteBytes(file("in.GAM"), bytes);

    ASSERT_EQ(run({"roundtrip", file("in.GAM").string(), file("out.GAM").string()}).exitCode, 0);
    Bytes expected = bytes;
    expected[orionLanes] ^= 0x01;
    EXPECT_EQ(ReadBytes(file("out.GAM")), expected);
    // Written beside OUT and renamed: nothing else is left in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 5); // in, out, demo, stdout, stderr
}

TEST_F(ToolProcess, RoundtripOverItsInputWorks)
{
    const Bytes bytes = demoBytes();
    ASSERT_EQ(run({"roundtrip", file("demo.GAM").string(), file("demo.GAM").string()}).exitCode, 0);
    EXPECT_EQ(ReadBytes(file("demo.GAM")), bytes);
}

TEST_F(ToolProcess, FailedWriteLeavesAnExistingFileAlone)
{
    const Bytes bytes = demoBytes();
    const Bytes old = {'o', 'l', 'd'};
    WriteBytes(file("out.GAM"), old);
    // A file size limit of 100 blocks makes the write fail halfway; with SIGXFSZ ignored the
    // write reports EFBIG instead of ending the process.
    const Outcome r = run({"roundtrip", file("demo.GAM").string(), file("out.GAM").string()}, "trap '' XFSZ; ulimit -f 100; ");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err, "nuvask-tool: " + file("out.GAM").string() + ": " + std::strerror(EFBIG) + "\n");
    EXPECT_EQ(ReadBytes(file("out.GAM")), old);
    for (const auto &entry : fs::directory_iterator(m_dir))
        EXPECT_EQ(entry.path().filename().string().find("out.GAM."), std::string::npos) << entry.path();
}

TEST_F(ToolProcess, OutputThatCannotBeWrittenFailsEveryCommand)
{
    demoBytes();
    Bytes broken = ReadBytes(file("demo.GAM"));
    broken[StarRecord::kTableOffset + StarRecord::kSize * 17 + StarRecord::kWormholeTo] = StarRecord::kNoWormhole;
    WriteBytes(file("broken.GAM"), broken);
    const std::vector<std::vector<std::string>> commands = {
        {"info", file("demo.GAM").string()},
        {"check", file("broken.GAM").string()},
        {"--help"},
    };
    for (const auto &args : commands) {
        const Outcome r = run(args, "", "/dev/full");
        EXPECT_EQ(r.exitCode, 2) << args[0];
        EXPECT_EQ(r.err, std::string("nuvask-tool: standard output: ") + std::strerror(ENOSPC) + "\n") << args[0];
    }
}

// Files whose tail is too long to hold: sparse, so that they take no room on the disk.
TEST_F(ToolProcess, TailAboveTheLimitIsRefusedByRoundtripOnly)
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

    const Outcome refused = run({"roundtrip", endless, file("out.GAM").string()}, limit);
    EXPECT_EQ(refused.exitCode, 2);
    const Outcome starved = run({"roundtrip", big, file("out.GAM").string()}, limit);
    EXPECT_EQ(starved.exitCode, 2);
    EXPECT_EQ(starved.err, "nuvask-tool: out of memory\n");
    EXPECT_FALSE(fs::exists(file("out.GAM")));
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
        EXPECT_TRUE(inStars && field >= StarRecord::kBlackHoleLanes
                    && field < StarRecord::kBlackHoleLanes + StarRecord::kBlackHoleLanesWidth)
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
    EXPECT_NE(r.out.find("Ships             14 live (6 under way, 3 monsters), 1 deleted, 0 hidden; count word 15\n"),
              std::string::npos) << r.out;
    EXPECT_NE(r.out.find("offensive level Large (12), defensive level Huge (30)"), std::string::npos) << r.out;
}

} // namespace
