/*
 * Builds a small game image for tests by filling it with a nonzero byte pattern and then setting
 * chosen fields through the record views. MakeSmallGalaxy clears the planet table and frees the
 * colonies before the setup helpers write the few records in use. Stars go first, because each
 * planet then enters itself in its star's orbits, while planet and colony numbers are passed by
 * hand on both sides and must agree.
 */
#include "SmallGalaxy.h"

#include <QStringList>

#include <cstring>

namespace nuvask::testing {

namespace {

void fillPattern(std::uint8_t *p, std::size_t size, unsigned seed)
{
    // The step of 37 makes neighbouring bytes differ and the seed shifts the run, so a byte from
    // the wrong place shows. With seed 1 the first bytes are 17, 53 and 91.
    for (std::size_t i = 0; i < size; ++i)
        p[i] = static_cast<std::uint8_t>((i * 37 + seed * 11 + 5) | 1); // never zero
}

void setupStar(SaveImage &image, int i, const char *name, int x, int y, int wormhole)
{
    const StarRecord s = image.star(i);
    s.setName(name);
    s.setX(static_cast<std::uint16_t>(x));
    s.setY(static_cast<std::uint16_t>(y));
    s.setSize(static_cast<std::uint8_t>(i % 3));
    s.setColor(static_cast<std::uint8_t>(i % 6));
    s.setSpecial(0);
    s.setWormholeTo(static_cast<std::uint8_t>(wormhole));
    s.setVisitedBy(0);
    // Empties the orbits that the pattern has filled. Run after setupPlanet for the same star,
    // this would drop its planets.
    for (int k = 0; k < StarRecord::kOrbitCount; ++k)
        s.setOrbit(k, StarRecord::kEmptyOrbit);
}

void setupPlanet(SaveImage &image, int p, int system, int orbit, int kind, int environment, int mineral, int colony)
{
    const PlanetRecord planet = image.planet(p);
    // The pattern must go in before the setters, and the seed 100 + p gives each planet its own
    // bytes where no setter writes.
    fillPattern(planet.data(), PlanetRecord::kSize, 100 + static_cast<unsigned>(p));
    planet.setColony(static_cast<std::uint16_t>(colony));
    planet.setSystem(static_cast<std::uint8_t>(system));
    planet.setOrbit(static_cast<std::uint8_t>(orbit));
    planet.setKind(static_cast<std::uint8_t>(kind));
    planet.setSize(2);
    planet.setGravity(1);
    planet.setEnvironment(static_cast<std::uint8_t>(environment));
    planet.setDrawing(17);
    planet.setMineral(static_cast<std::uint8_t>(mineral));
    planet.setBaseFood(3);
    planet.setSpecial(0);
    planet.setSpecialCopy(7); // as in saved games: not the special
    image.star(system).setOrbit(orbit, static_cast<std::uint16_t>(p));
}

void setupColony(SaveImage &image, int c, int owner, int planet, int workers)
{
    const ColonyRecord colony = image.colony(c);
    colony.setOwner(static_cast<std::uint8_t>(owner));
    colony.setPlanet(static_cast<std::uint16_t>(planet));
    colony.setOutpost(0);
    colony.setPopulation(static_cast<std::uint8_t>(workers));
    for (int i = 0; i < ColonyRecord::kColonistCount; ++i) {
        // Entries from workers upward stay at the default, so the filled ones match the population
        // set above: 3 workers fill entries 0 to 2.
        const ColonistEntry kept(0xABCD0000u);
        colony.setColonist(i, i < workers ? kept.rewritten(owner, owner, ColonistEntry::Worker) : ColonistEntry());
    }
    colony.setEnvironment(0); // stale on purpose: Edit Planet refreshes it
    colony.setMarines(5);
    colony.setArmors(1);
    for (int b = 0; b < ColonyRecord::kBuildingCount; ++b)
        colony.setBuilding(b, b == 9 ? 1 : 0);
}

} // namespace

std::unique_ptr<SaveImage> MakeSmallGalaxy()
{
    auto image = std::make_unique<SaveImage>();
    fillPattern(image->data(), SaveImage::kSize, 1);

    using namespace galaxy;
    // Free planets are all zero; free colonies have owner 0xFF.
    std::memset(image->data() + PlanetRecord::kTableOffset, 0, PlanetRecord::kCount * PlanetRecord::kSize);
    for (int c = 0; c < ColonyRecord::kCount; ++c)
        image->colony(c).setOwner(ColonyRecord::kFree);
    // Must equal the number of setupColony calls below, here for colonies 0 and 1.
    le::setU16(image->data() + ColonyRecord::kCountOffset, 2);

    setupStar(*image, Sol, "Sol", 100, 200, Vega);
    setupStar(*image, Altair, "Altair", 300, 50, Rigel);
    setupStar(*image, Vega, "Vega", 420, 310, Sol);
    setupStar(*image, Rigel, "Rigel", 30, 390, Altair);
    setupStar(*image, Deneb, "Deneb", 250, 250, StarRecord::kNoWormhole);
    // Has to follow setupStar, which resets this field to 0.
    image->star(Sol).setVisitedBy(0xFF);
    // Without this zero the nonzero pattern would read as a name in record 5.
    image->star(5).data()[StarRecord::kName] = 0;
    image->setStarCount(5);

    setupPlanet(*image, 0, Sol, 0, 3, 8, 3, 0);
    setupPlanet(*image, 1, Sol, 2, 1, 2, 1, PlanetRecord::kNoColony);
    setupPlanet(*image, 2, Sol, 3, 3, 5, 1, PlanetRecord::kNoColony);
    setupPlanet(*image, 3, Vega, 1, 2, 0, 2, PlanetRecord::kNoColony);
    setupPlanet(*image, 4, Vega, 2, 3, 3, 4, 1);

    setupColony(*image, 0, 1, 0, 3);
    setupColony(*image, 1, 0, 4, 2);

    const char *players[] = {"Alice", "Bob", "Carol"};
    const std::uint8_t races[] = {5, 9, 0};
    for (int i = 0; i < 3; ++i) {
        image->player(i).setName(players[i]);
        image->player(i).setPicture(races[i]);
    }
    image->player(3).data()[PlayerRecord::kName] = 0;
    return image;
}

} // namespace nuvask::testing
