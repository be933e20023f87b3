// diff of two games held in memory; the goal is at most 1 ms for a pair of whole images.
#include <DemoGalaxy.h>
#include <SaveDiff.h>
#include <SaveImage.h>

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

using namespace nuvask;

namespace {

struct Pair
{
    std::unique_ptr<SaveImage> before = std::make_unique<SaveImage>();
    std::unique_ptr<SaveImage> after = std::make_unique<SaveImage>();
    SaveTail tail;
};

// A turn's worth of edits: a few fields in each table.
Pair OneTurn()
{
    Pair p;
    BuildDemoGalaxy(*p.before);
    p.after->copyFrom(*p.before);
    SaveImage &im = *p.after;
    for (int s = 0; s < 10; ++s)
        im.star(s).setX(static_cast<std::uint16_t>(im.star(s).x() + 1));
    for (int i = 0; i < 20; ++i)
        im.ship(i).setY(static_cast<std::uint16_t>(im.ship(i).y() + 3));
    im.player(0).setCredits(im.player(0).credits() + 50);
    im.player(1).setTechState(24, 3);
    im.colony(0).setPopulation(9);
    im.leader(5).setStatus(1);
    im.data()[0x32C00] ^= 0xFF;
    return p;
}

// Bytes changed all over the image: thousands of changes.
Pair Scrambled()
{
    Pair p;
    BuildDemoGalaxy(*p.before);
    p.after->copyFrom(*p.before);
    std::mt19937 random(7);
    for (int n = 0; n < 5000; ++n)
        p.after->data()[random() % SaveImage::kSize] = static_cast<std::uint8_t>(random());
    return p;
}

void Run(benchmark::State &state, const Pair &p)
{
    std::size_t changes = 0;
    for (auto _ : state) {
        const std::vector<Change> c = DiffGames(*p.before, p.tail, *p.after, p.tail);
        changes = c.size();
        benchmark::DoNotOptimize(c.data());
    }
    state.counters["changes"] = static_cast<double>(changes);
}

void BM_DiffSameGames(benchmark::State &state)
{
    Pair p;
    BuildDemoGalaxy(*p.before);
    p.after->copyFrom(*p.before);
    Run(state, p);
}

void BM_DiffOneTurn(benchmark::State &state)
{
    Run(state, OneTurn());
}

void BM_DiffScrambled(benchmark::State &state)
{
    Run(state, Scrambled());
}

// Formatting every line as the tool and the Compare dialog show them.
void BM_DiffOneTurnAsText(benchmark::State &state)
{
    const Pair p = OneTurn();
    for (auto _ : state) {
        std::size_t length = 0;
        for (const Change &c : DiffGames(*p.before, p.tail, *p.after, p.tail))
            length += FormatChange(c).size();
        benchmark::DoNotOptimize(length);
    }
}

} // namespace

BENCHMARK(BM_DiffSameGames)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DiffOneTurn)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DiffScrambled)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DiffOneTurnAsText)->Unit(benchmark::kMicrosecond);
