// The game's vocabulary: one fixed table of names per kind of code stored in a save.
// Each table is indexed from 0 by the code itself.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace nuvask {

using NameTable = std::span<const std::string_view>;

extern const NameTable TechFieldNames;        // 83 entries
extern const NameTable TechNames;             // 212 entries
extern const NameTable BuildingNames;         // 49 entries
extern const NameTable ShipSpecialNames;      // 40 entries
extern const NameTable ArmorNames;            // 7 entries
extern const NameTable ShieldNames;           // 6 entries
extern const NameTable WeaponNames;           // 46 entries
extern const NameTable ComputerNames;         // 6 entries
extern const NameTable DriveNames;            // 7 entries
extern const NameTable WeaponModNames;        // 15 entries
extern const NameTable WeaponModShortNames;   // 15 entries
extern const NameTable EnvironmentNames;      // 10 entries
extern const NameTable PlanetSizeNames;       // 5 entries
extern const NameTable SpecialNames;          // 12 entries
extern const NameTable MineralNames;          // 5 entries
extern const NameTable GravityNames;          // 3 entries
extern const NameTable OrbitObjectNames;      // 4 entries
extern const NameTable RaceNames;             // 13 entries
extern const NameTable HullSizeNames;         // 6 entries
extern const NameTable ArcShortNames;         // 5 entries
extern const NameTable ArcNames;              // 5 entries
extern const NameTable CrewLevelNames;        // 5 entries
extern const NameTable PersonalityNames;      // 7 entries
extern const NameTable ObjectiveNames;        // 7 entries
extern const NameTable GovernmentNames;       // 8 entries
extern const NameTable RacePickNames;         // 21 entries
extern const NameTable LeaderSkillNames;      // 27 entries
extern const NameTable LeaderStatusNames;     // 8 entries
extern const NameTable StarColorNames;        // 7 entries
extern const NameTable StarSizeNames;         // 3 entries
extern const NameTable AntaranLevelNames;     // 5 entries, by position among the level codes
extern const NameTable AntaranShipClassNames; // 5 entries

// The entry for code, or the code as decimal text when the table has no such entry.
std::string NameOf(NameTable table, long long code);

} // namespace nuvask
