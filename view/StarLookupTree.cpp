/*
 * Grows and searches a binary tree rooted at position 0, keeping only pointers to record bytes,
 * which must stay valid while lookups use them.
 */
#include "StarLookupTree.h"

namespace nuvask {

void StarLookupTree::Insert(std::uint32_t key, ConstStarRecord payload)
{
    const int added = static_cast<int>(m_nodes.size());
    // Appending comes before the walk takes references to links, because growth may move the
    // nodes.
    m_nodes.push_back({key, kNone, kNone, payload.data()});
    if (added == 0)
        return;
    int at = 0;
    for (;;) {
        int &next = key < m_nodes[static_cast<std::size_t>(at)].key ? m_nodes[static_cast<std::size_t>(at)].left
                                                                    : m_nodes[static_cast<std::size_t>(at)].right;
        if (next == kNone) {
            // Sets the parent's own link: after 50 and 30, key 40 becomes 30's right child.
            next = added;
            return;
        }
        at = next;
    }
}

std::optional<ConstStarRecord> StarLookupTree::Find(std::uint32_t key) const
{
    int at = m_nodes.empty() ? kNone : 0;
    while (at != kNone) {
        const Node &n = m_nodes[static_cast<std::size_t>(at)];
        if (n.key == key)
            return ConstStarRecord(n.payload);
        at = key < n.key ? n.left : n.right;
    }
    return std::nullopt;
}

void StarLookupTree::Clear()
{
    m_nodes.clear();
}

} // namespace nuvask
