/*
 * Brings a new ship into the image in three steps: a slot is chosen, the record is built in a
 * separate buffer, and the buffer is copied into the slot. Of the three, only StoreNewShip writes
 * to the image, so a ship given up before that step leaves the table as it was. The append flag
 * found with the slot must travel with it to the store, which relies on it to keep the ship count
 * right.
 */
#include "ShipCreation.h"

#include "SaveImage.h"

#include <algorithm>
#include <optional>
#include <string>

namespace nuvask {

Expected<NewShipSlot> ChooseNewShipSlot(const SaveImage &image)
{
    // -1 makes an empty table yield slot 0. With ships named in slots 0, 1 and 3 and none deleted,
    // lastNamed ends at 3 and the new ship goes to 4, not into the gap at 2.
    int lastNamed = -1;
    std::optional<int> firstUnnamed;
    for (int i = 0; i < ShipRecord::kCount; ++i) {
        const ConstShipRecord ship = image.ship(i);
        if (!ship.isNamed()) {
            if (!firstUnnamed)
                firstUnnamed = i;
            continue;
        }
        if (ship.status() == ShipStatus::kDeleted)
            return NewShipSlot{i, false};
        lastNamed = i;
    }
    if (lastNamed + 1 < ShipRecord::kCount)
        return NewShipSlot{lastNamed + 1, true};
    // Gaps are used only once the last slot is named.
    if (firstUnnamed)
        return NewShipSlot{*firstUnnamed, true};
    return Result::failure("Can't Create a Ship: all " + std::to_string(ShipRecord::kCount) + " ship slots are in use and none is deleted");
}

ShipBytes NewShipRecord(const SaveImage &image, std::uint8_t owner)
{
    ShipBytes bytes;
    const ConstShipRecord first = image.ship(0);
    // The copy has to come before the setters, which then overwrite the fields a new ship must not
    // inherit.
    std::copy_n(first.data(), bytes.size(), bytes.begin());
    const ShipRecord ship(bytes.data());
    const ShipDesign d = ship.design();
    d.setName("New Ship");
    d.setHullSize(0);
    d.setShield(0);
    d.setDrive(1);
    d.setComputer(1);
    d.setArmor(1);
    for (int k = 0; k < ShipDesign::kSpecialCount; ++k)
        d.setSpecial(k, false);
    std::fill_n(bytes.begin() + ShipDesign::kPods, WeaponPod::kSize * ShipDesign::kPodCount, std::uint8_t{0});
    d.setIcon(1);
    d.setBuiltBy(owner);
    d.setPrice(10);
    d.setBeamDefense(10);
    ship.setOwner(owner);
    ship.setStatus(ShipStatus::kAtSystem);
    ship.setLocation(ShipRecord::kNone);
    ship.setX(ShipRecord::kNone);
    ship.setY(ShipRecord::kNone);
    ship.setHero(ShipRecord::kNone);
    ship.setSpeed(0);
    ship.setTurnsLeft(0);
    ship.setCrewLevel(0);
    ship.setExperience(0);
    return bytes;
}

Result StoreNewShip(SaveImage &image, const NewShipSlot &slot, const ShipBytes &ship)
{
    if (!SaveImage::isShip(slot.slot))
        return Result::failure("There is no ship slot " + std::to_string(slot.slot) + ".");
    std::copy(ship.begin(), ship.end(), image.ship(slot.slot).data());
    if (slot.append)
        image.incrementShipCount();
    return Result::success();
}

} // namespace nuvask
