// The map with a full galaxy: 72 systems and 500 ships. Goals on the development machine: a
// render in at most 1 ms, the hit test of one mouse position in at most 20 microseconds.
#include "MapIndex.h"
#include "NuvaskDoc.h"
#include "NuvaskView.h"
#include "OffscreenApp.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

using namespace nuvask;

namespace {

void App()
{
    bench::OffscreenApp("gui_map_bench");
}

class FullDoc : public CNuvaskDoc
{
public:
    FullDoc()
    {
        Fill(m_image);
        m_bGameLoaded = true;
        m_bMapReady = true;
    }

private:
    static void Fill(SaveImage &image)
    {
        std::uint32_t seed = 12345;
        auto next = [&seed](int n) {
            seed = seed * 1103515245u + 12345u;
            return static_cast<int>((seed >> 16) % static_cast<std::uint32_t>(n));
        };
        image.setGalaxySize(3); // 1518 x 1200 units
        for (int i = 0; i < 72; ++i) {
            StarRecord s = image.star(i);
            s.setName("System");
            // A 9 x 8 lattice, shaken.
            s.setX(static_cast<std::uint16_t>(80 + (i % 9) * 165 + next(60)));
            s.setY(static_cast<std::uint16_t>(70 + (i / 9) * 145 + next(50)));
            s.setSize(static_cast<std::uint8_t>(next(3)));
            s.setColor(static_cast<std::uint8_t>(next(7)));
            s.setWormholeTo(i % 12 == 0 ? static_cast<std::uint8_t>((i + 37) % 72) : StarRecord::kNoWormhole);
        }
        image.setStarCount(72);
        for (int p = 0; p < 8; ++p)
            image.player(p).setColor(static_cast<std::uint8_t>(p));
        for (int i = 0; i < ShipRecord::kCount; ++i) {
            ShipRecord ship = image.ship(i);
            ship.design().setName("Ship");
            const int home = next(72);
            const StarRecord at = image.star(home);
            if (i % 10 < 6) { // at a system
                ship.setOwner(static_cast<std::uint8_t>(next(8)));
                ship.setStatus(ShipStatus::kAtSystem);
                ship.setLocation(static_cast<std::uint16_t>(home));
                ship.setX(at.x());
                ship.setY(at.y());
            } else if (i % 10 < 9) { // a player's ship under way
                ship.setOwner(static_cast<std::uint8_t>(next(8)));
                ship.setStatus(ShipStatus::kTravellingPlayer);
                ship.setLocation(static_cast<std::uint16_t>(1000 + next(72)));
                ship.setTurnsLeft(static_cast<std::uint8_t>(1 + next(5)));
                ship.setX(static_cast<std::uint16_t>(next(1518)));
                ship.setY(static_cast<std::uint16_t>(next(1200)));
            } else { // a monster under way
                ship.setOwner(static_cast<std::uint8_t>(9 + next(6)));
                ship.setStatus(ShipStatus::kTravellingNonPlayer);
                ship.setLocation(static_cast<std::uint16_t>(500 + next(72)));
                ship.setTurnsLeft(static_cast<std::uint8_t>(1 + next(5)));
                ship.setX(static_cast<std::uint16_t>(next(1518)));
                ship.setY(static_cast<std::uint16_t>(next(1200)));
            }
        }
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
