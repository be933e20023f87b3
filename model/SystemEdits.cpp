/*
 * Adds star systems to the image and edits the bodies in their orbits. A planet edit runs in two
 * halves: BeginPlanetEdit hands out a working copy with the number of its record, and StorePlanet
 * writes that copy back and links it to the orbit. System, orbit and record numbers are checked
 * before they are used to reach a record, and a refusal is returned before anything is written.
 */
#include "SystemEdits.h"

#include "SaveImage.h"

#include <cstring>
#include <string>

namespace nuvask {

namespace {

constexpr std::uint16_t kNewSystemPosition = 10;

// Must pass before a star or orbit is read, as both numbers come from the caller.
Result CheckPlace(int system, int orbit)
{
    if (!SaveImage::isStar(system))
        return Result::failure("There is no star system " + std::to_string(system) + ".");
    if (orbit < 0 || orbit >= StarRecord::kOrbitCount)
        return Result::failure("A system has no orbit " + std::to_string(orbit) + ".");
    return Result::success();
}

} // namespace

Expected<int> AppendSystem(SaveImage &image)
{
    const int n = image.starCount();
    // The table has 72 records but only 71 systems are allowed, so a count of 71 is refused
    // although record 71 exists. A count of 72 or more gets past this test and is caught by the
    // next one.
    if (n == StarRecord::kCount - 1)
        return Result::failure("You already have the maximun number of systems (71)");
    if (!SaveImage::isStar(n)) {
        return Result::failure("The game's system count is " + std::to_string(n)
                               + ", which leaves no record of the star table for a new system.");
    }
    const StarRecord star = image.star(n);
    if (star.isNamed()) {
        // The count lags behind the named systems: appending would overwrite a system.
        const std::string count = std::to_string(n);
        return Result::failure("The game's system count is " + count + ", but record " + count
                               + " already holds the system \"" + star.name() + "\"; no system is added.");
    }

    image.setStarCount(static_cast<std::uint8_t>(n + 1));
    std::memmove(star.data(), image.star(0).data(), StarRecord::kSize); // record 0 itself when the count is 0
    // The setters follow the copy, which brought record 0's name, position, wormhole and orbits
    // along. Fields not set here, such as size and color, keep record 0's values.
    star.setName("New System");
    star.setWormholeTo(StarRecord::kNoWormhole);
    for (int k = 0; k < StarRecord::kOrbitCount; ++k)
        star.setOrbit(k, StarRecord::kEmptyOrbit);
    star.setOrbitTrailer(0xFFFF, 0xFFFF);
    star.setX(kNewSystemPosition);
    star.setY(kNewSystemPosition);
    return n;
}

Result CheckOrbit(const SaveImage &image, int system, int orbit)
{
    if (Result place = CheckPlace(system, orbit); !place)
        return place;
    const std::uint16_t p = image.star(system).orbit(orbit);
    // The empty mark is tested first because 0xFFFF is a valid orbit value without being a planet
    // number.
    if (p != StarRecord::kEmptyOrbit && !SaveImage::isPlanet(p)) {
        return Result::failure("This orbit names planet record " + std::to_string(p)
                               + ", which is outside the planet table; the orbit is left as it is.");
    }
    return Result::success();
}

Expected<PlanetDraft> BeginPlanetEdit(SaveImage &image, int system, int orbit)
{
    if (Result checked = CheckOrbit(image, system, orbit); !checked)
        return checked;
    PlanetDraft draft;
    const std::uint16_t p = image.star(system).orbit(orbit);
    if (p == StarRecord::kEmptyOrbit) {
        const std::optional<int> free = image.firstFreePlanet();
        if (!free) {
            return Result::failure("All " + std::to_string(PlanetRecord::kCount) + " planet records are in use, so no planet can be created.");
        }
        // The record is not reserved: until the draft is stored, a second new draft would get the
        // same number.
        draft.record = *free;
        draft.isNew = true;
        // Copying planet 0 gives the fields not set below a starting value; the setters work on
        // the draft's bytes, not on the image.
        std::memcpy(draft.bytes.data(), image.planet(0).data(), PlanetRecord::kSize);
        const PlanetRecord planet(draft.bytes.data());
        planet.setColony(PlanetRecord::kNoColony);
        planet.setSystem(static_cast<std::uint8_t>(system));
        planet.setOrbit(static_cast<std::uint8_t>(orbit));
        planet.setSpecialCopy(0);
        planet.setSpecial(0);
        return draft;
    }

    draft.record = p;
    const PlanetRecord planet = image.planet(p);
    // Edits to this copy stay out of the image until StorePlanet is called.
    std::memcpy(draft.bytes.data(), planet.data(), PlanetRecord::kSize);
    // A link to a colony outside the table is not followed.
    if (planet.colony() != PlanetRecord::kNoColony && SaveImage::isColony(planet.colony()))
        image.colony(planet.colony()).setEnvironment(planet.environment());
    return draft;
}

Result StorePlanet(SaveImage &image, int system, int orbit, const PlanetDraft &draft)
{
    if (Result place = CheckPlace(system, orbit); !place)
        return place;
    if (!SaveImage::isPlanet(draft.record))
        return Result::failure("There is no planet record " + std::to_string(draft.record) + ".");

    std::memcpy(image.planet(draft.record).data(), draft.bytes.data(), PlanetRecord::kSize);
    const StarRecord star = image.star(system);
    // An orbit that already names a planet keeps its link, even if the draft carries another
    // record number.
    if (star.orbit(orbit) == StarRecord::kEmptyOrbit)
        star.setOrbit(orbit, static_cast<std::uint16_t>(draft.record));
    // Taken from the stored draft. A special of 0 leaves the system's special alone, so clearing
    // it on a planet does not clear it on the star.
    const std::uint8_t special = ConstPlanetRecord(draft.bytes.data()).special();
    if (special != 0)
        star.setSpecial(special);
    return Result::success();
}

} // namespace nuvask
