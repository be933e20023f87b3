// Every field the editor knows, read and written through its view at its offset in the file.
// The offsets here are written out from the file layout, not taken from the views' constants.
#include "ImageBuilder.h"

#include <FieldCatalogue.h>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace nuvask;
using nuvask::test::FirstDifference;
using nuvask::test::ImageBuilder;

namespace {

// One row ties a place in the file to the accessors that should reach it, so the read test and the
// write test can share a single list.
struct LayoutField
{
    const char *what;
    // The start of the table and the record index are already added in: the x of star 71 is
    // 0x17AD3 + 71 * 113 + 0x0F = 0x19A39.
    std::size_t offset; // from the first byte of the file
    // At most 4, the length of kRaw and of the 32-bit value that set receives.
    int width;          // bytes
    // Tells ExpectedRead whether the top bit of the field counts as a sign; it has no effect on
    // the write test.
    bool isSigned;
    std::function<long long(SaveImage &)> get;            // through the writable views
    std::function<long long(const SaveImage &)> constGet; // the same read through the read-only views
    // The write test must look for an empty function before the call, as calling an empty
    // std::function throws.
    std::function<void(SaveImage &, std::uint32_t)> set;  // empty where the view offers no write
};

// The read expression is pasted into two lambdas, one taking a writable image and one a const
// image, so a getter that the read-only view lacks does not compile. The arguments must use the
// names im and v, which are the lambdas' parameters. Returning long long keeps the sign of a
// signed getter and widens an unsigned one with zeros, and that is what makes a wrong signedness
// visible. Commas in an argument are fine only inside parentheses.
#define FIELD(what, offset, width, isSigned, getExpr, setStmt)                                                         \
    LayoutField                                                                                                        \
    {                                                                                                                  \
        what, offset, width, isSigned, [](SaveImage &im) -> long long { return getExpr; },                             \
            [](const SaveImage &im) -> long long { return getExpr; }, [](SaveImage &im, std::uint32_t v) { setStmt; }  \
    }
// The empty braces at the end leave set as an empty function, which the write test takes as its
// cue to skip the row. Signedness is fixed to false here, so a signed field without a setter would
// need its own form.
#define READONLY(what, offset, width, getExpr)                                                                         \
    LayoutField                                                                                                        \
    {                                                                                                                  \
        what, offset, width, false, [](SaveImage &im) -> long long { return getExpr; },                                \
            [](const SaveImage &im) -> long long { return getExpr; },                                                  \
        {                                                                                                              \
        }                                                                                                              \
    }

using u8 = std::uint8_t;
using u16 = std::uint16_t;
using s8 = std::int8_t;
using s16 = std::int16_t;
using s32 = std::int32_t;

// First and last record of every table, from the table directory of the file.
constexpr std::size_t kColony0 = 0x25D, kColony249 = 0x25D + 249 * 361;
// The 360 planets of 17 bytes end at 0x17AD1, which is the star count byte.
constexpr std::size_t kPlanet0 = 0x162E9, kPlanet359 = 0x162E9 + 359 * 17;
// The table starts two bytes after the star count's offset, leaving 0x17AD2 as a gap. Its 72
// records of 113 bytes end at 0x19A9B, where the leaders begin.
constexpr std::size_t kStar0 = 0x17AD3, kStar71 = 0x17AD3 + 71 * 113;
// The 67 leaders of 59 bytes end three bytes before the first player.
constexpr std::size_t kLeader0 = 0x19A9B, kLeader66 = 0x19A9B + 66 * 59;
// Eight players of 3753 bytes end at 0x21F57, one byte past the start of the ship count at
// 0x21F56, so the last player and the ship count share a byte.
constexpr std::size_t kPlayer0 = 0x1AA0F, kPlayer7 = 0x1AA0F + 7 * 3753;
// The designs lie inside the player records, 0x325 bytes in: five of 99 bytes for each player. The
// last one is therefore reached by seven player strides and four design strides.
constexpr std::size_t kDesign00 = 0x1AD34, kDesign74 = 0x1AD34 + 7 * 3753 + 4 * 99;
// The ships follow the two bytes of the ship count. A ship record begins with its 99-byte design,
// so the ship's own fields start at offset 99.
constexpr std::size_t kShip0 = 0x21F58, kShip499 = 0x21F58 + 499 * 129;
// A single record, so there is no stride to check.
constexpr std::size_t kAntarans = 0x32850;

// The list is built on the first call and shared by the read and write tests; callers get a
// reference and must not expect a fresh copy.
const std::vector<LayoutField> &Fields()
{
    // Each table with several records has a field checked in its first and its last record: record
    // 0 proves the start of the table, and the last one proves the stride, since an error of one
    // byte per record grows to 499 bytes at ship 499. The two orbit trailer words share one
    // setter, so each of their rows passes the current value of the other word back in; otherwise
    // the write test would see a second change. A new accessor needs a row here to be covered by
    // both tests.
    static const std::vector<LayoutField> fields = {
        FIELD("multiplayer", 0x2D, 1, false, im.multiplayer(), im.setMultiplayer(u8(v))),
        FIELD("galaxy size", 0x31BE6, 1, false, im.galaxySize(), im.setGalaxySize(u8(v))),
        READONLY("colony count", 0x25B, 2, im.colonyCount()),
        FIELD("star count", 0x17AD1, 1, false, im.starCount(), im.setStarCount(u8(v))),
        READONLY("ship count", 0x21F56, 2, im.shipCount()),

        FIELD("star 0 x", kStar0 + 0x0F, 2, false, im.star(0).x(), im.star(0).setX(u16(v))),
        FIELD("star 71 x", kStar71 + 0x0F, 2, false, im.star(71).x(), im.star(71).setX(u16(v))),
        FIELD("star 71 y", kStar71 + 0x11, 2, false, im.star(71).y(), im.star(71).setY(u16(v))),
        FIELD("star 71 size", kStar71 + 0x13, 1, false, im.star(71).size(), im.star(71).setSize(u8(v))),
        FIELD("star 71 color", kStar71 + 0x16, 1, false, im.star(71).color(), im.star(71).setColor(u8(v))),
        FIELD("star 71 special", kStar71 + 0x28, 1, false, im.star(71).special(), im.star(71).setSpecial(u8(v))),
        FIELD("star 71 wormhole", kStar71 + 0x29, 1, false, im.star(71).wormholeTo(), im.star(71).setWormholeTo(u8(v))),
        FIELD("star 71 visited by", kStar71 + 0x33, 1, false, im.star(71).visitedBy(), im.star(71).setVisitedBy(u8(v))),
        FIELD("star 71 orbit 0", kStar71 + 0x4A, 2, false, im.star(71).orbit(0), im.star(71).setOrbit(0, u16(v))),
        FIELD("star 71 orbit 4", kStar71 + 0x52, 2, false, im.star(71).orbit(4), im.star(71).setOrbit(4, u16(v))),
        FIELD("star 71 orbit trailer 1", kStar71 + 0x54, 2, false, le::u16(im.star(71).data() + 0x54),
              im.star(71).setOrbitTrailer(u16(v), le::u16(im.star(71).data() + 0x56))),
        FIELD("star 71 orbit trailer 2", kStar71 + 0x56, 2, false, le::u16(im.star(71).data() + 0x56),
              im.star(71).setOrbitTrailer(le::u16(im.star(71).data() + 0x54), u16(v))),

        FIELD("planet 0 colony", kPlanet0, 2, false, im.planet(0).colony(), im.planet(0).setColony(u16(v))),
        FIELD("planet 359 colony", kPlanet359, 2, false, im.planet(359).colony(), im.planet(359).setColony(u16(v))),
        FIELD("planet 359 system", kPlanet359 + 0x02, 1, false, im.planet(359).system(), im.planet(359).setSystem(u8(v))),
        FIELD("planet 359 orbit", kPlanet359 + 0x03, 1, false, im.planet(359).orbit(), im.planet(359).setOrbit(u8(v))),
        FIELD("planet 359 kind", kPlanet359 + 0x04, 1, false, im.planet(359).kind(), im.planet(359).setKind(u8(v))),
        FIELD("planet 359 size", kPlanet359 + 0x05, 1, false, im.planet(359).size(), im.planet(359).setSize(u8(v))),
        FIELD("planet 359 gravity", kPlanet359 + 0x06, 1, false, im.planet(359).gravity(), im.planet(359).setGravity(u8(v))),
        FIELD("planet 359 environment", kPlanet359 + 0x08, 1, false, im.planet(359).environment(),
              im.planet(359).setEnvironment(u8(v))),
        FIELD("planet 359 drawing", kPlanet359 + 0x09, 1, false, im.planet(359).drawing(), im.planet(359).setDrawing(u8(v))),
        FIELD("planet 359 mineral", kPlanet359 + 0x0A, 1, false, im.planet(359).mineral(), im.planet(359).setMineral(u8(v))),
        FIELD("planet 359 base food", kPlanet359 + 0x0B, 1, false, im.planet(359).baseFood(), im.planet(359).setBaseFood(u8(v))),
        FIELD("planet 359 special copy", kPlanet359 + 0x0D, 1, false, im.planet(359).specialCopy(),
              im.planet(359).setSpecialCopy(u8(v))),
        FIELD("planet 359 special", kPlanet359 + 0x0F, 1, false, im.planet(359).special(), im.planet(359).setSpecial(u8(v))),

        FIELD("colony 0 owner", kColony0, 1, false, im.colony(0).owner(), im.colony(0).setOwner(u8(v))),
        FIELD("colony 249 owner", kColony249, 1, false, im.colony(249).owner(), im.colony(249).setOwner(u8(v))),
        FIELD("colony 249 planet", kColony249 + 0x002, 2, false, im.colony(249).planet(), im.colony(249).setPlanet(u16(v))),
        FIELD("colony 249 outpost", kColony249 + 0x006, 1, false, im.colony(249).outpost(), im.colony(249).setOutpost(u8(v))),
        FIELD("colony 249 population", kColony249 + 0x00A, 1, false, im.colony(249).population(),
              im.colony(249).setPopulation(u8(v))),
        FIELD("colony 249 colonist 0", kColony249 + 0x00C, 4, false, im.colony(249).colonist(0).word(),
              im.colony(249).setColonist(0, ColonistEntry(v))),
        FIELD("colony 249 colonist 41", kColony249 + 0x00C + 41 * 4, 4, false, im.colony(249).colonist(41).word(),
              im.colony(249).setColonist(41, ColonistEntry(v))),
        FIELD("colony 249 environment", kColony249 + 0x0E2, 1, false, im.colony(249).environment(),
              im.colony(249).setEnvironment(u8(v))),
        FIELD("colony 249 marines", kColony249 + 0x130, 2, false, im.colony(249).marines(), im.colony(249).setMarines(u16(v))),
        FIELD("colony 249 armors", kColony249 + 0x132, 2, false, im.colony(249).armors(), im.colony(249).setArmors(u16(v))),
        FIELD("colony 249 building 0", kColony249 + 0x136, 1, false, im.colony(249).building(0),
              im.colony(249).setBuilding(0, u8(v))),
        FIELD("colony 249 building 48", kColony249 + 0x136 + 48, 1, false, im.colony(249).building(48),
              im.colony(249).setBuilding(48, u8(v))),

        FIELD("leader 0 type", kLeader0 + 0x23, 1, true, im.leader(0).type(), im.leader(0).setType(s8(v))),
        FIELD("leader 66 type", kLeader66 + 0x23, 1, true, im.leader(66).type(), im.leader(66).setType(s8(v))),
        FIELD("leader 66 experience", kLeader66 + 0x24, 2, true, im.leader(66).experience(), im.leader(66).setExperience(s16(v))),
        FIELD("leader 66 common skills", kLeader66 + 0x26, 4, false, im.leader(66).commonSkills(), im.leader(66).setCommonSkills(v)),
        FIELD("leader 66 special skills", kLeader66 + 0x2A, 4, false, im.leader(66).specialSkills(),
              im.leader(66).setSpecialSkills(v)),
        FIELD("leader 66 picture", kLeader66 + 0x31, 1, true, im.leader(66).picture(), im.leader(66).setPicture(s8(v))),
        FIELD("leader 66 skill value", kLeader66 + 0x32, 2, true, im.leader(66).skillValue(), im.leader(66).setSkillValue(s16(v))),
        FIELD("leader 66 level", kLeader66 + 0x34, 1, true, im.leader(66).level(), im.leader(66).setLevel(s8(v))),
        FIELD("leader 66 location", kLeader66 + 0x35, 2, true, im.leader(66).location(), im.leader(66).setLocation(s16(v))),
        FIELD("leader 66 status", kLeader66 + 0x39, 1, true, im.leader(66).status(), im.leader(66).setStatus(s8(v))),
        FIELD("leader 66 owner", kLeader66 + 0x3A, 1, true, im.leader(66).owner(), im.leader(66).setOwner(s8(v))),

        FIELD("player 0 picture", kPlayer0 + 0x024, 1, false, im.player(0).picture(), im.player(0).setPicture(u8(v))),
        FIELD("player 7 picture", kPlayer7 + 0x024, 1, false, im.player(7).picture(), im.player(7).setPicture(u8(v))),
        FIELD("player 7 color", kPlayer7 + 0x025, 1, false, im.player(7).color(), im.player(7).setColor(u8(v))),
        FIELD("player 7 personality", kPlayer7 + 0x026, 1, false, im.player(7).personality(), im.player(7).setPersonality(u8(v))),
        FIELD("player 7 objective", kPlayer7 + 0x027, 1, false, im.player(7).objective(), im.player(7).setObjective(u8(v))),
        FIELD("player 7 credits", kPlayer7 + 0x031, 4, true, im.player(7).credits(), im.player(7).setCredits(s32(v))),
        FIELD("player 7 tech 0", kPlayer7 + 0x116, 1, false, im.player(7).techState(0), im.player(7).setTechState(0, u8(v))),
        FIELD("player 7 tech 211", kPlayer7 + 0x116 + 211, 1, false, im.player(7).techState(211),
              im.player(7).setTechState(211, u8(v))),
        FIELD("player 7 research points", kPlayer7 + 0x1EA, 2, false, im.player(7).researchPoints(),
              im.player(7).setResearchPoints(u16(v))),
        FIELD("player 7 research group", kPlayer7 + 0x320, 1, false, im.player(7).researchGroup(),
              im.player(7).setResearchGroup(u8(v))),
        FIELD("player 7 research tech", kPlayer7 + 0x321, 1, false, im.player(7).researchTech(),
              im.player(7).setResearchTech(u8(v))),
        FIELD("player 7 government", kPlayer7 + 0x89E, 1, false, im.player(7).government(), im.player(7).setGovernment(u8(v))),
        FIELD("player 7 population bonus", kPlayer7 + 0x89F, 1, true, im.player(7).bonus(PlayerBonus::Population),
              im.player(7).setBonus(PlayerBonus::Population, s8(v))),
        FIELD("player 7 farming bonus", kPlayer7 + 0x8A0, 1, true, im.player(7).bonus(PlayerBonus::Farming),
              im.player(7).setBonus(PlayerBonus::Farming, s8(v))),
        FIELD("player 7 money bonus", kPlayer7 + 0x8A3, 1, true, im.player(7).bonus(PlayerBonus::Money),
              im.player(7).setBonus(PlayerBonus::Money, s8(v))),
        FIELD("player 7 ground combat bonus", kPlayer7 + 0x8A6, 1, true, im.player(7).bonus(PlayerBonus::GroundCombat),
              im.player(7).setBonus(PlayerBonus::GroundCombat, s8(v))),
        FIELD("player 7 spying bonus", kPlayer7 + 0x8A7, 1, true, im.player(7).bonus(PlayerBonus::Spying),
              im.player(7).setBonus(PlayerBonus::Spying, s8(v))),
        FIELD("player 7 race pick 0", kPlayer7 + 0x8A8, 1, false, im.player(7).racePick(0), im.player(7).setRacePick(0, u8(v))),
        FIELD("player 7 race pick 20", kPlayer7 + 0x8A8 + 20, 1, false, im.player(7).racePick(20),
              im.player(7).setRacePick(20, u8(v))),

        FIELD("design 0/0 hull", kDesign00 + 16, 1, false, im.design(0, 0).hullSize(), im.design(0, 0).setHullSize(u8(v))),
        FIELD("design 7/4 hull", kDesign74 + 16, 1, false, im.design(7, 4).hullSize(), im.design(7, 4).setHullSize(u8(v))),
        FIELD("design 7/4 price", kDesign74 + 94, 2, false, im.design(7, 4).price(), im.design(7, 4).setPrice(u16(v))),
        FIELD("player 7 design 4 price", kDesign74 + 94, 2, false, im.player(7).design(4).price(),
              im.player(7).design(4).setPrice(u16(v))),

        FIELD("ship 0 owner", kShip0 + 99, 1, false, im.ship(0).owner(), im.ship(0).setOwner(u8(v))),
        FIELD("ship 499 owner", kShip499 + 99, 1, false, im.ship(499).owner(), im.ship(499).setOwner(u8(v))),
        FIELD("ship 499 status", kShip499 + 100, 1, false, im.ship(499).status(), im.ship(499).setStatus(u8(v))),
        FIELD("ship 499 location", kShip499 + 101, 2, false, im.ship(499).location(), im.ship(499).setLocation(u16(v))),
        FIELD("ship 499 x", kShip499 + 103, 2, false, im.ship(499).x(), im.ship(499).setX(u16(v))),
        FIELD("ship 499 y", kShip499 + 105, 2, false, im.ship(499).y(), im.ship(499).setY(u16(v))),
        FIELD("ship 499 speed", kShip499 + 108, 1, false, im.ship(499).speed(), im.ship(499).setSpeed(u8(v))),
        FIELD("ship 499 turns left", kShip499 + 109, 1, false, im.ship(499).turnsLeft(), im.ship(499).setTurnsLeft(u8(v))),
        FIELD("ship 499 crew level", kShip499 + 113, 1, false, im.ship(499).crewLevel(), im.ship(499).setCrewLevel(u8(v))),
        FIELD("ship 499 experience", kShip499 + 114, 2, false, im.ship(499).experience(), im.ship(499).setExperience(u16(v))),
        FIELD("ship 499 hero", kShip499 + 116, 2, false, im.ship(499).hero(), im.ship(499).setHero(u16(v))),
        FIELD("ship 499 hull", kShip499 + 16, 1, false, im.ship(499).design().hullSize(), im.ship(499).design().setHullSize(u8(v))),
        FIELD("ship 499 shield", kShip499 + 18, 1, false, im.ship(499).design().shield(), im.ship(499).design().setShield(u8(v))),
        FIELD("ship 499 drive", kShip499 + 19, 1, false, im.ship(499).design().drive(), im.ship(499).design().setDrive(u8(v))),
        FIELD("ship 499 computer", kShip499 + 21, 1, false, im.ship(499).design().computer(),
              im.ship(499).design().setComputer(u8(v))),
        FIELD("ship 499 armor", kShip499 + 22, 1, false, im.ship(499).design().armor(), im.ship(499).design().setArmor(u8(v))),
        FIELD("ship 499 icon", kShip499 + 92, 1, false, im.ship(499).design().icon(), im.ship(499).design().setIcon(u8(v))),
        FIELD("ship 499 built by", kShip499 + 93, 1, false, im.ship(499).design().builtBy(),
              im.ship(499).design().setBuiltBy(u8(v))),
        FIELD("ship 499 price", kShip499 + 94, 2, false, im.ship(499).design().price(), im.ship(499).design().setPrice(u16(v))),
        FIELD("ship 499 beam defense", kShip499 + 96, 1, false, im.ship(499).design().beamDefense(),
              im.ship(499).design().setBeamDefense(u8(v))),
        FIELD("ship 499 pod 0 weapon", kShip499 + 28, 2, false, im.ship(499).design().pod(0).weapon(),
              im.ship(499).design().pod(0).setWeapon(u16(v))),
        FIELD("ship 499 pod 7 weapon", kShip499 + 28 + 56, 2, false, im.ship(499).design().pod(7).weapon(),
              im.ship(499).design().pod(7).setWeapon(u16(v))),
        FIELD("ship 499 pod 7 quantity copy", kShip499 + 28 + 56 + 2, 1, false,
              im.ship(499).design().pod(7).quantityCopy(), im.ship(499).design().pod(7).setQuantityCopy(u8(v))),
        FIELD("ship 499 pod 7 quantity", kShip499 + 28 + 56 + 3, 1, false, im.ship(499).design().pod(7).quantity(),
              im.ship(499).design().pod(7).setQuantity(u8(v))),
        FIELD("ship 499 pod 7 arc", kShip499 + 28 + 56 + 4, 1, false, im.ship(499).design().pod(7).arc(),
              im.ship(499).design().pod(7).setArc(u8(v))),
        FIELD("ship 499 pod 7 mods", kShip499 + 28 + 56 + 5, 2, false, im.ship(499).design().pod(7).mods(),
              im.ship(499).design().pod(7).setMods(u16(v))),
        FIELD("ship 499 pod 7 ammo", kShip499 + 28 + 56 + 7, 1, false, im.ship(499).design().pod(7).ammo(),
              im.ship(499).design().pod(7).setAmmo(u8(v))),

        FIELD("Antaran invasion chance", kAntarans + 0x00, 2, false, im.antarans().invasionChance(),
              im.antarans().setInvasionChance(u16(v))),
        FIELD("Antaran offensive level", kAntarans + 0x02, 2, false, im.antarans().offensiveLevel(),
              im.antarans().setOffensiveLevel(u16(v))),
        FIELD("Antaran defensive level", kAntarans + 0x04, 2, false, im.antarans().defensiveLevel(),
              im.antarans().setDefensiveLevel(u16(v))),
        FIELD("Antaran defensive Raider", kAntarans + 0x06, 2, false, im.antarans().defensiveCount(0),
              im.antarans().setDefensiveCount(0, u16(v))),
        FIELD("Antaran defensive Harbinger", kAntarans + 0x0E, 2, false, im.antarans().defensiveCount(4),
              im.antarans().setDefensiveCount(4, u16(v))),
        FIELD("Antaran offensive Raider", kAntarans + 0x18, 2, false, im.antarans().offensiveCount(0),
              im.antarans().setOffensiveCount(0, u16(v))),
        FIELD("Antaran offensive Harbinger", kAntarans + 0x20, 2, false, im.antarans().offensiveCount(4),
              im.antarans().setOffensiveCount(4, u16(v))),
        FIELD("Antaran deploy Raider", kAntarans + 0x2A, 2, false, im.antarans().deployCount(0),
              im.antarans().setDeployCount(0, u16(v))),
        FIELD("Antaran deploy Harbinger", kAntarans + 0x32, 2, false, im.antarans().deployCount(4),
              im.antarans().setDeployCount(4, u16(v))),
    };
    return fields;
}

// The raw bytes put into a field: the top byte has its high bit set, so signedness shows.
constexpr std::uint8_t kRaw[4] = {0xC1, 0xB2, 0xA3, 0x94};

// Builds the number a getter should return from kRaw, lowest byte first. Two bytes give 0xB2C1,
// which is 45761 unsigned; signed, 65536 is taken off and -19775 remains. One byte gives 193 or
// -63.
long long ExpectedRead(const LayoutField &f)
{
    std::uint32_t raw = 0;
    // The cast comes before the shift because a byte promotes to int, and 0x94 shifted by 24 does
    // not fit a 32-bit int.
    for (int k = 0; k < f.width; ++k)
        raw |= static_cast<std::uint32_t>(kRaw[k]) << (8 * k);
    if (!f.isSigned)
        return raw;
    // The subtraction needs no test of the sign bit, because each byte of kRaw has its high bit
    // set, so the top byte makes the number negative at every width. 1LL is needed since a width
    // of 4 shifts by 32.
    return static_cast<long long>(raw) - (1LL << (8 * f.width));
}

} // namespace

