// The map drawn larger or smaller: which zooms there are, and pointer positions to map
// pixels and back. Every hover, drag and drop rule works in map pixels, so a pointer is first
// divided by the zoom and rounded down; from there everything runs as at 100 %.
#pragma once

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>

#include <array>

namespace nuvask::map {

constexpr int kZoomMin = 50;
constexpr int kZoomMax = 800;
constexpr int kZoomActual = 100;
// What Zoom In and Zoom Out step through.
constexpr std::array<int, 9> kZoomSteps = {50, 67, 100, 150, 200, 300, 400, 600, 800};

// The map's own extent in map pixels: the black field with the white margin before it on
// both sides; what a scroll area around the view must show.
constexpr QSize kMapExtent(531, 420);

int ClampZoom(int percent);
// The next step above (below) the zoom, or the zoom's limit.
int ZoomInStep(int percent);
int ZoomOutStep(int percent);
// The largest zoom within the limits at which the whole map fits the viewport.
int FitZoom(QSize viewport);

// The map pixel under a pointer at `pos` on the map drawn at `percent`.
QPoint MapPixelAt(QPointF pos, int percent);
// Where a map coordinate lies on the zoomed map (the left or top edge of its pixel).
int Zoomed(int v, int percent);
// The zoomed pixels covering a map rectangle (right and bottom exclusive on both sides).
QRect ZoomedRect(const QRect &mapRect, int percent);
// What the widget needs to show the whole map at the zoom.
QSize ZoomedExtent(int percent);

// Zooming about a point: the scroll position (the viewport's top left on the zoomed map) that
// keeps the map point seen at `inViewport` under it at the new zoom.
QPoint ScrollKeeping(QPointF mapPoint, QPointF inViewport, int newPercent);
// The map point, in map pixels with fractions, under `inViewport` when scrolled to `scroll`.
QPointF MapPointAt(QPoint scroll, QPointF inViewport, int percent);

} // namespace nuvask::map
