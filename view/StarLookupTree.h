// Pixel key of a system's centre to its record: a binary search tree with its nodes side by
// side. It keeps no balance of its own: MapIndex inserts one record per key, the middle key of
// each range first, so that a search takes as many steps as the tree has levels.
#pragma once

#include "StarRecord.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace nuvask {

class StarLookupTree
{
public:
    // A new leaf; a key already held goes right of its node and is never found.
    void Insert(std::uint32_t key, ConstStarRecord payload);
    // The record inserted first with this key.
    std::optional<ConstStarRecord> Find(std::uint32_t key) const;
    void Clear();

    bool empty() const { return m_nodes.empty(); }

private:
    static constexpr int kNone = -1;
    struct Node
    {
        std::uint32_t key;
        int left;
        int right;
        const std::uint8_t *payload;
    };
    // The nodes live side by side; links are positions in this vector.
    std::vector<Node> m_nodes;
};

} // namespace nuvask