TEST(RecordLayout, EachFieldReadsItsBytesWithItsSignedness)
{
    for (const LayoutField &f : Fields()) {
        SCOPED_TRACE(f.what);
        // Each field gets a fresh image, so bytes placed for one row cannot satisfy or upset the
        // next.
        ImageBuilder b;
        b.pattern();
        // Exactly the field's own bytes are replaced. The pattern stays around them, so a getter
        // that starts one byte off or reads too wide picks up pattern bytes and returns another
        // number.
        for (int k = 0; k < f.width; ++k)
            b.image().data()[f.offset + k] = kRaw[k];
        EXPECT_EQ(f.get(b.image()), ExpectedRead(f));
        EXPECT_EQ(f.constGet(b.image()), ExpectedRead(f)) << "through a read-only image";
    }
}

TEST(RecordLayout, EachFieldWritesItsBytesAndNoOther)
{
    // Four different bytes, so swapped or repeated bytes show. A two-byte field must end up as 8B
    // 7A, lowest byte first, and a one-byte field as 8B.
    const std::uint32_t value = 0x5E6F7A8Bu;
    for (const LayoutField &f : Fields()) {
        // READONLY rows, the colony and ship counts, have no setter to try.
        if (!f.set)
            continue;
        SCOPED_TRACE(f.what);
        ImageBuilder b;
        b.pattern();
        // The expected image is the pattern with the field's bytes put in by hand. It has to be
        // copied before the setter runs, or a stray write would be part of the expectation.
        std::vector<std::uint8_t> expected(b.image().data(), b.image().data() + SaveImage::kSize);
        for (int k = 0; k < f.width; ++k)
            expected[f.offset + k] = static_cast<std::uint8_t>(value >> (8 * k));

        f.set(b.image(), value);
        // The whole image is compared, not just the record, so a write into a neighbouring table
        // is found too. On failure the result is the offset of the first wrong byte.
        EXPECT_EQ(FirstDifference(b.image().data(), SaveImage::kSize, expected.data(), expected.size()), -1);
    }
}

