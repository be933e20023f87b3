// Ships recorded as travelling with no turns left have arrived somewhere: the editor puts them
// back at a system (status 0) when the map is made ready.
#pragma once

#include "ShipRecord.h"

#include <vector>

namespace nuvask {

class SaveImage;

// A named ship at status 1 with 0 turns left.
bool IsStranded(ConstShipRecord ship);

// The stranded ships of the table, in table order.
std::vector<int> StrandedShips(const SaveImage &image);

// Sets each stranded ship's status to 0; returns how many there were.
int PutBackStrandedShips(SaveImage &image);

} // namespace nuvask
