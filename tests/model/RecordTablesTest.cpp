// The record tables of the Tables window and `nuvask-tool table`: their columns, rows, names
// read through the links between records, sort keys, filter, bulk stores and CSV; and the
// records a step touched, as its image delta tells them.
#include "ImageBuilder.h"

#include <DiffView.h>
#include <FieldCatalogue.h>
#include <FieldTree.h>
#include <FullGalaxy.h>
#include <GameFile.h>
#include <ImageDelta.h>
#include <RecordOwners.h>
#include <RecordTables.h>
#include <SaveImage.h>
#include <TouchedRecords.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include <memory>
#include <string>
#include <vector>

using namespace nuvask;

namespace {

// Record tables are looked up by their own names, such as "systems", while FindTable further down
// takes layout names, such as "stars". An unknown name gives a null pointer, which is dereferenced
// here unchecked, so callers must pass a name that exists.
const RecordTable &Table(const char *name)
{
    return *FindRecordTable(name);
}

// The match is exact and case matters: the colonies table has both "Planet", a naming column, and
// "planet", a catalogue field. A missing title marks the test as failed but lets it run on with
// column 0, so the first failure in the log is the one to read.
int Column(const RecordTable &table, const std::string &title)
{
    for (std::size_t c = 0; c < table.columns.size(); ++c)
        if (table.columns[c].title == title)
            return static_cast<int>(c);
    ADD_FAILURE() << "no column " << title << " in " << table.name;
    return 0;
}

std::vector<std::string> Titles(const RecordTable &table)
{
    std::vector<std::string> titles;
    for (const TableColumn &c : table.columns)
        titles.push_back(c.title);
    return titles;
}

// Three systems (Sol, Nazin, Vega), two players (Darquan, Ken), colony 0 of Ken on Nazin's
// third occupied orbit, colony 3 of Darquan on Nazin's first, ship 12 of Ken at Nazin and
// ship 13 of the Guardian under way.
std::unique_ptr<SaveImage> SmallGame()
{
    auto image = std::make_unique<SaveImage>();
    SaveImage &g = *image;
    g.star(0).setName("Sol");
    g.star(1).setName("Nazin");
    g.star(2).setName("Vega");
    // An orbit slot holds a planet's index, so an unused slot needs its own marker. The slots are
    // cleared before the three used ones are filled; the other way round would wipe them.
    for (int s = 0; s < 3; ++s)
        for (int k = 0; k < StarRecord::kOrbitCount; ++k)
            g.star(s).setOrbit(k, StarRecord::kEmptyOrbit);
    // Slot 1 stays empty on purpose. Numerals count occupied orbits, not slots, so planet 7 in
    // slot 3 is "Nazin III" and not "Nazin IV".
    g.star(1).setOrbit(0, 5);
    g.star(1).setOrbit(2, 6);
    g.star(1).setOrbit(3, 7);
    // The star points to its planets and each planet points back to its star and orbit, and both
    // directions have to agree. 0xFFFF means no colony; planets 5 and 7 get theirs below, and
    // planet 6 keeps the marker so that the tests have a planet with a blank Colony cell.
    for (int p : {5, 6, 7}) {
        g.planet(p).setSystem(1);
        g.planet(p).setColony(0xFFFF);
    }
    g.planet(5).setOrbit(0);
    g.planet(6).setOrbit(2);
    g.planet(7).setOrbit(3);
    // Owner 0 is a real player, Darquan, so an unused slot has to be marked free explicitly. The
    // later tests rely on the rows being colonies 0 and 3 alone.
    for (int c = 0; c < ColonyRecord::kCount; ++c)
        g.colony(c).setOwner(ColonyRecord::kFree);
    g.colony(0).setOwner(1);
    // Colony and planet are linked from both ends as well: the colony names planet 7 here and the
    // planet names colony 0 below.
    g.colony(0).setPlanet(7);
    g.colony(0).setPopulation(10);
    g.planet(7).setColony(0);
    g.colony(3).setOwner(0);
    g.colony(3).setPlanet(5);
    g.colony(3).setPopulation(9);
    g.planet(5).setColony(3);
    g.player(0).setName("Darquan");
    g.player(1).setName("Ken");
    for (int l = 0; l < LeaderRecord::kCount; ++l)
        g.leader(l).setOwner(-1);
    // The record object is a view into the image: its setters write through even on a const
    // object, so nothing has to be stored back.
    const ShipRecord frigate = g.ship(12);
    frigate.design().setName("Frigate 0");
    frigate.setOwner(1);
    frigate.setStatus(ShipStatus::kAtSystem);
    frigate.setLocation(1);
    const ShipRecord guardian = g.ship(13);
    guardian.design().setName("Guardian");
    guardian.design().setHullSize(5);
    guardian.setOwner(Owner::kGuardian);
    // A ship under way has no system to be named after, so its Where cell shows the coordinates
    // set below, "100, 200".
    guardian.setStatus(ShipStatus::kTravellingNonPlayer);
    guardian.setX(100);
    guardian.setY(200);
    return image;
}

} // namespace

