// Which records are in use and whose they are, one record at a time: the rules the field tree,
// `diff --brief` and the tables share.
#pragma once

#include "FieldCatalogue.h"

#include <cstdint>
#include <vector>

namespace nuvask {

class SaveImage;

// Whether a record is one of RecordsInUse(image, table), without walking the whole table for
// the tables whose records count only up to the first unused one (those walks are short).
bool RecordInUse(const SaveImage &image, const TableLayout &table, int index);

// The player (0 to 7) a colony, ship, leader or player belongs to by its owner field, or -1
// when none does (a monster's ship, a leader in the pool, a free colony, another table).
int PlayerOwning(const SaveImage &image, const TableLayout &table, int index);

// The players a record belongs to, as bits (1 << player): one for a colony, ship, leader or
// player; for a system, the owners of the colonies on its planets; for a planet, its colony's.
std::uint8_t PlayersOwning(const SaveImage &image, const TableLayout &table, int index);

// The owners of every system at once (cheaper than asking system by system), by star index.
std::vector<std::uint8_t> SystemOwnerMasks(const SaveImage &image);

} // namespace nuvask
