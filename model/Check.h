// Guards for indices that address records. A failing guard is a programming error: the
// callers check every index that comes from a save file before they follow it.
#pragma once

#include <cstddef>

namespace nuvask {

[[noreturn]] void IndexOutOfRange(const char *what, long long index, long long limit);

inline void CheckIndex(const char *what, long long index, long long limit)
{
    if (index < 0 || index >= limit)
        IndexOutOfRange(what, index, limit);
}

} // namespace nuvask