TEST(RecordTables, TheTabsComeInTheirOrderWithTheNamingColumnsFirst)
{
    std::vector<std::string> names;
    for (const RecordTable &t : RecordTables())
        names.emplace_back(t.title);
    EXPECT_EQ(names, (std::vector<std::string>{"Systems", "Planets", "Colonies", "Ships", "Leaders", "Players"}));
    EXPECT_EQ(Titles(Table("colonies")),
              (std::vector<std::string>{"Colony", "Player", "System", "Planet", "owner", "planet", "outpost",
                                        "population", "colonists", "environment", "marines", "armors", "buildings"}));
    const std::vector<std::string> ships = Titles(Table("ships"));
    EXPECT_EQ(std::vector<std::string>(ships.begin(), ships.begin() + 6),
              (std::vector<std::string>{"Ship", "Name", "Player", "Design", "Where", "owner"}));
    EXPECT_EQ(ships.back(), "hero");
    EXPECT_EQ(Titles(Table("leaders"))[3], "Location");
    EXPECT_EQ(Titles(Table("planets"))[3], "Colony");
    // After the naming columns every field of the catalogue, in its order (the ship's design
    // is its Name and Design).
    for (const RecordTable &t : RecordTables()) {
        std::vector<std::string> fields;
        // Naming columns are computed from links and carry no field, which is how they are told
        // apart from catalogue columns here.
        for (const TableColumn &c : t.columns)
            if (c.field)
                fields.push_back(c.title);
        std::vector<std::string> catalogue;
        for (const Field &f : t.layout->record->fields)
            if (!(t.name == "ships" && f.kind == FieldKind::Record))
                catalogue.emplace_back(f.name);
        EXPECT_EQ(fields, catalogue) << t.name;
    }
    // A plain number such as population can be edited in its cell. The buildings field and the
    // computed Colony column cannot.
    EXPECT_TRUE(Table("colonies").columns[static_cast<std::size_t>(Column(Table("colonies"), "population"))].editable());
    EXPECT_FALSE(Table("colonies").columns[static_cast<std::size_t>(Column(Table("colonies"), "buildings"))].editable());
    EXPECT_FALSE(Table("colonies").columns[0].editable());
    // "stars" is the name of the layout; the record table over it is called "systems".
    EXPECT_EQ(FindRecordTable("stars"), nullptr);
}

