// Draws the whole map into the off-screen bitmap from the image and the index of systems and
// ships built for this render.
#pragma once

#include "MapIndex.h"

#include <QFont>
#include <QImage>

namespace nuvask {

struct MapToggles
{
    bool grid = true;
    bool ships = true;
    bool systems = true;
};

// Drawn over the map when asked for: every system's name, and a ring in the owner's colour
// round every system with a colony of a player (one ring per owner).
struct MapOverlays
{
    bool names = false;
    bool owners = false;

    bool any() const { return names || owners; }
};

// The bitmap is the 600 x 600 RGB32 image; only the black field and what lies on it change.
void RenderGalaxy(QImage &bitmap, const SaveImage &image, const MapIndex &index, const MapToggles &toggles);
// The same, with the overlays drawn over it in the given label font.
void RenderGalaxy(QImage &bitmap, const SaveImage &image, const MapIndex &index, const MapToggles &toggles,
                  const MapOverlays &overlays, const QFont &font);

} // namespace nuvask
