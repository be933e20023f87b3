/*
 * Turns the image's systems and ships into pixel positions that can be searched, and carries out
 * drops on the map. A rebuild lists the systems first, enters their centres in a tree with bitsets
 * of the occupied columns and rows, and then places the ships, which need that search to find
 * their system. The queries read only what the last rebuild stored. A drop writes to the image
 * alone, so tree and markers keep the old places until the next rebuild.
 */
#include "MapIndex.h"

#include "StrandedShips.h"

#include <algorithm>
#include <cstdlib>

namespace nuvask {

namespace {

bool AtSystem(ConstShipRecord ship)
{
    return ship.status() == ShipStatus::kAtSystem || (ship.status() == ShipStatus::kTravellingNonPlayer && ship.turnsLeft() == 0);
}

// Inclusive, in galaxy units: 355 and 365 are near, 354 and 365 are not.
bool Near(int a, int b)
{
    return std::abs(a - b) <= 10;
}

} // namespace

// Of systems sharing a pixel only the first in the table is ever found, so the later ones
// stay out of the tree; the others go in middle first, which keeps every search short
// whatever the order of the table (a table sorted by position would make a list of it).
void MapIndex::InsertBalanced(std::vector<std::pair<std::uint32_t, int>> &keys)
{
    // The sort must be stable: keys were added in table order, so among equal ones the lowest
    // system number stays first and is the one that unique keeps.
    std::stable_sort(keys.begin(), keys.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    keys.erase(std::unique(keys.begin(), keys.end(), [](const auto &a, const auto &b) { return a.first == b.first; }), keys.end());
    // A stack of half-open ranges instead of recursion; the left half is pushed last and so
    // handled first. Seven keys go in as 3, 1, 0, 2, 5, 4, 6.
    std::vector<std::pair<std::size_t, std::size_t>> ranges{{0, keys.size()}};
    while (!ranges.empty()) {
        const auto [from, to] = ranges.back();
        ranges.pop_back();
        if (from >= to)
            continue;
        const std::size_t mid = from + (to - from) / 2;
        m_starTree.Insert(keys[mid].first, m_stars[static_cast<std::size_t>(keys[mid].second)]);
        ranges.emplace_back(mid + 1, to);
        ranges.emplace_back(from, mid);
    }
}

void MapIndex::Clear()
{
    m_starTree.Clear();
    m_stars.clear();
    m_columns.reset();
    m_rows.reset();
    m_ships.clear();
    m_stranded.clear();
}

void MapIndex::Rebuild(const SaveImage &image, bool gameLoaded)
{
    Clear();
    // Must come before any pixel is worked out, since starPixel and the ship markers use this
    // scale.
    m_scale = map::ScaleOf(image.galaxySize());

    if (gameLoaded) {
        const int n = image.systemsInUse();
        m_stars.reserve(static_cast<std::size_t>(n));
        std::vector<std::pair<std::uint32_t, int>> keys;
        for (int i = 0; i < n; ++i) {
            const ConstStarRecord s = image.star(i);
            // Listed even when its pixel is too far right for the tree, so that positions in
            // m_stars stay equal to system numbers.
            m_stars.push_back(s);
            const QPoint p = starPixel(s);
            if (p.x() < kKeyStride) {
                keys.emplace_back(PixelKey(p.x(), p.y()), i);
                m_columns.set(static_cast<std::size_t>(p.x()));
                m_rows.set(static_cast<std::size_t>(p.y()));
            }
        }
        InsertBalanced(keys);
    }

    m_ships.reserve(ShipRecord::kCount);
    for (int i = 0; i < ShipRecord::kCount; ++i) {
        const ConstShipRecord ship = image.ship(i);
        if (!ship.isNamed())
            continue;
        // Tested before the hidden check, so a hidden ship is reported too although it gets no
        // marker.
        if (IsStranded(ship))
            m_stranded.push_back(i);
        if (ship.isHidden())
            continue;
        // A ship at a system is drawn beside it, and hovered where it is drawn.
        QPoint marker = map::PixelOf(ship.x(), ship.y(), m_scale);
        // With no system within 5 pixels the marker stays at the ship's own pixel. In a 1518 by
        // 1200 galaxy a system at (365, 239) has its centre at pixel (131, 89) and its ships'
        // marker at (135, 86).
        if (AtSystem(ship)) {
            if (auto s = FindStarInRect(marker.x() - 5, marker.y() - 5, marker.x() + 5, marker.y() + 5))
                marker = map::ShipOffsetPixel(s->x(), s->y(), m_scale);
        }
        m_ships.push_back({ship, i, marker});
    }
}

std::optional<ConstStarRecord> MapIndex::FindStarInRect(int left, int top, int right, int bottom) const
{
    if (left > right)
        return std::nullopt;
    // Pixels outside the key range hold no system of the tree.
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, kKeyStride - 1);
    bottom = std::min(bottom, kRows - 1);
    for (int px = left; px <= right; ++px) {
        if (!m_columns.test(static_cast<std::size_t>(px)))
            continue;
        for (int py = top; py <= bottom; ++py) {
            if (!m_rows.test(static_cast<std::size_t>(py)))
                continue;
            // A marked column and a marked row may belong to two different systems, so only the
            // tree can tell whether a centre lies where they cross.
            if (auto s = m_starTree.Find(PixelKey(px, py)))
                return s;
        }
    }
    return std::nullopt;
}

std::optional<int> MapIndex::starNumber(ConstStarRecord star) const
{
    const auto it = std::find(m_stars.begin(), m_stars.end(), star);
    if (it == m_stars.end())
        return std::nullopt;
    return static_cast<int>(it - m_stars.begin());
}

std::optional<ConstStarRecord> MapIndex::WormholePartner(ConstStarRecord star) const
{
    const int w = star.wormholeTo();
    if (w == StarRecord::kNoWormhole || w >= starCount())
        return std::nullopt;
    return m_stars[static_cast<std::size_t>(w)];
}

std::optional<ConstStarRecord> MapIndex::Destination(ConstShipRecord ship) const
{
    if (ship.status() == ShipStatus::kAtSystem || ship.turnsLeft() == 0)
        return std::nullopt;
    const int v = ship.location();
    int d = v;
    // Numbers below 71 are taken as they stand; larger ones carry an offset that depends on the
    // status. 512 for a travelling non-player and 1012 for other ships under way both give system
    // 12. A result outside the list, such as 80 - 500, counts as no destination.
    if (v >= 71)
        d = ship.status() == ShipStatus::kTravellingNonPlayer ? v - 500 : v - 1000;
    if (d < 0 || d >= starCount())
        return std::nullopt;
    return m_stars[static_cast<std::size_t>(d)];
}

std::optional<MapIndex::ShipEntry> MapIndex::FindFleetAt(int mx, int my) const
{
    for (const ShipEntry &e : m_ships) {
        if (std::abs(e.marker.x() - mx) <= 5 && std::abs(e.marker.y() - my) <= 5)
            return e;
    }
    return std::nullopt;
}

void MapIndex::MoveShipsAt(SaveImage &image, int oldX, int oldY, int newX, int newY, int k) const
{
    for (const ShipEntry &e : m_ships) {
        // Position and status are read from the image as it is now; the list only supplies the
        // slots.
        const ShipRecord ship = image.ship(e.slot);
        if (!Near(ship.x(), oldX) || !Near(ship.y(), oldY))
            continue;
        const bool atSystem = ship.status() == ShipStatus::kAtSystem;
        if (atSystem != (k >= 0))
            continue;
        ship.setX(static_cast<std::uint16_t>(newX));
        ship.setY(static_cast<std::uint16_t>(newY));
        if (k >= 0)
            ship.setLocation(static_cast<std::uint16_t>(k));
    }
}

SystemDropResult MapIndex::DropSystem(SaveImage &image, ConstStarRecord dropped, int x, int y) const
{
    if (x > map::kDropRight || y > map::kDropBottom || x < map::kDropLeft || y < map::kDropTop)
        return {SystemDrop::OutsideMap, std::nullopt};
    const std::optional<int> k = starNumber(dropped);
    if (!k)
        return {SystemDrop::BackInPlace, std::nullopt}; // no longer listed: leave it alone
    // The leftmost centre in the square decides: a system left of the dragged one gives TooClose
    // even after a tiny move.
    const std::optional<ConstStarRecord> s = FindStarInRect(x - 10, y - 10, x + 10, y + 10);
    if (s && *s == dropped)
        return {SystemDrop::BackInPlace, std::nullopt};
    if (s)
        return {SystemDrop::TooClose, s};
    const StarRecord star = image.star(*k);
    // Kept before the system is written, because its ships are still found by the old position.
    const int oldX = star.x();
    const int oldY = star.y();
    const int newX = map::UnitX(x, m_scale);
    const int newY = map::UnitY(y, m_scale);
    star.setX(static_cast<std::uint16_t>(newX));
    star.setY(static_cast<std::uint16_t>(newY));
    MoveShipsAt(image, oldX, oldY, newX, newY, *k);
    return {SystemDrop::Moved, std::nullopt};
}

FleetDrop MapIndex::DropFleet(SaveImage &image, ConstShipRecord fleet, int x, int y) const
{
    const int ux = map::UnitX(x, m_scale);
    const int uy = map::UnitY(y, m_scale);
    const int fx = fleet.x();
    const int fy = fleet.y();
    if (Near(ux, fx) && Near(uy, fy))
        return FleetDrop::InPlace;
    // Ships at a system are drawn 10 units off their place: a click anywhere the marker can be
    // picked up is no drop either.
    const auto entry = std::find_if(m_ships.begin(), m_ships.end(), [&](const ShipEntry &e) { return e.ship == fleet; });
    // For the system at (365, 239) above, the marker's pixel (135, 86) converts back to (375,
    // 228), 11 units off in y, so the test in units alone would miss it.
    if (entry != m_ships.end() && std::abs(x - entry->marker.x()) <= 5 && std::abs(y - entry->marker.y()) <= 5)
        return FleetDrop::InPlace;
    if (AtSystem(fleet)) {
        const std::optional<ConstStarRecord> s = FindStarInRect(x - 10, y - 10, x + 10, y + 10);
        if (!s)
            return FleetDrop::NoSystem;
        MoveShipsAt(image, fx, fy, s->x(), s->y(), *starNumber(*s));
        return FleetDrop::ToSystem;
    }
    // Pixels left of or above the origin give negative units, which must be refused before the
    // cast to 16 bits; the far edges themselves are allowed.
    if (ux < 0 || uy < 0 || ux > m_scale.cxGalaxy || uy > m_scale.cyGalaxy)
        return FleetDrop::OutsideGalaxy;
    MoveShipsAt(image, fx, fy, ux, uy, -1);
    return FleetDrop::UnderWay;
}

} // namespace nuvask