TEST(RecordTables, RowsAreTheRecordsInUseOfAFullGalaxy)
{
    auto image = std::make_unique<SaveImage>();
    nuvask::testing::BuildFullGalaxy(*image);
    const std::pair<const char *, int> counts[] = {{"systems", 72}, {"planets", 360}, {"colonies", 250},
                                                   {"ships", 500},  {"leaders", 67},  {"players", 8}};
    // The counts pin the size of a full galaxy, and the comparison with RecordsInUse pins which
    // records the rows stand for. The image does not change after the rows are built, so
    // sameRecords must hold.
    for (const auto &[name, count] : counts) {
        const TableRows rows(Table(name), *image);
        EXPECT_EQ(rows.rowCount(), count) << name;
        EXPECT_EQ(rows.records(), RecordsInUse(*image, *Table(name).layout)) << name;
        EXPECT_TRUE(rows.sameRecords(*image));
    }
}

TEST(RecordTables, RowsOfTheRealGameFollowTheInUseRule)
{
    // The saved game is an optional fixture: without it the test is skipped, not failed.
    const std::string path = std::string(NUVASK_SHARED_FIXTURES) + "/real-2player.GAM";
    std::ifstream in(path, std::ios::binary);
    if (!in)
        GTEST_SKIP() << path << " is not there";
    // Stream buffer iterators copy raw bytes, whereas formatted reading would skip whitespace
    // values. The source below is given a pointer to this vector's data, so the vector has to stay
    // alive and unchanged while the game loads.
    const std::vector<std::uint8_t> file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto image = std::make_unique<SaveImage>();
    SaveTail tail;
    MemorySource source(file.data(), file.size());
    ASSERT_EQ(LoadGame(source, *image, tail), LoadResult::Ok);
    for (const RecordTable &t : RecordTables()) {
        const TableRows rows(t, *image);
        EXPECT_EQ(rows.records(), RecordsInUse(*image, *t.layout)) << t.name;
        for (int r = 0; r < rows.rowCount(); ++r)
            EXPECT_TRUE(RecordInUse(*image, *t.layout, rows.record(r))) << t.name << " " << rows.record(r);
    }
    // Every colony row names its owner by name and its planet by system and numeral.
    const TableRows colonies(Table("colonies"), *image);
    // Without this check an empty table would pass the loop below without testing anything.
    ASSERT_GT(colonies.rowCount(), 0);
    for (int r = 0; r < colonies.rowCount(); ++r) {
        const ConstColonyRecord c = image->colony(colonies.record(r));
        EXPECT_EQ(colonies.cell(r, 1), image->player(c.owner()).name());
        // Searching backwards from position 0 can match only at the start, so a result of 0 means
        // that the cell begins with the system's name and a space, as "Nazin III" does for
        // "Nazin".
        EXPECT_EQ(colonies.cell(r, 3).rfind(colonies.cell(r, 2) + " ", 0), 0u) << colonies.cell(r, 3);
    }
}