// The two ranges overlap by one byte: 0x1AA0F + 7 * 3753 + 3752 is 0x21F56. Anything that copies
// or clears the whole of player 7 therefore changes the ship count as well, and must restore that
// byte or set the count afterwards.
TEST(RecordLayout, LastPlayerByteIsTheShipCountLowByte)
{
    ImageBuilder b;
    SaveImage &im = b.image();
    EXPECT_EQ(im.player(7).data() + 3752, im.data() + 0x21F56);
    // The image starts as zeros, so the count goes from 0 to 1 and the change is seen through the
    // player's view.
    im.incrementShipCount();
    EXPECT_EQ(im.player(7).data()[3752], 1);
}

TEST(RecordLayout, LaneMaskBitsLieInTheirBytes)
{
    // The chosen systems sit at byte borders: 7 is the top bit of byte 0, 8 the lowest bit of byte
    // 1, 63 the top bit of byte 7 and 71 the top bit of byte 8, the last one of the mask.
    for (int system : {0, 7, 8, 63, 70, 71}) {
        SCOPED_TRACE(system);
        ImageBuilder b;
        b.pattern();
        // The record is a view: what it writes lands in the image, where the raw pointer below
        // sees it. Both are valid only while the builder keeps its image.
        StarRecord s = b.image().star(71);
        std::uint8_t *mask = b.image().data() + kStar71 + 0x1F;
        s.clearLanes();
        // The bytes on either side must keep their pattern. The one after the mask, at 0x1F + 9 =
        // 0x28, is the star's special, so clearing ten bytes would wipe a real field.
        EXPECT_EQ(mask[-1], test::PatternByte(kStar71 + 0x1E));
        EXPECT_EQ(mask[9], test::PatternByte(kStar71 + 0x28));

        // Setting a bit leaves the others as they are, so the lanes must be cleared first; over
        // the pattern, the comparison with a single bit would fail.
        s.setLaneBlocked(system);
        for (int k = 0; k < 9; ++k)
            EXPECT_EQ(mask[k], k == system / 8 ? 1 << (system % 8) : 0) << "byte " << k;
        // The bit is read back for the whole table, which also catches a getter that mixes up the
        // byte or the bit number.
        for (int j = 0; j < StarRecord::kCount; ++j)
            EXPECT_EQ(s.laneBlocked(j), j == system) << "system " << j;
    }
}

