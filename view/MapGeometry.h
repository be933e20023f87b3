// Where things lie on the map: pixels from galaxy units and back, the fixed places of the
// map, its colours. Integer arithmetic throughout; divisions discard the remainder (towards
// zero), as the stored positions were always scaled.
#pragma once

#include "SaveImage.h"

#include <QPoint>
#include <QSize>
#include <QRgb>

#include <algorithm>
#include <array>
#include <cstdint>

namespace nuvask::map {

// The galaxy area in pixels and the pixel of galaxy unit (0, 0).
constexpr int kCxMap = 506;
constexpr int kCyMap = 400;
constexpr int kOrigin = 10;

// The off-screen bitmap, and the square of it that the window shows at the same place.
constexpr int kBitmapSize = 600;
constexpr int kSquareLeft = 5;
constexpr int kSquareTop = 5;
constexpr int kSquareSize = 550;

// The black field, right and bottom exclusive.
constexpr int kFieldLeft = 5;
constexpr int kFieldTop = 5;
constexpr int kFieldRight = 526;
constexpr int kFieldBottom = 415;

// The border's corners.
constexpr int kBorderLeft = 10;
constexpr int kBorderTop = 10;
constexpr int kBorderRight = 516;
constexpr int kBorderBottom = 410;

// Mouse moves at or beyond these change no highlight.
constexpr int kHoverRight = 517;
constexpr int kHoverBottom = 411;

// A system drop must stay inside these pixels (both bounds inclusive).
constexpr int kDropLeft = 10;
constexpr int kDropTop = 10;
constexpr int kDropRight = kCxMap + 5;
constexpr int kDropBottom = kCyMap + 5;

// The galaxy's extent in galaxy units, which sets the scale of the map.
struct Scale
{
    int cxGalaxy = 1518;
    int cyGalaxy = 1200;
};

inline Scale ScaleOf(std::uint8_t galaxySizeCode)
{
    const GalaxyExtent e = GalaxyExtentOf(galaxySizeCode);
    return {e.width, e.height};
}

inline int PixelX(int x, const Scale &s)
{
    return x * kCxMap / s.cxGalaxy + kOrigin;
}
inline int PixelY(int y, const Scale &s)
{
    return y * kCyMap / s.cyGalaxy + kOrigin;
}
inline QPoint PixelOf(int x, int y, const Scale &s)
{
    return {PixelX(x, s), PixelY(y, s)};
}

// Galaxy units of a pixel, for drops; left of or above the galaxy gives negative values.
inline int UnitX(int px, const Scale &s)
{
    return (px - kOrigin) * s.cxGalaxy / kCxMap;
}
inline int UnitY(int py, const Scale &s)
{
    return (py - kOrigin) * s.cyGalaxy / kCyMap;
}

// Ships at a system are drawn 10 units to its right and 10 units above it.
inline QPoint ShipOffsetPixel(int systemX, int systemY, const Scale &s)
{
    return {(systemX + 10) * kCxMap / s.cxGalaxy + kOrigin, (systemY - 10) * kCyMap / s.cyGalaxy + kOrigin};
}

// Where a hover label of the given size goes beside a mark (pixels from left to right - 1):
// gap pixels to its right, or as far to its left when it would pass the window's right edge,
// and never outside the window.
inline QPoint LabelPlace(int markLeft, int markRight, int top, QSize label, QSize window, int gap)
{
    int x = markRight + gap;
    if (x + label.width() > window.width())
        x = markLeft - gap - label.width();
    x = std::max(0, std::min(x, window.width() - label.width()));
    const int y = std::max(0, std::min(top, window.height() - label.height()));
    return {x, y};
}

// Grid lines lie 60 galaxy units apart in every galaxy size.
inline int GridStep(std::uint8_t galaxySizeCode)
{
    return 10 * GalaxyScale[static_cast<std::size_t>(3 - EffectiveGalaxySize(galaxySizeCode))];
}

// Radius of a system's circle: 8 for a black hole, else 3, 2 or 1 for Big, Medium, Small.
// Size codes beyond Small are drawn as Small, so that every system stays visible.
inline int SystemRadius(std::uint8_t color, std::uint8_t size)
{
    if (color == StarRecord::kBlackHole)
        return 8;
    return size >= 2 ? 1 : 3 - size;
}

// Colours, indexed by StarRecord::color and PlayerRecord::color.
constexpr std::array<QRgb, 7> kSystemColors = {
    qRgb(0, 0, 180), qRgb(255, 255, 255), qRgb(254, 250, 0), qRgb(217, 114, 26),
    qRgb(180, 0, 0), qRgb(128, 128, 128), qRgb(90, 90, 100),
};
constexpr std::array<QRgb, 8> kPlayerColors = {
    qRgb(180, 0, 0), qRgb(254, 250, 0), qRgb(0, 180, 0),    qRgb(200, 200, 200),
    qRgb(0, 0, 180), qRgb(142, 88, 80), qRgb(129, 61, 123), qRgb(217, 114, 26),
};
constexpr QRgb kWormholeColor = qRgb(100, 100, 100);
constexpr QRgb kTravelColor = kPlayerColors[2];
constexpr QRgb kGridColor = kSystemColors[StarRecord::kBlackHole];
constexpr QRgb kWhite = qRgb(255, 255, 255);
constexpr QRgb kBlack = qRgb(0, 0, 0);

} // namespace nuvask::map
