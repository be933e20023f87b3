// The Tables window on the full galaxy: the goals are at most 100 ms to open it, 16 ms for a
// sort and for the filter to follow one key, 50 ms to set a field of 500 ships at once and
// 2 ms to follow one undo step.
#include "OffscreenApp.h"

#include <FullGalaxy.h>
#include <ImageDelta.h>
#include <NuvaskDoc.h>
#include <RecordTables.h>
#include <SaveImage.h>
#include <TablesDlg.h>
#include <TablesModel.h>
#include <TouchedRecords.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

using namespace nuvask;

namespace {

// A document that has the full galaxy open, so that every store is an undo step.
CNuvaskDoc &Doc()
{
    static const std::unique_ptr<CNuvaskDoc> doc = [] {
        bench::OffscreenApp("gui_tables_bench");
        auto image = std::make_unique<SaveImage>();
        testing::BuildFullGalaxy(*image);
        auto d = std::make_unique<CNuvaskDoc>();
        const QByteArray bytes(reinterpret_cast<const char *>(image->data()), static_cast<qsizetype>(SaveImage::kSize));
        if (!d->OnOpenDocument(QStringLiteral("full.GAM"), bytes))
            std::abort();
        return d;
    }();
    return *doc;
}

int ColumnOf(const RecordTable &table, const char *title)
{
    for (std::size_t c = 0; c < table.columns.size(); ++c)
        if (table.columns[c].title == title)
            return static_cast<int>(c);
    return 0;
}

// The window on the Ships tab, shown.
struct Window
{
    CTablesDlg dlg{Doc(), QString()};
    int ships = dlg.tabOf("ships");

    Window()
    {
        dlg.tabs()->setCurrentIndex(ships);
        dlg.show();
        QCoreApplication::processEvents();
    }
};

void BM_OpenTables(benchmark::State &state)
{
    CNuvaskDoc &doc = Doc();
    for (auto _ : state) {
        CTablesDlg dlg(doc, QString());
        dlg.show();
        QCoreApplication::processEvents();
        dlg.close();
    }
}
BENCHMARK(BM_OpenTables)->Unit(benchmark::kMillisecond);

// A click on a header: the 500 ships by their experience, then by their name, and back.
void BM_SortShips(benchmark::State &state)
{
    Window w;
    const RecordTable &table = w.dlg.model(w.ships).table();
    const int columns[] = {ColumnOf(table, "experience"), ColumnOf(table, "Name")};
    int n = 0;
    for (auto _ : state) {
        w.dlg.view(w.ships)->sortByColumn(columns[n % 2], n % 4 < 2 ? Qt::AscendingOrder : Qt::DescendingOrder);
        QCoreApplication::processEvents();
        ++n;
    }
}
BENCHMARK(BM_SortShips)->Unit(benchmark::kMillisecond);

// One key of "frigate 1" typed into the Ships tab's filter, the table redrawn.
void BM_FilterOneKey(benchmark::State &state)
{
    Window w;
    auto *filter = w.dlg.tabs()->widget(w.ships)->findChild<QLineEdit *>();
    const QString words = QStringLiteral("frigate 1");
    qsizetype typed = 0;
    for (auto _ : state) {
        typed = typed % words.size() + 1;
        filter->setText(words.left(typed));
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_FilterOneKey)->Unit(benchmark::kMillisecond);

// Set Selected on all 500 ships: one undo step, the rows redrawn.
void BM_BulkSet500Ships(benchmark::State &state)
{
    Window w;
    w.dlg.view(w.ships)->selectAll();
    const int experience = ColumnOf(w.dlg.model(w.ships).table(), "experience");
    int n = 0;
    for (auto _ : state) {
        if (!w.dlg.setSelected(w.ships, experience, std::to_string(100 + n++ % 2)))
            state.SkipWithError("the bulk set was refused");
        QCoreApplication::processEvents();
    }
    Doc().GetUndoStack().clear();
}
BENCHMARK(BM_BulkSet500Ships)->Unit(benchmark::kMillisecond);

// Undo and redo of one cell's step while the window is open, the touched rows redrawn.
void BM_RefreshAfterUndo(benchmark::State &state)
{
    Window w;
    const int experience = ColumnOf(w.dlg.model(w.ships).table(), "experience");
    w.dlg.view(w.ships)->selectRow(7);
    const int now = Doc().GetImage().ship(w.dlg.selectedRecords(w.ships).front()).experience();
    if (!w.dlg.setSelected(w.ships, experience, std::to_string(now + 1)))
        state.SkipWithError("the set was refused");
    QCoreApplication::processEvents();
    bool undone = false;
    for (auto _ : state) {
        if (undone)
            Doc().Redo();
        else
            Doc().Undo();
        undone = !undone;
        QCoreApplication::processEvents();
    }
    Doc().GetUndoStack().clear();
}
BENCHMARK(BM_RefreshAfterUndo)->Unit(benchmark::kMillisecond);

// The window-free part of one refresh: the touched ship and the records named after it.
void BM_TouchedOfOneStep(benchmark::State &state)
{
    auto before = std::make_unique<SaveImage>();
    before->copyFrom(Doc().GetImage());
    auto after = std::make_unique<SaveImage>();
    after->copyFrom(*before);
    after->ship(7).setExperience(static_cast<std::uint16_t>(after->ship(7).experience() + 1));
    const ImageDelta delta = ImageDelta::Between(*before, *after);
    for (auto _ : state)
        benchmark::DoNotOptimize(TouchedRecords::Of(delta).withDependents(*after));
}
BENCHMARK(BM_TouchedOfOneStep)->Unit(benchmark::kMicrosecond);

} // namespace
