/*
 * Turns a stored level code into its list position, and proves at compile time that the fields
 * fill the block.
 */
#include "AntaranSettings.h"

namespace nuvask {

static_assert(AntaranSettings::kDeployCounts + 2 * AntaranSettings::kShipClassCount == AntaranSettings::kSize);

int AntaranLayout::levelIndex(std::uint16_t code)
{
    for (std::size_t i = 0; i < kLevelCodes.size(); ++i) {
        if (kLevelCodes[i] == code)
            return static_cast<int>(i);
    }
    return 0;
}

} // namespace nuvask
