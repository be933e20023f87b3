/*
 * Finds the ships that IsStranded accepts and resets their status, going through all 500 records
 * and not only the counted ones.
 */
#include "StrandedShips.h"

#include "SaveImage.h"

namespace nuvask {

bool IsStranded(ConstShipRecord ship)
{
    return ship.isNamed() && ship.status() == ShipStatus::kTravellingNonPlayer && ship.turnsLeft() == 0;
}

std::vector<int> StrandedShips(const SaveImage &image)
{
    std::vector<int> ships;
    for (int i = 0; i < ShipRecord::kCount; ++i) {
        if (IsStranded(image.ship(i)))
            ships.push_back(i);
    }
    return ships;
}

int PutBackStrandedShips(SaveImage &image)
{
    const std::vector<int> ships = StrandedShips(image);
    // The new status takes the ship out of IsStranded, so a second call returns 0.
    for (int i : ships)
        image.ship(i).setStatus(ShipStatus::kAtSystem);
    return static_cast<int>(ships.size());
}

} // namespace nuvask