TEST(RecordLayout, ShipSpecialBitsLieInTheirBytes)
{
    // The 40 specials fill five bytes, so 39 is bit 7 of byte 4, the last one.
    for (int special : {0, 7, 8, 39}) {
        SCOPED_TRACE(special);
        ImageBuilder b;
        ShipDesign d = b.image().design(3, 2);
        // Worked out from the file layout for player 3, design 2, and independent of design():
        // three player strides, two design strides and the 23 bytes before the specials.
        std::uint8_t *bits = b.image().data() + kDesign00 + 3 * 3753 + 2 * 99 + 23;
        // Switching off is tried in a full byte and switching on in an empty one, so a setter that
        // overwrites the byte instead of changing one bit fails either way. For special 39 the
        // full byte must become 0x7F.
        bits[special / 8] = 0xFF;
        d.setSpecial(special, false);
        EXPECT_EQ(bits[special / 8], 0xFF & ~(1 << (special % 8)));
        EXPECT_FALSE(d.special(special));
        bits[special / 8] = 0;
        d.setSpecial(special, true);
        // All five bytes are compared, so a bit that lands in the wrong byte is found as well as a
        // missing one.
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(bits[k], k == special / 8 ? 1 << (special % 8) : 0) << "byte " << k;
        for (int j = 0; j < ShipDesign::kSpecialCount; ++j)
            EXPECT_EQ(d.special(j), j == special) << "special " << j;
    }
}

