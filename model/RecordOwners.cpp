/*
 * Works out from the save image whether a record counts as in use and which players it belongs to.
 * A colony's owner is the base for planets and systems too: a planet asks its colony, and a system
 * gathers the owners of colonies whose planets name it. A single owner is a player number or -1,
 * several are a bit mask, and Bit turns the first into the second.
 */
#include "RecordOwners.h"

#include "SaveImage.h"

namespace nuvask {

namespace {

bool Is(const TableLayout &table, const char *name)
{
    return table.name == name;
}

// -1 gives an empty mask, so callers can pass a missing owner straight through; shifting by a
// negative number would be undefined.
std::uint8_t Bit(int player)
{
    return player >= 0 && player <= Owner::kLastPlayer ? static_cast<std::uint8_t>(1u << player) : 0;
}

// The colony's owner when the colony is in use, else -1.
int ColonyOwner(const SaveImage &image, int colony)
{
    if (!SaveImage::isColony(colony))
        return -1;
    const int owner = image.colony(colony).owner();
    return owner <= Owner::kLastPlayer ? owner : -1;
}

} // namespace

bool RecordInUse(const SaveImage &image, const TableLayout &table, int index)
{
    if (index < 0 || index >= table.count)
        return false;
    // A table without an inUse test counts each of its records as used.
    const auto used = [&](int i) { return !table.inUse || table.inUse(image.data() + table.recordOffset(i)); };
    if (!table.stopsAtUnused)
        return used(index);
    // The first unused record ends such a table: with 0 and 1 used and 2 unused, record 3 is not
    // in use whatever it holds.
    for (int i = 0; i <= index; ++i)
        if (!used(i))
            return false;
    return true;
}

int PlayerOwning(const SaveImage &image, const TableLayout &table, int index)
{
    if (index < 0 || index >= table.count)
        return -1;
    if (Is(table, "colonies"))
        return ColonyOwner(image, index);
    if (Is(table, "ships")) {
        const int owner = image.ship(index).owner();
        return owner <= Owner::kLastPlayer ? owner : -1;
    }
    if (Is(table, "leaders")) {
        // 0xFF and 8 to 127 serve no player.
        const int owner = image.leader(index).owner();
        return owner >= 0 && owner <= Owner::kLastPlayer ? owner : -1;
    }
    if (Is(table, "players"))
        return index;
    return -1;
}

std::uint8_t PlayersOwning(const SaveImage &image, const TableLayout &table, int index)
{
    if (index < 0 || index >= table.count)
        return 0;
    if (Is(table, "stars")) {
        std::uint8_t mask = 0;
        for (int c = 0; c < ColonyRecord::kCount; ++c) {
            const int owner = ColonyOwner(image, c);
            // An ownerless colony gets planet -1, which isPlanet has to turn down before the image
            // is read.
            const int planet = owner < 0 ? -1 : image.colony(c).planet();
            if (SaveImage::isPlanet(planet) && image.planet(planet).system() == index)
                mask |= Bit(owner);
        }
        return mask;
    }
    if (Is(table, "planets"))
        return Bit(ColonyOwner(image, image.planet(index).colony()));
    return Bit(PlayerOwning(image, table, index));
}

std::vector<std::uint8_t> SystemOwnerMasks(const SaveImage &image)
{
    // One pass over the colonies fills the masks of all systems, where PlayersOwning makes that
    // pass again for each star.
    std::vector<std::uint8_t> masks(StarRecord::kCount, 0);
    for (int c = 0; c < ColonyRecord::kCount; ++c) {
        const int owner = ColonyOwner(image, c);
        const int planet = owner < 0 ? -1 : image.colony(c).planet();
        if (!SaveImage::isPlanet(planet))
            continue;
        const int system = image.planet(planet).system();
        if (SaveImage::isStar(system))
            masks[static_cast<std::size_t>(system)] |= Bit(owner);
    }
    return masks;
}

} // namespace nuvask
