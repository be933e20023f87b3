/*
 * Tests planet records for being unused, stopping at the first nonzero byte.
 */
#include "PlanetRecord.h"

#include <algorithm>

namespace nuvask {

bool PlanetLayout::isFree(const std::uint8_t *bytes)
{
    return std::all_of(bytes, bytes + kSize, [](std::uint8_t b) { return b == 0; });
}

} // namespace nuvask