TEST(RecordRules, EveryObjectiveAboveFiveIsAHumanPlayer)
{
    ImageBuilder b;
    PlayerRecord p = b.image().player(3);
    // Both sides of the border are tried, and 255 shows that the byte is compared as unsigned.
    // Only 6 has an entry in ObjectiveNames, yet higher values count as human too, so a test for
    // equality with 6 would not be enough.
    for (int objective : {0, 1, 5, 6, 7, 100, 255}) {
        p.setObjective(static_cast<std::uint8_t>(objective));
        EXPECT_EQ(p.isHuman(), objective > 5) << "objective " << objective;
    }
}

TEST(RecordRules, LeaderTypeChoosesTheSpecialSkills)
{
    // Type 0 selects the skills 10 to 17 and the other types tried select 18 to 26. The ranges
    // meet at 18, and the second ends with the last of the 27 entries of LeaderSkillNames. The
    // rows for -1, 2 and 127 show that an unexpected type falls into the second group and gets a
    // valid range.
    const struct
    {
        std::int8_t type;
        int first, count;
    } cases[] = {{0, 10, 8}, {1, 18, 9}, {-1, 18, 9}, {2, 18, 9}, {127, 18, 9}};
    ImageBuilder b;
    LeaderRecord l = b.image().leader(30);
    for (const auto &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        l.setType(c.type);
        EXPECT_EQ(l.specialSkillFirst(), c.first);
        EXPECT_EQ(l.specialSkillCount(), c.count);
    }
}