TEST(RecordTables, CellsAreNamedThroughTheLinksBetweenRecords)
{
    const auto image = SmallGame();
    const TableRows colonies(Table("colonies"), *image);
    // Rows are dense while record indices are not: row 1 is colony 3. Cells are addressed by row,
    // so this order has to hold before the checks below mean anything.
    ASSERT_EQ(colonies.records(), (std::vector<int>{0, 3}));
    EXPECT_EQ(colonies.cell(0, 1), "Ken");
    EXPECT_EQ(colonies.cell(0, 2), "Nazin");
    EXPECT_EQ(colonies.cell(0, 3), "Nazin III");
    EXPECT_EQ(colonies.cell(1, 3), "Nazin I");
    EXPECT_EQ(colonies.cell(0, Column(Table("colonies"), "population")), "10");

    const TableRows ships(Table("ships"), *image);
    ASSERT_EQ(ships.records(), (std::vector<int>{12, 13}));
    EXPECT_EQ(ships.cell(0, 1), "Frigate 0");
    EXPECT_EQ(ships.cell(0, 2), "Ken");
    // The fixture sets no hull size for the frigate, so the design cell must show the name at
    // index 0.
    EXPECT_EQ(ships.cell(0, 3), "Frigate 0 (" + std::string(HullSizeNames[0]) + ")");
    EXPECT_EQ(ships.cell(0, 4), "Nazin");
    // The Guardian is not one of the players, yet its Player cell is still filled, from the owner
    // code.
    EXPECT_EQ(ships.cell(1, 2), "Guardian");
    EXPECT_EQ(ships.cell(1, 4), "100, 200");
    // A code with a name shows the name.
    EXPECT_EQ(ships.cell(1, Column(Table("ships"), "owner")), "Guardian");

    const TableRows planets(Table("planets"), *image);
    // rowOf turns a record index into a row. It is checked before use, as a negative result would
    // be no valid row.
    const int seven = planets.rowOf(7);
    ASSERT_GE(seven, 0);
    EXPECT_EQ(planets.cell(seven, 1), "Nazin");
    EXPECT_EQ(planets.cell(seven, 2), "III");
    // The Colony cell holds the colony's index, so "0" is a real colony. Planet 6, whose link is
    // 0xFFFF, shows an empty cell instead.
    EXPECT_EQ(planets.cell(seven, 3), "0");
    EXPECT_EQ(planets.cell(planets.rowOf(6), 3), "");

    EXPECT_EQ(RecordTitle(*image, *FindTable("colonies"), 0), "colony 0 (Nazin III, Ken)");
    EXPECT_EQ(RecordTitle(*image, *FindTable("ships"), 12), "ship 12 Frigate 0 (Ken)");
    EXPECT_EQ(RecordTitle(*image, *FindTable("planets"), 5), "planet 5 (Nazin I)");
    EXPECT_EQ(RecordTitle(*image, *FindTable("stars"), 1), "star 1 Nazin");
}

TEST(RecordTables, ASystemBelongsToTheOwnersOfItsColonies)
{
    const auto image = SmallGame();
    const TableRows systems(Table("systems"), *image);
    ASSERT_EQ(systems.rowCount(), 3);
    EXPECT_EQ(systems.cell(1, 1), "Darquan, Ken");
    // Bit p of the mask stands for player p. Darquan (0) owns colony 3 and Ken (1) owns colony 0,
    // both at Nazin, which gives 0b01 | 0b10 = 0b11. Sol has no colonies and gives 0.
    EXPECT_EQ(systems.owners(1), 0b11);
    EXPECT_EQ(systems.owners(0), 0);
    EXPECT_EQ(PlayersOwning(*image, *FindTable("stars"), 1), 0b11);
    EXPECT_EQ(SystemOwnerMasks(*image)[1], 0b11);
    const std::vector<std::string> none;
    // The last argument is a player to filter by, and -1 lets rows of any owner through. Nazin
    // therefore shows for both players, while Sol shows only without a player filter.
    EXPECT_TRUE(systems.shown(1, none, 0));
    EXPECT_TRUE(systems.shown(1, none, 1));
    EXPECT_FALSE(systems.shown(0, none, 0));
    EXPECT_TRUE(systems.shown(0, none, -1));
    // The Guardian's ship has no owning player, which is reported as -1 and not as the owner code
    // stored in the record.
    EXPECT_EQ(PlayerOwning(*image, *FindTable("ships"), 13), -1);
    EXPECT_EQ(PlayerOwning(*image, *FindTable("ships"), 12), 1);
}

