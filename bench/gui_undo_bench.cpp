// Undo steps on the demo galaxy (argument 0) and on the full galaxy of 72 systems, 500 ships and
// every other table full (argument 1). Goals on the development machine: recording a step (snapshot, compare the
// whole image, keep the runs, push) in at most 100 microseconds; undoing one, with the map's
// index rebuilt and the map drawn again, in at most 1 ms.
#include "DemoGalaxy.h"
#include "FullGalaxy.h"
#include "NuvaskDoc.h"
#include "NuvaskView.h"
#include "OffscreenApp.h"

#include <QUndoStack>

#include <benchmark/benchmark.h>

using namespace nuvask;

namespace {

void App()
{
    bench::OffscreenApp("gui_undo_bench");
}

class BenchDoc : public CNuvaskDoc
{
public:
    explicit BenchDoc(bool full)
    {
        if (full)
            testing::BuildFullGalaxy(m_image);
        else
            BuildDemoGalaxy(m_image);
        m_bGameLoaded = true;
        m_bMapReady = true;
    }
};

// One edit as a dialog makes it: a system moved a unit.
void MoveSystem(CNuvaskDoc &doc, int i)
{
    doc.Edit(QStringLiteral("Edit Systems"), [i](SaveImage &image) {
        const StarRecord star = image.star(i % image.systemsInUse());
        star.setX(static_cast<std::uint16_t>(star.x() ^ 1));
    });
}

void BM_RecordStep(benchmark::State &state)
{
    App();
    BenchDoc doc(state.range(0) != 0);
    CNuvaskView view(doc);
    int i = 0;
    for (auto _ : state)
        MoveSystem(doc, i++);
    // Full after the first thousand: every push also drops the oldest step.
    state.counters["steps"] = doc.GetUndoStack().count();
    state.counters["bytes_per_step"] = double(doc.UndoBytes()) / doc.GetUndoStack().count();
}
BENCHMARK(BM_RecordStep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_UndoStep(benchmark::State &state)
{
    App();
    BenchDoc doc(state.range(0) != 0);
    CNuvaskView view(doc);
    QUndoStack &stack = doc.GetUndoStack();
    for (int i = 0; i < CNuvaskDoc::kUndoLimit; ++i)
        MoveSystem(doc, i);
    for (auto _ : state) {
        if (!stack.canUndo()) {
            state.PauseTiming();
            while (stack.canRedo())
                stack.redo();
            state.ResumeTiming();
        }
        stack.undo();
    }
}
BENCHMARK(BM_UndoStep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
