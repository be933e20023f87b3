// The records an action or an undo step reached, found from the bytes it wrote (its image
// delta): what a view of the game has to read again, so that one step never costs a pass over
// every record.
#pragma once

#include "FieldCatalogue.h"

#include <cstddef>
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

    void add(const TableLayout &table, int index);
    // The records holding the bytes [offset, offset + length).
    void addBytes(std::size_t offset, std::size_t length);

    bool empty() const;
    bool touches(const TableLayout &table, int index) const;
    // The touched records of a table, ascending, each once.
    const std::vector<int> &of(const TableLayout &table) const;

    // These records and those whose names or owners are read from them, as the game in image
    // now links them: a player's colonies, ships, leaders and systems (they show its name); a
    // system's planets, colonies and the ships at it; a planet's colony and system; a colony's
    // planet and system.
    TouchedRecords withDependents(const SaveImage &image) const;

private:
    std::vector<std::vector<int>> m_indices; // by the table's place in Tables()
};

} // namespace nuvask
