/*
 * Works out which table records a set of changed bytes falls into, and which other records show
 * something read from them. Changes arrive as byte runs through addBytes or as whole records
 * through add; both fill one sorted index list per table. The runs are kept as well, so that
 * reaches can tell whether a certain field changed and not just its record. withDependents uses
 * that to follow the links between colonies, planets, stars, ships and leaders in the image.
 */
#include "TouchedRecords.h"

#include "ImageDelta.h"
#include "SaveImage.h"

#include <algorithm>

namespace nuvask {

namespace {

// The position of a table in Tables(), found by pointer difference, so the argument must be a
// reference to an element of Tables() and not a copy.
std::size_t Slot(const TableLayout &table)
{
    return static_cast<std::size_t>(&table - Tables().data());
}

// Only for names known to be in the tables, since the pointer is dereferenced without a test.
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
    // Adds up the bytes that lie in the other tables, entry 0 being the global one. If 6 bytes of
    // a 10-byte run lie in tables, 6 < 10 and the rest is global. The sum holds only as long as
    // the tables do not overlap.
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

// Both lists get one entry per table, so a Slot value is a valid index into either.
TouchedRecords::TouchedRecords() : m_indices(Tables().size()), m_whole(Tables().size()) {}

TouchedRecords TouchedRecords::Of(const ImageDelta &delta)
{
    TouchedRecords touched;
    delta.forEachRun([&touched](std::size_t offset, std::size_t length) { touched.addBytes(offset, length); });
    return touched;
}

// Keeps the list sorted and free of duplicates; the binary searches in touches and reaches depend
// on that order.
void TouchedRecords::insert(std::size_t table, int index)
{
    std::vector<int> &indices = m_indices[table];
    const auto at = std::lower_bound(indices.begin(), indices.end(), index);
    if (at == indices.end() || *at != index)
        indices.insert(at, index);
}

// Marks a record as changed throughout. It has no byte run, so it is also noted in m_whole, where
// reaches finds it for any field.
void TouchedRecords::add(const TableLayout &table, int index)
{
    insert(Slot(table), index);
    std::vector<int> &whole = m_whole[Slot(table)];
    const auto at = std::lower_bound(whole.begin(), whole.end(), index);
    if (at == whole.end() || *at != index)
        whole.insert(at, index);
}

bool TouchedRecords::reaches(const TableLayout &table, int index, std::size_t offset, std::size_t size) const
{
    if (!touches(table, index))
        return false;
    const std::vector<int> &whole = m_whole[Slot(table)];
    if (std::binary_search(whole.begin(), whole.end(), index))
        return true;
    // Runs are held as offsets into the image, so the field's place in its record is turned into
    // one too. Both ranges exclude their end: a run that stops where the field starts does not
    // reach it.
    const std::size_t from = table.recordOffset(index) + offset;
    const std::size_t to = from + size;
    return std::any_of(m_runs.begin(), m_runs.end(),
                       [from, to](const auto &run) { return run.first < to && from < run.second; });
}

void TouchedRecords::addBytes(std::size_t offset, std::size_t length)
{
    if (length == 0)
        return;
    const std::size_t end = offset + length;
    m_runs.emplace_back(offset, end);
    // The global table is entry 0 and has the single record 0.
    if (ReachesGlobal(offset, end))
        insert(0, 0);
    for (const TableLayout &t : Tables().subspan(1)) {
        const std::size_t size = t.record->size;
        const std::size_t tableEnd = t.offset + size * static_cast<std::size_t>(t.count);
        if (end <= t.offset || offset >= tableEnd)
            continue;
        // The run is cut to the table, then divided by the record size. For a table at 1000 with
        // 10-byte records, a run from 1015 to 1035 gives records 1 to 3. The - 1 is there because
        // the end is exclusive: a run ending at 1030 would otherwise include record 3.
        const std::size_t first = (std::max(offset, t.offset) - t.offset) / size;
        const std::size_t last = (std::min(end, tableEnd) - 1 - t.offset) / size;
        for (std::size_t i = first; i <= last; ++i)
            insert(Slot(t), static_cast<int>(i));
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

// The list is in ascending order; the reference is good only while this object lives and is not
// changed.
const std::vector<int> &TouchedRecords::of(const TableLayout &table) const
{
    return m_indices[Slot(table)];
}

// Tests are made against this object while additions go to the copy, so a record added as a
// dependent does not pull in dependents of its own and the order of the loops does not change what
// is found.
TouchedRecords TouchedRecords::withDependents(const SaveImage &image) const
{
    const TableLayout &stars = Table("stars");
    const TableLayout &planets = Table("planets");
    const TableLayout &colonies = Table("colonies");
    const TableLayout &ships = Table("ships");
    const TableLayout &players = Table("players");
    const TableLayout &leaders = Table("leaders");
    TouchedRecords all = *this;
    // What the names of other records read of each table.
    const auto named = [this](const TableLayout &table, int index, std::size_t offset, std::size_t size) {
        // The indices come from links in the image and may be -1 or past the table, so the range
        // is tested before the lookup.
        return index >= 0 && index < table.count && reaches(table, index, offset, size);
    };
    const auto playerNamed = [&](int p) { return named(players, p, PlayerRecord::kName, PlayerRecord::kTextWidth); };
    // The orbits count along with the name, since a change there alters which planet sits in which
    // place.
    const auto starNamed = [&](int s) {
        return named(stars, s, StarRecord::kName, StarRecord::kNameWidth)
               || named(stars, s, StarRecord::kOrbits, 2 * StarRecord::kOrbitCount);
    };
    const auto planetLinked = [&](int p) {
        return named(planets, p, PlanetRecord::kSystem, 1) || named(planets, p, PlanetRecord::kOrbit, 1)
               || named(planets, p, PlanetRecord::kColony, 2);
    };
    const auto colonyLinked = [&](int c) {
        return named(colonies, c, ColonyRecord::kOwner, 1) || named(colonies, c, ColonyRecord::kPlanet, 2);
    };
    const auto anyOf = [](const std::vector<int> &indices, const auto &test) {
        return std::any_of(indices.begin(), indices.end(), test);
    };
    // Decided once up front, so that edits to unrelated fields skip the scans over whole tables.
    const bool anyStar = anyOf(of(stars), starNamed);
    const bool anyPlanet = anyOf(of(planets), planetLinked);
    const bool anyColony = anyOf(of(colonies), colonyLinked);
    const bool anyPlayer = anyOf(of(players), playerNamed);
    if (!anyStar && !anyPlanet && !anyColony && !anyPlayer)
        return all;

    for (int c = 0; c < colonies.count; ++c) {
        const ConstColonyRecord colony = image.colony(c);
        // A free colony is skipped unless it was itself touched: one that has just been freed
        // still has to refresh the planet and system it names.
        if (colony.isFree() && !touches(colonies, c))
            continue;
        const int planet = colony.planet();
        // -1 stands for no system and fails the range test in starNamed.
        const int system = SaveImage::isPlanet(planet) ? image.planet(planet).system() : -1;
        const bool owner = playerNamed(colony.owner());
        if (owner || starNamed(system) || planetLinked(planet))
            all.insert(Slot(colonies), c);
        // A colony names its planet's row and gives its system an owner.
        if (colonyLinked(c) || owner) {
            if (SaveImage::isPlanet(planet))
                all.insert(Slot(planets), planet);
            if (SaveImage::isStar(system))
                all.insert(Slot(stars), system);
        }
    }
    // A colony or planet that moved also left a system, which the image no longer names: the
    // owners of every system are read again (there are 72).
    if (anyColony || anyPlanet)
        for (int s = 0; s < stars.count; ++s)
            all.insert(Slot(stars), s);
    // Planets are found from both sides: by a change to their system, or by a change to their own
    // links.
    if (anyStar || anyPlanet) {
        for (int p = 0; p < planets.count; ++p) {
            const int system = image.planet(p).system();
            if (starNamed(system) || planetLinked(p)) {
                all.insert(Slot(planets), p);
                if (SaveImage::isStar(system))
                    all.insert(Slot(stars), system);
            }
        }
    }
    // Ships and leaders depend on the names of their owner and system, so changes to planets or
    // colonies alone do not get here.
    if (anyStar || anyPlayer) {
        for (int s = 0; s < ships.count; ++s) {
            const ConstShipRecord ship = image.ship(s);
            // A ship with no location decodes to a number far beyond the star table, which
            // starNamed turns down.
            if (playerNamed(ship.owner()) || starNamed(DecodeLocation(ship.status(), ship.location())))
                all.insert(Slot(ships), s);
        }
        for (int l = 0; l < leaders.count; ++l) {
            const ConstLeaderRecord leader = image.leader(l);
            if (playerNamed(leader.owner()) || starNamed(leader.location()))
                all.insert(Slot(leaders), l);
        }
    }
    return all;
}

} // namespace nuvask
