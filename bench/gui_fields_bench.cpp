// Edit Fields on the full galaxy: the goals are at most 100 ms to open the dialog, at most
// 16 ms for the filter to follow one key and at most 2 ms to follow one undo step.
#include "OffscreenApp.h"

#include <EditFieldsDlg.h>
#include <FieldTree.h>
#include <FullGalaxy.h>
#include <NuvaskDoc.h>
#include <SaveImage.h>

#include <QCoreApplication>
#include <QLineEdit>

#include <benchmark/benchmark.h>

#include <cstdlib>

#include <memory>
#include <string>

using namespace nuvask;

namespace {

CNuvaskDoc &Doc()
{
    static const std::unique_ptr<CNuvaskDoc> doc = [] {
        bench::OffscreenApp("gui_fields_bench");
        auto d = std::make_unique<CNuvaskDoc>();
        testing::BuildFullGalaxy(d->GetImage());
        return d;
    }();
    return *doc;
}

void BM_OpenEditFields(benchmark::State &state)
{
    CNuvaskDoc &doc = Doc();
    for (auto _ : state) {
        CEditFieldsDlg dlg(doc, QString());
        dlg.show();
        QCoreApplication::processEvents();
        dlg.close();
    }
}
BENCHMARK(BM_OpenEditFields)->Unit(benchmark::kMillisecond);

// One key of "psiros credits" typed into the filter, the tree redrawn.
void BM_FilterOneKey(benchmark::State &state)
{
    CNuvaskDoc &doc = Doc();
    CEditFieldsDlg dlg(doc, QString());
    dlg.show();
    QCoreApplication::processEvents();
    auto *filter = dlg.findChild<QLineEdit *>();
    const QString words = QStringLiteral("psiros credits");
    int typed = 0;
    for (auto _ : state) {
        typed = static_cast<int>(typed % words.size()) + 1;
        filter->setText(words.left(typed));
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_FilterOneKey)->Unit(benchmark::kMillisecond);

// Undo and redo of one Set while the dialog is open: only the touched record's rows are read
// again. The document has the game open, so that the Set is an undo step.
void BM_UndoWithEditFieldsOpen(benchmark::State &state)
{
    static const std::unique_ptr<CNuvaskDoc> doc = [] {
        auto d = std::make_unique<CNuvaskDoc>();
        const QByteArray bytes(reinterpret_cast<const char *>(Doc().GetImage().data()), static_cast<qsizetype>(SaveImage::kSize));
        if (!d->OnOpenDocument(QStringLiteral("full.GAM"), bytes))
            std::abort();
        return d;
    }();
    CEditFieldsDlg dlg(*doc, QString());
    dlg.show();
    QCoreApplication::processEvents();
    const int row = dlg.model().tree().findField("players", 1, "credits");
    // Each run stores another value, so that each is a step.
    const long long credits = doc->GetImage().player(1).credits();
    if (!dlg.model().set(row, std::to_string(credits + 1)) || doc->GetUndoStack().count() != 1)
        state.SkipWithError("the set was refused");
    QCoreApplication::processEvents();
    bool undone = false;
    for (auto _ : state) {
        if (undone)
            doc->Redo();
        else
            doc->Undo();
        undone = !undone;
        QCoreApplication::processEvents();
    }
    doc->GetUndoStack().clear();
}
BENCHMARK(BM_UndoWithEditFieldsOpen)->Unit(benchmark::kMillisecond);

// The window-free part of the filter alone.
void BM_ShownRows(benchmark::State &state)
{
    const FieldTree tree(Doc().GetImage());
    for (auto _ : state)
        benchmark::DoNotOptimize(ShownRows(tree, "psiros credits"));
}
BENCHMARK(BM_ShownRows)->Unit(benchmark::kMillisecond);

} // namespace
