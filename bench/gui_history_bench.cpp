// File > History on 100 saves of a full galaxy (72 systems, 250 colonies, 500 ships, 8 players):
// reading and measuring them, and switching the measure. Goals on the development machine: the
// 100 saves measured within 300 ms, a switch of the measure redrawn within 16 ms, one frame.
#include "FullGalaxy.h"
#include "HistoryWindow.h"
#include "NuvaskDoc.h"
#include "OffscreenApp.h"

#include <History.h>

#include <benchmark/benchmark.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

using namespace nuvask;

namespace {

constexpr int kSaves = 100;

// The saves, one per turn: the same galaxy, each with other credits.
const QStringList &Saves()
{
    static QTemporaryDir dir;
    static const QStringList paths = [] {
        QStringList p;
        auto image = std::make_unique<SaveImage>();
        testing::BuildFullGalaxy(*image);
        for (int turn = 1; turn <= kSaves; ++turn) {
            image->player(0).setCredits(100 * turn);
            const QString path = dir.filePath(QStringLiteral("SAVE%1.GAM").arg(turn));
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly)
                || file.write(reinterpret_cast<const char *>(image->data()), SaveImage::kSize) != SaveImage::kSize)
                return QStringList();
            p << path;
        }
        return p;
    }();
    return paths;
}

// The model's part: each file read and measured, the table of the saves made.
void BM_MeasureHundredSaves(benchmark::State &state)
{
    bench::OffscreenApp("gui_history_bench");
    if (Saves().size() != kSaves) {
        state.SkipWithError("cannot write the saves");
        return;
    }
    for (auto _ : state) {
        HistoryTable table;
        auto image = std::make_unique<SaveImage>();
        for (const QString &path : Saves()) {
            SaveTail tail;
            if (!CNuvaskDoc::ReadGame(path, *image, tail)) {
                state.SkipWithError("cannot read a save");
                return;
            }
            table.addSave(path.toStdString(), MeasureSave(*image));
        }
        benchmark::DoNotOptimize(table);
    }
}
BENCHMARK(BM_MeasureHundredSaves)->Unit(benchmark::kMillisecond);

// The window's whole Add: read, measured, listed, tabled and charted, then painted once.
void BM_WindowAddsHundredSaves(benchmark::State &state)
{
    bench::OffscreenApp("gui_history_bench");
    CNuvaskDoc doc;
    for (auto _ : state) {
        HistoryWindow window(doc);
        window.resize(1200, 800);
        window.show();
        window.addFiles(Saves());
        window.repaint();
        if (window.saves().count() != kSaves)
            state.SkipWithError("not every save was added");
    }
}
BENCHMARK(BM_WindowAddsHundredSaves)->Unit(benchmark::kMillisecond);

// Another measure chosen: the chart's lines and the table made anew, and the window painted.
void BM_SwitchMeasure(benchmark::State &state)
{
    bench::OffscreenApp("gui_history_bench");
    CNuvaskDoc doc;
    HistoryWindow window(doc);
    window.resize(1200, 800);
    window.show();
    window.addFiles(Saves());
    QCoreApplication::processEvents();
    auto *measure = window.findChild<QComboBox *>();
    int next = 0;
    for (auto _ : state) {
        next = (next + 1) % measure->count();
        measure->setCurrentIndex(next);
        window.repaint();
    }
}
BENCHMARK(BM_SwitchMeasure)->Unit(benchmark::kMillisecond);

} // namespace