TEST(RecordTables, TheFilterWantsEveryWordInSomeCellCaseBlind)
{
    const auto image = SmallGame();
    const TableRows colonies(Table("colonies"), *image);
    struct Case
    {
        const char *filter;
        int player;
        // The words may match in different cells but all must match. "Nazin  KEN" with its double
        // space is two words, and colony 3 fails on the second. "iii" rules colony 3 out because
        // it lies at "Nazin I". An empty filter has no words, so the player alone decides.
        std::vector<bool> shown; // colony 0, colony 3
    } cases[] = {
        {"nazin", -1, {true, true}},      {"Nazin  KEN", -1, {true, false}}, {"darquan", -1, {false, true}},
        {"NAZIN iii", -1, {true, false}}, {"kennazin", -1, {false, false}}, // a word does not run from one cell into the next
        {"", 0, {false, true}},           {"nazin", 1, {true, false}},
    };
    for (const Case &c : cases)
        for (int r = 0; r < 2; ++r)
            EXPECT_EQ(colonies.shown(r, FilterWords(c.filter), c.player), c.shown[static_cast<std::size_t>(r)])
                << c.filter << " row " << r;
}

TEST(RecordTables, NumbersSortNumericallyAndNamesAlphabetically)
{
    // A key is compared by its leading rank first: 0 for numbers, 1 for text. That is why 1000
    // comes before "a" whatever the values are.
    const auto number = [](long long n) { return SortKey{0, n, {}}; };
    const auto text = [](const char *t) { return SortKey{1, 0, t}; };
    EXPECT_TRUE(number(9) < number(10));
    EXPECT_FALSE(number(10) < number(9));
    EXPECT_TRUE(number(-5) < number(0));
    EXPECT_TRUE(text("apple") < text("banana"));
    EXPECT_TRUE(number(1000) < text("a"));
    // A default key ranks behind any text here, even "zed".
    EXPECT_TRUE(text("zed") < SortKey{});
    // Keys are in lower case, so that "Banana" sorts after "apple".
    const auto image = SmallGame();
    image->player(0).setName("banana");
    image->player(1).setName("Apple");
    const TableRows players(Table("players"), *image);
    EXPECT_TRUE(players.key(1, 1) < players.key(0, 1));
    const TableRows colonies(Table("colonies"), *image);
    const int population = Column(Table("colonies"), "population");
    // Row 1 is colony 3 with population 9 and row 0 is colony 0 with 10. Compared as text, "10"
    // would come before "9".
    EXPECT_TRUE(colonies.key(1, population) < colonies.key(0, population)); // 9 before 10
}

TEST(RecordTables, ABulkStoreWritesEveryRowOrNone)
{
    const auto image = SmallGame();
    const RecordTable &ships = Table("ships");
    const int experience = Column(ships, "experience");
    const std::vector<std::uint8_t> before = test::Snapshot(*image);
    // 70000 does not fit the field, whose limit is 65535. The message must start with the title of
    // the first ship refused and name that limit.
    const Result refused = StoreCells(*image, ships, experience, {12, 13}, "70000");
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().rfind("ship 12 Frigate 0 (Ken): ", 0), 0u) << refused.error();
    EXPECT_NE(refused.error().find("65535"), std::string::npos) << refused.error();
    // -1 means that the two snapshots do not differ, so the refused store left both ships and the
    // rest of the image alone.
    EXPECT_EQ(test::FirstDifference(before, test::Snapshot(*image)), -1);

    ASSERT_TRUE(StoreCells(*image, ships, experience, {12, 13}, "100"));
    EXPECT_EQ(image->ship(12).experience(), 100);
    EXPECT_EQ(image->ship(13).experience(), 100);
    // The expected image is the old one with just the two experience fields patched, low byte
    // first: 100 is stored as 100, 0. Comparing whole snapshots also catches a store that spills
    // into neighbouring bytes.
    std::vector<std::uint8_t> expected = before;
    for (int s : {12, 13}) {
        const std::size_t at = ShipRecord::kTableOffset + ShipRecord::kSize * static_cast<std::size_t>(s) + ShipRecord::kExperience;
        expected[at] = 100;
        expected[at + 1] = 0;
    }
    EXPECT_EQ(test::FirstDifference(expected, test::Snapshot(*image)), -1);
    EXPECT_EQ(CellSetLabel(ships, experience, 12), "Set ship 12 experience");
    EXPECT_EQ(BulkSetLabel(ships, experience, 6), "Set experience of 6 ships");
    // The label takes the singular for a count of one.
    EXPECT_EQ(BulkSetLabel(Table("systems"), Column(Table("systems"), "x"), 1), "Set x of 1 system");
    // A naming column has no field behind it, so there is no slot to store into.
    EXPECT_FALSE(CellSlot(ships, 0, 12));
}