// The field catalogue against the layout of the file: every field of every record, with its
// offset within its record, the width of one element and the number of elements.
namespace {

// One expected field of the catalogue. Record and field name together form the key by which the
// test finds the row, so the pair must be unique.
struct CatalogueEntry
{
    // A name from Layouts(): a table, or one of the nested layouts "design" and "pod".
    const char *record;
    const char *field;
    // For the "global" rows this equals the offset in the file, because that table starts at 0.
    std::size_t offset;
    std::size_t width;
    // An array covers count * width bytes: the 42 colonists of 4 bytes run from 0x00C up to 0x0B4.
    int count;
    FieldKind kind;
};

// The one-letter names keep the rows below short. R marks a field whose bytes are described by a
// further layout, reached through the field's record pointer.
constexpr FieldKind U = FieldKind::Unsigned, S = FieldKind::Signed, T = FieldKind::Text, B = FieldKind::Bits, R = FieldKind::Record;

// Neighbouring rows can be checked against each other: 212 tech states from 0x116 end at 0x1EA,
// where the research points begin, and eight pods of 8 bytes from 28 end at 92, the icon. Gaps
// between rows are bytes that the catalogue does not describe. Nested records are listed once,
// with offsets from their own start, however often they occur in the file.
const CatalogueEntry kCatalogue[] = {
    {"global", "multiplayer", 0x2D, 1, 1, U},
    {"global", "colonyCount", 0x25B, 2, 1, U},
    {"global", "starCount", 0x17AD1, 1, 1, U},
    {"global", "shipCount", 0x21F56, 2, 1, U},
    {"global", "galaxySize", 0x31BE6, 1, 1, U},

    {"stars", "name", 0x00, 15, 1, T},
    {"stars", "x", 0x0F, 2, 1, U},
    {"stars", "y", 0x11, 2, 1, U},
    {"stars", "size", 0x13, 1, 1, U},
    {"stars", "color", 0x16, 1, 1, U},
    {"stars", "blackHoleLanes", 0x1F, 9, 1, B},
    {"stars", "special", 0x28, 1, 1, U},
    {"stars", "wormholeTo", 0x29, 1, 1, U},
    {"stars", "visitedBy", 0x33, 1, 1, B},
    {"stars", "orbits", 0x4A, 2, 5, U},
    {"stars", "orbitTrailer", 0x54, 2, 2, U},

    {"planets", "colony", 0x00, 2, 1, U},
    {"planets", "system", 0x02, 1, 1, U},
    {"planets", "orbit", 0x03, 1, 1, U},
    {"planets", "kind", 0x04, 1, 1, U},
    {"planets", "size", 0x05, 1, 1, U},
    {"planets", "gravity", 0x06, 1, 1, U},
    {"planets", "environment", 0x08, 1, 1, U},
    {"planets", "drawing", 0x09, 1, 1, U},
    {"planets", "mineral", 0x0A, 1, 1, U},
    {"planets", "baseFood", 0x0B, 1, 1, U},
    {"planets", "specialCopy", 0x0D, 1, 1, U},
    {"planets", "special", 0x0F, 1, 1, U},

    {"colonies", "owner", 0x000, 1, 1, U},
    {"colonies", "planet", 0x002, 2, 1, U},
    {"colonies", "outpost", 0x006, 1, 1, U},
    {"colonies", "population", 0x00A, 1, 1, U},
    {"colonies", "colonists", 0x00C, 4, 42, U},
    {"colonies", "environment", 0x0E2, 1, 1, U},
    {"colonies", "marines", 0x130, 2, 1, U},
    {"colonies", "armors", 0x132, 2, 1, U},
    {"colonies", "buildings", 0x136, 1, 49, U},

    {"ships", "design", 0, 99, 1, R},
    {"ships", "owner", 99, 1, 1, U},
    {"ships", "status", 100, 1, 1, U},
    {"ships", "location", 101, 2, 1, U},
    {"ships", "x", 103, 2, 1, U},
    {"ships", "y", 105, 2, 1, U},
    {"ships", "speed", 108, 1, 1, U},
    {"ships", "turnsLeft", 109, 1, 1, U},
    {"ships", "crewLevel", 113, 1, 1, U},
    {"ships", "experience", 114, 2, 1, U},
    {"ships", "hero", 116, 2, 1, U},

    {"design", "name", 0, 16, 1, T},
    {"design", "hullSize", 16, 1, 1, U},
    {"design", "shield", 18, 1, 1, U},
    {"design", "drive", 19, 1, 1, U},
    {"design", "computer", 21, 1, 1, U},
    {"design", "armor", 22, 1, 1, U},
    {"design", "specials", 23, 5, 1, B},
    {"design", "pods", 28, 8, 8, R},
    {"design", "icon", 92, 1, 1, U},
    {"design", "builtBy", 93, 1, 1, U},
    {"design", "price", 94, 2, 1, U},
    {"design", "beamDefense", 96, 1, 1, U},

    {"pod", "weapon", 0, 2, 1, U},
    {"pod", "quantityCopy", 2, 1, 1, U},
    {"pod", "quantity", 3, 1, 1, U},
    {"pod", "arc", 4, 1, 1, U},
    {"pod", "mods", 5, 2, 1, B},
    {"pod", "ammo", 7, 1, 1, U},

    {"players", "name", 0x000, 16, 1, T},
    {"players", "raceName", 0x014, 16, 1, T},
    {"players", "picture", 0x024, 1, 1, U},
    {"players", "color", 0x025, 1, 1, U},
    {"players", "personality", 0x026, 1, 1, U},
    {"players", "objective", 0x027, 1, 1, U},
    {"players", "credits", 0x031, 4, 1, S},
    {"players", "techStates", 0x116, 1, 212, U},
    {"players", "researchPoints", 0x1EA, 2, 1, U},
    {"players", "researchGroup", 0x320, 1, 1, U},
    {"players", "researchTech", 0x321, 1, 1, U},
    {"players", "designs", 0x325, 99, 5, R},
    {"players", "government", 0x89E, 1, 1, U},
    {"players", "populationBonus", 0x89F, 1, 1, S},
    {"players", "farmingBonus", 0x8A0, 1, 1, S},
    {"players", "industryBonus", 0x8A1, 1, 1, S},
    {"players", "scienceBonus", 0x8A2, 1, 1, S},
    {"players", "moneyBonus", 0x8A3, 1, 1, S},
    {"players", "shipDefenceBonus", 0x8A4, 1, 1, S},
    {"players", "shipAttackBonus", 0x8A5, 1, 1, S},
    {"players", "groundCombatBonus", 0x8A6, 1, 1, S},
    {"players", "spyingBonus", 0x8A7, 1, 1, S},
    {"players", "racePicks", 0x8A8, 1, 21, U},

    {"leaders", "name", 0x00, 15, 1, T},
    {"leaders", "title", 0x0F, 20, 1, T},
    {"leaders", "type", 0x23, 1, 1, S},
    {"leaders", "experience", 0x24, 2, 1, S},
    {"leaders", "commonSkills", 0x26, 4, 1, B},
    {"leaders", "specialSkills", 0x2A, 4, 1, B},
    {"leaders", "picture", 0x31, 1, 1, S},
    {"leaders", "skillValue", 0x32, 2, 1, S},
    {"leaders", "level", 0x34, 1, 1, S},
    {"leaders", "location", 0x35, 2, 1, S},
    {"leaders", "status", 0x39, 1, 1, S},
    {"leaders", "owner", 0x3A, 1, 1, S},

    {"antarans", "invasionChance", 0x00, 2, 1, U},
    {"antarans", "offensiveLevel", 0x02, 2, 1, U},
    {"antarans", "defensiveLevel", 0x04, 2, 1, U},
    {"antarans", "defensiveCounts", 0x06, 2, 5, U},
    {"antarans", "offensiveCounts", 0x18, 2, 5, U},
    {"antarans", "deployCounts", 0x2A, 2, 5, U},
};

// The expected place of one table: record i starts at offset + i * size.
struct TableEntry
{
    const char *name;
    std::size_t offset;
    std::size_t size;
    int count;
};

// The rows stand in the order of Tables(), because the test compares them by index. The "global"
// table is one record as large as the image, so it overlaps every other table; its fields are the
// loose values that belong to no record.
const TableEntry kTableEntries[] = {
    {"global", 0, 208000, 1},         {"stars", kStar0, 113, 72},     {"planets", kPlanet0, 17, 360},
    {"colonies", kColony0, 361, 250}, {"ships", kShip0, 129, 500},    {"players", kPlayer0, 3753, 8},
    {"leaders", kLeader0, 59, 67},    {"antarans", kAntarans, 52, 1},
};

// The catalogue's layouts by the names above: the tables', and the two nested ones.
std::vector<std::pair<std::string, const RecordLayout *>> Layouts()
{
    std::vector<std::pair<std::string, const RecordLayout *>> layouts;
    for (const TableLayout &t : Tables())
        layouts.emplace_back(std::string(t.name), t.record);
    // Design and pod are not tables, so they are reached through the fields that contain them:
    // ships, then design, then pods. The results are dereferenced directly, so these three names
    // have to exist in the catalogue with a nested record. The layouts stay the property of the
    // catalogue; the list holds plain pointers to them.
    const RecordLayout *design = FindTable("ships")->record->find("design")->record;
    layouts.emplace_back("design", design);
    layouts.emplace_back("pod", design->find("pods")->record);
    return layouts;
}

} // namespace

