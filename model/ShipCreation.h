// The rules by which a new ship comes into the ship table: its slot, its first bytes and
// how it is stored, as plain functions over the image.
#pragma once

#include "Result.h"
#include "ShipRecord.h"

#include <array>
#include <cstdint>

namespace nuvask {

class SaveImage;

// A whole ship record held outside the image: the working copy of the ship dialogs.
using ShipBytes = std::array<std::uint8_t, ShipRecord::kSize>;

struct NewShipSlot
{
    int slot = 0;
    bool append = false; // no deleted ship is reused: storing the ship raises the ship count
};

// The slot a new ship fills: the first deleted ship's, else the one behind the last named
// slot, else the first unnamed one. Refused when all slots are named and none is deleted.
Expected<NewShipSlot> ChooseNewShipSlot(const SaveImage &image);

// A new ship of owner, which also builds it: "New Ship", the smallest hull with the first
// drive, computer and armor, no specials and no pods, at no system and with no hero. The
// bytes that are not interpreted come from slot 0.
ShipBytes NewShipRecord(const SaveImage &image, std::uint8_t owner);

// Writes the ship into its slot and, when it is appended, raises the ship count by one.
Result StoreNewShip(SaveImage &image, const NewShipSlot &slot, const ShipBytes &ship);

} // namespace nuvask
