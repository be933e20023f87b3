#include "MapZoom.h"

#include <algorithm>
#include <cmath>

namespace nuvask::map {

namespace {

// Pointer positions come as reals; a position that is a whole pixel at the zoom must not
// drop to the pixel before through rounding in the division.
constexpr double kSlack = 1e-9;

int FloorDiv(double v, int percent)
{
    return static_cast<int>(std::floor(v * 100.0 / percent + kSlack));
}

} // namespace

int ClampZoom(int percent)
{
    return std::clamp(percent, kZoomMin, kZoomMax);
}

int ZoomInStep(int percent)
{
    for (int step : kZoomSteps) {
        if (step > percent)
            return step;
    }
    return kZoomMax;
}

int ZoomOutStep(int percent)
{
    for (auto it = kZoomSteps.rbegin(); it != kZoomSteps.rend(); ++it) {
        if (*it < percent)
            return *it;
    }
    return kZoomMin;
}

int FitZoom(QSize viewport)
{
    const int across = viewport.width() * 100 / kMapExtent.width();
    const int down = viewport.height() * 100 / kMapExtent.height();
    return ClampZoom(std::min(across, down));
}

QPoint MapPixelAt(QPointF pos, int percent)
{
    return {FloorDiv(pos.x(), percent), FloorDiv(pos.y(), percent)};
}

int Zoomed(int v, int percent)
{
    // The first zoomed pixel that MapPixelAt takes back to v (at zooms of 100 % and more every
    // map pixel has one).
    const int scaled = v * percent;
    return scaled >= 0 ? (scaled + 99) / 100 : -(-scaled / 100);
}

QRect ZoomedRect(const QRect &mapRect, int percent)
{
    // Each edge goes to the first zoomed pixel of its map pixel, so that neighbouring
    // rectangles stay neighbours.
    const int left = Zoomed(mapRect.left(), percent);
    const int top = Zoomed(mapRect.top(), percent);
    const int right = Zoomed(mapRect.left() + mapRect.width(), percent);
    const int bottom = Zoomed(mapRect.top() + mapRect.height(), percent);
    return QRect(left, top, right - left, bottom - top);
}

QSize ZoomedExtent(int percent)
{
    return {Zoomed(kMapExtent.width(), percent), Zoomed(kMapExtent.height(), percent)};
}

QPoint ScrollKeeping(QPointF mapPoint, QPointF inViewport, int newPercent)
{
    const double scale = newPercent / 100.0;
    return QPoint(static_cast<int>(std::lround(mapPoint.x() * scale - inViewport.x())),
                  static_cast<int>(std::lround(mapPoint.y() * scale - inViewport.y())));
}

QPointF MapPointAt(QPoint scroll, QPointF inViewport, int percent)
{
    const double scale = percent / 100.0;
    return {(scroll.x() + inViewport.x()) / scale, (scroll.y() + inViewport.y()) / scale};
}

} // namespace nuvask::map