TEST(FieldCatalogue, TablesLieWhereTheFileHasThem)
{
    // The sizes must agree before the loop indexes Tables() by the positions of the expected list.
    ASSERT_EQ(Tables().size(), std::size(kTableEntries));
    for (std::size_t i = 0; i < std::size(kTableEntries); ++i) {
        const TableEntry &e = kTableEntries[i];
        SCOPED_TRACE(e.name);
        EXPECT_EQ(Tables()[i].name, e.name);
        EXPECT_EQ(Tables()[i].offset, e.offset);
        EXPECT_EQ(Tables()[i].record->size, e.size);
        EXPECT_EQ(Tables()[i].count, e.count);
    }
}

TEST(FieldCatalogue, EveryFieldHasItsOffsetWidthAndKind)
{
    // Counts the catalogue fields that matched a row. The loop proves that each catalogue field is
    // expected; comparing this count with the number of rows afterwards proves the other
    // direction, that no expected field is absent.
    std::size_t listed = 0;
    for (const auto &[name, layout] : Layouts()) {
        for (const nuvask::Field &f : layout->fields) {
            SCOPED_TRACE(name + " " + std::string(f.name));
            const CatalogueEntry *entry = nullptr;
            // Both names have to match, as "name", "owner" and others occur in several records.
            for (const CatalogueEntry &e : kCatalogue)
                if (name == e.record && f.name == e.field)
                    entry = &e;
            // Stops here because the checks below dereference the entry. A field newly added to
            // the catalogue fails at this point until it has a row in kCatalogue.
            ASSERT_NE(entry, nullptr) << "a field that the layout of the file does not list";
            ++listed;
            EXPECT_EQ(f.offset, entry->offset);
            EXPECT_EQ(f.width, entry->width);
            EXPECT_EQ(f.count, entry->count);
            EXPECT_EQ(f.kind, entry->kind);
        }
    }
    EXPECT_EQ(listed, std::size(kCatalogue)) << "a field of the layout that the catalogue lacks";
}

