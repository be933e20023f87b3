// The map of a full galaxy drawn at 800 % with names and owner rings. Goal: a paint in under
// 16 ms, one frame at 60 Hz: the part a 1920 x 1080 window shows, and the whole zoomed map.
// The map keeps the shapes it copies between paints, as scrolling and hovering paint again;
// the first paint at a zoom draws them all, and is measured apart.
#include "FullGalaxy.h"
#include "MapIndex.h"
#include "MapPainter.h"
#include "MapZoom.h"
#include "OffscreenApp.h"
#include "SaveImage.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include <memory>

using namespace nuvask;

namespace {

struct Galaxy
{
    Galaxy()
    {
        bench::OffscreenApp("gui_zoom_bench");
        image = std::make_unique<SaveImage>();
        image->clear();
        testing::BuildFullGalaxy(*image);
        index.Rebuild(*image, true);
    }
    std::unique_ptr<SaveImage> image;
    MapIndex index;
};

// Paints the zoomed map into a target of the given size, scrolled to show its middle.
void PaintZoomed(benchmark::State &state, QSize target, bool overlays, bool firstAtTheZoom = false)
{
    static Galaxy g;
    const int zoom = map::kZoomMax;
    const QSize whole = map::ZoomedExtent(zoom);
    const QPoint scroll((whole.width() - target.width()) / 2, (whole.height() - target.height()) / 2);
    QImage canvas(target, QImage::Format_RGB32);
    const QFont font = MapLabelFont(QFont());
    for (auto _ : state) {
        if (firstAtTheZoom) {
            state.PauseTiming();
            ForgetMapShapes();
            state.ResumeTiming();
        }
        QPainter p(&canvas);
        p.translate(-scroll);
        RenderGalaxyZoomed(p, QRect(scroll, target), *g.image, g.index, {}, {overlays, overlays}, font, zoom);
        p.end();
        benchmark::DoNotOptimize(canvas.constBits());
    }
}

void BM_Zoom800Window(benchmark::State &state)
{
    PaintZoomed(state, QSize(1920, 1080), state.range(0) != 0);
}
BENCHMARK(BM_Zoom800Window)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_Zoom800Whole(benchmark::State &state)
{
    PaintZoomed(state, map::ZoomedExtent(map::kZoomMax), state.range(0) != 0);
}
BENCHMARK(BM_Zoom800Whole)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_Zoom800WholeFirst(benchmark::State &state)
{
    PaintZoomed(state, map::ZoomedExtent(map::kZoomMax), state.range(0) != 0, true);
}
BENCHMARK(BM_Zoom800WholeFirst)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
