// The model's work at Open and Save: loading and storing a whole file, and the lane masks.
#include <DemoGalaxy.h>
#include <GameFile.h>
#include <LaneMasks.h>
#include <SaveImage.h>

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

using namespace nuvask;

namespace {

std::vector<std::uint8_t> DemoFile()
{
    auto image = std::make_unique<SaveImage>();
    BuildDemoGalaxy(*image);
    return std::vector<std::uint8_t>(image->data(), image->data() + SaveImage::kSize);
}

// Open then Save of a 208,000-byte file, both in memory.
void BM_LoadAndStoreGame(benchmark::State &state)
{
    const std::vector<std::uint8_t> file = DemoFile();
    auto image = std::make_unique<SaveImage>();
    SaveTail tail;
    VectorSink sink;
    sink.bytes.reserve(file.size());
    for (auto _ : state) {
        MemorySource source(file.data(), file.size());
        if (LoadGame(source, *image, tail) != LoadResult::Ok)
            state.SkipWithError("load failed");
        sink.bytes.clear();
        StoreGame(sink, *image, tail);
        benchmark::DoNotOptimize(sink.bytes.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 2 * static_cast<std::int64_t>(file.size()));
}
BENCHMARK(BM_LoadAndStoreGame);

// Open of the longest file that a load keeps: the image and a tail of kMaxTailSize bytes,
// read in pieces of kTailChunk straight into room taken once from the length the source gives.
void BM_LoadGameLargestTail(benchmark::State &state)
{
    std::vector<std::uint8_t> file = DemoFile();
    file.resize(SaveImage::kSize + kMaxTailSize, 0x5A);
    auto image = std::make_unique<SaveImage>();
    for (auto _ : state) {
        SaveTail tail;
        MemorySource source(file.data(), file.size());
        if (LoadGame(source, *image, tail) != LoadResult::Ok)
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(tail.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(file.size()));
}
BENCHMARK(BM_LoadGameLargestTail)->Unit(benchmark::kMillisecond);

// The largest case a save meets: all 72 systems counted, 8 of them black holes.
void BM_RecomputeLaneMasks(benchmark::State &state)
{
    auto image = std::make_unique<SaveImage>();
    image->setGalaxySize(3);
    const GalaxyExtent extent = GalaxyExtentOf(3);
    std::mt19937 random(72);
    for (int i = 0; i < StarRecord::kCount; ++i) {
        StarRecord star = image->star(i);
        star.setName("System");
        star.setX(static_cast<std::uint16_t>(random() % static_cast<unsigned>(extent.width)));
        star.setY(static_cast<std::uint16_t>(random() % static_cast<unsigned>(extent.height)));
        star.setColor(i % 9 == 4 ? StarRecord::kBlackHole : 2);
    }
    image->setStarCount(StarRecord::kCount);
    for (auto _ : state) {
        RecomputeLaneMasks(*image);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RecomputeLaneMasks);

} // namespace
