/*
 * Paints the map at 100 % into the caller's bitmap from back to front: black field, grid, border,
 * systems, then ships, so later layers cover earlier ones. Positions come from the index, while
 * galaxy size and player colours come from the image, so the two must belong together. No state is
 * kept between calls. The overload with overlays runs the plain one first and paints on its
 * result.
 */
#include "MapRenderer.h"

#include "MapPainter.h"
#include "MapZoom.h"
#include "Raster.h"

#include <QPainter>

namespace nuvask {

using namespace map;

namespace {

void DrawGrid(raster::Canvas &canvas, int step)
{
    // The step must be positive or the loop would not end; a line lands on the far border only if
    // the step divides the span.
    for (int x = kBorderLeft; x <= kBorderRight; x += step)
        canvas.line({x, kBorderTop}, {x, kBorderBottom}, kGridColor);
    for (int y = kBorderTop; y <= kBorderBottom; y += step)
        canvas.line({kBorderLeft, y}, {kBorderRight, y}, kGridColor);
}

void DrawSystem(raster::Canvas &canvas, const MapIndex &index, ConstStarRecord star)
{
    const QPoint c = index.starPixel(star);
    const int r = SystemRadius(star.color(), star.size());
    // The wormhole line goes first, so the circle lies over its own end.
    if (auto partner = index.WormholePartner(star))
        canvas.line(c, index.starPixel(*partner), kWormholeColor, true);
    if (star.color() >= kSystemColors.size())
        return; // no colour of its own to draw it in
    const QRgb color = kSystemColors[star.color()];
    if (!star.isBlackHole()) {
        // The arms run to twice the radius: with r = 3 at x = 100 the ends are 94 and 106, so they
        // show beyond the circle.
        canvas.line({c.x() - 2 * r, c.y()}, {c.x() + 2 * r, c.y()}, color);
        canvas.line({c.x(), c.y() - 2 * r}, {c.x(), c.y() + 2 * r}, color);
    }
    canvas.ellipse(c.x() - r, c.y() - r, c.x() + r, c.y() + r, color);
}

void DrawShip(raster::Canvas &canvas, const SaveImage &image, const MapIndex &index, const MapIndex::ShipEntry &entry)
{
    const ConstShipRecord ship = entry.ship;
    const QPoint s = entry.marker;
    if (auto d = index.Destination(ship))
        canvas.line(s, index.starPixel(*d), kTravelColor, true);

    // Owners past the last player keep this colour and are never looked up in the player table.
    QRgb color = kSystemColors[1];
    if (ship.owner() <= Owner::kLastPlayer) {
        const std::uint8_t c = image.player(ship.owner()).color();
        if (c >= kPlayerColors.size())
            return; // the owner's colour names no pen
        color = kPlayerColors[c];
    }
    // A small triangle pointing left; ships at one place draw it over each other.
    const QPoint lower(s.x() + 3, s.y() + 3);
    const QPoint upper(s.x() + 3, s.y() - 3);
    canvas.line(s, lower, color);
    canvas.line(lower, upper, color);
    canvas.line(upper, s, color);
}

} // namespace

void RenderGalaxy(QImage &bitmap, const SaveImage &image, const MapIndex &index, const MapToggles &toggles)
{
    raster::Canvas canvas(bitmap);
    canvas.fillRect(kFieldLeft, kFieldTop, kFieldRight, kFieldBottom, kBlack);
    if (toggles.grid)
        DrawGrid(canvas, GridStep(image.galaxySize()));
    canvas.wideFrame(kBorderLeft, kBorderTop, kBorderRight, kBorderBottom, kWhite);

    if (toggles.systems) {
        for (int k = 0; k < index.starCount(); ++k)
            DrawSystem(canvas, index, index.star(k));
    }
    if (toggles.ships) {
        for (const MapIndex::ShipEntry &entry : index.ships())
            DrawShip(canvas, image, index, entry);
    }
}

void RenderGalaxy(QImage &bitmap, const SaveImage &image, const MapIndex &index, const MapToggles &toggles,
                  const MapOverlays &overlays, const QFont &font)
{
    RenderGalaxy(bitmap, image, index, toggles);
    if (!overlays.any())
        return;
    // The painter opens only after the plain overload has returned, when its canvas on the same
    // bitmap is gone.
    QPainter p(&bitmap);
    DrawOverlays(p, image, index, toggles, overlays, font, kZoomActual);
}

} // namespace nuvask
