// nuvask --export-map as a whole process: start, load, render, write the PNG, end.
#include "GameFile.h"
#include "SaveImage.h"

#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <fstream>
#include <memory>

using namespace nuvask;

namespace {

// A game shaped like the demo: the largest galaxy, a full star table with a few black
// holes and wormholes, and every ship slot in use, standing or under way.
void BuildBenchGame(SaveImage &image)
{
    image.setGalaxySize(3);
    const GalaxyExtent extent = GalaxyExtentOf(3);
    image.setStarCount(StarRecord::kCount);
    for (int i = 0; i < StarRecord::kCount; ++i) {
        StarRecord s = image.star(i);
        s.setName("Star " + std::to_string(i));
        s.setX(static_cast<std::uint16_t>(40 + (i % 12) * (extent.width - 80) / 11));
        s.setY(static_cast<std::uint16_t>(40 + (i / 12) * (extent.height - 80) / 5));
        s.setColor(static_cast<std::uint8_t>(i % 9 == 4 ? StarRecord::kBlackHole : i % 6));
        s.setSize(static_cast<std::uint8_t>(i % 3));
        s.setWormholeTo(i % 10 == 0 ? static_cast<std::uint8_t>((i + 37) % StarRecord::kCount) : StarRecord::kNoWormhole);
    }
    for (int i = 0; i < ShipRecord::kCount; ++i) {
        ShipRecord ship = image.ship(i);
        ship.design().setName("Ship " + std::to_string(i));
        ship.setOwner(static_cast<std::uint8_t>(i % 8));
        const StarRecord at = image.star(i % StarRecord::kCount);
        ship.setX(at.x());
        ship.setY(at.y());
        if (i % 4 == 0) {
            ship.setStatus(ShipStatus::kTravellingPlayer);
            ship.setLocation(static_cast<std::uint16_t>(1000 + (i * 7) % StarRecord::kCount));
            ship.setTurnsLeft(3);
        } else {
            ship.setStatus(ShipStatus::kAtSystem);
            ship.setLocation(static_cast<std::uint16_t>(i % StarRecord::kCount));
        }
        image.incrementShipCount();
    }
}

void BM_ExportMapProcess(benchmark::State &state)
{
    const QString nuvask = QStringLiteral(NUVASK_BINARY_DIR "/app/nuvask");
    if (!QFileInfo(nuvask).isExecutable()) {
        state.SkipWithError("the nuvask executable is not built");
        return;
    }
    QTemporaryDir dir;
    const QString game = dir.filePath(QStringLiteral("bench.GAM"));
    const QString out = dir.filePath(QStringLiteral("bench.png"));
    {
        auto image = std::make_unique<SaveImage>();
        BuildBenchGame(*image);
        std::ofstream file(game.toStdString(), std::ios::binary);
        OstreamSink sink(file);
        if (!StoreGame(sink, *image, {})) {
            state.SkipWithError("cannot write the game");
            return;
        }
    }
    for (auto _ : state) {
        QProcess process;
        process.start(nuvask, {QStringLiteral("--export-map"), out, game});
        if (!process.waitForFinished(60000) || process.exitCode() != 0) {
            const std::string errors = process.readAllStandardError().toStdString();
            state.SkipWithError(("nuvask --export-map failed: " + errors).c_str());
            return;
        }
    }
}
BENCHMARK(BM_ExportMapProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
