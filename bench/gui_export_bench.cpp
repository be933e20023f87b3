// nuvask --export-map of the demo galaxy as a whole process: start, load, render, write the
// PNG, end.
#include "DemoGalaxy.h"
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

void BM_ExportMapProcess(benchmark::State &state)
{
    // The macro must be a string literal, as it is joined with the path at compile time.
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
        BuildDemoGalaxy(*image);
        // The stream is flushed and closed at the end of this block, before the first child
        // process reads the game.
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
        // False after 60 seconds or when the process could not start; the exit code is looked at
        // only once it has finished.
        if (!process.waitForFinished(60000) || process.exitCode() != 0) {
            const std::string errors = process.readAllStandardError().toStdString();
            state.SkipWithError(("nuvask --export-map failed: " + errors).c_str());
            return;
        }
    }
}
// The work is done in a child process, whose CPU time is not counted in this one, so wall-clock
// time is what decides.
BENCHMARK(BM_ExportMapProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
