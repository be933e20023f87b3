// The tool's work on games with the longest tail kept (64 MiB), from files in the page cache:
// reading a game, a roundtrip that syncs what it writes, dump with and without the tail, and
// diff --json of two such games. The goals: roundtrip within 2 x a copy that syncs, dump with
// the tail within 1.5 x dump without, diff --json within 1 s.
#include <CompareCommands.h>
#include <DemoGalaxy.h>
#include <GameDump.h>
#include <GameFiles.h>
#include <GamePatch.h>
#include <SaveDiff.h>
#include <SaveImage.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

using namespace nuvask;
using namespace nuvask::tool;

namespace fs = std::filesystem;

namespace {

// A folder of games written once for every benchmark: the demo galaxy alone, with a tail of
// kMaxTailSize bytes, and the same with its first and last tail bytes changed.
class Games
{
public:
    Games() : m_dir(fs::temp_directory_path() / ("nuvask-tails-bench-" + std::to_string(std::random_device()())))
    {
        fs::create_directories(m_dir);
        auto image = std::make_unique<SaveImage>();
        BuildDemoGalaxy(*image);
        std::vector<std::uint8_t> file(image->data(), image->data() + SaveImage::kSize);
        write(plain(), file);
        std::mt19937 random(64);
        file.resize(SaveImage::kSize + kMaxTailSize);
        for (std::size_t i = SaveImage::kSize; i < file.size(); ++i)
            file[i] = static_cast<std::uint8_t>(random());
        write(longTail(), file);
        file[SaveImage::kSize] ^= 0xFF;
        file.back() ^= 0xFF;
        write(changedTail(), file);
    }
    ~Games() { fs::remove_all(m_dir); }

    std::string plain() const { return (m_dir / "plain.GAM").string(); }
    std::string longTail() const { return (m_dir / "long.GAM").string(); }
    std::string changedTail() const { return (m_dir / "changed.GAM").string(); }
    std::string out() const { return (m_dir / "out.GAM").string(); }

private:
    static void write(const std::string &path, const std::vector<std::uint8_t> &bytes)
    {
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    fs::path m_dir;
};

const Games &TheGames()
{
    static const Games games;
    return games;
}

void BM_ReadGameLongestTail(benchmark::State &state)
{
    const Games &g = TheGames();
    auto image = std::make_unique<SaveImage>();
    for (auto _ : state) {
        SaveTail tail;
        if (const Result read = ReadGame(g.longTail(), *image, tail); !read)
            state.SkipWithError(read.error().c_str());
        benchmark::DoNotOptimize(tail.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * (SaveImage::kSize + kMaxTailSize)));
}
BENCHMARK(BM_ReadGameLongestTail)->Unit(benchmark::kMillisecond);

// What `nuvask-tool roundtrip` does: read, then write through a temporary file that is synced.
void BM_RoundtripLongestTail(benchmark::State &state)
{
    const Games &g = TheGames();
    auto image = std::make_unique<SaveImage>();
    for (auto _ : state) {
        SaveTail tail;
        if (const Result read = ReadGame(g.longTail(), *image, tail); !read)
            state.SkipWithError(read.error().c_str());
        if (const Result written = WriteGame(g.out(), *image, tail); !written)
            state.SkipWithError(written.error().c_str());
    }
}
BENCHMARK(BM_RoundtripLongestTail)->Unit(benchmark::kMillisecond)->UseRealTime();

// The measure of the roundtrip: the file copied in pieces of 128 KiB, as cp does, and synced.
void BM_CopyAndSyncLongestTail(benchmark::State &state)
{
    const Games &g = TheGames();
    std::vector<char> buffer(128 * 1024);
    for (auto _ : state) {
        const int in = ::open(g.longTail().c_str(), O_RDONLY);
        const int out = ::open(g.out().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        for (ssize_t n; (n = ::read(in, buffer.data(), buffer.size())) > 0;)
            if (::write(out, buffer.data(), static_cast<std::size_t>(n)) != n)
                state.SkipWithError("write failed");
        if (::fsync(out) != 0)
            state.SkipWithError("fsync failed");
        ::close(in);
        ::close(out);
    }
}
BENCHMARK(BM_CopyAndSyncLongestTail)->Unit(benchmark::kMillisecond)->UseRealTime();

// What dump reads and makes, without and with the longest tail behind the image.
void BM_DumpText(benchmark::State &state)
{
    const Games &g = TheGames();
    const std::string path = state.range(0) != 0 ? g.longTail() : g.plain();
    auto image = std::make_unique<SaveImage>();
    for (auto _ : state) {
        if (const Result read = ReadGameImage(path, *image); !read)
            state.SkipWithError(read.error().c_str());
        const std::string text = DumpText(*image);
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_DumpText)->ArgName("tail")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// What diff --json does with two games whose tails differ at both ends: both read, the changes
// found, the JSON (two runs of 64 MiB in hexadecimal, 256 MiB) written in pieces.
void BM_DiffJsonLongestTails(benchmark::State &state)
{
    const Games &g = TheGames();
    auto before = std::make_unique<SaveImage>(), after = std::make_unique<SaveImage>();
    std::size_t written = 0;
    for (auto _ : state) {
        SaveTail beforeTail, afterTail;
        if (!ReadGame(g.longTail(), *before, beforeTail).ok() || !ReadGame(g.changedTail(), *after, afterTail).ok())
            state.SkipWithError("read failed");
        written = 0;
        WriteDiffJson(DiffGames(*before, beforeTail, *after, afterTail), [&](std::string_view piece) {
            written += piece.size();
            benchmark::DoNotOptimize(piece.data());
            return true;
        });
    }
    state.counters["json_bytes"] = static_cast<double>(written);
}
BENCHMARK(BM_DiffJsonLongestTails)->Unit(benchmark::kMillisecond);

} // namespace
