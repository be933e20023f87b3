#include "StrandedShips.h"

#include "SaveImage.h"

namespace nuvask {

std::vector<int> StrandedShips(SaveImage &image)
{
    std::vector<int> ships;
    for (int i = 0; i < ShipRecord::kCount; ++i) {
        const ShipRecord ship = image.ship(i);
        if (ship.isNamed() && ship.status() == ShipStatus::kTravellingNonPlayer && ship.turnsLeft() == 0)
            ships.push_back(i);
    }
    return ships;
}

int PutBackStrandedShips(SaveImage &image)
{
    const std::vector<int> ships = StrandedShips(image);
    for (int i : ships)
        image.ship(i).setStatus(ShipStatus::kAtSystem);
    return static_cast<int>(ships.size());
}

} // namespace nuvask
