// Every editor dialog opened on a full galaxy (72 systems, 500 ships, 8 players, 67 leaders),
// shown until its first paint, and closed. Goal on the development machine: at most 16 ms
// each, one frame.
#include "EditAntaransDlg.h"
#include "EditColonyDlg.h"
#include "EditPlanetDlg.h"
#include "EditPlayersDlg.h"
#include "EditPodsDlg.h"
#include "EditShipsDlg.h"
#include "EditSystemsDlg.h"
#include "FleetDlg.h"
#include "FullGalaxy.h"
#include "LeaderAttributesDlg.h"
#include "LeaderEditorDlg.h"
#include "OffscreenApp.h"
#include "ShipUseValuesDlg.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

using namespace nuvask;

namespace {

// Times how long each dialog takes to build, show, paint, close and destroy. Each benchmark passes
// a factory to OpenAndClose, which calls it once per iteration with the one galaxy that all
// benchmarks share. Dialogs for a single record work on a copy of its bytes, made before the timed
// loop starts.
void App()
{
    bench::OffscreenApp("gui_editors_bench");
}

// Built at the first call and kept until the program ends. It is handed out writable, so a change
// made through one dialog would be seen by each later iteration and benchmark.
SaveImage &Galaxy()
{
    static const std::unique_ptr<SaveImage> image = [] {
        auto i = std::make_unique<SaveImage>();
        testing::BuildFullGalaxy(*i);
        return i;
    }();
    return *image;
}

// Opens the dialog that make builds, lets it paint once, and closes it.
template <typename Make>
void OpenAndClose(benchmark::State &state, Make make)
{
    // A widget needs the application to exist first. Made outside the loop, its start-up is not
    // part of the measured time.
    App();
    for (auto _ : state) {
        const std::unique_ptr<QDialog> dialog = make(Galaxy());
        dialog->show();
        // show() leaves the painting to the event loop; without this call the dialog would close
        // unpainted and the time would lack its first frame.
        QCoreApplication::processEvents();
        dialog->close();
    }
}

// T sets how many bytes are copied, so bytes must point to at least T's size() of them. The caller
// owns the copy.
template <typename T>
std::unique_ptr<T> CopyOfRecord(const std::uint8_t *bytes)
{
    auto copy = std::make_unique<T>();
    std::memcpy(copy->data(), bytes, copy->size());
    return copy;
}

void BM_EditSystems(benchmark::State &state)
{
    OpenAndClose(state, [](SaveImage &image) { return std::make_unique<CEditSystemsDlg>(image); });
}
BENCHMARK(BM_EditSystems)->Unit(benchmark::kMillisecond);

void BM_EditPlanet(benchmark::State &state)
{
    // The lambda holds the copy by reference, so it must live until OpenAndClose returns; all
    // iterations open the same copy.
    const auto copy = CopyOfRecord<CEditPlanetDlg::Copy>(Galaxy().planet(0).data());
    // OpenAndClose passes the galaxy to every factory, so the parameter stays, unnamed, where the
    // copy is enough.
    OpenAndClose(state, [&](SaveImage &) {
        return std::make_unique<CEditPlanetDlg>(QStringLiteral("Edit Planet: Orion  I"), *copy);
    });
}
BENCHMARK(BM_EditPlanet)->Unit(benchmark::kMillisecond);

void BM_EditColony(benchmark::State &state)
{
    const auto copy = CopyOfRecord<CEditColonyDlg::Copy>(Galaxy().colony(0).data());
    // This dialog takes the galaxy besides the record's copy.
    OpenAndClose(state, [&](SaveImage &image) {
        return std::make_unique<CEditColonyDlg>(*copy, image, QStringLiteral("Orion  I"));
    });
}
BENCHMARK(BM_EditColony)->Unit(benchmark::kMillisecond);

void BM_EditShips(benchmark::State &state)
{
    OpenAndClose(state, [](SaveImage &image) { return std::make_unique<CEditShipsDlg>(image); });
}
BENCHMARK(BM_EditShips)->Unit(benchmark::kMillisecond);

void BM_EditPods(benchmark::State &state)
{
    const auto copy = CopyOfRecord<ShipBytes>(Galaxy().ship(0).data());
    OpenAndClose(state, [&](SaveImage &) { return std::make_unique<CEditPodsDlg>(*copy); });
}
BENCHMARK(BM_EditPods)->Unit(benchmark::kMillisecond);

void BM_ShipUseValues(benchmark::State &state)
{
    const auto copy = CopyOfRecord<ShipBytes>(Galaxy().ship(0).data());
    OpenAndClose(state, [&](SaveImage &image) { return std::make_unique<CShipUseValuesDlg>(*copy, image); });
}
BENCHMARK(BM_ShipUseValues)->Unit(benchmark::kMillisecond);

void BM_Fleet(benchmark::State &state)
{
    OpenAndClose(state, [](SaveImage &image) {
        // Ship 0's own coordinates, so at least that ship is at the place asked for.
        return std::make_unique<CFleetDlg>(image, image.ship(0).x(), image.ship(0).y());
    });
}
BENCHMARK(BM_Fleet)->Unit(benchmark::kMillisecond);

void BM_EditPlayers(benchmark::State &state)
{
    OpenAndClose(state, [](SaveImage &image) { return std::make_unique<CEditPlayersDlg>(image); });
}
BENCHMARK(BM_EditPlayers)->Unit(benchmark::kMillisecond);

void BM_LeaderEditor(benchmark::State &state)
{
    OpenAndClose(state, [](SaveImage &image) { return std::make_unique<CLeaderEditorDlg>(image); });
}
BENCHMARK(BM_LeaderEditor)->Unit(benchmark::kMillisecond);

void BM_LeaderAttributes(benchmark::State &state)
{
    const auto copy = CopyOfRecord<LeaderCopy>(Galaxy().leader(0).data());
    OpenAndClose(state, [&](SaveImage &) { return std::make_unique<CLeaderAttributesDlg>(*copy); });
}
BENCHMARK(BM_LeaderAttributes)->Unit(benchmark::kMillisecond);

void BM_EditAntarans(benchmark::State &state)
{
    OpenAndClose(state, [](SaveImage &image) { return std::make_unique<CEditAntaransDlg>(image); });
}
BENCHMARK(BM_EditAntarans)->Unit(benchmark::kMillisecond);

} // namespace
