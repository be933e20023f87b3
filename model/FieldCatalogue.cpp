/*
 * Describes the image as data: constexpr helpers build Field entries, arrays of them form record
 * layouts, and kTables places those layouts in the image. Code that lists, labels, compares or
 * edits records can then work from these descriptions instead of knowing each record type. Layouts
 * nest, a player holding designs and a design holding pods, so an offset is relative to the
 * innermost record and must be added to the bases around it. The functions at the end find tables
 * and records by name or offset and convert between little-endian bytes and numbers.
 */
#include "FieldCatalogue.h"

#include "Bytes.h"
#include "PrintableText.h"
#include "SaveImage.h"

#include <algorithm>
#include <array>
#include <memory>

namespace nuvask {

namespace {

using K = FieldKind;

// Gives an empty string for a negative code or one past the table, so callers may pass whatever
// the image holds. The sign is tested first because a negative code cast to unsigned would become
// huge.
std::string Named(NameTable table, long long code)
{
    if (code >= 0 && static_cast<unsigned long long>(code) < table.size())
        return std::string(table[static_cast<std::size_t>(code)]);
    return {};
}

std::string StarSizeName(long long c)
{
    return Named(StarSizeNames, c);
}
std::string StarColorName(long long c)
{
    return Named(StarColorNames, c);
}
std::string SpecialName(long long c)
{
    return Named(SpecialNames, c);
}
std::string OrbitObjectName(long long c)
{
    return Named(OrbitObjectNames, c);
}
std::string PlanetSizeName(long long c)
{
    return Named(PlanetSizeNames, c);
}
std::string GravityName(long long c)
{
    return Named(GravityNames, c);
}
std::string EnvironmentName(long long c)
{
    return Named(EnvironmentNames, c);
}
std::string MineralName(long long c)
{
    return Named(MineralNames, c);
}
std::string HullSizeName(long long c)
{
    return Named(HullSizeNames, c);
}
std::string ShieldName(long long c)
{
    return Named(ShieldNames, c);
}
std::string DriveName(long long c)
{
    return Named(DriveNames, c);
}
std::string ComputerName(long long c)
{
    return Named(ComputerNames, c);
}
std::string ArmorName(long long c)
{
    return Named(ArmorNames, c);
}
std::string ShipSpecialName(long long c)
{
    return Named(ShipSpecialNames, c);
}
std::string WeaponName(long long c)
{
    return Named(WeaponNames, c);
}
std::string WeaponModName(long long c)
{
    return Named(WeaponModNames, c);
}
std::string CrewLevelName(long long c)
{
    return Named(CrewLevelNames, c);
}
std::string RaceName(long long c)
{
    return Named(RaceNames, c);
}
std::string PersonalityName(long long c)
{
    return Named(PersonalityNames, c);
}
std::string TechFieldName(long long c)
{
    return Named(TechFieldNames, c);
}
std::string TechName(long long c)
{
    return Named(TechNames, c);
}
std::string GovernmentName(long long c)
{
    return Named(GovernmentNames, c);
}
// Every objective above the computer players' counts as the human player.
std::string ObjectiveName(long long c)
{
    return Named(ObjectiveNames, c > PlayerRecord::kLastComputerObjective ? PlayerRecord::kLastComputerObjective + 1 : c);
}
std::string LeaderStatusName(long long c)
{
    // Status codes start at -2, so the shift makes -2 entry 0 and 0 entry 2; anything lower stays
    // negative and gets no name.
    return Named(LeaderStatusNames, c + 2);
}
std::string ArcName(long long c)
{
    // Zero is answered before ArcIndex is asked. The table is entered one below the index, and
    // Named turns an index out of range into an empty name.
    return c == 0 ? std::string() : Named(ArcNames, ArcIndex(static_cast<std::uint8_t>(c)) - 1);
}
// Players are named by their records; the codes after them have fixed names.
std::string OwnerName(long long c)
{
    // The first code after the last player is entry 0 of the fixed names. Player codes and codes
    // past Owner::kLast come back empty.
    if (c > Owner::kLastPlayer && c <= Owner::kLast)
        return std::string(kNonPlayerOwnerNames[c - Owner::kLastPlayer - 1]);
    return {};
}
std::string LevelName(long long c)
{
    // The levels are stored as codes, not as 0, 1, 2, so the position of the code in kLevelCodes
    // picks the name. The two arrays must keep the same order and length.
    const auto &codes = AntaranSettings::kLevelCodes;
    const auto at = std::find(codes.begin(), codes.end(), c);
    return at == codes.end() ? std::string() : std::string(AntaranLevelNames[static_cast<std::size_t>(at - codes.begin())]);
}

constexpr Field U8(std::string_view name, std::size_t offset, CodeNamer names = nullptr)
{
    return Field{name, offset, K::Unsigned, 1, 1, names, nullptr, nullptr};
}
constexpr Field U16(std::string_view name, std::size_t offset, CodeNamer names = nullptr)
{
    return Field{name, offset, K::Unsigned, 2, 1, names, nullptr, nullptr};
}
constexpr Field S(std::string_view name, std::size_t offset, std::size_t width, CodeNamer names = nullptr)
{
    return Field{name, offset, K::Signed, width, 1, names, nullptr, nullptr};
}
// A maxChars of 0 lets the text fill the whole width, leaving no room for a closing zero.
constexpr Field Text(std::string_view name, std::size_t offset, std::size_t width, std::size_t maxChars = 0)
{
    return Field{name, offset, K::Text, width, 1, nullptr, nullptr, nullptr, maxChars};
}
constexpr Field Bits(std::string_view name, std::size_t offset, std::size_t width, CodeNamer names = nullptr)
{
    return Field{name, offset, K::Bits, width, 1, names, nullptr, nullptr};
}
// The width is that of one element, so the field covers width times count bytes. An element table
// names the positions in the list, not the values stored there.
constexpr Field List(std::string_view name, std::size_t offset, std::size_t width, int count, const NameTable *elements = nullptr)
{
    return Field{name, offset, K::Unsigned, width, count, nullptr, elements, nullptr};
}
// The width is the size of the nested record, so stepping by width reaches the next one, just as
// in a list of numbers.
constexpr Field Nested(std::string_view name, std::size_t offset, const RecordLayout &record, int count)
{
    return Field{name, offset, K::Record, record.size, count, nullptr, nullptr, &record};
}

// Each bonus is one byte, and the enumerator's value is its distance from kBonuses; reordering
// PlayerBonus would move the fields.
constexpr std::size_t Bonus(PlayerBonus b)
{
    return PlayerRecord::kBonuses + static_cast<std::size_t>(b);
}

using G = SaveImage;
const Field kGlobalFields[] = {
    U8("multiplayer", G::kMultiplayer),        U16("colonyCount", ColonyRecord::kCountOffset),
    U8("starCount", StarRecord::kCountOffset), U16("shipCount", ShipRecord::kCountOffset),
    U8("galaxySize", G::kGalaxySize),
};
// The record spans the whole image and its table starts at 0, so the offsets of the global fields
// are image offsets.
const RecordLayout kGlobal{SaveImage::kSize, kGlobalFields};

using St = StarRecord;
// The name must stay the first entry, because RecordName takes the first field of a named record.
// Its separate character limit may be shorter than the width.
const Field kStarFields[] = {
    Text("name", St::kName, St::kNameWidth, St::kNameMaxChars),
    U16("x", St::kX),
    U16("y", St::kY),
    U8("size", St::kStarSize, StarSizeName),
    U8("color", St::kColor, StarColorName),
    Bits("blackHoleLanes", St::kBlackHoleLanes, St::kBlackHoleLanesWidth),
    U8("special", St::kSpecial, SpecialName),
    U8("wormholeTo", St::kWormholeTo),
    Bits("visitedBy", St::kVisitedBy, 1),
    List("orbits", St::kOrbits, 2, St::kOrbitCount),
    List("orbitTrailer", St::kOrbitTrailer, 2, 2),
};
const RecordLayout kStar{St::kSize, kStarFields};

using Pl = PlanetRecord;
const Field kPlanetFields[] = {
    U16("colony", Pl::kColony),
    U8("system", Pl::kSystem),
    U8("orbit", Pl::kOrbit),
    U8("kind", Pl::kKind, OrbitObjectName),
    U8("size", Pl::kPlanetSize, PlanetSizeName),
    U8("gravity", Pl::kGravity, GravityName),
    U8("environment", Pl::kEnvironment, EnvironmentName),
    U8("drawing", Pl::kDrawing),
    U8("mineral", Pl::kMineral, MineralName),
    U8("baseFood", Pl::kBaseFood),
    U8("specialCopy", Pl::kSpecialCopy, SpecialName),
    U8("special", Pl::kSpecial, SpecialName),
};
const RecordLayout kPlanet{Pl::kSize, kPlanetFields};

using Co = ColonyRecord;
const Field kColonyFields[] = {
    U8("owner", Co::kOwner),
    U16("planet", Co::kPlanet),
    U8("outpost", Co::kOutpost),
    U8("population", Co::kPopulation),
    List("colonists", Co::kColonists, 4, Co::kColonistCount),
    U8("environment", Co::kEnvironment, EnvironmentName),
    U16("marines", Co::kMarines),
    U16("armors", Co::kArmors),
    List("buildings", Co::kBuildings, 1, Co::kBuildingCount, &BuildingNames),
};
const RecordLayout kColony{Co::kSize, kColonyFields};

using Wp = WeaponPod;
const Field kPodFields[] = {
    U16("weapon", Wp::kWeapon, WeaponName), U8("quantityCopy", Wp::kQuantityCopy),     U8("quantity", Wp::kQuantity),
    U8("arc", Wp::kArc, ArcName),           Bits("mods", Wp::kMods, 2, WeaponModName), U8("ammo", Wp::kAmmo),
};
const RecordLayout kPod{Wp::kSize, kPodFields};

using De = ShipDesign;
// The name comes first here too, since a ship is named through its design. The width of the
// specials is rounded up to whole bytes: 17 bits would need (17 + 7) / 8 = 3.
const Field kDesignFields[] = {
    Text("name", De::kName, De::kNameWidth),
    U8("hullSize", De::kHullSize, HullSizeName),
    U8("shield", De::kShield, ShieldName),
    U8("drive", De::kDrive, DriveName),
    U8("computer", De::kComputer, ComputerName),
    U8("armor", De::kArmor, ArmorName),
    Bits("specials", De::kSpecials, (De::kSpecialCount + 7) / 8, ShipSpecialName),
    Nested("pods", De::kPods, kPod, De::kPodCount),
    U8("icon", De::kIcon),
    U8("builtBy", De::kBuiltBy, OwnerName),
    U16("price", De::kPrice),
    U8("beamDefense", De::kBeamDefense),
};
const RecordLayout kDesign{De::kSize, kDesignFields};

using Sh = ShipRecord;
// The design sits at offset 0 and must stay the first entry, as RecordName looks through it for
// the ship's name. With a count of 1 it is no list, so its path is design.name without an index.
const Field kShipFields[] = {
    Nested("design", 0, kDesign, 1),
    U8("owner", Sh::kOwner, OwnerName),
    U8("status", Sh::kStatus),
    U16("location", Sh::kLocation),
    U16("x", Sh::kX),
    U16("y", Sh::kY),
    U8("speed", Sh::kSpeed),
    U8("turnsLeft", Sh::kTurnsLeft),
    U8("crewLevel", Sh::kCrewLevel, CrewLevelName),
    U16("experience", Sh::kExperience),
    U16("hero", Sh::kHero),
};
const RecordLayout kShip{Sh::kSize, kShipFields};

using Py = PlayerRecord;
using B = PlayerBonus;
// The bonuses are signed bytes because they can lower a value as well as raise it. Designs form a
// list, so a path into them needs an index, as in designs[0].name.
const Field kPlayerFields[] = {
    Text("name", Py::kName, Py::kTextWidth),
    Text("raceName", Py::kRaceName, Py::kTextWidth),
    U8("picture", Py::kPicture, RaceName),
    U8("color", Py::kColor),
    U8("personality", Py::kPersonality, PersonalityName),
    U8("objective", Py::kObjective, ObjectiveName),
    S("credits", Py::kCredits, 4),
    List("techStates", Py::kTechStates, 1, Py::kTechCount, &TechNames),
    U16("researchPoints", Py::kResearchPoints),
    U8("researchGroup", Py::kResearchGroup, TechFieldName),
    U8("researchTech", Py::kResearchTech, TechName),
    Nested("designs", Py::kDesigns, kDesign, Py::kDesignCount),
    U8("government", Py::kGovernment, GovernmentName),
    S("populationBonus", Bonus(B::Population), 1),
    S("farmingBonus", Bonus(B::Farming), 1),
    S("industryBonus", Bonus(B::Industry), 1),
    S("scienceBonus", Bonus(B::Science), 1),
    S("moneyBonus", Bonus(B::Money), 1),
    S("shipDefenceBonus", Bonus(B::ShipDefence), 1),
    S("shipAttackBonus", Bonus(B::ShipAttack), 1),
    S("groundCombatBonus", Bonus(B::GroundCombat), 1),
    S("spyingBonus", Bonus(B::Spying), 1),
    List("racePicks", Py::kRacePicks, 1, Py::kRacePickCount, &RacePickNames),
};
const RecordLayout kPlayer{Py::kSize, kPlayerFields};

using Le = LeaderRecord;
// The numbers here are read as signed; the status needs it, since its names begin at code -2.
const Field kLeaderFields[] = {
    Text("name", Le::kName, Le::kNameWidth),
    Text("title", Le::kTitle, Le::kTitleWidth),
    S("type", Le::kType, 1),
    S("experience", Le::kExperience, 2),
    Bits("commonSkills", Le::kCommonSkills, 4),
    Bits("specialSkills", Le::kSpecialSkills, 4),
    S("picture", Le::kPicture, 1),
    S("skillValue", Le::kSkillValue, 2),
    S("level", Le::kLevel, 1),
    S("location", Le::kLocation, 2),
    S("status", Le::kStatus, 1, LeaderStatusName),
    S("owner", Le::kOwner, 1),
};
const RecordLayout kLeader{Le::kSize, kLeaderFields};

using An = AntaranSettings;
const Field kAntaranFields[] = {
    U16("invasionChance", An::kInvasionChance),
    U16("offensiveLevel", An::kOffensiveLevel, LevelName),
    U16("defensiveLevel", An::kDefensiveLevel, LevelName),
    List("defensiveCounts", An::kDefensiveCounts, 2, An::kShipClassCount),
    List("offensiveCounts", An::kOffensiveCounts, 2, An::kShipClassCount),
    List("deployCounts", An::kDeployCounts, 2, An::kShipClassCount),
};
const RecordLayout kAntarans{An::kSize, kAntaranFields};

// A zero first byte means an empty name, which marks the slot as not in use.
bool IsNamed(const std::uint8_t *record)
{
    return record[0] != 0;
}
bool PlanetInUse(const std::uint8_t *record)
{
    return !PlanetRecord::isFree(record);
}
bool ColonyInUse(const std::uint8_t *record)
{
    return record[ColonyRecord::kOwner] != ColonyRecord::kFree;
}
// A ship must have a nonzero first byte and a status that is neither deleted nor hidden; a
// leftover name alone does not put it in use.
bool ShipInUse(const std::uint8_t *record)
{
    const std::uint8_t status = record[ShipRecord::kStatus];
    return record[0] != 0 && status != ShipStatus::kDeleted && status != ShipStatus::kHidden;
}

// The global entry must stay first: GlobalTable returns element 0 and RecordHolding skips it.
// After the named flag come the test for use and whether the walk stops at the first unused
// record. Leaders have no test, so all of them count as in use.
const TableLayout kTables[] = {
    {"global", "global", 0, 1, &kGlobal, false},
    {"stars", "star", St::kTableOffset, St::kCount, &kStar, true, IsNamed, true},
    {"planets", "planet", Pl::kTableOffset, Pl::kCount, &kPlanet, false, PlanetInUse},
    {"colonies", "colony", Co::kTableOffset, Co::kCount, &kColony, false, ColonyInUse},
    {"ships", "ship", Sh::kTableOffset, Sh::kCount, &kShip, true, ShipInUse},
    {"players", "player", Py::kTableOffset, Py::kCount, &kPlayer, true, IsNamed, true},
    {"leaders", "leader", Le::kTableOffset, Le::kCount, &kLeader, true},
    {"antarans", "antarans", An::kBlockOffset, 1, &kAntarans, false},
};

// Marks the bytes of one record that starts at base, calling itself for nested records with their
// own start. Bytes between fields stay unmarked, which is what tells unknown bytes from known
// ones.
void MarkFields(std::vector<bool> &covered, const RecordLayout &record, std::size_t base)
{
    for (const Field &f : record.fields) {
        if (f.kind == K::Record) {
            for (int n = 0; n < f.count; ++n)
                MarkFields(covered, *f.record, base + f.offset + f.record->size * static_cast<std::size_t>(n));
            continue;
        }
        std::fill_n(covered.begin() + static_cast<std::ptrdiff_t>(base + f.offset), f.size(), true);
    }
}

// The map is built at the first call and kept, as the tables are constant. MarkFields does not
// check bounds, so every table must end within SaveImage::kSize.
const std::vector<bool> &Coverage()
{
    static const std::vector<bool> covered = [] {
        std::vector<bool> c(SaveImage::kSize, false);
        for (const TableLayout &t : kTables)
            for (int i = 0; i < t.count; ++i)
                MarkFields(c, *t.record, t.recordOffset(i));
        return c;
    }();
    return covered;
}

} // namespace

std::size_t Field::size() const
{
    return width * static_cast<std::size_t>(count);
}

// A limit below the width keeps room for the closing zero inside the field.
std::size_t Field::textCapacity() const
{
    return maxChars != 0 ? maxChars : width;
}

// The match is exact and case counts; an unknown name gives null, which callers must test.
const Field *RecordLayout::find(std::string_view name) const
{
    for (const Field &f : fields)
        if (f.name == name)
            return &f;
    return nullptr;
}

std::span<const TableLayout> Tables()
{
    return kTables;
}

const TableLayout *FindTable(std::string_view name)
{
    for (const TableLayout &t : kTables)
        if (t.name == name)
            return &t;
    return nullptr;
}

const TableLayout &GlobalTable()
{
    return kTables[0];
}

bool IsCovered(std::size_t imageOffset)
{
    // The bound is tested first, so an offset in the tail is simply not covered and does not index
    // past the map.
    return imageOffset < SaveImage::kSize && Coverage()[imageOffset];
}

RecordAt RecordHolding(std::size_t imageOffset)
{
    // The global table is left out because its record spans the whole image and would claim each
    // offset before the real tables were tried.
    for (const TableLayout &t : Tables().subspan(1)) {
        const std::size_t length = t.record->size * static_cast<std::size_t>(t.count);
        // The first comparison keeps the unsigned subtraction from wrapping. With records of 100
        // bytes, byte 250 of a table lies in record 2.
        if (imageOffset >= t.offset && imageOffset - t.offset < length)
            return {&t, static_cast<int>((imageOffset - t.offset) / t.record->size)};
    }
    return {&GlobalTable(), 0};
}

// Widths other than 1 and 2 are read as four bytes, so bytes must point at that many. The result
// is a long long so that unsigned and signed 32-bit values both fit.
long long ReadNumber(const Field &field, const std::uint8_t *bytes)
{
    const bool isSigned = field.kind == K::Signed;
    switch (field.width) {
    case 1:
        return isSigned ? le::s8(bytes) : le::u8(bytes);
    case 2:
        return isSigned ? le::s16(bytes) : le::u16(bytes);
    default:
        return isSigned ? static_cast<long long>(le::s32(bytes)) : static_cast<long long>(le::u32(bytes));
    }
}

// One signed byte gives -(1 << 7) = -128. The shift is done in long long, so four bytes fit as
// well.
long long MinOf(const Field &field)
{
    return field.kind == K::Signed ? -(1LL << (8 * field.width - 1)) : 0;
}

// One byte gives 127 when signed and 255 when unsigned; two unsigned bytes give 65535.
long long MaxOf(const Field &field)
{
    return field.kind == K::Signed ? (1LL << (8 * field.width - 1)) - 1 : (1LL << (8 * field.width)) - 1;
}

// Writes the low byte first and drops what does not fit, so the caller must check the range
// beforehand. In two bytes, -2 becomes FE FF, which ReadNumber turns back into -2 for a signed
// field.
void WriteNumber(const Field &field, std::uint8_t *bytes, long long value)
{
    const auto raw = static_cast<std::uint32_t>(value);
    for (std::size_t k = 0; k < field.width; ++k)
        bytes[k] = static_cast<std::uint8_t>(raw >> (8 * k));
}

// Bit k is bit k % 8 of byte k / 8, so bit 10 is the bit of value 4 in the second byte. ParseBits
// in the field editor uses the same numbering.
std::vector<int> SetBits(const Field &field, const std::uint8_t *bytes)
{
    std::vector<int> bits;
    for (std::size_t k = 0; k < field.width * 8; ++k)
        if (bytes[k / 8] & (1u << (k % 8)))
            bits.push_back(static_cast<int>(k));
    return bits;
}

std::vector<int> RecordsInUse(const SaveImage &image, const TableLayout &table)
{
    std::vector<int> used;
    for (int i = 0; i < table.count; ++i) {
        // A table without a test has all its records in use.
        const bool inUse = !table.inUse || table.inUse(image.data() + table.recordOffset(i));
        // Ends the walk at the first gap: if star 5 has no name, star 6 is not listed even when it
        // has one. Other tables merely skip the gap.
        if (!inUse && table.stopsAtUnused)
            break;
        if (inUse)
            used.push_back(i);
    }
    return used;
}

// Meant for tables whose named flag is set; elsewhere the first field need not be text.
std::string RecordName(const TableLayout &table, const std::uint8_t *record)
{
    // The name is the first field of each named record (for ships, of its design).
    const Field &first = table.record->fields[0];
    const Field &name = first.kind == K::Record ? first.record->fields[0] : first;
    // Both offsets are added because the name may lie inside a nested design; for a plain field,
    // first and name are the same and its offset is counted twice, which is harmless only while
    // that offset is 0.
    return le::text(record + first.offset + name.offset, name.width);
}

std::string RecordLabel(const TableLayout &table, int index, const std::uint8_t *record)
{
    // A table of one record needs no number, so its label is just the singular name.
    if (table.count == 1)
        return std::string(table.singular);
    std::string label = std::string(table.singular) + " " + std::to_string(index);
    if (table.named) {
        const std::string name = RecordName(table, record);
        if (!name.empty())
            label += " " + Printable(name);
    }
    return label;
}

} // namespace nuvask