TEST(FieldCatalogue, CoverageFollowsTheFields)
{
    // Uninterpreted: star +0x14, the gap after the star count, player +0x530; the last byte of
    // player 7 is the ship count's low byte, a global field.
    const struct
    {
        // Offsets in the file. Several sit on a border: the Antaran deploy counts start at 0x2A
        // and take 10 bytes, so 0x33 is their last byte and 0x34 is already outside the record.
        std::size_t offset;
        // Lying inside a table or a nested record is not enough. Offset 207999 is within the
        // "global" record but in none of its fields, and byte 17 of a design is within the
        // players' designs field but falls between hull size and shield.
        bool covered;
    } cases[] = {
        {kStar0 + 0x13, true},
        {kStar0 + 0x14, false},
        {kStar71 + 0x15, false},
        {0x17AD2, false},
        {0x17AD1, true},
        {kPlayer0 + 0x530, false},
        {kPlayer7 + 3752, true},
        {kDesign74 + 17, false},
        {kDesign74 + 98, false},
        {kDesign74 + 92, true},
        {kShip499 + 28 + 56 + 7, true},
        {kColony249 + 0x0B4, false},
        {kAntarans + 0x10, false},
        {kAntarans + 0x33, true},
        {kAntarans + 0x34, false},
        {207999, false},
    };
    // An offset may be claimed by a table other than the one it seems to lie in: the last byte of
    // player 7 belongs to no player field and is covered through the ship count.
    for (const auto &c : cases)
        EXPECT_EQ(IsCovered(c.offset), c.covered) << "offset " << c.offset;
}

TEST(FieldCatalogue, RecordsInUseFollowTheEditorsWalks)
{
    ImageBuilder b;
    SaveImage &im = b.image();
    // All colonies are marked free first, so colony 4, which gets an owner further down, is the
    // only one in use. The order matters: this loop would undo an owner set earlier.
    for (int c = 0; c < ColonyRecord::kCount; ++c)
        im.colony(c).setOwner(ColonyRecord::kFree);
    b.system(0, "Sol", 1, 1).system(2, "Beyond", 2, 2); // star 1 has no name: the walk ends there
    // Player 1 has no name, so the walk ends there and the named player 2 is left out, as with the
    // stars.
    im.player(0).setName("Ann");
    im.player(2).setName("Cy");
    // Planets are picked one by one, with no end at the first gap: planet 7 counts through its
    // drawing value although the seven before it are empty.
    im.planet(7).setDrawing(1);
    im.colony(4).setOwner(1);
    // Ships 0 to 2 have no name and are passed over without ending the walk. Ships 5 and 6 have
    // names but are left out because of their status, so a ship needs both a name and a live
    // status to count.
    im.ship(3).design().setName("Live");
    im.ship(5).design().setName("Deleted");
    im.ship(5).setStatus(ShipStatus::kDeleted);
    im.ship(6).design().setName("Hidden");
    im.ship(6).setStatus(ShipStatus::kHidden);
    const struct
    {
        const char *table;
        // The expected indices in rising order, since the vectors are compared element by element.
        // The single-record tables "global" and "antarans" give index 0 whatever the image holds
        // here.
        std::vector<int> inUse;
    } cases[] = {
        {"stars", {0}}, {"players", {0}}, {"planets", {7}},  {"colonies", {4}},
        {"ships", {3}}, {"global", {0}},  {"antarans", {0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.table);
        EXPECT_EQ(RecordsInUse(im, *FindTable(c.table)), c.inUse);
    }
    // Nothing was written to the leaders, yet all 67 are returned: an empty leader record still
    // counts as in use.
    EXPECT_EQ(RecordsInUse(im, *FindTable("leaders")).size(), 67u);
}
