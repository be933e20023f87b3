// The records an action or an undo step reached, found from the bytes it wrote (its image
// delta): what a view of the game has to read again, so that one step never costs a pass over
// every record.
#pragma once

#include "FieldCatalogue.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace nuvask {

class ImageDelta;
class SaveImage;

class TouchedRecords
{
public:
    TouchedRecords();

    // The records that hold a byte of the delta's runs; the global record when a run reaches a
    // global field or a byte outside every table.
    static TouchedRecords Of(const ImageDelta &delta);

    // A record touched as a whole.
    void add(const TableLayout &table, int index);
    // The records holding the bytes [offset, offset + length), touched in those bytes only.
    void addBytes(std::size_t offset, std::size_t length);

    bool empty() const;
    bool touches(const TableLayout &table, int index) const;
    // The touched records of a table, ascending, each once.
    const std::vector<int> &of(const TableLayout &table) const;
    // Whether a touched record was touched within [offset, offset + size) of it (always, for
    // a record touched as a whole).
    bool reaches(const TableLayout &table, int index, std::size_t offset, std::size_t size) const;

    // These records and those whose names or owners are read from them, as the game in image
    // now links them, where the touched bytes reach what they read: a player's name names its
    // colonies, ships, leaders and systems; a system's name and orbits its planets, colonies,
    // ships and leaders; a planet's system, orbit and colony its colony and system; a colony's
    // owner and planet its planet and system. (A player's credits name nothing.)
    TouchedRecords withDependents(const SaveImage &image) const;

private:
    void insert(std::size_t table, int index);

    std::vector<std::vector<int>> m_indices;                 // by the table's place in Tables()
    std::vector<std::vector<int>> m_whole;                   // those touched as a whole, likewise
    std::vector<std::pair<std::size_t, std::size_t>> m_runs; // [from, to) in the image
};

} // namespace nuvask
