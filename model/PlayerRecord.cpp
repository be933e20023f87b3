/*
 * Checks the player layout at compile time, so overlapping fields stop the build.
 */
#include "PlayerRecord.h"

namespace nuvask {

static_assert(PlayerLayout::kBonuses + PlayerLayout::kBonusCount == PlayerLayout::kRacePicks);
// From 0x325 to 0x514 is 495 bytes, so five designs fit at up to 99 bytes each.
static_assert(PlayerLayout::kDesigns + PlayerLayout::kDesignCount * ShipDesignLayout::kSize <= 0x514);

} // namespace nuvask
