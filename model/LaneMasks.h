// Black-hole lane masks: which routes between systems pass a black hole.
#pragma once

#include "StarRecord.h"

#include <vector>

namespace nuvask {

class SaveImage;

// The masks that the counted systems get from their positions and colours, one per system
// from 0; none when the count byte, read as signed, is 0 or negative. At most the 72 of the
// table are counted.
std::vector<LaneMask> ComputeLaneMasks(const SaveImage &image);

// Rewrites the lane mask of every counted system with ComputeLaneMasks; run before every
// save. The masks of the systems after the counted ones are left as they are.
void RecomputeLaneMasks(SaveImage &image);

// Whether the straight route from (xi, yi) to (xj, yj) passes strictly closer than 60 units to
// the black hole at (hx, hy) while the black hole lies in the rectangle spanned by the route.
bool LaneBlockedBy(double xi, double yi, double xj, double yj, double hx, double hy);

} // namespace nuvask
