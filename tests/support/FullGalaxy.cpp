/*
 * Grows the demo galaxy in place until the star, player, planet, colony and ship tables are
 * filled. The steps build on one another: new stars bring empty orbits, bodies fill those orbits,
 * colonies settle on the bodies of kind planet, and ships take their coordinates from the stars. A
 * new record starts as a byte copy of one already in use, so fields that are not set here keep
 * plausible values, and then gets its own name, place and links. Changing the order of the steps
 * would leave a later one without the records it reads.
 */
#include "FullGalaxy.h"

#include "DemoGalaxy.h"
#include "SaveImage.h"

#include <cstring>
#include <optional>
#include <string>

namespace nuvask::testing {

namespace {

void growSystems(SaveImage &image)
{
    // Taken once, before the loop names more records. The donor index 1 + i % (demo - 1) walks
    // over records 1 to demo - 1 and leaves out record 0: with 24 demo systems, star 24 copies
    // star 2. The demo needs at least two systems, or the modulo divides by zero.
    const int demo = image.systemsInUse();
    for (int i = demo; i < StarRecord::kCount; ++i) {
        // A record is a handle onto the image's bytes, so writes through a const one still change
        // the image.
        const StarRecord star = image.star(i);
        std::memcpy(star.data(), image.star(1 + i % (demo - 1)).data(), StarRecord::kSize);
        star.setName("Star " + std::to_string(i));
        // A 9 x 8 lattice over the medium galaxy, away from the demo's own systems.
        star.setX(static_cast<std::uint16_t>(30 + (i % 9) * 85));
        // Star 71, the last, lands at x 30 + 8 * 85 = 710 and y 25 + 7 * 75 = 550.
        star.setY(static_cast<std::uint16_t>(25 + (i / 9) * 75));
        // The copy also brought the donor's wormhole and orbits. Kept, they would lead to a system
        // that does not lead back and to planets that name the donor as their system.
        star.setWormholeTo(StarRecord::kNoWormhole);
        for (int k = 0; k < StarRecord::kOrbitCount; ++k)
            star.setOrbit(k, StarRecord::kEmptyOrbit);
    }
    // The count byte is stored apart from the names and has to agree with them.
    image.setStarCount(StarRecord::kCount);
}

void growPlayers(SaveImage &image)
{
    // Donors rotate as for the systems, over players 1 to demo - 1, so at least two demo players
    // are needed.
    const int demo = image.playersInUse();
    for (int p = demo; p < PlayerRecord::kCount; ++p) {
        const PlayerRecord player = image.player(p);
        std::memcpy(player.data(), image.player(1 + p % (demo - 1)).data(), PlayerRecord::kSize);
        player.setName("Player " + std::to_string(p));
        player.setColor(static_cast<std::uint8_t>(p));
    }
}

// Every empty orbit gets a body until the planet table is full; every free planet of kind
// planet a colony until the colony table is full.
void fillOrbits(SaveImage &image)
{
    const PlanetRecord model = image.planet(0);
    for (int s = 0; s < StarRecord::kCount; ++s) {
        const StarRecord star = image.star(s);
        for (int k = 0; k < StarRecord::kOrbitCount; ++k) {
            if (star.orbit(k) != StarRecord::kEmptyOrbit)
                continue;
            // Searched anew for each orbit: the copy below must leave the record in use, or the
            // next search would find the same one.
            const std::optional<int> free = image.firstFreePlanet();
            if (!free)
                return;
            const PlanetRecord planet = image.planet(*free);
            std::memcpy(planet.data(), model.data(), PlanetRecord::kSize);
            // Without this the new planet would claim the model's colony, and fillColonies would
            // pass it over.
            planet.setColony(PlanetRecord::kNoColony);
            planet.setSystem(static_cast<std::uint8_t>(s));
            planet.setOrbit(static_cast<std::uint8_t>(k));
            // A sum of 18 gives kind 1, 22 gives kind 2 and 23 a planet; the test for 9 comes
            // first.
            planet.setKind((s + k) % 9 == 0 ? 1 : (s + k) % 11 == 0 ? 2 : PlanetRecord::kKindPlanet);
            planet.setEnvironment(static_cast<std::uint8_t>((s + 3 * k) % 10));
            planet.setMineral(static_cast<std::uint8_t>((s + k) % 5));
            // Closes the link in both directions: the planet names its system and orbit, and the
            // orbit names the planet.
            star.setOrbit(k, static_cast<std::uint16_t>(*free));
        }
    }
}

void fillColonies(SaveImage &image)
{
    // The donor for all new colonies; without one there is nothing to copy and the planets stay
    // empty.
    const std::optional<int> first = image.firstColonyInUse();
    if (!first)
        return;
    for (int p = 0; p < PlanetRecord::kCount; ++p) {
        const PlanetRecord planet = image.planet(p);
        if (planet.isFree() || planet.kind() != PlanetRecord::kKindPlanet || planet.colony() != PlanetRecord::kNoColony)
            continue;
        const std::optional<int> free = image.firstFreeColony();
        if (!free)
            return;
        const ColonyRecord colony = image.colony(*free);
        std::memcpy(colony.data(), image.colony(*first).data(), ColonyRecord::kSize);
        colony.setOwner(static_cast<std::uint8_t>(p % PlayerRecord::kCount));
        colony.setPlanet(static_cast<std::uint16_t>(p));
        colony.setEnvironment(planet.environment());
        planet.setColony(static_cast<std::uint16_t>(*free));
        image.incrementColonyCount();
    }
}

// Ships at systems, a third of them under way to another.
void fillShips(SaveImage &image)
{
    // Also a handle: copies take ship 0 as the loop has left it, which is harmless because status
    // and place are set for every ship below.
    const ShipRecord model = image.ship(0);
    for (int i = 0; i < ShipRecord::kCount; ++i) {
        const ShipRecord ship = image.ship(i);
        if (!ship.isNamed() || ship.status() == ShipStatus::kDeleted) {
            std::memcpy(ship.data(), model.data(), ShipRecord::kSize);
            ship.design().setName("Ship " + std::to_string(i));
            ship.setOwner(static_cast<std::uint8_t>(i % PlayerRecord::kCount));
        }
        // 7 and 72 share no factor, so 72 ships in a row visit every system once: ship 10 is at
        // 70, ship 11 at 77 % 72 = 5.
        const int home = (i * 7) % StarRecord::kCount;
        const StarRecord at = image.star(home);
        ship.setX(at.x());
        ship.setY(at.y());
        if (i % 3 == 2) {
            ship.setStatus(ShipStatus::kTravellingPlayer);
            // A player's ship under way stores 1000 plus its target: ship 11, from system 5, gets
            // 1010. Its coordinates stay those of the system it left.
            ship.setLocation(static_cast<std::uint16_t>(1000 + (home + 5) % StarRecord::kCount));
            ship.setTurnsLeft(3);
        } else {
            ship.setStatus(ShipStatus::kAtSystem);
            ship.setLocation(static_cast<std::uint16_t>(home));
        }
    }
    while (image.shipCount() < ShipRecord::kCount)
        image.incrementShipCount();
}

} // namespace

void BuildFullGalaxy(SaveImage &image)
{
    BuildDemoGalaxy(image);
    growSystems(image);
    growPlayers(image);
    fillOrbits(image);
    fillColonies(image);
    fillShips(image);
}

} // namespace nuvask::testing
