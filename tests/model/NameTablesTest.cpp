/*
 * Pins the length and chosen entries of the name lists, then checks the two ways from a stored
 * code to a name. NameOf indexes a list directly and falls back to the number as text, while the
 * field catalogue goes through the valueNames function of a field and gives an empty string for an
 * unknown code. The position of an entry is its meaning, so inserting or dropping one renames all
 * the codes after it.
 */
#include "NameTables.h"

#include "AntaranSettings.h"
#include "FieldCatalogue.h"
#include "StarRecord.h"

#include <gtest/gtest.h>

#include <string>

using namespace nuvask;

TEST(NameTables, Sizes)
{
    // A missing comma between two string literals joins them without a compile error, which
    // shortens the list by one; the fixed sizes catch that. The two Antaran lists take their sizes
    // from AntaranSettings, as they must match its arrays.
    const struct
    {
        const char *what;
        NameTable table;
        std::size_t size;
    } tables[] = {
        {"TechFieldNames", TechFieldNames, 83},
        {"TechNames", TechNames, 212},
        {"BuildingNames", BuildingNames, 49},
        {"ShipSpecialNames", ShipSpecialNames, 40},
        {"ArmorNames", ArmorNames, 7},
        {"ShieldNames", ShieldNames, 6},
        {"WeaponNames", WeaponNames, 46},
        {"ComputerNames", ComputerNames, 6},
        {"DriveNames", DriveNames, 7},
        {"WeaponModNames", WeaponModNames, 15},
        {"WeaponModShortNames", WeaponModShortNames, 15},
        {"EnvironmentNames", EnvironmentNames, 10},
        {"PlanetSizeNames", PlanetSizeNames, 5},
        {"SpecialNames", SpecialNames, 12},
        {"MineralNames", MineralNames, 5},
        {"GravityNames", GravityNames, 3},
        {"OrbitObjectNames", OrbitObjectNames, 4},
        {"RaceNames", RaceNames, 13},
        {"HullSizeNames", HullSizeNames, 6},
        {"ArcShortNames", ArcShortNames, 5},
        {"ArcNames", ArcNames, 5},
        {"CrewLevelNames", CrewLevelNames, 5},
        {"PersonalityNames", PersonalityNames, 7},
        {"ObjectiveNames", ObjectiveNames, 7},
        {"GovernmentNames", GovernmentNames, 8},
        {"RacePickNames", RacePickNames, 21},
        {"LeaderSkillNames", LeaderSkillNames, 27},
        {"LeaderStatusNames", LeaderStatusNames, 8},
        {"StarColorNames", StarColorNames, 7},
        {"StarSizeNames", StarSizeNames, 3},
        {"AntaranLevelNames", AntaranLevelNames, AntaranSettings::kLevelCodes.size()},
        {"AntaranShipClassNames", AntaranShipClassNames, AntaranSettings::kShipClassCount},
    };
    for (const auto &t : tables) {
        SCOPED_TRACE(t.what);
        EXPECT_EQ(t.table.size(), t.size);
        for (std::string_view entry : t.table)
            EXPECT_FALSE(entry.empty());
    }
}

