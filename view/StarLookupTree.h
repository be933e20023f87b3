// Pixel key of a system's centre to its record: an unbalanced binary search tree, filled in
// system table order, so that of two systems with one key the earlier one is found.
#pragma once

#include "StarRecord.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace nuvask {

class StarLookupTree
{
public:
    // Equal keys go right, behind the node that holds the key already.
    void Insert(std::uint32_t key, ConstStarRecord payload);
    // The node met first with this key, which is the one inserted first.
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
