/*
 * Fills a save image with a fixed galaxy from constant tables, with no random choice. The Build
 * functions walk the tables and write records, and the table position of a system, body, colony or
 * ship is its index in the image. BuildDemoGalaxy runs them in a set order: systems empty their
 * orbit slots before bodies are linked into them, and colonies read and update the planets that
 * the bodies became. Ships take their positions from the system table. The lane masks come last,
 * when the positions are final.
 */
#include "DemoGalaxy.h"

#include "LaneMasks.h"
#include "SaveImage.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string_view>

namespace nuvask {

namespace {

// ---- Star systems --------------------------------------------------------------------------
// A medium galaxy (759 x 600 units): four home systems in the corners, Orion in the middle, two
// black holes and one wormhole pair. No two systems lie closer than 60 units.

enum SystemIndex {
    // The order must match kSystems, since these values index both that table and the star
    // records: kVega is 6 and names the seventh entry.
    kOrion,
    kSol,
    kSssla,
    kMeklon,
    kMentis,
    kAltair,
    kVega,
    kDeneb,
    kRigel,
    kSirius,
    kProcyon,
    kCapella,
    kArcturus,
    kSpica,
    kAntares,
    kPollux,
    kCastor,
    kRegulus,
    kMizar,
    kPolaris,
    kBellatrix,
    kAchernar,
    kNyx,
    kErebus,
    // Follows the last system, so it equals their number, 24, and sets the size of kSystems.
    kSystemCount
};

struct SystemPlan
{
    std::string_view name;
    std::uint16_t x, y;
    std::uint8_t size;    // 0 Big, 1 Medium, 2 Small
    std::uint8_t color;   // 0 Blue ... 5 Gray, 6 Black Hole
    std::uint8_t special; // SpecialNames
    // One bit per player, bit p for player p: 0x0A at Castor marks players 1 and 3.
    std::uint8_t visitedBy;
};

// The array has a fixed size: one entry too many does not compile, but one too few leaves a zeroed
// system with an empty name at the end.
constexpr std::array<SystemPlan, kSystemCount> kSystems = {{
    {"Orion", 380, 300, 0, 1, 11, 0x03},   {"Sol", 110, 95, 1, 2, 0, 0x01},      {"Sssla", 650, 90, 1, 3, 0, 0x02},
    {"Meklon", 110, 505, 1, 4, 0, 0x04},   {"Mentis", 650, 505, 1, 1, 0, 0x08},  {"Altair", 240, 60, 2, 1, 4, 0x01},
    {"Vega", 400, 130, 1, 0, 0, 0x03},     {"Deneb", 520, 50, 0, 0, 2, 0x02},    {"Rigel", 60, 230, 0, 0, 1, 0x01},
    {"Sirius", 200, 190, 2, 1, 0, 0x01},   {"Procyon", 300, 210, 2, 2, 5, 0x01}, {"Capella", 540, 200, 1, 2, 6, 0x02},
    {"Arcturus", 700, 250, 0, 3, 0, 0x02}, {"Spica", 160, 330, 1, 0, 10, 0x05},  {"Antares", 260, 410, 0, 4, 0, 0x04},
    {"Pollux", 480, 380, 2, 3, 3, 0x08},   {"Castor", 600, 330, 2, 2, 0, 0x0A},  {"Regulus", 700, 400, 1, 0, 1, 0x08},
    {"Mizar", 250, 540, 2, 5, 0, 0x04},    {"Polaris", 400, 470, 1, 2, 9, 0x0C}, {"Bellatrix", 520, 560, 2, 4, 0, 0x08},
    {"Achernar", 580, 440, 1, 0, 7, 0x08}, {"Nyx", 460, 270, 0, 6, 0, 0x00},     {"Erebus", 180, 430, 0, 6, 0, 0x00},
}};

// Rigel and Regulus are joined by a stable wormhole.
constexpr int kWormholeA = kRigel;
// BuildSystems writes the link into both stars, so it does not matter which end is A and which is
// B.
constexpr int kWormholeB = kRegulus;

// ---- Bodies in the orbits ------------------------------------------------------------------

enum Kind : std::uint8_t { kSun = 0, kAsteroid = 1, kGasGiant = 2, kPlanet = 3 };

// The pair of system and orbit must be unique in kBodies: a second body in the same orbit would
// take over the star's slot in BuildBodies, while BodyAt would still find the first.
struct BodyPlan
{
    std::uint8_t system;
    std::uint8_t orbit;
    std::uint8_t kind;
    std::uint8_t size;        // PlanetSizeNames
    std::uint8_t gravity;     // GravityNames
    std::uint8_t environment; // EnvironmentNames
    std::uint8_t mineral;     // MineralNames
    std::uint8_t baseFood;
    std::uint8_t special; // SpecialNames
};

// In table order: planet i of the image is entry i.
constexpr BodyPlan kBodies[] = {
    {kOrion, 1, kPlanet, 4, 2, 9, 4, 3, 11},
    {kOrion, 3, kAsteroid, 0, 0, 2, 3, 0, 0},
    {kSol, 0, kAsteroid, 0, 0, 2, 2, 0, 0},
    {kSol, 1, kPlanet, 1, 0, 2, 1, 0, 0},
    {kSol, 2, kPlanet, 3, 1, 8, 2, 2, 0}, // home of player 0
    {kSol, 3, kGasGiant, 4, 2, 0, 2, 0, 0},
    {kSol, 4, kPlanet, 2, 1, 4, 2, 1, 0},
    {kSssla, 0, kPlanet, 1, 2, 0, 3, 0, 0},
    {kSssla, 2, kPlanet, 3, 1, 6, 2, 2, 0}, // home of player 1
    {kSssla, 3, kGasGiant, 4, 2, 0, 2, 0, 0},
    {kMeklon, 0, kSun, 0, 0, 0, 0, 0, 0}, // a close companion star
    {kMeklon, 1, kPlanet, 2, 1, 3, 3, 1, 0},
    {kMeklon, 2, kPlanet, 3, 1, 2, 4, 0, 0}, // home of player 2
    {kMeklon, 4, kAsteroid, 0, 0, 2, 4, 0, 0},
    {kMentis, 0, kPlanet, 0, 0, 1, 2, 0, 0},
    {kMentis, 1, kPlanet, 3, 1, 8, 2, 2, 0}, // home of player 3
    {kMentis, 3, kGasGiant, 3, 2, 0, 2, 0, 0},
    {kAltair, 2, kPlanet, 1, 0, 5, 1, 2, 0}, // colony of player 0
    {kAltair, 4, kAsteroid, 0, 0, 2, 3, 0, 4},
    {kVega, 0, kPlanet, 2, 1, 7, 2, 1, 0},
    {kVega, 1, kGasGiant, 4, 2, 0, 2, 0, 0},
    {kVega, 3, kPlanet, 1, 0, 4, 1, 1, 0},
    {kDeneb, 0, kAsteroid, 0, 0, 2, 4, 0, 2},
    {kDeneb, 2, kPlanet, 4, 2, 0, 4, 0, 0},
    {kDeneb, 4, kGasGiant, 4, 2, 0, 2, 0, 0},
    {kRigel, 1, kPlanet, 2, 1, 1, 3, 0, 1},
    {kRigel, 3, kGasGiant, 3, 2, 0, 2, 0, 0},
    {kSirius, 0, kPlanet, 0, 0, 2, 2, 0, 0},
    {kSirius, 2, kPlanet, 2, 1, 3, 1, 1, 0},
    {kProcyon, 1, kPlanet, 2, 1, 5, 2, 2, 5},
    {kProcyon, 2, kAsteroid, 0, 0, 2, 2, 0, 0},
    {kProcyon, 4, kGasGiant, 4, 2, 0, 2, 0, 0},
    {kCapella, 0, kGasGiant, 3, 2, 0, 2, 0, 0},
    {kCapella, 2, kPlanet, 2, 1, 6, 2, 2, 6}, // colony of player 1, with natives
    {kCapella, 3, kPlanet, 1, 0, 1, 3, 0, 0},
    {kArcturus, 0, kPlanet, 3, 2, 0, 4, 0, 0},
    {kArcturus, 1, kAsteroid, 0, 0, 2, 3, 0, 0},
    {kArcturus, 2, kPlanet, 2, 1, 3, 2, 1, 0},
    {kArcturus, 4, kGasGiant, 4, 2, 0, 2, 0, 0},
    {kSpica, 1, kPlanet, 2, 1, 7, 2, 1, 10},
    {kSpica, 2, kGasGiant, 3, 2, 0, 2, 0, 0},
    {kAntares, 0, kPlanet, 1, 0, 1, 3, 0, 0},
    {kAntares, 1, kPlanet, 3, 2, 0, 4, 0, 0},
    {kAntares, 3, kAsteroid, 0, 0, 2, 4, 0, 0},
    {kPollux, 2, kPlanet, 2, 1, 4, 2, 1, 3},
    {kPollux, 4, kAsteroid, 0, 0, 2, 2, 0, 0},
    {kCastor, 0, kPlanet, 1, 0, 2, 2, 0, 0},
    {kCastor, 1, kPlanet, 2, 1, 5, 2, 2, 0},
    {kCastor, 3, kGasGiant, 4, 2, 0, 2, 0, 0},
    {kRegulus, 0, kAsteroid, 0, 0, 2, 3, 0, 0},
    {kRegulus, 2, kPlanet, 3, 1, 8, 2, 2, 1},
    {kRegulus, 4, kPlanet, 0, 0, 0, 1, 0, 0},
    {kMizar, 1, kPlanet, 1, 0, 2, 3, 0, 0}, // outpost of player 2
    {kMizar, 3, kGasGiant, 3, 2, 0, 2, 0, 0},
    {kPolaris, 0, kPlanet, 2, 1, 3, 2, 1, 9},
    {kPolaris, 2, kAsteroid, 0, 0, 2, 4, 0, 0},
    {kPolaris, 4, kPlanet, 4, 2, 1, 4, 0, 0},
    {kBellatrix, 1, kPlanet, 1, 0, 0, 2, 0, 0},
    {kBellatrix, 2, kGasGiant, 4, 2, 0, 2, 0, 0},
    {kAchernar, 0, kPlanet, 2, 1, 5, 2, 2, 7}, // colony of player 3
    {kAchernar, 2, kPlanet, 1, 1, 4, 2, 1, 0},
    {kAchernar, 3, kAsteroid, 0, 0, 2, 3, 0, 0},
};
// Taken from the table, 62 bodies here, so a new entry needs no count to be updated. An entry in
// the middle shifts the planet index of the later ones; kColonies names bodies by system and orbit
// and need not follow.
constexpr int kBodyCount = static_cast<int>(sizeof kBodies / sizeof kBodies[0]);

constexpr int BodyAt(int system, int orbit)
{
    // The first match wins: kSol with orbit 2 gives 4, after two bodies of Orion and two of Sol.
    for (int i = 0; i < kBodyCount; ++i) {
        if (kBodies[i].system == system && kBodies[i].orbit == orbit)
            return i;
    }
    // No body there. BuildColonies takes the result straight as a planet index, so each place
    // named in kColonies must have an entry in kBodies.
    return -1;
}

// ---- Players ---------------------------------------------------------------------------------

struct PlayerPlan
{
    std::string_view name;
    std::string_view raceName;
    std::uint8_t picture; // RaceNames
    std::uint8_t color;
    std::uint8_t personality;
    std::uint8_t objective;
    std::int32_t credits;
    std::uint16_t researchPoints;
    std::uint8_t researchGroup; // TechFieldNames
    std::uint8_t researchTech;  // TechNames
    std::uint8_t government;
    // Entry b is written as PlayerBonus value b, so the order must follow that enum. Values may be
    // negative.
    std::array<std::int8_t, 9> bonuses;
    // An initializer_list only refers to its elements, which live as long as the table entry they
    // were written in. Pass plans by reference; a copy of a plan would still point at the elements
    // of the first one.
    std::initializer_list<int> racePicks;
    int home;
};

constexpr int kPlayerCount = 4;

// Entry p belongs with row p of kOwnTechs and kDesigns and with owner p in kColonies, kShips and
// kPlacements, so players can be reordered only in all of these together.
const PlayerPlan kPlayers[kPlayerCount] = {
    {"Aurelia Vex", "Human", 5, 0, 4, PlayerRecord::kHumanPlayer, 420, 38, 55, 100, 4, {0, 0, 0, 0, 1, 0, 0, 0, 0}, {10}, kSol},
    {"Hisstrak", "Sakkra", 10, 1, 2, 2, 185, 21, 18, 87, 2, {2, 1, 0, 0, 0, 0, 0, 1, 0}, {3, 4}, kSssla},
    {"Tor Mekhan", "Meklar", 7, 2, 4, 4, 260, 27, 62, 154, 2, {0, 0, 2, 0, 0, 0, 0, 0, 0}, {7}, kMeklon},
    {"Ilsu Wren", "Psilon", 9, 3, 5, 3, 140, 64, 28, 58, 1, {0, 0, 0, 2, 0, 0, 0, -1, 0}, {12}, kMentis},
};

// Technologies every empire starts with, then one or two of each empire's own.
constexpr int kStartingTechs[] = {41, 58, 104, 109, 120, 121, 167, 187, 189};
constexpr int kOwnTechs[kPlayerCount][2] = {{100, 143}, {87, 178}, {22, 154}, {122, 155}};
// Technologies whose research is open to everyone but not finished.
constexpr int kOpenTechs[] = {70, 72, 96, 106, 203};

// ---- Ship designs ------------------------------------------------------------------------------

struct PodPlan
{
    std::uint16_t weapon; // WeaponNames
    std::uint8_t quantity;
    std::uint8_t arc;
    std::uint16_t mods; // bit i = WeaponModNames entry i
    std::uint8_t ammo;
};

// A plan says just what a design has: WriteDesign does not touch the specials and pods that are
// not listed. The position in pods decides the pod's slot.
struct DesignPlan
{
    std::string_view name;
    std::uint8_t hullSize, shield, drive, computer, armor;
    std::initializer_list<int> specials; // ShipSpecialNames
    std::initializer_list<PodPlan> pods;
    std::uint8_t icon;
    std::uint16_t price;
    std::uint8_t beamDefense;
};

// Being constexpr matters: Mod(1) | Mod(3) has type int, and braces accept it for the 16-bit mods
// field only because it is a constant that fits.
constexpr std::uint16_t Mod(int bit)
{
    // Mod(12) is 0x1000, and Mod(1) | Mod(3) is 0x000A. The bit must be 0 to 15, since the cast
    // would turn Mod(16) into 0.
    return static_cast<std::uint16_t>(1u << bit);
}

// Row p, column d becomes design d of player p. kShips also points into this table, so reordering
// a row changes which design those ships get.
const DesignPlan kDesigns[kPlayerCount][PlayerRecord::kDesignCount] = {
    {
        {"Lancer", 0, 0, 1, 1, 1, {11}, {{1, 1, 1, 0, 0}}, 3, 24, 0},
        {"Sentinel", 1, 1, 1, 1, 1, {5}, {{3, 2, 1, Mod(1), 0}, {14, 2, 1, 0, 5}}, 9, 96, 1},
        {"Valiant", 2, 1, 2, 2, 3, {5, 11}, {{3, 4, 1, 0, 0}, {3, 2, 15, Mod(2), 0}, {15, 2, 1, Mod(12), 5}}, 18, 265, 1},
        {"Paladin", 3, 2, 2, 2, 3, {3, 13}, {{4, 4, 1, Mod(1) | Mod(3), 0}, {2, 4, 2, 0, 0}, {33, 2, 15, 0, 10}}, 25, 640, 2},
        {"Excalibur", 4, 3, 3, 3, 4, {3, 13, 30}, {{5, 6, 1, Mod(1), 0}, {4, 4, 15, Mod(4), 0}, {16, 4, 1, Mod(9), 5}, {22, 2, 8, 0, 0}}, 37, 1580, 3},
    },
    {
        {"Hatchling", 0, 0, 1, 0, 1, {}, {{1, 1, 1, 0, 0}}, 1, 22, 0},
        {"Fang", 1, 0, 1, 1, 1, {9}, {{1, 3, 1, Mod(3), 0}, {14, 2, 1, 0, 5}}, 12, 88, 0},
        {"Venom", 2, 1, 2, 1, 3, {9, 14}, {{2, 3, 1, 0, 0}, {15, 2, 1, 0, 5}, {28, 2, 15, 0, 0}}, 19, 240, 1},
        {"Constrictor", 3, 1, 2, 2, 3, {14, 36}, {{2, 6, 1, Mod(1), 0}, {15, 4, 1, Mod(10), 5}, {28, 4, 15, 0, 0}}, 27, 610, 1},
        {"Basilisk", 4, 2, 3, 2, 4, {14, 27, 36}, {{7, 4, 1, 0, 0}, {2, 6, 2, Mod(2), 0}, {17, 4, 1, 0, 5}, {21, 4, 8, 0, 0}}, 36, 1490, 2},
    },
    {
        {"Probe Unit", 0, 0, 1, 1, 1, {}, {{1, 1, 1, 0, 0}}, 2, 25, 0},
        {"Drone Mk II", 1, 1, 1, 2, 1, {3}, {{3, 2, 1, 0, 0}, {33, 1, 15, 0, 10}}, 13, 102, 1},
        {"Cog Frigate", 2, 1, 2, 2, 3, {3, 32}, {{4, 2, 1, Mod(7), 0}, {3, 4, 15, Mod(2), 0}, {33, 2, 15, 0, 10}}, 20, 288, 2},
        {"Gear Warden", 3, 2, 2, 3, 3, {3, 25, 32}, {{6, 4, 1, 0, 0}, {4, 4, 4, Mod(1), 0}, {31, 4, 15, 0, 0}}, 28, 702, 2},
        {"Overmind", 5, 3, 3, 4, 4, {3, 25, 32, 35}, {{8, 8, 1, Mod(1) | Mod(5), 0}, {6, 6, 15, 0, 0}, {18, 4, 1, Mod(12), 5}, {32, 1, 1, 0, 0}}, 44, 2450, 3},
    },
    {
        {"Seeker", 0, 0, 1, 2, 1, {28}, {{1, 1, 1, 0, 0}}, 4, 30, 0},
        {"Thinker", 1, 1, 1, 2, 1, {28}, {{3, 2, 1, 0, 0}, {3, 1, 8, 0, 0}}, 11, 110, 1},
        {"Ponderer", 2, 2, 2, 3, 3, {16, 28}, {{4, 3, 1, Mod(6), 0}, {39, 1, 15, 0, 0}}, 21, 310, 2},
        {"Mind Lance", 3, 2, 3, 3, 3, {15, 16, 21}, {{9, 4, 1, Mod(1), 0}, {9, 2, 15, Mod(7), 0}, {19, 2, 1, 0, 5}}, 29, 760, 2},
        {"Psi Citadel", 4, 3, 3, 4, 4, {15, 16, 21, 34}, {{9, 6, 1, Mod(1) | Mod(4), 0}, {10, 2, 15, 0, 0}, {20, 2, 1, Mod(14), 5}, {34, 1, 1, 0, 0}}, 38, 1720, 3},
    },
};

// Designs of the monsters and the Antarans, for their ships.
const DesignPlan kGuardianDesign = {
    "Guardian", 4, 5, 0, 4, 6, {3, 13, 26}, {{11, 4, 15, 0, 0}, {24, 4, 15, 0, 0}, {37, 1, 1, 0, 0}}, 7, 0, 4};
// Drive 0 goes with speed 0 and kNowhere in kShips: like the Guardian, this ship stands still.
const DesignPlan kDragonDesign = {"Space Dragon", 5, 3, 0, 3, 5, {3}, {{40, 2, 15, 0, 0}, {8, 6, 15, 0, 0}}, 21, 0, 3};
const DesignPlan kEeelDesign = {"Space Eeel", 2, 1, 2, 1, 2, {}, {{45, 2, 1, 0, 0}}, 16, 0, 1};
const DesignPlan kAntaranDesign = {"Raider", 2, 3, 5, 4, 5, {6, 19}, {{12, 3, 1, Mod(1), 0}, {18, 2, 1, 0, 5}},
                                   40,       0, 2};

// Serves both the design slots of a player and the design inside a ship record, so a ship carries
// its own full set of values and not a reference to a slot. It sets listed specials and pods and
// clears nothing, so the target must be blank beforehand; BuildDemoGalaxy clears the image first.
void WriteDesign(ShipDesign design, const DesignPlan &plan, std::uint8_t builtBy)
{
    design.setName(plan.name);
    design.setHullSize(plan.hullSize);
    design.setShield(plan.shield);
    design.setDrive(plan.drive);
    design.setComputer(plan.computer);
    design.setArmor(plan.armor);
    for (int special : plan.specials)
        design.setSpecial(special, true);
    int n = 0;
    for (const PodPlan &p : plan.pods) {
        // Pods fill the slots from 0 without gaps, in plan order. The largest plans here use four.
        WeaponPod pod = design.pod(n++);
        pod.setWeapon(p.weapon);
        pod.setQuantity(p.quantity);
        // The record holds the quantity twice, and both must start out equal.
        pod.setQuantityCopy(p.quantity);
        pod.setArc(p.arc);
        pod.setMods(p.mods);
        pod.setAmmo(p.ammo);
    }
    design.setIcon(plan.icon);
    design.setBuiltBy(builtBy);
    design.setPrice(plan.price);
    design.setBeamDefense(plan.beamDefense);
}

// ---- Colonies ------------------------------------------------------------------------------

struct Colonists
{
    std::uint8_t race; // 0 to 7 the race of that player, 8 android, 9 native
    std::uint8_t job;  // 0 farmer, 1 worker, 2 scientist
    std::uint8_t count;
};

// The body is named by system and orbit, and BodyAt turns that into a planet index when the colony
// is built. This keeps the table independent of the order of kBodies.
struct ColonyPlan
{
    std::uint8_t owner;
    int system;
    int orbit;
    bool outpost;
    // The counts of a colony may add up to at most 42, the number of colonist entries in a record;
    // one more would fail the index check in setColonist and end the program. Sol has 3 + 3 + 2 =
    // 8.
    std::initializer_list<Colonists> people;
    std::uint16_t marines, armors;
    std::initializer_list<int> buildings; // BuildingNames
};

constexpr std::uint8_t kAndroid = ColonistEntry::kAndroid;
constexpr std::uint8_t kNative = ColonistEntry::kNative;

// Entry i becomes colony record i, and its planet stores that index. The outpost at Mizar has no
// people and so gets population 0.
const ColonyPlan kColonies[] = {
    {0, kSol, 2, false, {{0, 0, 3}, {0, 1, 3}, {0, 2, 2}}, 4, 1, {9, 22, 40}},
    {0, kAltair, 2, false, {{0, 0, 1}, {0, 1, 1}, {kAndroid, 1, 1}}, 1, 0, {}},
    {1, kSssla, 2, false, {{1, 0, 4}, {1, 1, 4}, {1, 2, 1}}, 6, 2, {2, 9, 22, 40}},
    {1, kCapella, 2, false, {{kNative, 0, 2}, {1, 1, 1}}, 2, 0, {22}},
    {2, kMeklon, 2, false, {{2, 0, 2}, {2, 1, 3}, {2, 2, 1}, {kAndroid, 0, 1}, {kAndroid, 2, 1}}, 3, 0, {7, 9, 22, 34, 40}},
    {2, kMizar, 1, true, {}, 0, 0, {}},
    {3, kMentis, 1, false, {{3, 0, 2}, {3, 1, 2}, {3, 2, 4}}, 3, 0, {6, 9, 22, 35, 40}},
    {3, kAchernar, 0, false, {{3, 0, 1}, {3, 2, 1}, {kAndroid, 1, 1}}, 1, 0, {}},
};

// ---- Ships ---------------------------------------------------------------------------------

struct ShipPlan
{
    std::uint8_t owner;
    // Points at a design table entry, which several ships may share; BuildShips writes its values
    // into each ship.
    const DesignPlan *design;
    std::uint8_t status;
    int from;        // the system where the ship stands, or where it left
    int destination; // for ships under way
    // Must be 0 to 6, because BuildShips places the ship 6 - turnsLeft sixths along its route; 7
    // would put it behind its start.
    std::uint8_t turnsLeft;
    std::uint8_t speed;
    std::uint8_t crewLevel;
    std::uint16_t experience;
    std::uint16_t hero;
};

constexpr std::uint16_t kNoHero = ShipRecord::kNone;
constexpr int kNowhere = -1;
// Named once because two tables must agree: kShips puts this leader on a ship at Sol, and
// kPlacements gives the same leader to player 0 at Sol. The index must be even, or WriteLeader
// would make a governor of it.
constexpr std::uint16_t kFlagshipOfficer = 0; // leader 0 serves on the human player's flagship

// Entry i becomes ship record i. The entry with status kDeleted takes a slot and is counted like
// the others, so the list also holds a deleted record between live ones.
const ShipPlan kShips[] = {
    {Owner::kGuardian, &kGuardianDesign, ShipStatus::kAtSystem, kOrion, kNowhere, 0, 0, 4, 0, kNoHero},
    {12, &kDragonDesign, ShipStatus::kAtSystem, kPolaris, kNowhere, 0, 0, 3, 0, kNoHero},
    {0, &kDesigns[0][0], ShipStatus::kAtSystem, kSol, kNowhere, 0, 2, 0, 0, kNoHero},
    {0, &kDesigns[0][2], ShipStatus::kAtSystem, kSol, kNowhere, 0, 3, 2, 140, kFlagshipOfficer},
    {0, &kDesigns[0][1], ShipStatus::kTravellingPlayer, kSol, kVega, 2, 2, 1, 35, kNoHero},
    {1, &kDesigns[1][1], ShipStatus::kAtSystem, kSssla, kNowhere, 0, 2, 1, 20, kNoHero},
    {1, &kDesigns[1][2], ShipStatus::kTravellingPlayer, kSssla, kCapella, 1, 3, 0, 0, kNoHero},
    {1, &kDesigns[1][0], ShipStatus::kDeleted, kDeneb, kNowhere, 0, 2, 0, 0, kNoHero},
    {2, &kDesigns[2][2], ShipStatus::kAtSystem, kMeklon, kNowhere, 0, 3, 1, 60, kNoHero},
    {2, &kDesigns[2][1], ShipStatus::kAtSystem, kMeklon, kNowhere, 0, 2, 0, 10, kNoHero},
    {2, &kDesigns[2][0], ShipStatus::kTravellingPlayer, kMeklon, kAntares, 3, 2, 0, 0, kNoHero},
    {3, &kDesigns[3][3], ShipStatus::kAtSystem, kMentis, kNowhere, 0, 4, 3, 310, kNoHero},
    {3, &kDesigns[3][0], ShipStatus::kTravellingPlayer, kMentis, kRegulus, 2, 2, 0, 0, kNoHero},
    {Owner::kAntarans, &kAntaranDesign, ShipStatus::kTravellingNonPlayer, kBellatrix, kPolaris, 3, 5, 4, 0, kNoHero},
    {13, &kEeelDesign, ShipStatus::kTravellingNonPlayer, kSirius, kSpica, 1, 2, 2, 0, kNoHero},
};

// A ship under way stands on the straight route, `part` sixths of the way from where it left.
std::uint16_t Between(int a, int b, int part)
{
    // The product comes before the division, since part / 6 alone would be 0 until arrival. From
    // Sol (x 110) to Vega (x 400) with part 4: 110 + 290 * 4 / 6 = 303. The sum is done in int, so
    // a route to a smaller coordinate works too; division truncates toward the start, as in 650 +
    // (540 - 650) * 5 / 6 = 559.
    return static_cast<std::uint16_t>(a + (b - a) * part / 6);
}

// ---- Leaders -------------------------------------------------------------------------------

constexpr std::string_view kNameStarts[12] = {"Ka",  "Zor", "Mel", "Tha", "Ori", "Vex",
                                              "Dru", "Sel", "Ny",  "Bra", "Quo", "Rhe"};
// Twelve starts and six endings give 72 different names, so WriteLeader can serve indices 0 to 71.
// Leader 20 has start 20 % 12 = 8 and ending 20 / 12 = 1: Nyrik.
constexpr std::string_view kNameEnds[6] = {"lan", "rik", "dos", "ven", "mira", "tus"};
constexpr std::string_view kOfficerTitles[8] = {"Star Captain", "Fleet Admiral", "Navigator",       "Gunnery Chief",
                                                "Ace Pilot",    "Helmsman",      "Master Engineer", "Tactician"};
constexpr std::string_view kGovernorTitles[8] = {"Governor",   "Chief Engineer", "Trade Envoy", "High Priestess",
                                                 "Chancellor", "Agronomist",     "Professor",   "Labor Marshal"};

// Replaces the three fields that WriteLeader sets to -1. If a leader were listed twice, the later
// entry would win.
struct LeaderPlacement
{
    int leader;
    std::int8_t status; // LeaderStatusNames entry status + 2
    std::int8_t owner;
    // A system index in this table, or -1 for no place.
    std::int16_t location;
};

// Leaders in service; every other leader is not in use.
constexpr LeaderPlacement kPlacements[] = {
    {kFlagshipOfficer, 1, 0, kSol},
    {1, 1, 1, kSssla},
    {3, 1, 2, kMeklon},
    {5, 1, 3, kMentis},
    {6, 2, 0, kSol},
    {8, 4, 3, kAchernar},
    {9, 0, -1, -1},
    {12, 0, -1, -1},
    {14, -2, -1, -1},
    {17, 5, -1, kDeneb},
    {20, 3, 2, kMeklon},
};

// Derives the whole record from the index i, so leaders need no table of their own and come out
// the same each time.
void WriteLeader(LeaderRecord leader, int i)
{
    std::string name(kNameStarts[i % 12]);
    name += kNameEnds[i / 12];
    leader.setName(name);
    // Even leaders command ships, odd ones govern colonies.
    const bool officer = i % 2 == 0;
    leader.setType(officer ? 0 : 1);
    // Halving i gives each neighbouring pair the same title index in its own list: leader 6 is
    // entry 3, Gunnery Chief, and leader 7 is entry 3, High Priestess.
    leader.setTitle(officer ? kOfficerTitles[(i / 2) % 8] : kGovernorTitles[(i / 2) % 8]);
    // Leader 47 has rank 4, which gives experience 200, level 4 % 3 = 1 and skill value 3 + 16 + 2
    // = 21.
    const int rank = i / 10; // later leaders are the stronger ones, as in a game
    leader.setExperience(static_cast<std::int16_t>(rank * 50));
    leader.setLevel(static_cast<std::int8_t>(rank % 3));
    leader.setPicture(static_cast<std::int8_t>(i));
    leader.setSkillValue(static_cast<std::int16_t>(3 + rank * 4 + i % 3));
    // One common skill for every third leader, one or two skills of the leader's own kind.
    const std::uint32_t common = i % 3 == 0 ? 1u << (2 * (i % 10)) : 0u;
    // The number of skills to choose from differs by kind, and each skill takes two bits, so the
    // highest shift is 2 * 8 = 16 and the masks stay within 32 bits.
    const int own = officer ? 8 : 9;
    // Leader 47 is a governor: 47 % 9 = 2 sets bit 4, and at rank 4 the second skill, 50 % 9 = 5,
    // sets bits 10 and 11, giving 0xC10. Skills three apart modulo 8 or 9 never coincide, so the
    // second cannot overwrite the first.
    std::uint32_t special = 1u << (2 * (i % own));
    if (rank >= 4)
        special |= 3u << (2 * ((i + 3) % own)); // the skill, advanced
    leader.setCommonSkills(common);
    leader.setSpecialSkills(special);
    // The state of a leader not in use. BuildLeaders replaces it for the entries of kPlacements.
    leader.setStatus(-1);
    leader.setOwner(-1);
    leader.setLocation(-1);
}

// ---- Building the image ------------------------------------------------------------------------

void BuildSystems(SaveImage &image)
{
    for (int i = 0; i < kSystemCount; ++i) {
        const SystemPlan &plan = kSystems[static_cast<std::size_t>(i)];
        StarRecord star = image.star(i);
        star.setName(plan.name);
        star.setX(plan.x);
        star.setY(plan.y);
        star.setSize(plan.size);
        star.setColor(plan.color);
        star.setSpecial(plan.special);
        star.setWormholeTo(StarRecord::kNoWormhole);
        star.setVisitedBy(plan.visitedBy);
        // Empty slots need their own marker because 0 is a real planet index, Orion's first body.
        // BuildBodies then fills the orbits that are in use.
        for (int k = 0; k < StarRecord::kOrbitCount; ++k)
            star.setOrbit(k, StarRecord::kEmptyOrbit);
        star.setOrbitTrailer(0xFFFF, 0xFFFF);
    }
    // Done after the loop, which resets the wormhole of each star; inside it, the pass for Regulus
    // would erase a link already set from Rigel.
    image.star(kWormholeA).setWormholeTo(kWormholeB);
    image.star(kWormholeB).setWormholeTo(kWormholeA);
    image.setStarCount(kSystemCount);
}

void BuildBodies(SaveImage &image)
{
    for (int i = 0; i < kBodyCount; ++i) {
        const BodyPlan &plan = kBodies[i];
        PlanetRecord planet = image.planet(i);
        // Colonies are built later and put their index here for the bodies they settle.
        planet.setColony(PlanetRecord::kNoColony);
        planet.setSystem(plan.system);
        planet.setOrbit(plan.orbit);
        planet.setKind(plan.kind);
        planet.setSize(plan.size);
        planet.setGravity(plan.gravity);
        planet.setEnvironment(plan.environment);
        // Planets get three values in a row per environment, chosen by size: environment 8 with
        // size 3 gives 3 * 8 + 0 = 24, and size 4 would give 25. Other bodies use their kind, 0 to
        // 2.
        planet.setDrawing(static_cast<std::uint8_t>(plan.kind == kPlanet ? 3 * plan.environment + plan.size % 3 : plan.kind));
        planet.setMineral(plan.mineral);
        planet.setBaseFood(plan.baseFood);
        planet.setSpecial(plan.special);
        planet.setSpecialCopy(plan.special);
        // The link runs both ways: the planet names its system and orbit, and the star's slot
        // names the planet. Both must change together if a body moves.
        image.star(plan.system).setOrbit(plan.orbit, static_cast<std::uint16_t>(i));
    }
}

void BuildColonies(SaveImage &image)
{
    // Free records carry 0xFF in their leading bytes, as the game leaves them.
    for (int i = 0; i < ColonyRecord::kCount; ++i)
        std::memset(image.colony(i).data(), 0xFF, 6);

    int index = 0;
    for (const ColonyPlan &plan : kColonies) {
        // The planets must exist by now, since this index is stored in the colony and the planet
        // is read and changed below.
        const int body = BodyAt(plan.system, plan.orbit);
        ColonyRecord colony = image.colony(index);
        PlanetRecord planet = image.planet(body);
        // Wipes the 0xFF bytes of the free state and the rest of the record before any field is
        // set. Unused colonist entries become 0, so their present bit is clear.
        std::memset(colony.data(), 0, ColonyRecord::kSize);
        colony.setOwner(plan.owner);
        colony.setPlanet(static_cast<std::uint16_t>(body));
        colony.setOutpost(plan.outpost ? 1 : 0);
        // Runs on across the groups, so the live colonists fill entries 0 to n - 1 without gaps
        // and n ends as the population.
        int n = 0;
        // Natives and androids carry the colony's owner as well; only their race differs. The
        // android worker at Achernar, owner 3, becomes 0x008 | 0x030 | 0x080 | 0x200 = 0x2B8.
        for (const Colonists &group : plan.people) {
            for (int k = 0; k < group.count; ++k)
                colony.setColonist(n++, ColonistEntry().rewritten(group.race, plan.owner, group.job));
        }
        colony.setPopulation(static_cast<std::uint8_t>(n));
        // The colony keeps its own copy of the planet's environment, so the two must be changed
        // together.
        colony.setEnvironment(planet.environment());
        colony.setMarines(plan.marines);
        colony.setArmors(plan.armors);
        for (int b : plan.buildings)
            colony.setBuilding(b, 1);
        // The way back from planet to colony, matching setPlanet above. Without it the planet
        // would still say kNoColony.
        planet.setColony(static_cast<std::uint16_t>(index));
        // Counted one by one, so the count is right only if it starts from zero, as it does after
        // the image is cleared.
        image.incrementColonyCount();
        ++index;
    }
}

void BuildPlayers(SaveImage &image)
{
    for (int p = 0; p < kPlayerCount; ++p) {
        const PlayerPlan &plan = kPlayers[p];
        PlayerRecord player = image.player(p);
        player.setName(plan.name);
        player.setRaceName(plan.raceName);
        player.setPicture(plan.picture);
        player.setColor(plan.color);
        player.setPersonality(plan.personality);
        player.setObjective(plan.objective);
        player.setCredits(plan.credits);
        // Open technologies are marked first and known ones after them, so a technology that stood
        // in both lists would end up known.
        for (int tech : kOpenTechs)
            player.setTechState(tech, 1);
        for (int tech : kStartingTechs)
            player.setTechState(tech, PlayerRecord::kTechKnown);
        for (int tech : kOwnTechs[p])
            player.setTechState(tech, PlayerRecord::kTechKnown);
        player.setResearchPoints(plan.researchPoints);
        player.setResearchGroup(plan.researchGroup);
        player.setResearchTech(plan.researchTech);
        player.setGovernment(plan.government);
        // The cast makes the loop number the bonus itself, so plan.bonuses needs at least
        // kBonusCount entries.
        for (int b = 0; b < PlayerRecord::kBonusCount; ++b)
            player.setBonus(static_cast<PlayerBonus>(b), plan.bonuses[static_cast<std::size_t>(b)]);
        for (int pick : plan.racePicks)
            player.setRacePick(pick, 1);
        // The player index goes in as the builder, so each empire's designs carry its own number.
        for (int d = 0; d < PlayerRecord::kDesignCount; ++d)
            WriteDesign(player.design(d), kDesigns[p][d], static_cast<std::uint8_t>(p));
    }
    // One human player: not a multiplayer game.
    image.setMultiplayer(0);
}

void BuildShips(SaveImage &image)
{
    int slot = 0;
    for (const ShipPlan &plan : kShips) {
        ShipRecord ship = image.ship(slot++);
        // Writes the design into the ship record itself, with the ship's owner as builder. For
        // monsters and Antarans this is the only place their designs are stored.
        WriteDesign(ship.design(), *plan.design, plan.owner);
        ship.setOwner(plan.owner);
        ship.setStatus(plan.status);
        const SystemPlan &from = kSystems[static_cast<std::size_t>(plan.from)];
        // A ship at rest has the plain system index as location and the star's own coordinates.
        // The deleted ship also takes this branch, as its destination is kNowhere.
        if (plan.destination == kNowhere) {
            ship.setLocation(static_cast<std::uint16_t>(plan.from));
            ship.setX(from.x);
            ship.setY(from.y);
        } else {
            const SystemPlan &to = kSystems[static_cast<std::size_t>(plan.destination)];
            // The location of a ship under way is its destination plus a base that tells the two
            // kinds of traveller apart: the player ship bound for Vega gets 1000 + 6 = 1006, the
            // Antaran one bound for Polaris 500 + 19 = 519.
            const int base = plan.status == ShipStatus::kTravellingNonPlayer ? 500 : 1000;
            ship.setLocation(static_cast<std::uint16_t>(base + plan.destination));
            // Treats each route as six turns long, whatever its length or the ship's speed: with 2
            // turns left a ship has covered 4 sixths.
            const int part = 6 - plan.turnsLeft;
            ship.setX(Between(from.x, to.x, part));
            ship.setY(Between(from.y, to.y, part));
        }
        ship.setSpeed(plan.speed);
        ship.setTurnsLeft(plan.turnsLeft);
        ship.setCrewLevel(plan.crewLevel);
        ship.setExperience(plan.experience);
        ship.setHero(plan.hero);
        image.incrementShipCount();
    }
}

void BuildLeaders(SaveImage &image)
{
    // Each leader record is written first, so that the placements after it change only status,
    // owner and location.
    for (int i = 0; i < LeaderRecord::kCount; ++i)
        WriteLeader(image.leader(i), i);
    for (const LeaderPlacement &placement : kPlacements) {
        LeaderRecord leader = image.leader(placement.leader);
        leader.setStatus(placement.status);
        leader.setOwner(placement.owner);
        leader.setLocation(placement.location);
    }
}

void BuildAntarans(SaveImage &image)
{
    AntaranSettings antarans = image.antarans();
    antarans.setInvasionChance(25);
    antarans.setOffensiveLevel(12); // Large
    antarans.setDefensiveLevel(30); // Huge
    constexpr std::uint16_t defensive[] = {4, 3, 2, 1, 1};
    constexpr std::uint16_t offensive[] = {6, 4, 2, 1, 0};
    constexpr std::uint16_t deploy[] = {2, 1, 1, 0, 0};
    // The three arrays above hold five entries each, one per ship class, and must grow if
    // kShipClassCount does.
    for (int c = 0; c < AntaranSettings::kShipClassCount; ++c) {
        antarans.setDefensiveCount(c, defensive[c]);
        antarans.setOffensiveCount(c, offensive[c]);
        antarans.setDeployCount(c, deploy[c]);
    }
}

} // namespace

void BuildDemoGalaxy(SaveImage &image)
{
    // Must come first: whatever the image held is dropped, and the steps below count records up
    // and set only the fields their plans name.
    image.clear();
    image.setGalaxySize(1);
    BuildSystems(image);
    BuildBodies(image);
    BuildColonies(image);
    BuildPlayers(image);
    BuildShips(image);
    BuildLeaders(image);
    BuildAntarans(image);
    // Saved as the editor saves: with the lane masks of the final positions.
    RecomputeLaneMasks(image);
}

} // namespace nuvask