TEST(NameTables, Entries)
{
    // Texts are compared letter by letter, spelling included, so tidying a word such as
    // "Telephatic" in the list fails here. Several rows name the last index, for example 82 of the
    // 83 tech fields, to show a shifted tail.
    const struct
    {
        NameTable table;
        std::size_t index;
        const char *text;
    } entries[] = {
        {LeaderSkillNames, 18, "Enviromentalist"},
        {RacePickNames, 15, "Telephatic"},
        {WeaponModNames, 13, "Emmisions Guidance"},
        {RacePickNames, 5, "Rich/PoorHome World (planets)"},
        {TechNames, 0, "No Tech"},
        {TechNames, 204, "Biology"},
        {TechNames, 211, "Sociology"},
        {TechFieldNames, 22, "Chemistry"},
        {TechFieldNames, 80, "Chemistry"},
        {TechFieldNames, 82, "Sociology"},
        {BuildingNames, 48, "Artificial Planet"},
        {ShipSpecialNames, 39, "Regeneration"},
        {WeaponNames, 45, "Caustic Slime"},
        {WeaponModShortNames, 10, "ECCM"},
        {ArcShortNames, 4, "360"},
        {ArcNames, 1, "Forward Ext"},
        {HullSizeNames, 3, "BattleShip"},
        {ObjectiveNames, 6, "Human Player"},
        {LeaderStatusNames, 0, "Dead"},
        {LeaderStatusNames, 5, "Being Cloned?"},
        {LeaderStatusNames, 7, "Marooned"},
        {SpecialNames, 11, "Orion Special"},
        {StarColorNames, 0, "Blue"},
        {StarColorNames, 6, "Black Hole"},
        {StarSizeNames, 0, "Big"},
        {StarSizeNames, 2, "Small"},
        {AntaranLevelNames, 0, "Small"},
        {AntaranLevelNames, 4, "Titan"},
        {AntaranShipClassNames, 0, "Raider"},
        {AntaranShipClassNames, 4, "Harbinger"},
    };
    for (const auto &e : entries) {
        SCOPED_TRACE(e.text);
        // ASSERT leaves the test before an index past the end is used on the table.
        ASSERT_LT(e.index, e.table.size());
        EXPECT_EQ(e.table[e.index], e.text);
    }
}

TEST(NameTables, NameOfBeyondTheEndGivesTheCode)
{
    EXPECT_EQ(NameOf(RaceNames, 0), "Alkari");
    EXPECT_EQ(NameOf(RaceNames, 12), "Trilarian");
    // RaceNames has 13 entries, so 12 is the last name and 13 the first code to come back as
    // digits. A code of -1 must keep its sign and not wrap to a huge index.
    EXPECT_EQ(NameOf(RaceNames, 13), "13");
    EXPECT_EQ(NameOf(GravityNames, 255), "255");
    EXPECT_EQ(NameOf(TechNames, 212), "212");
    EXPECT_EQ(NameOf(WeaponNames, 65535), "65535");
    EXPECT_EQ(NameOf(ArcShortNames, -1), "-1");
}

namespace {

std::string NamedValue(std::string_view table, std::string_view field, long long code)
{
    // The lookups use EXPECT because ASSERT returns without a value and cannot stand in a function
    // that returns a string. The null checks after them keep a failed lookup from being
    // dereferenced, and the placeholder text then fails the caller's comparison.
    const TableLayout *t = FindTable(table);
    EXPECT_NE(t, nullptr) << table;
    const Field *f = t ? t->record->find(field) : nullptr;
    EXPECT_NE(f, nullptr) << field;
    if (!f || !f->valueNames)
        return "(no names)";
    return f->valueNames(code);
}

} // namespace

// The dumps and patches name the stored codes from the same lists as the dialogs.
TEST(NameTables, StarAndAntaranFieldsAreNamedFromTheirLists)
{
    // Star colours and sizes are plain indices, so 7 and 3 are the first codes past their lists.
    // Antaran levels are stored as the values in kLevelCodes: 2 is named by entry 0 and 75 by
    // entry 4. The code 3 would be a valid index but is not a level, so it has no name.
    const struct
    {
        const char *table, *field;
        long long code;
        const char *name;
    } cases[] = {
        {"stars", "color", 0, "Blue"},
        {"stars", "color", StarRecord::kBlackHole, "Black Hole"},
        {"stars", "color", 7, ""},
        {"stars", "size", 0, "Big"},
        {"stars", "size", 2, "Small"},
        {"stars", "size", 3, ""},
        {"antarans", "offensiveLevel", 2, "Small"},
        {"antarans", "offensiveLevel", 30, "Huge"},
        {"antarans", "defensiveLevel", 75, "Titan"},
        {"antarans", "defensiveLevel", 3, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.table) + "." + c.field + " " + std::to_string(c.code));
        EXPECT_EQ(NamedValue(c.table, c.field, c.code), c.name);
    }
    // kLevelCodes and AntaranLevelNames run in parallel: the code at position i is named by entry
    // i.
    for (std::size_t i = 0; i < AntaranSettings::kLevelCodes.size(); ++i)
        EXPECT_EQ(NamedValue("antarans", "offensiveLevel", AntaranSettings::kLevelCodes[i]), AntaranLevelNames[i]);
}
