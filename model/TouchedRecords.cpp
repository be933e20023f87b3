#include "TouchedRecords.h"

#include "ImageDelta.h"
#include "SaveImage.h"

#include <algorithm>

namespace nuvask {

namespace {

std::size_t Slot(const TableLayout &table)
{
    return static_cast<std::size_t>(&table - Tables().data());
}

const TableLayout &Table(const char *name)
{
    return *FindTable(name);
}

// Whether [from, to) reaches a byte that belongs to the global record: a global field, or a
// byte that no other table holds.
bool ReachesGlobal(std::size_t from, std::size_t to)
{
    for (const Field &f : GlobalTable().record->fields)
        if (f.offset < to && from < f.offset + f.size())
            return true;
    std::size_t covered = 0;
    for (const TableLayout &t : Tables().subspan(1)) {
        const std::size_t end = t.offset + t.record->size * static_cast<std::size_t>(t.count);
        const std::size_t a = std::max(from, t.offset);
        const std::size_t b = std::min(to, end);
        if (a < b)
            covered += b - a;
    }
    return covered < to - from;
}

} // namespace

TouchedRecords::TouchedRecords() : m_indices(Tables().size()) {}

TouchedRecords TouchedRecords::Of(const ImageDelta &delta)
{
    TouchedRecords touched;
    delta.forEachRun([&touched](std::size_t offset, std::size_t length) { touched.addBytes(offset, length); });
    return touched;
}

void TouchedRecords::add(const TableLayout &table, int index)
{
    std::vector<int> &indices = m_indices[Slot(table)];
    const auto at = std::lower_bound(indices.begin(), indices.end(), index);
    if (at == indices.end() || *at != index)
        indices.insert(at, index);
}

void TouchedRecords::addBytes(std::size_t offset, std::size_t length)
{
    if (length == 0)
        return;
    const std::size_t end = offset + length;
    if (ReachesGlobal(offset, end))
        add(GlobalTable(), 0);
    for (const TableLayout &t : Tables().subspan(1)) {
        const std::size_t size = t.record->size;
        const std::size_t tableEnd = t.offset + size * static_cast<std::size_t>(t.count);
        if (end <= t.offset || offset >= tableEnd)
            continue;
        const std::size_t first = (std::max(offset, t.offset) - t.offset) / size;
        const std::size_t last = (std::min(end, tableEnd) - 1 - t.offset) / size;
        for (std::size_t i = first; i <= last; ++i)
            add(t, static_cast<int>(i));
    }
}

bool TouchedRecords::empty() const
{
    return std::all_of(m_indices.begin(), m_indices.end(), [](const std::vector<int> &v) { return v.empty(); });
}

bool TouchedRecords::touches(const TableLayout &table, int index) const
{
    const std::vector<int> &indices = m_indices[Slot(table)];
    return std::binary_search(indices.begin(), indices.end(), index);
}

const std::vector<int> &TouchedRecords::of(const TableLayout &table) const
{
    return m_indices[Slot(table)];
}

TouchedRecords TouchedRecords::withDependents(const SaveImage &image) const
{
    const TableLayout &stars = Table("stars");
    const TableLayout &planets = Table("planets");
    const TableLayout &colonies = Table("colonies");
    const TableLayout &ships = Table("ships");
    const TableLayout &players = Table("players");
    const TableLayout &leaders = Table("leaders");
    TouchedRecords all = *this;
    const bool anyStar = !of(stars).empty();
    const bool anyPlanet = !of(planets).empty();
    const bool anyColony = !of(colonies).empty();
    const bool anyPlayer = !of(players).empty();
    if (!anyStar && !anyPlanet && !anyColony && !anyPlayer)
        return all;
    const auto playerTouched = [&](int owner) { return owner >= 0 && owner < players.count && touches(players, owner); };

    for (int c = 0; c < colonies.count; ++c) {
        const ConstColonyRecord colony = image.colony(c);
        if (colony.isFree() && !touches(colonies, c))
            continue;
        const int planet = colony.planet();
        const int system = SaveImage::isPlanet(planet) ? image.planet(planet).system() : -1;
        const bool starTouched = SaveImage::isStar(system) && touches(stars, system);
        const bool planetTouched = SaveImage::isPlanet(planet) && touches(planets, planet);
        const bool colonyTouched = touches(colonies, c);
        if (playerTouched(colony.owner()) || starTouched || planetTouched)
            all.add(colonies, c);
        // A colony names its planet's row and gives its system an owner.
        if (colonyTouched || playerTouched(colony.owner())) {
            if (SaveImage::isPlanet(planet))
                all.add(planets, planet);
            if (SaveImage::isStar(system))
                all.add(stars, system);
        }
    }
    if (anyStar || anyPlanet) {
        for (int p = 0; p < planets.count; ++p) {
            const ConstPlanetRecord planet = image.planet(p);
            const int system = planet.system();
            if ((SaveImage::isStar(system) && touches(stars, system)) || touches(planets, p)) {
                all.add(planets, p);
                if (SaveImage::isStar(system))
                    all.add(stars, system);
            }
        }
    }
    if (anyStar || anyPlayer) {
        for (int s = 0; s < ships.count; ++s) {
            const ConstShipRecord ship = image.ship(s);
            const int at = DecodeLocation(ship.status(), ship.location());
            if (playerTouched(ship.owner()) || (SaveImage::isStar(at) && touches(stars, at)))
                all.add(ships, s);
        }
        for (int l = 0; l < leaders.count; ++l) {
            const ConstLeaderRecord leader = image.leader(l);
            const int at = leader.location();
            if (playerTouched(leader.owner()) || (SaveImage::isStar(at) && touches(stars, at)))
                all.add(leaders, l);
        }
    }
    return all;
}

} // namespace nuvask
