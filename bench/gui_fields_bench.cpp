// Edit Fields on the full galaxy: the goals are at most 100 ms to open the dialog and at most
// 16 ms for the filter to follow one key.
#include "OffscreenApp.h"

#include <EditFieldsDlg.h>
#include <FieldTree.h>
#include <FullGalaxy.h>
#include <NuvaskDoc.h>
#include <SaveImage.h>

#include <QCoreApplication>
#include <QLineEdit>

#include <benchmark/benchmark.h>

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

// The window-free part of the filter alone.
void BM_ShownRows(benchmark::State &state)
{
    const FieldTree tree(Doc().GetImage());
    for (auto _ : state)
        benchmark::DoNotOptimize(ShownRows(tree, "psiros credits"));
}
BENCHMARK(BM_ShownRows)->Unit(benchmark::kMillisecond);

} // namespace
