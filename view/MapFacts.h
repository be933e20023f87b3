// What the window says about the map, worked out from the image and the map index alone:
// who owns each system, the status bar's texts, the players panel's rows, the Find System
// rules and the arrow keys' neighbour rule. No window is needed, so tests call them directly.
#pragma once

#include "MapIndex.h"
#include "Result.h"

#include <QRgb>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace nuvask {

// One bit per player (bit i: player i) for each system of the table: the players with a
// colony on a planet of that system.
using OwnerMasks = std::array<std::uint8_t, StarRecord::kCount>;
OwnerMasks SystemOwners(const SaveImage &image);
// The players of a mask, lowest first.
std::vector<int> PlayersIn(std::uint8_t mask);

// "x 365, y 239": a map pixel in galaxy units.
QString PointerText(QPoint mapPixel, const map::Scale &scale);
// "Orion" ("Black Hole" for a black hole, as the hover label), then its owners' names:
// "Orion: Oraborus, Ssslauk".
QString SystemText(const SaveImage &image, int system, const OwnerMasks &owners);
// What a screen reader says of a selected system: its name, position and owners,
// "Orion, x 365, y 239: Oraborus".
QString SystemDescription(const SaveImage &image, int system, const OwnerMasks &owners);
// The fleet at the place of `ship`, counting its owner's ships there (within 10 units, as a
// drag moves them): "Fleet of Oraborus (Trilarian): 2 ships, 0 under way"; a fleet of the
// Antarans or a monster is "Fleet of Antarans: 1 ship, 1 under way".
QString FleetText(const SaveImage &image, const MapIndex &index, ConstShipRecord ship);
// "100 %".
QString ZoomText(int percent);

// A row of the players panel: one per player in use.
struct PlayerRow
{
    int player;
    QRgb color;
    QString name;
    QString race;
    int colonies;
    int ships;
    QString colorName; // what a screen reader says of the colour
};
// The name of a player's colour code ("Green" for 2); a code beyond the colours by its number.
QString PlayerColorName(int color);
std::vector<PlayerRow> PlayerRows(const SaveImage &image);

// The systems' names in table order, as Find System lists them.
QStringList SystemNames(const MapIndex &index);
// Find System: the names that begin with the text, case-blind, in table order.
QStringList FindCandidates(const QStringList &names, const QString &text);
// The system a text names: the first whose name equals it case-blind, else the first whose
// name begins with it; else the failure "No system called <text>.".
Expected<int> FindSystem(const QStringList &names, const QString &text);

enum class Direction { Left, Right, Up, Down };
// The arrow keys' rule: of the systems lying in the direction (within 45 degrees either side
// of it), the nearest; ties go to the one first in the table. Nothing when none lies there.
std::optional<int> NeighbourSystem(const MapIndex &index, int from, Direction direction);

} // namespace nuvask
