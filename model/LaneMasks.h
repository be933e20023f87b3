// Black-hole lane masks: which routes between systems pass a black hole.
#pragma once

namespace nuvask {

class SaveImage;

// Rewrites the lane mask of every counted system from positions and colours; run before
// every save. Processes the systems that the count byte names, at most the 72 of the table.
void RecomputeLaneMasks(SaveImage &image);

// Whether the straight route from (xi, yi) to (xj, yj) passes strictly closer than 60 units to
// the black hole at (hx, hy) while the black hole lies in the rectangle spanned by the route.
bool LaneBlockedBy(double xi, double yi, double xj, double yj, double hx, double hy);

} // namespace nuvask
