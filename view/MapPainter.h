// Drawing the map with a painter: the map at any zoom other than 100 %, and at 100 % on a
// screen of more pixels than points (elsewhere the 100 % map is the exact bitmap of
// RenderGalaxy), the overlays of names and owner rings at any zoom, and the framed marks of
// hover, selection and a chosen player.
#pragma once

#include "MapFacts.h"
#include "MapRenderer.h"

#include <QFont>
#include <QRect>
#include <QSize>
#include <QString>

class QPainter;

namespace nuvask {

// The font of every map label: the base font, unsmoothed, so that labels are the same
// pixels on every display.
QFont MapLabelFont(const QFont &base);

// Names beside every system and rings in the owners' colours, drawn at the zoom in widget
// pixels; names keep clear of the black field's edges as the hover label keeps clear of the
// window's.
void DrawOverlays(QPainter &p, const SaveImage &image, const MapIndex &index, const MapToggles &toggles,
                  const MapOverlays &overlays, const QFont &font, int percent);

// The whole map drawn at the zoom in widget pixels, limited to `exposed`: the field, grid,
// border, systems and ships of RenderGalaxy with crisp lines at the zoomed size, then the
// overlays.
void RenderGalaxyZoomed(QPainter &p, const QRect &exposed, const SaveImage &image, const MapIndex &index,
                        const MapToggles &toggles, const MapOverlays &overlays, const QFont &font, int percent);

// The zoomed map keeps the shapes it draws again and again (ship markers, owner rings) from
// one paint to the next; this drops them, as a change of zoom does.
void ForgetMapShapes();

// A white frame one pixel wide round frame (map pixels, the frame's own pixels included) and,
// unless text is empty, the text white on black beside it with its top at labelTop.
struct MapMark
{
    QRect frame;
    int labelTop = 0;
    int gap = 1;
    QString text;
};
void DrawMark(QPainter &p, const MapMark &mark, int percent, QSize window);

// The mark of a system as hover frames it: the frame round its circle, its name beside it.
MapMark StarMarkOf(const MapIndex &index, ConstStarRecord star);
// The mark of a fleet marker at pixel s.
MapMark FleetMarkAt(QPoint s, const QString &text);

} // namespace nuvask