TEST(RecordTables, CsvFieldsAreQuotedAndFormulasDisarmed)
{
    struct Case
    {
        const char *cell;
        bool number;
        // Quotes inside a quoted field are doubled. Text that starts with =, +, - or @ gets an
        // apostrophe so that a spreadsheet does not run it as a formula, and the apostrophe goes
        // inside the quotes when both rules apply, as for "=a,b". A cell flagged as a number keeps
        // its minus sign. Byte E9 comes out as the two UTF-8 bytes C3 A9, and the escape control
        // character as visible text.
        const char *field;
    } cases[] = {
        {"Sol", false, "Sol"},
        {"a,b", false, "\"a,b\""},
        {"say \"hi\"", false, "\"say \"\"hi\"\"\""},
        {"Ken, \"the\" Bold", false, "\"Ken, \"\"the\"\" Bold\""},
        {"=1+2", false, "'=1+2"},
        {"+x", false, "'+x"},
        {"-x", false, "'-x"},
        {"@SUM(A1)", false, "'@SUM(A1)"},
        {"=a,b", false, "\"'=a,b\""},
        {"-5", true, "-5"},
        {"x=1", false, "x=1"},
        {"S\xE9", false, "S\xC3\xA9"},
        {"a\x1B[2Jb", false, "a\\x1B[2Jb"},
        {"", false, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CsvField(c.cell, c.number), c.field) << c.cell;

    const auto image = SmallGame();
    image->player(1).setName("K,en");
    const TableRows colonies(Table("colonies"), *image);
    // The rows are written in the order given, so row 1, colony 3, must come first.
    const std::string csv = TableCsv(colonies, {1, 0});
    EXPECT_EQ(csv.substr(0, csv.find("\r\n")), "Colony,Player,System,Planet,owner,planet,outpost,population,colonists,"
                                               "environment,marines,armors,buildings");
    const std::size_t second = csv.find("\r\n") + 2;
    // The 24 characters run up to and including the comma after the planet, which keeps "Nazin II"
    // from passing as "Nazin I".
    EXPECT_EQ(csv.substr(second, 24), "3,Darquan,Nazin,Nazin I,");
    EXPECT_NE(csv.find("\r\n0,\"K,en\",Nazin,Nazin III,"), std::string::npos) << csv;
    EXPECT_EQ(csv.substr(csv.size() - 2), "\r\n");
}

TEST(TouchedRecords, TheDeltaOfAStepNamesTheRecordsItWrote)
{
    const auto before = SmallGame();
    // Both images come from the same builder and start out alike, so the delta holds just what is
    // changed below.
    auto after = SmallGame();
    after->ship(12).setExperience(300);
    const TouchedRecords ship = TouchedRecords::Of(ImageDelta::Between(*before, *after));
    EXPECT_EQ(ship.of(*FindTable("ships")), (std::vector<int>{12}));
    EXPECT_TRUE(ship.of(*FindTable("colonies")).empty());
    EXPECT_TRUE(ship.of(GlobalTable()).empty());

    // The ship's change is still in the second image, so the next delta, again taken from the
    // untouched one, covers all three changes. The galaxy size belongs to the global table, whose
    // single touched record has index 0.
    after->setGalaxySize(2);
    after->colony(3).setPopulation(20);
    const TouchedRecords more = TouchedRecords::Of(ImageDelta::Between(*before, *after));
    EXPECT_EQ(more.of(GlobalTable()), (std::vector<int>{0}));
    EXPECT_EQ(more.of(*FindTable("colonies")), (std::vector<int>{3}));
    EXPECT_TRUE(TouchedRecords().empty());
    EXPECT_FALSE(more.empty());

    // Bytes that run over a record's end reach the next one.
    TouchedRecords across;
    const TableLayout &colonies = *FindTable("colonies");
    // Two bytes starting one before record 5 are the last byte of record 4 and the first of record
    // 5, so both count as touched.
    across.addBytes(colonies.recordOffset(5) - 1, 2);
    EXPECT_EQ(across.of(colonies), (std::vector<int>{4, 5}));
}

TEST(TouchedRecords, DependentsAreTheRecordsNamedAfterTheTouchedOnes)
{
    const auto image = SmallGame();
    TouchedRecords player;
    player.add(*FindTable("players"), 1);
    const TouchedRecords ken = player.withDependents(*image);
    // Ken's name shows up in the titles or cells of what he owns: colony 0, ship 12, the system
    // where his colony lies and planet 7 beneath it. Colony 3 and planets 5 and 6 stay out.
    EXPECT_EQ(ken.of(*FindTable("colonies")), (std::vector<int>{0}));
    EXPECT_EQ(ken.of(*FindTable("ships")), (std::vector<int>{12}));
    EXPECT_EQ(ken.of(*FindTable("stars")), (std::vector<int>{1}));
    EXPECT_EQ(ken.of(*FindTable("planets")), (std::vector<int>{7}));

    TouchedRecords star;
    star.add(*FindTable("stars"), 1);
    const TouchedRecords nazin = star.withDependents(*image);
    EXPECT_EQ(nazin.of(*FindTable("colonies")), (std::vector<int>{0, 3}));
    EXPECT_EQ(nazin.of(*FindTable("planets")), (std::vector<int>{5, 6, 7}));
    // Ship 12 is at Nazin and names it as its place. Ship 13 is under way and shows coordinates,
    // so renaming the star does not concern it.
    EXPECT_EQ(nazin.of(*FindTable("ships")), (std::vector<int>{12}));

    TouchedRecords ship;
    ship.add(*FindTable("ships"), 13);
    // No colony is named after a ship, so touching one pulls none in.
    EXPECT_EQ(ship.withDependents(*image).of(*FindTable("colonies")), std::vector<int>{});
}

TEST(FieldTreeTitles, RecordRowsAreNamedByPlaceAndOwnerAndFollowARename)
{
    const auto image = SmallGame();
    FieldTree tree(*image);
    // The tree hands out row numbers, negative when nothing is found. They are used again after
    // the refresh below, so a refresh must keep rows in place and change just their text.
    const int colony = tree.findRecord("colonies", 0);
    const int ship = tree.findRecord("ships", 12);
    ASSERT_GE(colony, 0);
    ASSERT_GE(ship, 0);
    EXPECT_EQ(tree.row(colony).name, "colony 0 (Nazin III, Ken)");
    EXPECT_EQ(tree.row(ship).name, "ship 12 Frigate 0 (Ken)");
    // The filter finds a record, and its fields, by where it is and whose it is.
    const std::vector<bool> shown = ShownRows(tree, "Nazin III population");
    const int population = tree.findField("colonies", 0, "population");
    EXPECT_TRUE(shown[static_cast<std::size_t>(population)]);
    EXPECT_FALSE(shown[static_cast<std::size_t>(tree.findField("colonies", 3, "population"))]);
    // A set keeps its plain label.
    EXPECT_EQ(SetLabel(tree.row(population)), "Set colony 0 population");

    image->player(1).setName("Kenji");
    TouchedRecords renamed;
    renamed.add(*FindTable("players"), 1);
    // Only the player is passed as touched, yet the colony and ship titles must follow. The
    // refresh therefore has to reach the dependents by itself.
    tree.refreshRecords(*image, renamed);
    EXPECT_EQ(tree.row(colony).name, "colony 0 (Nazin III, Kenji)");
    EXPECT_EQ(tree.row(ship).name, "ship 12 Frigate 0 (Kenji)");
    EXPECT_EQ(tree.row(tree.findRecord("players", 1)).name, "player 1 Kenji");
    // The search text is in lower case and carries the owner's name even on a field row, so it too
    // must be rebuilt after a rename.
    EXPECT_NE(tree.row(population).search.find("kenji"), std::string::npos);
}

TEST(TouchedRecords, OnlyTheBytesOthersReadPullTheirDependentsIn)
{
    const auto before = SmallGame();
    auto after = SmallGame();
    after->player(1).setCredits(5000);
    // Credits appear in no other record's title or cells, so the touched set stays at the player
    // alone even after dependents are asked for.
    const TouchedRecords credits = TouchedRecords::Of(ImageDelta::Between(*before, *after)).withDependents(*after);
    EXPECT_EQ(credits.of(*FindTable("players")), (std::vector<int>{1}));
    EXPECT_TRUE(credits.of(*FindTable("colonies")).empty());
    EXPECT_TRUE(credits.of(*FindTable("ships")).empty());
    // reaches tests a byte range within one record. The credits lie outside the name's range, and
    // this distinction is what decides whether dependents are pulled in.
    EXPECT_FALSE(credits.reaches(*FindTable("players"), 1, PlayerRecord::kName, PlayerRecord::kTextWidth));

    after->player(1).setName("Kenji");
    // The changed credits are still part of this delta; the name bytes are what now bring in
    // colony 0 and ship 12.
    const TouchedRecords name = TouchedRecords::Of(ImageDelta::Between(*before, *after)).withDependents(*after);
    EXPECT_TRUE(name.reaches(*FindTable("players"), 1, PlayerRecord::kName, PlayerRecord::kTextWidth));
    EXPECT_EQ(name.of(*FindTable("colonies")), (std::vector<int>{0}));
    EXPECT_EQ(name.of(*FindTable("ships")), (std::vector<int>{12}));
}

TEST(RecordTitles, BriefDiffNamesRecordsAsTheTablesDo)
{
    const auto before = SmallGame();
    auto after = SmallGame();
    after->ship(12).setExperience(300);
    after->colony(0).setPopulation(11);
    const std::vector<Change> changes = DiffGames(*before, {}, *after, {});
    // The lines are matched whole, so the title, the field name and both values have to come out
    // exactly. The experience starts from 0 because the fixture never sets it.
    const std::vector<std::string> lines = PlayerViewLines(changes, *before, *after);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "colony 0 (Nazin III, Ken): population 10 -> 11"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "ship 12 Frigate 0 (Ken): experience 0 -> 300"), lines.end());
}

TEST(RecordTables, TheMapFramesTheSystemsAndFleetsOfChosenRecords)
{
    const auto image = SmallGame();
    // A planet or colony leads to its system. Ship 13 is under way and yields just itself. A
    // player yields the systems of his colonies and his ships: Ken has Nazin and ship 12, Darquan
    // has Nazin and no ship.
    struct Case
    {
        const char *table;
        int index;
        std::vector<int> systems, ships;
    } cases[] = {
        {"stars", 2, {2}, {}},   {"planets", 7, {1}, {}},   {"colonies", 0, {1}, {}},
        {"ships", 13, {}, {13}}, {"players", 1, {1}, {12}}, {"players", 0, {1}, {}},
    };
    for (const Case &c : cases) {
        // The two lists are filled by the call, so each case starts with fresh ones and nothing
        // carries over from the case before.
        std::vector<int> systems, ships;
        MapTargets(*image, *FindTable(c.table), c.index, systems, ships);
        EXPECT_EQ(systems, c.systems) << c.table << " " << c.index;
        EXPECT_EQ(ships, c.ships) << c.table << " " << c.index;
    }
}
