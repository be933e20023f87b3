// The largest game the image holds, for benchmarks and for tests that need every list full:
// the demo galaxy grown to 72 systems with bodies in all 360 planet records, 250 colonies,
// 8 players, 500 ships and its 67 leaders.
#pragma once

namespace nuvask {

class SaveImage;

namespace testing {

// Fills the image (which should be all zero).
void BuildFullGalaxy(SaveImage &image);

} // namespace testing
} // namespace nuvask
