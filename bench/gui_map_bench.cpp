// The map with a full galaxy: 72 systems and 500 ships. Goals on the development machine: a
// render in at most 1 ms, the hit test of one mouse position in at most 20 microseconds.
#include "FullGalaxy.h"
#include "MapIndex.h"
#include "NuvaskDoc.h"
#include "NuvaskView.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

using namespace nuvask;

namespace {

QApplication &App()
{
    static int argc = 1;
    static char name[] = "gui_map_bench";
    static char *argv[] = {name, nullptr};
    static std::unique_ptr<QApplication> app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return std::make_unique<QApplication>(argc, argv);
    }();
    return *app;
}

class FullDoc : public CNuvaskDoc
{
public:
    FullDoc()
    {
        FillFullGalaxy(m_image);
        m_bGameLoaded = true;
        m_bMapReady = true;
    }
};

// What a mouse move over the map searches: the system under the pointer, else a fleet.
bool HitTest(const MapIndex &index, int mx, int my)
{
    if (index.FindStarInRect(mx - 5, my - 5, mx + 5, my + 5))
        return true;
    return index.FindFleetAt(mx, my).has_value();
}

void BM_RenderMap(benchmark::State &state)
{
    App();
    FullDoc doc;
    CNuvaskView view(doc);
    for (auto _ : state) {
        view.RenderMap();
        benchmark::DoNotOptimize(view.bitmap().constBits());
    }
}
BENCHMARK(BM_RenderMap)->Unit(benchmark::kMicrosecond);

// One position per iteration, over a sweep of the map: systems, markers and empty space.
void BM_HoverTest(benchmark::State &state)
{
    App();
    FullDoc doc;
    MapIndex index;
    index.Rebuild(doc.GetImage(), true);
    std::vector<QPoint> positions;
    for (int y = 12; y < 411; y += 23) {
        for (int x = 12; x < 517; x += 29)
            positions.emplace_back(x, y);
    }
    std::size_t i = 0;
    int hits = 0;
    for (auto _ : state) {
        const QPoint p = positions[i];
        i = (i + 1) % positions.size();
        hits += HitTest(index, p.x(), p.y());
    }
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_HoverTest)->Unit(benchmark::kNanosecond);

// The slowest single position: nothing under the pointer, so every ship is looked at.
void BM_HoverTestEmptySpace(benchmark::State &state)
{
    App();
    FullDoc doc;
    MapIndex index;
    index.Rebuild(doc.GetImage(), true);
    QPoint empty;
    for (int y = 12; y < 411 && empty.isNull(); ++y) {
        for (int x = 12; x < 517; ++x) {
            if (!HitTest(index, x, y)) {
                empty = QPoint(x, y);
                break;
            }
        }
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(HitTest(index, empty.x(), empty.y()));
}
BENCHMARK(BM_HoverTestEmptySpace)->Unit(benchmark::kNanosecond);

} // namespace
