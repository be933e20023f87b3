// What the map shows and where: the systems and ships of the last render with their pixel
// positions, the search for what lies under the pointer, and the rules of a drop. Works on
// the image alone, so tests and benchmarks use it without a window. It is built from a
// read-only image; only a drop, handed the writable image, changes anything.
#pragma once

#include "MapGeometry.h"
#include "SaveImage.h"
#include "StarLookupTree.h"

#include <QPoint>

#include <bitset>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace nuvask {

enum class SystemDrop {
    OutsideMap,  // "Star exceeds map positions"
    BackInPlace, // the first system near the drop point is the dragged one
    TooClose,    // another system lies within 10 pixels
    Moved,
};

struct SystemDropResult
{
    SystemDrop kind;
    std::optional<ConstStarRecord> other; // the system too close
};

enum class FleetDrop {
    InPlace,  // within 10 units of where the fleet stands
    NoSystem, // ships at a system need a system to go to
    ToSystem,
    UnderWay,      // ships under way moved; destination and turns kept
    OutsideGalaxy, // ships under way cannot leave the galaxy
};

class MapIndex
{
public:
    // Keys are px + py * kKeyStride. The stride is wider than any pixel of the bitmap, so no
    // pixel shares its key with one in another row; systems centred further right are off
    // the bitmap and are not in the tree.
    static constexpr int kKeyStride = 1024;

    struct ShipEntry
    {
        ConstShipRecord ship;
        int slot;      // its position in the ship table
        QPoint marker; // pixel where its marker is drawn and hovered
    };

    // Refills the lists from the image, which it only reads. Ships recorded as travelling with
    // no turns left are shown at a system and reported, for the document to put back.
    void Rebuild(const SaveImage &image, bool gameLoaded);
    // The table positions of the ships that the last rebuild found stranded.
    const std::vector<int> &strandedShips() const { return m_stranded; }
    void Clear();

    const map::Scale &scale() const { return m_scale; }

    static std::uint32_t PixelKey(int px, int py)
    {
        return static_cast<std::uint32_t>(px) + static_cast<std::uint32_t>(py) * kKeyStride;
    }

    // The system whose centre lies in the rectangle (all four bounds inclusive) with the
    // smallest px, then the smallest py, then the lowest index.
    std::optional<ConstStarRecord> FindStarInRect(int left, int top, int right, int bottom) const;

    int starCount() const { return static_cast<int>(m_stars.size()); }
    ConstStarRecord star(int k) const { return m_stars[static_cast<std::size_t>(k)]; }
    // The system number (position in the list) of a listed system.
    std::optional<int> starNumber(ConstStarRecord star) const;
    QPoint starPixel(ConstStarRecord star) const { return map::PixelOf(star.x(), star.y(), m_scale); }

    // The other end of a system's wormhole, when it names a listed system.
    std::optional<ConstStarRecord> WormholePartner(ConstStarRecord star) const;
    // Where a ship under way is heading, when that is a listed system.
    std::optional<ConstStarRecord> Destination(ConstShipRecord ship) const;

    const std::vector<ShipEntry> &ships() const { return m_ships; }
    // The first ship whose marker lies within 5 pixels of (mx, my) both ways.
    std::optional<ShipEntry> FindFleetAt(int mx, int my) const;

    // Moves the listed ships standing within 10 units of (oldX, oldY) in image, the image the
    // index was built from: with k >= 0 those at a system (status 0), which also get k as
    // location; with k < 0 those not at status 0.
    void MoveShipsAt(SaveImage &image, int oldX, int oldY, int newX, int newY, int k) const;

    // A system dropped at pixel (x, y); on Moved the system and its ships have moved in image.
    SystemDropResult DropSystem(SaveImage &image, ConstStarRecord star, int x, int y) const;
    // The ships at the place of `fleet` dropped at pixel (x, y).
    FleetDrop DropFleet(SaveImage &image, ConstShipRecord fleet, int x, int y) const;

private:
    void InsertBalanced(std::vector<std::pair<std::uint32_t, int>> &keys);

    static constexpr int kRows = 65536 + 2 * map::kOrigin; // beyond the lowest possible centre

    map::Scale m_scale;
    std::vector<ConstStarRecord> m_stars;
    StarLookupTree m_starTree;
    // Columns and rows holding a system centre: other pixels need no search of the tree.
    std::bitset<kKeyStride> m_columns;
    std::bitset<kRows> m_rows;
    std::vector<ShipEntry> m_ships;
    std::vector<int> m_stranded;
};

} // namespace nuvask
