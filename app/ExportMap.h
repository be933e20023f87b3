// nuvask --export-map OUT.png GAME.GAM: the map of a game as a picture, without a window.
#pragma once

#include "MapRenderer.h"

#include <QString>

class QTextStream;

namespace nuvask {

// Loads the game and writes the view's 550 x 550 map square to out as PNG, with the overlays
// asked for (--names, --owners; none by default). Returns the exit code: 0 done, 2 when the
// game cannot be read or the picture cannot be written; the reason goes to err.
int ExportMap(const QString &out, const QString &game, QTextStream &err, const MapOverlays &overlays = {});

} // namespace nuvask
