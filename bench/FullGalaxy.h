// A full galaxy for the benchmarks: 72 systems on a shaken lattice of the largest galaxy, and
// 500 ships at systems and under way.
#pragma once

#include "SaveImage.h"

#include <cstdint>

namespace nuvask {

// Sets the stars, the players' colours and the ships in place; fields not set here keep what image
// held. All random values come from one sequence with a fixed seed, so each run gets the same
// galaxy, and an added or moved call of next changes everything drawn after it.
inline void FillFullGalaxy(SaveImage &image)
{
    std::uint32_t seed = 12345;
    auto next = [&seed](int n) {
        // Unsigned overflow wraps by definition. The result, 0 to n - 1, comes from the upper 16
        // bits, as the low bits of such a generator repeat quickly; n must be above 0.
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) % static_cast<std::uint32_t>(n));
    };
    image.setGalaxySize(3); // 1518 x 1200 units
    for (int i = 0; i < 72; ++i) {
        StarRecord s = image.star(i);
        s.setName("System");
        // A 9 x 8 lattice, shaken.
        s.setX(static_cast<std::uint16_t>(80 + (i % 9) * 165 + next(60)));
        // Star 71 is in column 8 of row 7: x is 1400 to 1459 and y 1085 to 1134, still inside the
        // galaxy.
        s.setY(static_cast<std::uint16_t>(70 + (i / 9) * 145 + next(50)));
        s.setSize(static_cast<std::uint8_t>(next(3)));
        s.setColor(static_cast<std::uint8_t>(next(7)));
        // Star 0 leads to 37, and star 36 to 73 % 72 = 1.
        s.setWormholeTo(i % 12 == 0 ? static_cast<std::uint8_t>((i + 37) % 72) : StarRecord::kNoWormhole);
    }
    image.setStarCount(72);
    for (int p = 0; p < 8; ++p)
        image.player(p).setColor(static_cast<std::uint8_t>(p));
    for (int i = 0; i < ShipRecord::kCount; ++i) {
        ShipRecord ship = image.ship(i);
        ship.design().setName("Ship");
        const int home = next(72);
        // Stars must be placed before this loop, as ships at a system copy their position.
        const StarRecord at = image.star(home);
        if (i % 10 < 6) { // at a system
            ship.setOwner(static_cast<std::uint8_t>(next(8)));
            ship.setStatus(ShipStatus::kAtSystem);
            ship.setLocation(static_cast<std::uint16_t>(home));
            ship.setX(at.x());
            ship.setY(at.y());
        } else if (i % 10 < 9) { // a player's ship under way
            ship.setOwner(static_cast<std::uint8_t>(next(8)));
            ship.setStatus(ShipStatus::kTravellingPlayer);
            ship.setLocation(static_cast<std::uint16_t>(1000 + next(72)));
            ship.setTurnsLeft(static_cast<std::uint8_t>(1 + next(5)));
            ship.setX(static_cast<std::uint16_t>(next(1518)));
            ship.setY(static_cast<std::uint16_t>(next(1200)));
        } else { // a monster under way
            // Owners 9 to 14, clear of the players' 0 to 7.
            ship.setOwner(static_cast<std::uint8_t>(9 + next(6)));
            ship.setStatus(ShipStatus::kTravellingNonPlayer);
            ship.setLocation(static_cast<std::uint16_t>(500 + next(72)));
            ship.setTurnsLeft(static_cast<std::uint8_t>(1 + next(5)));
            ship.setX(static_cast<std::uint16_t>(next(1518)));
            ship.setY(static_cast<std::uint16_t>(next(1200)));
        }
    }
}

} // namespace nuvask
