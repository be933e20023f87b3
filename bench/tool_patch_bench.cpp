// apply of a patch with many runs in a long tail; the goal is 100,000 one-byte runs on a tail of
// 60 MiB within 1 s. A patch of 1,000,000 runs on the longest tail shows the reading of a long
// patch, whose peak memory bench/tails_process.sh measures for the whole command.
#include <DemoGalaxy.h>
#include <GamePatch.h>
#include <Json.h>
#include <SaveImage.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

using namespace nuvask;
using namespace nuvask::tool;

namespace {

constexpr std::size_t kTail = 60u << 20;
constexpr std::size_t kRuns = 100000;

struct Game
{
    std::unique_ptr<SaveImage> image = std::make_unique<SaveImage>();
    SaveTail tail;
};

// One-byte runs spread evenly over the tail, each 5A -> A5; with grow, the last one reaches
// the end and takes a byte more, so that the tail is built anew rather than written in place.
std::string RunsPatch(bool grow)
{
    std::string text = "[";
    const std::size_t step = kTail / kRuns;
    for (std::size_t n = 0; n < kRuns; ++n) {
        const bool last = n + 1 == kRuns;
        const std::size_t at = last ? kTail - 1 : n * step;
        text += (n ? ",\n" : "\n");
        text += "{\"table\": \"bytes\", \"offset\": " + std::to_string(SaveImage::kSize + at)
                + ", \"old\": \"5A\", \"new\": \"" + (last && grow ? "A5A5" : "A5") + "\"}";
    }
    return text + "\n]\n";
}

Game LongTail()
{
    Game g;
    BuildDemoGalaxy(*g.image);
    g.tail.assign(kTail, 0x5A);
    return g;
}

void Apply(benchmark::State &state, const Patch &patch)
{
    const Game original = LongTail();
    Game game = LongTail();
    for (auto _ : state) {
        state.PauseTiming();
        game.tail = original.tail;
        state.ResumeTiming();
        const Result applied = ApplyPatch(patch, *game.image, game.tail);
        if (!applied.ok())
            state.SkipWithError(applied.error().c_str());
        benchmark::DoNotOptimize(game.tail.data());
    }
}

void BM_ApplyTailRuns(benchmark::State &state)
{
    const Expected<Patch> patch = ReadPatch(RunsPatch(state.range(0) != 0));
    if (!patch.ok()) {
        state.SkipWithError(patch.error().c_str());
        return;
    }
    Apply(state, *patch);
}
BENCHMARK(BM_ApplyTailRuns)->ArgName("grow")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same with the reading of the patch's text, as the command does it.
void BM_ReadAndApplyTailRuns(benchmark::State &state)
{
    const std::string text = RunsPatch(state.range(0) != 0);
    const Game original = LongTail();
    Game game = LongTail();
    for (auto _ : state) {
        state.PauseTiming();
        game.tail = original.tail;
        state.ResumeTiming();
        const Expected<Patch> patch = ReadPatch(text);
        if (!patch.ok()) {
            state.SkipWithError(patch.error().c_str());
            break;
        }
        const Result applied = ApplyPatch(*patch, *game.image, game.tail);
        if (!applied.ok())
            state.SkipWithError(applied.error().c_str());
        benchmark::DoNotOptimize(game.tail.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadAndApplyTailRuns)->ArgName("grow")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// 1,000,000 one-byte runs spread over the longest tail kept, read and applied as the command
// does (66 MB of text).
void BM_ReadAndApplyMillionRuns(benchmark::State &state)
{
    constexpr std::size_t kMillion = 1000000;
    std::string text = "[";
    const std::size_t step = kMaxTailSize / kMillion;
    for (std::size_t n = 0; n < kMillion; ++n)
        text += std::string(n ? ",\n" : "\n") + "{\"table\": \"bytes\", \"offset\": "
                + std::to_string(SaveImage::kSize + n * step) + ", \"old\": \"5A\", \"new\": \"A5\"}";
    text += "\n]\n";
    Game original;
    BuildDemoGalaxy(*original.image);
    original.tail.assign(kMaxTailSize, 0x5A);
    Game game;
    game.image->copyFrom(*original.image);
    for (auto _ : state) {
        state.PauseTiming();
        game.tail = original.tail;
        state.ResumeTiming();
        const Expected<Patch> patch = ReadPatch(text);
        if (!patch.ok()) {
            state.SkipWithError(patch.error().c_str());
            break;
        }
        const Result applied = ApplyPatch(*patch, *game.image, game.tail);
        if (!applied.ok())
            state.SkipWithError(applied.error().c_str());
        benchmark::DoNotOptimize(game.tail.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadAndApplyMillionRuns)->Unit(benchmark::kMillisecond);

// Runs in every other byte of the image: 104,000 claims of bytes that touch no other.
void BM_ApplyImageRuns(benchmark::State &state)
{
    Game game;
    BuildDemoGalaxy(*game.image);
    std::string text = "[";
    char hex[4];
    for (std::size_t at = 0; at < SaveImage::kSize; at += 2) {
        std::snprintf(hex, sizeof hex, "%02X", game.image->data()[at]);
        text += std::string(at ? ",\n" : "\n") + "{\"table\": \"bytes\", \"offset\": " + std::to_string(at)
                + ", \"old\": \"" + hex + "\", \"new\": \"" + hex + "\"}";
    }
    const Expected<Patch> patch = ReadPatch(text + "\n]\n");
    if (!patch.ok()) {
        state.SkipWithError(patch.error().c_str());
        return;
    }
    for (auto _ : state) {
        const Result applied = ApplyPatch(*patch, *game.image, game.tail);
        if (!applied.ok())
            state.SkipWithError(applied.error().c_str());
    }
}
BENCHMARK(BM_ApplyImageRuns)->Unit(benchmark::kMillisecond);

} // namespace
