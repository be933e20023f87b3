/*
 * Turns the numeric codes of a save into display names. Each list is a compile-time array in the
 * unnamed namespace with an assert on its length, and is published near the end as a NameTable, a
 * span that points into the array without copying it. NameOf takes such a span and a code and
 * returns the entry at that position, or the number itself when the table has none. An entry's
 * position is its code, so inserting, sorting or dropping a name gives every later code the wrong
 * text. The tables are constant, so no call has to come before another.
 */
#include "NameTables.h"

#include <array>

namespace nuvask {

namespace {

using namespace std::string_view_literals;

// Two names occur twice: "Chemistry" is code 22 and code 80, "Physics" is code 57 and code 77.
// Looking a code up by its name is therefore ambiguous here. The last eight entries, 75 to 82,
// stand outside the order of the rest.
constexpr std::array kTechFieldNames = {
    "Starting Tech"sv,
    "Advanced Biology"sv,
    "Advanced Chemistry"sv,
    "Advanced Construction"sv,
    "Advanced Engineering"sv,
    "Advanced Fusion"sv,
    "Advanced Governments"sv,
    "Advanced Magnetism"sv,
    "Advanced Manufacturing"sv,
    "Advanced Metallurgy"sv,
    "Military Tactics"sv,
    "Advanced Robotics"sv,
    "Teaching Methods"sv,
    "Anti-Matter Fission"sv,
    "Artificial Consciousness"sv,
    "Artificial Intelligence"sv,
    "Artificial Gravity"sv,
    "Artificial Life"sv,
    "Astro Biology"sv,
    "Astro Construction"sv,
    "Astro Engineering"sv,
    "Capsule Construction"sv,
    "Chemistry"sv,
    "Cold Fusion"sv,
    "Cybertechnics"sv,
    "Cybertronics"sv,
    "Distortion Fields"sv,
    "Electromagnetic Refraction"sv,
    "Electronics"sv,
    "Engineering"sv,
    "Evolutionary Genetics"sv,
    "Fusion Physics"sv,
    "Galactic Economics"sv,
    "Galactic Networking"sv,
    "Genetic Engineering"sv,
    "Genetic Mutations"sv,
    "Gravitic Fields"sv,
    "High Energy Distribution"sv,
    "Hyper Dimensional Fission"sv,
    "Hyper Dimensional Physics"sv,
    "Interphased Fission"sv,
    "Ion Fission"sv,
    "Superscalar Construction"sv,
    "Macro Economics"sv,
    "Macro Genetics"sv,
    "Magneto Gravitics"sv,
    "Matter Energy Conversion"sv,
    "Molecular Compression"sv,
    "Molecular Control"sv,
    "Moleculatronics"sv,
    "Molecular Manipulation"sv,
    "Multi-Dimensional Physics"sv,
    "Multi-Phased Physics"sv,
    "Nano Technology"sv,
    "Neutrino Physics"sv,
    "Nuclear Fission"sv,
    "Optronics"sv,
    "Physics"sv,
    "Planetoid Construction"sv,
    "Plasma Physics"sv,
    "Positronics"sv,
    "Quantum Fields"sv,
    "Robotics"sv,
    "Servo Mechanics"sv,
    "Subspace Fields"sv,
    "Subspace Physics"sv,
    "Tachyon Physics"sv,
    "Tectonic Engineering"sv,
    "Temporal Fields"sv,
    "Temporal Physics"sv,
    "Trans Genetics"sv,
    "Transwarp Fields"sv,
    "Warp Fields"sv,
    "Xeno Relations"sv,
    "Xenon Technology"sv,
    "Biology"sv,
    "Power"sv,
    "Physics"sv,
    "Construction"sv,
    "Fields"sv,
    "Chemistry"sv,
    "Computers"sv,
    "Sociology"sv,
};
// std::array deduces its length from the list, so without this check a lost entry would still
// compile. A forgotten comma is enough: two adjacent sv literals join into one string, and all
// later codes shift down by one. The assert can't notice two names that were swapped.
static_assert(kTechFieldNames.size() == 83);

// Mostly alphabetical, but the code decides the place: "Planet Construction" sits at 16, between
// "Artemis System Net" and "Assault Shuttles". Sorting the list would break it. The last eight
// entries, 204 to 211, repeat the last eight tech field names in the same order.
constexpr std::array kTechNames = {
    "No Tech"sv,
    "Achilles Targeting Unit"sv,
    "Adamantium Armor"sv,
    "Advanced City Planning"sv,
    "Advanced Damage Control"sv,
    "Alien Management Center"sv,
    "Android Farmers"sv,
    "Android Scientists"sv,
    "Android Workers"sv,
    "Anti-Grav Harness"sv,
    "Anti-Matter Bomb"sv,
    "Anti-Matter Drive"sv,
    "Anti-Matter Torpedoes"sv,
    "Anti-Missile Rockets"sv,
    "Armor Barracks"sv,
    "Artemis System Net"sv,
    "Planet Construction"sv,
    "Assault Shuttles"sv,
    "Astro University"sv,
    "Atmospheric Renewer"sv,
    "Augmented Engines"sv,
    "Autolab"sv,
    "Automated Factories"sv,
    "Automated Repair Unit"sv,
    "Battleoids"sv,
    "Battle Pods"sv,
    "Battle Scanner"sv,
    "Battlestation"sv,
    "Bio-Terminator"sv,
    "Biomorphic Fungi"sv,
    "Black Hole Generator"sv,
    "Bomber Bays"sv,
    "Capitol"sv,
    "Class I Shield"sv,
    "Class III Shield"sv,
    "Class V Shield"sv,
    "Class VII Shield"sv,
    "Class X Shield"sv,
    "Cloaking Device"sv,
    "Cloning Center"sv,
    "Colony Base"sv,
    "Colony Ship"sv,
    "Confederation"sv,
    "Cyber-Security Link"sv,
    "Cybertronic Computer"sv,
    "Damper Field"sv,
    "Dauntless Guidance System"sv,
    "Death Ray"sv,
    "Death Spores"sv,
    "Deep Core Mining"sv,
    "Core Waste Dumps"sv,
    "Deuterium Fuel Cells"sv,
    "Dimensional Portal"sv,
    "Displacement Device"sv,
    "Disrupter Cannon"sv,
    "Doom Star Construction"sv,
    "Reinforced Hull"sv,
    "Ecm Jammer"sv,
    "Electronic Computer"sv,
    "Emissions Guidance System"sv,
    "Energy Absorber"sv,
    "Biospheres"sv,
    "Evolutionary Mutation"sv,
    "Extended Fuel Tanks"sv,
    "Fast Missile Racks"sv,
    "Federation"sv,
    "Fighter Bays"sv,
    "Fighter Garrison"sv,
    "Food Replicators"sv,
    "Freighters"sv,
    "Fusion Beam"sv,
    "Fusion Bomb"sv,
    "Fusion Drive"sv,
    "Fusion Rifle"sv,
    "Gaia Transformation"sv,
    "Galactic Currency Exchange"sv,
    "Galactic Cybernet"sv,
    "Galactic Unification"sv,
    "Gauss Cannon"sv,
    "Graviton Beam"sv,
    "Gyro Destabilizer"sv,
    "Hard Shields"sv,
    "Heavy Armor"sv,
    "Heavy Fighter Bays"sv,
    "Heightened Intelligence"sv,
    "High Energy Focus"sv,
    "Holo Simulator"sv,
    "Hydroponic Farm"sv,
    "Hyper Drive"sv,
    "Megafluxers"sv,
    "Hyper-X Capacitors"sv,
    "Hyperspace Communications"sv,
    "Imperium"sv,
    "Inertial Nullifier"sv,
    "Inertial Stabilizer"sv,
    "Interphased Drive"sv,
    "Ion Drive"sv,
    "Ion Pulse Cannon"sv,
    "Iridium Fuel Cells"sv,
    "Jump Gate"sv,
    "Laser Cannon"sv,
    "Laser Rifle"sv,
    "Lightning Field"sv,
    "Marine Barracks"sv,
    "Mass Driver"sv,
    "Mauler Device"sv,
    "Merculite Missile"sv,
    "Microbiotics"sv,
    "Microlite Construction"sv,
    "Outpost Ship"sv,
    "Moleculartronic Computer"sv,
    "Multi-Wave Ecm Jammer"sv,
    "Multi-Phased Shields"sv,
    "Nano Disassemblers"sv,
    "Neural Scanner"sv,
    "Neutron Blaster"sv,
    "Neutron Scanner"sv,
    "Neutronium Armor"sv,
    "Neutronium Bomb"sv,
    "Nuclear Bomb"sv,
    "Nuclear Drive"sv,
    "Nuclear Missile"sv,
    "Optronic Computer"sv,
    "Particle Beam"sv,
    "Personal Shield"sv,
    "Phase Shifter"sv,
    "Phasing Cloak"sv,
    "Phasor"sv,
    "Phasor Rifle"sv,
    "Planetary Barrier Shield"sv,
    "Planetary Flux Shield"sv,
    "Planetary Gravity Generator"sv,
    "Planetary Missile Base"sv,
    "Ground Batteries"sv,
    "Planetary Radiation Shield"sv,
    "Planetary Stock Exchange"sv,
    "Planetary Supercomputer"sv,
    "Plasma Cannon"sv,
    "Plasma Rifle"sv,
    "Plasma Torpedoes"sv,
    "Plasma Web"sv,
    "Pleasure Dome"sv,
    "Pollution Processor"sv,
    "Positronic Computer"sv,
    "Powered Armor"sv,
    "Pulse Rifle"sv,
    "Proton Torpedoes"sv,
    "Psionics"sv,
    "Pulsar"sv,
    "Pulson Missile"sv,
    "Quantum Detonator"sv,
    "Rangemaster Unit"sv,
    "Recyclotron"sv,
    "Reflection Field"sv,
    "Robotic Factory"sv,
    "Research Laboratory"sv,
    "Robo-Miners"sv,
    "Space Scanner"sv,
    "Scout Lab"sv,
    "Security Stations"sv,
    "Sensors"sv,
    "Shield Capacitors"sv,
    "Soil Enrichment"sv,
    "Space Academy"sv,
    "Spaceport"sv,
    "Spatial Compressor"sv,
    "Spy Network"sv,
    "Standard Fuel Cells"sv,
    "Star Base"sv,
    "Star Fortress"sv,
    "Star Gate"sv,
    "Stasis Field"sv,
    "Stealth Field"sv,
    "Stealth Suit"sv,
    "Stellar Converter"sv,
    "Structural Analyzer"sv,
    "Sub-Space Communications"sv,
    "Sub-Space Teleporter"sv,
    "Subterranean Farms"sv,
    "Survival Pods"sv,
    "Tachyon Communications"sv,
    "Tachyon Scanner"sv,
    "Telepathic Training"sv,
    "Terraforming"sv,
    "Thorium Fuel Cells"sv,
    "Time Warp Facilitator"sv,
    "Titan Construction"sv,
    "Titanium Armor"sv,
    "Tractor Beam"sv,
    "Transport"sv,
    "Transporters"sv,
    "Tritanium Armor"sv,
    "Troop Pods"sv,
    "Universal Antidote"sv,
    "Urridium Fuel Cells"sv,
    "Virtual Reality Network"sv,
    "Warp Dissipater"sv,
    "Warp Interdictor"sv,
    "Weather Control System"sv,
    "Wide Area Jammer"sv,
    "Xeno Psychology"sv,
    "Xentronium Armor"sv,
    "Zeon Missile"sv,
    "Zortrium Armor"sv,
    "Biology"sv,
    "Power"sv,
    "Physics"sv,
    "Construction"sv,
    "Fields"sv,
    "Chemistry"sv,
    "Computers"sv,
    "Sociology"sv,
};
// PlayerLayout::kTechCount is 212 as well, so each technology index that a player record accepts
// has a name here. Nothing ties the two numbers together at compile time; change them as a pair.
static_assert(kTechNames.size() == 212);

// Building codes are separate from technology codes even where the names agree: "Armor Barracks"
// is 2 here and 14 among the technologies. Some spellings differ too, such as "Deep Core Mine"
// against "Deep Core Mining", so the two tables can't be matched by text.
constexpr std::array kBuildingNames = {
    "No Building"sv,
    "Alien Control Center"sv,
    "Armor Barracks"sv,
    "Artemis System Net"sv,
    "Astro University"sv,
    "Atmosphere Renewer"sv,
    "Autolab"sv,
    "Automated Factory"sv,
    "Battlestation"sv,
    "Capitol"sv,
    "Cloning Center"sv,
    "Colony Base"sv,
    "Deep Core Mine"sv,
    "Core Waste Dump"sv,
    "Dimensional Portal"sv,
    "Biospheres"sv,
    "Food Replicators"sv,
    "Gaia Transformation"sv,
    "Currency Exchange"sv,
    "Galactic Cybernet"sv,
    "Holo Simulator"sv,
    "Hydroponic Farm"sv,
    "Marine Barracks"sv,
    "Barrier Shield"sv,
    "Flux Shield"sv,
    "Gravity Generator"sv,
    "Missile Base"sv,
    "Ground Batteries"sv,
    "Radiation Shield"sv,
    "Stock Exchange"sv,
    "Supercomputer"sv,
    "Pleasure Dome"sv,
    "Pollution Processor"sv,
    "Recyclotron"sv,
    "Robotic Factory"sv,
    "Research Lab"sv,
    "Robo Miner Plant"sv,
    "Soil Enrichment"sv,
    "Space Academy"sv,
    "Spaceport"sv,
    "Star Base"sv,
    "Star Fortress"sv,
    "Stellar Converter"sv,
    "Subterranean Farms"sv,
    "Terraforming"sv,
    "Warp Interdictor"sv,
    "Weather Controller"sv,
    "Fighter Garrison"sv,
    "Artificial Planet"sv,
};
// Codes 0 to 48 are named. The last two entries, "Fighter Garrison" at 47 and "Artificial Planet"
// at 48, show that the alphabetical run before them is no rule to insert by.
static_assert(kBuildingNames.size() == 49);

// Numbered apart from the technologies: "Augmented Engines" is 2 here and 20 there.
// "Regeneration", the last entry at 39, has no technology of the same name, so a lookup from
// special to technology has to allow for a miss.
constexpr std::array kShipSpecialNames = {
    "No Special"sv,
    "Achilles Targeting Unit"sv,
    "Augmented Engines"sv,
    "Automated Repair Unit"sv,
    "Battle Pods"sv,
    "Battle Scanner"sv,
    "Cloaking Device"sv,
    "Damper Field"sv,
    "Displacement Device"sv,
    "Ecm Jammer"sv,
    "Energy Absorber"sv,
    "Extended Fuel Tanks"sv,
    "Fast Missile Racks"sv,
    "Hard Shields"sv,
    "Heavy Armor"sv,
    "High Energy Focus"sv,
    "Hyper-X Capacitors"sv,
    "Inertial Nullifier"sv,
    "Inertial Stabilizer"sv,
    "Lightning Field"sv,
    "Multi-Phased Shields"sv,
    "Multi-Wave Ecm Jammer"sv,
    "Phase Shifter"sv,
    "Phasing Cloak"sv,
    "Quantum Detonator"sv,
    "Rangemaster Unit"sv,
    "Reflection Field"sv,
    "Reinforced Hull"sv,
    "Scout Lab"sv,
    "Security Stations"sv,
    "Shield Capacitor"sv,
    "Stealth Field"sv,
    "Structural Analyzer"sv,
    "Sub Space Teleporter"sv,
    "Time Warp Facilitator"sv,
    "Transporters"sv,
    "Troop Pods"sv,
    "Warp Dissipator"sv,
    "Wide Area Jammer"sv,
    "Regeneration"sv,
};
static_assert(kShipSpecialNames.size() == 40);

// Codes run along each row and then on to the next, so "Neutronium Armor", first in the second
// row, is 4. The order isn't alphabetical and differs from the order of the same armors among the
// technologies.
constexpr std::array kArmorNames = {
    "No Armor"sv,         "Titanium Armor"sv,   "Tritanium Armor"sv,  "Zortrium Armor"sv,
    "Neutronium Armor"sv, "Adamantium Armor"sv, "Xentronium Armor"sv,
};
static_assert(kArmorNames.size() == 7);

// The code is not the class number: "Class V Shield" is 3 and "Class X Shield" is 5. The
// technology of the same name has yet another code, 35 for Class V.
constexpr std::array kShieldNames = {
    "No Shield"sv,      "Class I Shield"sv,   "Class III Shield"sv,
    "Class V Shield"sv, "Class VII Shield"sv, "Class X Shield"sv,
};
static_assert(kShieldNames.size() == 6);

// Neighbouring codes form groups, for example missiles at 14 to 17, torpedoes at 18 to 20 and four
// bombs at 21 to 24. The last six entries, 40 to 45, have no namesake among the technologies.
constexpr std::array kWeaponNames = {
    "No Weapons"sv,
    "Mass Driver"sv,
    "Gauss Cannon"sv,
    "Laser Cannon"sv,
    "Particle Beam"sv,
    "Fusion Beam"sv,
    "Ion Pulse Cannon"sv,
    "Graviton Beam"sv,
    "Neutron Blaster"sv,
    "Phasor"sv,
    "Disrupter"sv,
    "Death Ray"sv,
    "Plasma Cannon"sv,
    "Spatial Compressor"sv,
    "Nuclear Missile"sv,
    "Merculite Missile"sv,
    "Pulson Missile"sv,
    "Zeon Missile"sv,
    "Anti-Matter Torp"sv,
    "Proton Torpedo"sv,
    "Plasma Torpedo"sv,
    "Nuclear Bomb"sv,
    "Fusion Bomb"sv,
    "Anti-Matter Bomb"sv,
    "Neutronium Bomb"sv,
    "Death Spore"sv,
    "Bio-Terminator"sv,
    "Mauler Device"sv,
    "Assault Shuttle"sv,
    "Heavy Fighter"sv,
    "Bomber"sv,
    "Interceptor"sv,
    "Stasis Field"sv,
    "Anti-Missile Rocket"sv,
    "Gyro Destabilizer"sv,
    "Plasma Web"sv,
    "Pulsar"sv,
    "Black Hole Generator"sv,
    "Stellar Converter"sv,
    "Tractor Beam"sv,
    "Dragon Breath"sv,
    "Phasor Eye"sv,
    "Crystal Ray"sv,
    "Plasma Breath"sv,
    "Plasma Flux"sv,
    "Caustic Slime"sv,
};
static_assert(kWeaponNames.size() == 46);

// Code 0 stands for having no computer, so the real ones start at 1. "Cybertronic Computer" is 4
// here but 44 as a technology; the two codes must not be mixed.
constexpr std::array kComputerNames = {
    "No Computer"sv,         "Electronic Computer"sv,  "Optronic Computer"sv,
    "Positronic Computer"sv, "Cybertronic Computer"sv, "Moleculartronic Computer"sv,
};
static_assert(kComputerNames.size() == 6);

// With four names in the first row, "Anti-Matter Drive" is 4; as a technology it is 11.
constexpr std::array kDriveNames = {
    "No Drive"sv,          "Nuclear Drive"sv, "Fusion Drive"sv,      "Ion Drive"sv,
    "Anti-Matter Drive"sv, "Hyper Drive"sv,   "Interphased Drive"sv,
};
static_assert(kDriveNames.size() == 7);

// Runs in parallel with kWeaponModShortNames: the same position must mean the same modification in
// both lists, for example 3 for "Armor Piercing" and "AP".
constexpr std::array kWeaponModNames = {
    "No Mods"sv,
    "Heavy Mount"sv,
    "Point Defense"sv,
    "Armor Piercing"sv,
    "Continuous"sv,
    "No Range Dissipation"sv,
    "Shield Piercing"sv,
    "Auto Fire"sv,
    "Enveloping"sv,
    "Mirv"sv,
    "ECCM"sv,
    "Heavily Armored"sv,
    "Fast"sv,
    "Emmisions Guidance"sv,
    "Overloaded"sv,
};
static_assert(kWeaponModNames.size() == 15);

constexpr std::array kWeaponModShortNames = {
    "None"sv, "HV"sv, "PD"sv,   "AP"sv,  "CO"sv,  "NR"sv,  "SP"sv,  "AF"sv,
    "ENV"sv,  "MV"sv, "ECCM"sv, "ARM"sv, "FST"sv, "EMG"sv, "OVR"sv,
};
// The equal lengths of the two modification lists are checked, their pairing is not. An entry
// added to or moved in one list needs the same change in the other.
static_assert(kWeaponModShortNames.size() == 15);

// There is no entry for "none": 0 is "Toxic". An all-zero planet record would thus read as a toxic
// world, so test isFree() before naming its fields.
constexpr std::array kEnvironmentNames = {
    "Toxic"sv, "Radiated"sv, "Barren"sv, "Desert"sv, "Tundra"sv, "Ocean"sv, "Swamp"sv, "Arid"sv, "Terran"sv, "Gaia"sv,
};
static_assert(kEnvironmentNames.size() == 10);

// Position 0 is a real size, "Tiny". These codes are not lengths or diameters, only ranks from 0
// to 4.
constexpr std::array kPlanetSizeNames = {
    "Tiny"sv, "Small"sv, "Medium"sv, "Large"sv, "Huge"sv,
};
static_assert(kPlanetSizeNames.size() == 5);

// Six names to a row, so "Natives" is 6 and "Orion Special" is 11. Unlike the environment table, 0
// does mean that nothing is there.
constexpr std::array kSpecialNames = {
    "No Special"sv, "Stable Worm Hole"sv, "Space Debris"sv, "Pirate Cache"sv, "Gold Deposits"sv,     "Gem Deposits"sv,
    "Natives"sv,    "Splinter Colony"sv,  "Hero"sv,         "Monster"sv,      "Ancient Artifacts"sv, "Orion Special"sv,
};
static_assert(kSpecialNames.size() == 12);

constexpr std::array kMineralNames = {
    "Ultra Poor"sv, "Poor"sv, "Abundant"sv, "Rich"sv, "Ultra Rich"sv,
};
static_assert(kMineralNames.size() == 5);

// Normal gravity is 1, not 0. A field left at zero therefore reads as "Low G".
constexpr std::array kGravityNames = {
    "Low G"sv,
    "Normal G"sv,
    "Heavy G"sv,
};
static_assert(kGravityNames.size() == 3);

// Position 3, "Planet", has to agree with PlanetLayout::kKindPlanet, which is 3 too. Moving an
// entry would leave that constant pointing at another kind of body.
constexpr std::array kOrbitObjectNames = {
    "Sun"sv,
    "Asteroid"sv,
    "Gas Giant"sv,
    "Planet"sv,
};
static_assert(kOrbitObjectNames.size() == 4);

// These are fixed race names by code, 0 to 12. A player record keeps its race name as text of its
// own, so rewording an entry here leaves the text in a save as it is.
constexpr std::array kRaceNames = {
    "Alkari"sv, "Bulrathi"sv, "Darlok"sv, "Elerian"sv, "Gnolam"sv,   "Human"sv,     "Klackon"sv,
    "Meklar"sv, "Mrrshan"sv,  "Psilon"sv, "Sakkra"sv,  "Silicoid"sv, "Trilarian"sv,
};
static_assert(kRaceNames.size() == 13);

// Hulls run from 0 to 5 with no entry for an absent ship, so a zero byte reads as "Frigate".
constexpr std::array kHullSizeNames = {
    "Frigate"sv, "Destroyer"sv, "Cruiser"sv, "BattleShip"sv, "Titan"sv, "Doom Star"sv,
};
static_assert(kHullSizeNames.size() == 6);

// Pairs by position with kArcNames below, for example 1 for "Fx" and "Forward Ext"; keep both in
// step.
constexpr std::array kArcShortNames = {
    "F"sv, "Fx"sv, "Bx"sv, "B"sv, "360"sv,
};
static_assert(kArcShortNames.size() == 5);

// The last name is made of digits. NameOf gives "360" for code 4, and also for an unknown code
// 360, so that text alone doesn't tell which code was stored.
constexpr std::array kArcNames = {
    "Forward"sv, "Forward Ext"sv, "Backward Ext"sv, "Backward"sv, "360"sv,
};
static_assert(kArcNames.size() == 5);

constexpr std::array kCrewLevelNames = {
    "Green"sv, "Regular"sv, "Veteran"sv, "Elite"sv, "Ultra Elite"sv,
};
static_assert(kCrewLevelNames.size() == 5);

constexpr std::array kPersonalityNames = {
    "Xenophobic"sv, "Ruthless"sv, "Aggressive"sv, "Erratic"sv, "Honorable"sv, "Pacifist"sv, "Dishonored"sv,
};
static_assert(kPersonalityNames.size() == 7);

// "Human Player" is at 6, the first objective that isHuman() accepts. PlayerLayout::kHumanPlayer
// is 100, which lies past the end of this table, so NameOf returns "100" for that raw value.
constexpr std::array kObjectiveNames = {
    "Diplomat"sv,      "Militarist"sv, "Expansionist"sv, "Technologist"sv,
    "Industrialist"sv, "Ecologist"sv,  "Human Player"sv,
};
static_assert(kObjectiveNames.size() == 7);

// Entries come in pairs. The odd positions, "Confederation", "Imperium", "Federation" and
// "Galactic Unification", are also names of technologies; the even positions are not. Code that
// relies on the pairing, such as 2 and 3 for "Dictatorship" and "Imperium", breaks if one entry is
// inserted.
constexpr std::array kGovernmentNames = {
    "Feudal"sv,    "Confederation"sv, "Dictatorship"sv, "Imperium"sv,
    "Democracy"sv, "Federation"sv,    "Unification"sv,  "Galactic Unification"sv,
};
static_assert(kGovernmentNames.size() == 8);

// The position is the number of the pick, the argument of racePick(), and not the byte stored for
// it. Number 20, "Warlord", is the last.
constexpr std::array kRacePickNames = {
    "Low-G World"sv,
    "High-G World"sv,
    "Aquatic"sv,
    "Subterranean"sv,
    "Large Home World"sv,
    "Rich/PoorHome World (planets)"sv,
    "Artifacts World"sv,
    "Cybernetic"sv,
    "Lithvore"sv,
    "Repulsive"sv,
    "Charismatic"sv,
    "Uncreative"sv,
    "Creative"sv,
    "Tolerant"sv,
    "Fantastic Trader"sv,
    "Telephatic"sv,
    "Lucky"sv,
    "Omniscient"sv,
    "Stealthy Ships"sv,
    "Trans Dimensional"sv,
    "Warlord"sv,
};
// Must stay equal to PlayerLayout::kRacePickCount, also 21, or a pick would have no name or a name
// no byte.
static_assert(kRacePickNames.size() == 21);

// Five names to a row, so each row starts at a multiple of five: "Engineer" is 10 and "Spiritual
// Leader" is 25.
constexpr std::array kLeaderSkillNames = {
    "Assassin"sv,         "Commando"sv,      "Diplomat"sv,      "Famous"sv,          "Megawealth"sv,
    "Operations"sv,       "Researcher"sv,    "Spy Master"sv,    "Telepath"sv,        "Trader"sv,
    "Engineer"sv,         "Fighter Pilot"sv, "Galactic Lore"sv, "Helmsman"sv,        "Navigator"sv,
    "Ordnance"sv,         "Security"sv,      "Weaponry"sv,      "Enviromentalist"sv, "Farming Leader"sv,
    "Financial Leader"sv, "Instructor"sv,    "Labor Leader"sv,  "Medicine"sv,        "Science Leader"sv,
    "Spiritual Leader"sv, "Tactics"sv,
};
static_assert(kLeaderSkillNames.size() == 27);

// Zero is a status of its own, "Dead", and unused is 1. A cleared byte therefore doesn't read as
// "Not in Use".
constexpr std::array kLeaderStatusNames = {
    "Dead"sv, "Not in Use"sv, "In Pool"sv, "Assigned"sv, "Unassigned"sv, "Being Cloned?"sv, "Waiting"sv, "Marooned"sv,
};
static_assert(kLeaderStatusNames.size() == 8);

constexpr std::array kStarColorNames = {
    "Blue"sv, "White"sv, "Yellow"sv, "Orange"sv, "Red"sv, "Gray"sv, "Black Hole"sv,
};
static_assert(kStarColorNames.size() == 7);

// In alphabetical order as well, so that a sorted list keeps position = code.
constexpr std::array kStarSizeNames = {"Big"sv, "Medium"sv, "Small"sv};
// The alphabetical order runs against size: 0 is the biggest star and 2 the smallest, so a larger
// code must not be taken for a larger star.
static_assert(kStarSizeNames.size() == 3);

// Indexed by the position of a level code among AntaranSettings::kLevelCodes, not by the code.
constexpr std::array kAntaranLevelNames = {"Small"sv, "Medium"sv, "Large"sv, "Huge"sv, "Titan"sv};
static_assert(kAntaranLevelNames.size() == 5);

// Has as many entries as kAntaranLevelNames, and both become the same NameTable type. Neither the
// compiler nor the range test in NameOf notices if one is passed for the other.
constexpr std::array kAntaranShipClassNames = {
    "Raider"sv, "Marauder"sv, "Intruder"sv, "Interdictor"sv, "Harbinger"sv,
};
static_assert(kAntaranShipClassNames.size() == 5);

} // namespace

// A const object at namespace scope is private to its source file unless it was declared extern
// before. The include of NameTables.h supplies that declaration, so each table needs one there as
// well. The spans stay valid for the whole run because the arrays behind them have static storage.
const NameTable TechFieldNames{kTechFieldNames};
const NameTable TechNames{kTechNames};
const NameTable BuildingNames{kBuildingNames};
const NameTable ShipSpecialNames{kShipSpecialNames};
const NameTable ArmorNames{kArmorNames};
const NameTable ShieldNames{kShieldNames};
const NameTable WeaponNames{kWeaponNames};
const NameTable ComputerNames{kComputerNames};
const NameTable DriveNames{kDriveNames};
const NameTable WeaponModNames{kWeaponModNames};
const NameTable WeaponModShortNames{kWeaponModShortNames};
const NameTable EnvironmentNames{kEnvironmentNames};
const NameTable PlanetSizeNames{kPlanetSizeNames};
const NameTable SpecialNames{kSpecialNames};
const NameTable MineralNames{kMineralNames};
const NameTable GravityNames{kGravityNames};
const NameTable OrbitObjectNames{kOrbitObjectNames};
const NameTable RaceNames{kRaceNames};
const NameTable HullSizeNames{kHullSizeNames};
const NameTable ArcShortNames{kArcShortNames};
const NameTable ArcNames{kArcNames};
const NameTable CrewLevelNames{kCrewLevelNames};
const NameTable PersonalityNames{kPersonalityNames};
const NameTable ObjectiveNames{kObjectiveNames};
const NameTable GovernmentNames{kGovernmentNames};
const NameTable RacePickNames{kRacePickNames};
const NameTable LeaderSkillNames{kLeaderSkillNames};
const NameTable LeaderStatusNames{kLeaderStatusNames};
const NameTable StarColorNames{kStarColorNames};
const NameTable StarSizeNames{kStarSizeNames};
const NameTable AntaranLevelNames{kAntaranLevelNames};
const NameTable AntaranShipClassNames{kAntaranShipClassNames};

// The wide signed parameter takes any integer field of a record without loss, negative values
// included. The result is a string of its own, so a caller may keep or change it. With an empty
// table each code comes back as digits.
std::string NameOf(NameTable table, long long code)
{
    // span's operator[] does no check of its own here, so the range has to be proved first. The
    // test uses the full 64-bit value before the cast to size_t, which could otherwise cut a large
    // code down to a valid index. With 49 buildings, 48 gives "Artificial Planet" and 49 falls
    // through.
    if (code >= 0 && static_cast<unsigned long long>(code) < table.size())
        return std::string(table[static_cast<std::size_t>(code)]);
    // An unknown code stays visible and is no error: 200 becomes "200" and -1 becomes "-1".
    return std::to_string(code);
}

} // namespace nuvask
