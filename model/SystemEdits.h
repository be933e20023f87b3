// The rules by which a new star system and a new body come into the image, as plain
// functions over the image so that every front end follows the same ones.
#pragma once

#include "PlanetRecord.h"
#include "Result.h"

#include <array>
#include <cstdint>

namespace nuvask {

class SaveImage;

// A planet record held outside the image: the working copy of Edit Planet.
using PlanetBytes = std::array<std::uint8_t, PlanetRecord::kSize>;

// Appends "New System" as record n, n being the star count, and raises the count to n + 1.
// The record is a copy of record 0 with no wormhole, empty orbits and their two trailing
// words, at (10, 10). Refused when the table is full, when the count points past the table,
// and when record n already holds a named system, which appending would overwrite.
Expected<int> AppendSystem(SaveImage &image);

// The working copy for the body in an orbit of a system, and the record it is stored in.
struct PlanetDraft
{
    int record = 0;
    bool isNew = false; // the orbit was empty: record is the first free one
    PlanetBytes bytes{};
};

// Whether an orbit of a system is empty or names a record of the planet table.
Result CheckOrbit(const SaveImage &image, int system, int orbit);

// For an empty orbit: the first free planet record, starting as a copy of planet record 0
// placed in the system at the orbit, with no colony and no special; nothing is written.
// For a body: a copy of its record; a colony on it takes the body's environment now, which
// is the only byte written. Refused when no record is free or the orbit names a record
// outside the planet table.
Expected<PlanetDraft> BeginPlanetEdit(SaveImage &image, int system, int orbit);

// Stores an edited working copy into its record; an empty orbit of the system then names
// the record, and a special other than 0 becomes the system's special.
Result StorePlanet(SaveImage &image, int system, int orbit, const PlanetDraft &draft);

} // namespace nuvask
