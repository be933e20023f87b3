// Draws the whole map into the off-screen bitmap from the image and the index of systems and
// ships built for this render.
#pragma once

#include "MapIndex.h"

#include <QImage>

namespace nuvask {

struct MapToggles
{
    bool grid = true;
    bool ships = true;
    bool systems = true;
};

// The bitmap is the 600 x 600 RGB32 image; only the black field and what lies on it change.
void RenderGalaxy(QImage &bitmap, const SaveImage &image, const MapIndex &index, const MapToggles &toggles);

} // namespace nuvask
