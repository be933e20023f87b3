// Ships recorded as travelling with no turns left have arrived somewhere: the editor puts them
// back at a system (status 0) when the map is made ready.
#pragma once

#include <vector>

namespace nuvask {

class SaveImage;

// The named ships of the table at status 1 with 0 turns left, in table order.
std::vector<int> StrandedShips(SaveImage &image);

// Sets each stranded ship's status to 0; returns how many there were.
int PutBackStrandedShips(SaveImage &image);

} // namespace nuvask
