// The field tree over the catalogue, the parse and store of one field's value, and the filter.
#include "ImageBuilder.h"

#include <DemoGalaxy.h>
#include <FieldEdit.h>
#include <FieldTree.h>
#include <SaveImage.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace nuvask;

namespace {

std::unique_ptr<SaveImage> Demo()
{
    auto image = std::make_unique<SaveImage>();
    BuildDemoGalaxy(*image);
    return image;
}

// The paths of every non-record field of a layout, as dump and apply spell them.
void Paths(const RecordLayout &layout, const std::string &prefix, std::vector<std::string> &out)
{
    // Record fields are entered recursively, adding "name." or, for lists, "name[n]." to the
    // prefix, which gives paths such as "design.pods[2].weapon". A list of plain values yields a
    // single path without an index, so techStates appears once and its elements do not.
    for (const Field &f : layout.fields) {
        if (f.kind == FieldKind::Record) {
            for (int n = 0; n < f.count; ++n)
                Paths(*f.record, prefix + std::string(f.name) + (f.isList() ? "[" + std::to_string(n) + "]" : "") + ".", out);
            continue;
        }
        out.push_back(prefix + std::string(f.name));
    }
}

} // namespace

TEST(FieldTree, EveryFieldOfEveryRecordHasARowAtItsOffset)
{
    const auto image = Demo();
    const FieldTree tree(*image);
    // Walks the layouts instead of a written list, so a field added to the catalogue is checked
    // without a change here.
    for (const TableLayout &t : Tables()) {
        std::vector<std::string> paths;
        Paths(*t.record, "", paths);
        for (int i = 0; i < t.count; ++i) {
            for (const std::string &p : paths) {
                const int row = tree.findField(t.name, i, p);
                ASSERT_GE(row, 0) << t.name << " " << i << " " << p;
                // The path resolver works without the tree, which makes it an independent source
                // for the offset and size that the row must hold.
                const Expected<FieldSlot> slot = ResolveFieldPath(std::string(t.name) + "[" + std::to_string(i) + "]." + p);
                ASSERT_TRUE(slot.ok()) << slot.error();
                EXPECT_EQ(tree.row(row).slot.offset, slot->offset) << p;
                EXPECT_EQ(tree.row(row).slot.size, slot->size) << p;
            }
        }
    }
}

TEST(FieldTree, RecordsInUseComeFirstAndTheRestAreGroupedWithTheirCount)
{
    test::ImageBuilder b;
    b.system(0, "Orion", 10, 10).system(1, "Skai", 20, 20).starCount(2);
    const FieldTree tree(b.image());
    // Top row 0 belongs to the global table, so Stars is at 1. The name is asserted next, so a
    // change in the order stops the test here.
    const FieldRow &stars = tree.row(tree.tops()[1]);
    ASSERT_EQ(stars.name, "Stars");
    // Two stars in use plus one group row that gathers the rest.
    ASSERT_EQ(stars.children.size(), 3u);
    EXPECT_EQ(tree.row(stars.children[0]).name, "star 0 Orion");
    EXPECT_EQ(tree.row(stars.children[1]).name, "star 1 Skai");
    const FieldRow &unused = tree.row(stars.children[2]);
    EXPECT_EQ(unused.name, "Not in use (" + std::to_string(StarRecord::kCount - 2) + ")");
    EXPECT_EQ(unused.children.size(), static_cast<std::size_t>(StarRecord::kCount - 2));
    // A star outside the star count is labelled by its number alone, and numbering goes on from
    // the records in use.
    EXPECT_EQ(tree.row(unused.children[0]).name, "star 2");
}

TEST(FieldTree, RowsShowDecodedValuesOffsetsAndTypes)
{
    test::ImageBuilder b;
    b.system(3, "Skai", 300, 200).starCount(4).player(1, "Psiros");
    b.image().star(3).data()[StarRecord::kStarSize] = 2;
    b.image().player(1).setCredits(-7);
    const FieldTree tree(b.image());
    struct Case
    {
        const char *table;
        int index;
        const char *path, *name, *value, *offset, *type;
    };
    // A null value means that the value text is not compared; the name, offset and type still are.
    // The last case shows that a list element is labelled by its index and a name for that index,
    // not by the list's name.
    const Case cases[] = {
        {"stars", 3, "size", "size", "Small (2)", "0x", "u8"},
        {"stars", 3, "name", "name", "\"Skai\"", "0x", "text[15]"},
        {"stars", 3, "x", "x", "300", "0x", "u16"},
        {"players", 1, "credits", "credits", "-7", "0x", "s32"},
        {"players", 1, "techStates", "techStates", nullptr, "0x", "u8[212]"},
        {"players", 1, "techStates[0]", "[0] No Tech", "0", "0x", "u8"},
    };
    for (const Case &c : cases) {
        const int row = tree.findField(c.table, c.index, c.path);
        ASSERT_GE(row, 0) << c.path;
        const FieldRow &r = tree.row(row);
        EXPECT_EQ(r.name, c.name);
        if (c.value) {
            EXPECT_EQ(r.value, c.value) << c.path;
        }
        // The expected offset comes from the path resolver, so no absolute offset is written into
        // the cases. It is padded to five upper-case digits: 0x1A would read 0x0001A.
        const Expected<FieldSlot> slot = ResolveFieldPath(std::string(c.table) + "[" + std::to_string(c.index) + "]." + c.path);
        ASSERT_TRUE(slot.ok());
        char hex[16];
        std::snprintf(hex, sizeof hex, "0x%05zX", slot->offset);
        EXPECT_EQ(OffsetText(r), hex) << c.path;
        EXPECT_EQ(TypeText(r), c.type) << c.path;
    }
    // The label joins the record's own label and the field, so it carries the system's or player's
    // name along with the number.
    EXPECT_EQ(SetLabel(tree.row(tree.findField("stars", 3, "x"))), "Set star 3 Skai x");
    EXPECT_EQ(SetLabel(tree.row(tree.findField("players", 1, "credits"))), "Set player 1 Psiros credits");
}

TEST(FieldTree, BytesNoFieldCoversAreRowsOfTheirOwnAndEveryByteIsInOneRow)
{
    const auto image = Demo();
    const FieldTree tree(*image);
    // One counter per byte of the image. After the walk each must be exactly 1: a 0 would be a
    // byte that no row shows, a 2 a byte that two rows claim.
    std::vector<int> owners(SaveImage::kSize, 0);
    for (const FieldRow &r : tree.rows()) {
        // Other kinds of row hold further rows, and counting them too would count their bytes
        // twice.
        if (r.kind != RowKind::Field && r.kind != RowKind::List && r.kind != RowKind::Bytes)
            continue;
        if (r.slot.element)
            continue; // its list's row holds it
        for (std::size_t k = 0; k < r.slot.size; ++k)
            ++owners[r.slot.offset + k];
        if (r.kind == RowKind::Bytes) {
            EXPECT_FALSE(IsCovered(r.slot.offset)) << r.name;
        }
    }
    std::size_t uncovered = 0;
    for (std::size_t at = 0; at < SaveImage::kSize; ++at) {
        ASSERT_EQ(owners[at], 1) << "offset " << at;
        // The bool adds 0 or 1. The total must end above zero, or the check on byte rows would
        // have had nothing to test.
        uncovered += !IsCovered(at);
    }
    EXPECT_GT(uncovered, 0u);
}

TEST(FieldTree, ABytesRowIsNamedByItsRangeInTheRecord)
{
    const auto image = Demo();
    const FieldTree tree(*image);
    const int record = tree.findRecord("players", 0);
    int runs = 0;
    for (int child : tree.row(record).children) {
        const FieldRow &r = tree.row(child);
        if (r.kind != RowKind::Bytes)
            continue;
        ++runs;
        // Player 0 starts at the table offset itself, so this difference is the position inside
        // the record. For another player, the records before it would have to be subtracted too.
        const std::size_t from = r.slot.offset - PlayerRecord::kTableOffset;
        char name[64];
        // A single byte is named without a range. Otherwise the end is inclusive: 4 bytes from
        // 0x010 read "bytes +0x010..+0x013".
        if (r.slot.size == 1)
            std::snprintf(name, sizeof name, "bytes +0x%03zX", from);
        else
            std::snprintf(name, sizeof name, "bytes +0x%03zX..+0x%03zX", from, from + r.slot.size - 1);
        EXPECT_EQ(r.name, name);
        EXPECT_EQ(TypeText(r), "bytes[" + std::to_string(r.slot.size) + "]");
    }
    EXPECT_GT(runs, 0);
}

TEST(FieldEdit, EveryRowsEditTextParsesBackToItsOwnBytes)
{
    test::ImageBuilder b;
    // Patterned bytes give the fields varied contents, so a conversion that loses bits has a
    // chance to show.
    b.pattern();
    const FieldTree tree(b.image());
    for (const FieldRow &r : tree.rows()) {
        // List rows are tested along with the editable ones, since a whole list can also be
        // written as one text and parsed back.
        if (!r.editable() && r.kind != RowKind::List)
            continue;
        const std::string text = EditText(r.slot, b.image());
        const Expected<std::vector<std::uint8_t>> bytes = ParseFieldValue(r.slot, text, b.image());
        // The pattern fills a system's name to the last byte, which a new name may not.
        if (r.slot.field && r.slot.field->kind == FieldKind::Text && text.size() > r.slot.field->textCapacity()) {
            EXPECT_FALSE(bytes.ok()) << r.label << " " << r.path;
            continue;
        }
        ASSERT_TRUE(bytes.ok()) << r.label << " " << r.path << ": " << bytes.error();
        // The bytes are copied straight from the image, so the round trip is compared with the raw
        // storage and not with another decoded form.
        const std::vector<std::uint8_t> held(b.image().data() + r.slot.offset, b.image().data() + r.slot.offset + r.slot.size);
        ASSERT_EQ(*bytes, held) << r.label << " " << r.path;
    }
}

TEST(FieldEdit, ValuesOutsideTheirFieldAreRefusedWithTheRange)
{
    const auto image = Demo();
    struct Case
    {
        const char *path, *text, *message;
    };
    // The wording depends on how far parsing gets. A number that could be read is shown bare, as
    // 65536, while 99999999999999999999, beyond even 64 bits, is quoted as typed. Text that is no
    // number gets "is not a number". Leading zeros do not count towards the size: 28 digits ending
    // in 256 are refused as 256. Flag fields take bit numbers, and a list must have its exact
    // count before its values matter. The limit for a star name is 14 characters, one below its 15
    // bytes.
    const Case cases[] = {
        {"stars[3].x", "65536", "stars[3].x: 65536 is outside 0 to 65535"},
        {"stars[3].x", "-1", "stars[3].x: -1 is outside 0 to 65535"},
        {"stars[3].size", "256", "stars[3].size: 256 is outside 0 to 255"},
        {"players[1].credits", "2147483648", "players[1].credits: 2147483648 is outside -2147483648 to 2147483647"},
        {"players[1].credits", "-2147483649", "players[1].credits: -2147483649 is outside -2147483648 to 2147483647"},
        {"players[1].credits", "99999999999999999999", "players[1].credits: \"99999999999999999999\" is outside -2147483648 to 2147483647"},
        {"players[1].credits", "5k", "players[1].credits: \"5k\" is not a number, -2147483648 to 2147483647"},
        {"players[1].populationBonus", "128", "players[1].populationBonus: 128 is outside -128 to 127"},
        {"players[1].populationBonus", "-129", "players[1].populationBonus: -129 is outside -128 to 127"},
        {"players[1].techStates[3]", "256", "players[1].techStates[3]: 256 is outside 0 to 255"},
        {"stars[3].visitedBy", "8", "stars[3].visitedBy: bit 8 is outside 0 to 7"},
        {"stars[3].visitedBy", "x", "stars[3].visitedBy: \"x\" is not a bit number, 0 to 7"},
        {"stars[3].name", "ABCDEFGHIJKLMNOP", "stars[3].name: a text of 16 characters is too long for 14"},
        {"stars[3].name", "ABCDEFGHIJKLMNO", "stars[3].name: a text of 15 characters is too long for 14"},
        {"players[1].name", "ABCDEFGHIJKLMNOPQ", "players[1].name: a text of 17 characters is too long for 16"},
        {"players[1].credits", "-", "players[1].credits: \"-\" is not a number, -2147483648 to 2147483647"},
        {"players[1].credits", "+", "players[1].credits: \"+\" is not a number, -2147483648 to 2147483647"},
        {"players[1].credits", "--1", "players[1].credits: \"--1\" is not a number, -2147483648 to 2147483647"},
        {"stars[3].size", "0000000000000000000000000256", "stars[3].size: 256 is outside 0 to 255"},
        {"stars[3].orbits", "1, 2", "stars[3].orbits: expected a list of 5 numbers"},
        {"stars[3].orbits", "1, 2, 3, 4, 65536", "stars[3].orbits: 65536 is outside 0 to 65535"},
    };
    for (const Case &c : cases) {
        const Expected<FieldSlot> slot = ResolveFieldPath(c.path);
        // The path itself must resolve, so that the refusal below can come from the value alone.
        ASSERT_TRUE(slot.ok()) << c.path;
        const Expected<std::vector<std::uint8_t>> bytes = ParseFieldValue(*slot, c.text, *image);
        ASSERT_FALSE(bytes.ok()) << c.path << " " << c.text;
        EXPECT_EQ(bytes.error(), c.message);
    }
    // The last values accepted.
    const Case accepted[] = {
        {"stars[3].x", "65535", nullptr},
        {"stars[3].x", "0", nullptr},
        {"players[1].credits", "-2147483648", nullptr},
        {"players[1].credits", "2147483647", nullptr},
        {"players[1].populationBonus", "-128", nullptr},
        {"stars[3].visitedBy", "0, 7", nullptr},
        {"stars[3].name", "ABCDEFGHIJKLMN", nullptr},
        {"players[1].name", "ABCDEFGHIJKLMNOP", nullptr},
        {"stars[3].size", "000000000000000000000000255", nullptr},
    };
    // These sit right at the limits that the refused cases overstep by one: 65535 against 65536,
    // -128 against -129, 14 letters against 15. The message is null because nothing reads it here.
    for (const Case &c : accepted) {
        const Expected<FieldSlot> slot = ResolveFieldPath(c.path);
        ASSERT_TRUE(slot.ok());
        EXPECT_TRUE(ParseFieldValue(*slot, c.text, *image).ok()) << c.path << " " << c.text;
    }
    // The zero is appended separately because building a string from the literal "Ab\0" would stop
    // at the zero and lose it. The text here really has three characters.
    std::string zero = "Ab";
    zero += '\0';
    const Expected<FieldSlot> name = ResolveFieldPath("stars[3].name");
    ASSERT_TRUE(name.ok());
    EXPECT_EQ(ParseFieldValue(*name, zero, *image).error(), "stars[3].name: the text holds a character that the field cannot");
}

TEST(FieldEdit, ABytesRowTakesExactlyItsLengthAndStoresOnlyItsBytes)
{
    test::ImageBuilder b;
    b.pattern();
    const FieldTree tree(b.image());
    // Points into the tree's own rows, so it is valid as long as the tree is alive and its rows
    // are not rebuilt.
    const FieldRow *run = nullptr;
    // At least 3 bytes are asked for because the short text below holds one byte fewer. With a run
    // of 1, its length 3 * 0 - 1 would wrap around to a huge unsigned number.
    for (const FieldRow &r : tree.rows())
        if (r.kind == RowKind::Bytes && r.slot.size >= 3 && r.table->name == "players") {
            run = &r;
            break;
        }
    ASSERT_NE(run, nullptr);
    const std::size_t n = run->slot.size;
    // Bytes written as pairs with single spaces between them take 3 * count - 1 characters. For a
    // run of 3, the two bytes need 5: the spaces are laid down first and the pairs put over them,
    // giving "AB AB".
    std::string shortText(3 * (n - 1) - 1, ' ');
    for (std::size_t k = 0; k + 1 < n; ++k)
        shortText.replace(3 * k, 2, "AB");
    EXPECT_EQ(ParseFieldValue(run->slot, shortText, b.image()).error(),
              run->name + ": expected " + std::to_string(n) + " hexadecimal bytes");
    // One pair is also too few for this run, but the bad digit is the fault reported.
    EXPECT_EQ(ParseFieldValue(run->slot, "ZZ", b.image()).error(), run->name + ": 'Z' is not a hexadecimal digit");
    std::string text;
    // Alternates upper and lower case, as in "C3 5a C3", since both must be accepted.
    for (std::size_t k = 0; k < n; ++k)
        text += (k ? " " : "") + std::string(k % 2 ? "5a" : "C3");
    const Expected<std::vector<std::uint8_t>> bytes = ParseFieldValue(run->slot, text, b.image());
    ASSERT_TRUE(bytes.ok()) << bytes.error();
    // Starts from the pattern for the entire image, not just the run, so a byte written on either
    // side of it would be found. A result of -1 means no difference.
    std::vector<std::uint8_t> expected = test::PatternBytes(SaveImage::kSize);
    for (std::size_t k = 0; k < n; ++k)
        expected[run->slot.offset + k] = k % 2 ? 0x5A : 0xC3;
    ASSERT_TRUE(StoreField(b.image(), run->slot, *bytes).ok());
    EXPECT_EQ(test::FirstDifference(b.image().data(), SaveImage::kSize, expected.data(), expected.size()), -1);
}

TEST(FieldEdit, ATextKeepsTheLettersAfterItsNewEnd)
{
    test::ImageBuilder b;
    b.pattern();
    const Expected<FieldSlot> slot = ResolveFieldPath("stars[3].name");
    ASSERT_TRUE(slot.ok());
    // Begins as the bytes now stored and replaces four of them. Of the 15, bytes 0 to 3 become
    // "Sol" and its closing zero, and 4 to 14 stay as they were. The parser needs the image to
    // know those later bytes.
    std::vector<std::uint8_t> expected(b.image().data() + slot->offset, b.image().data() + slot->offset + slot->size);
    expected[0] = 'S';
    expected[1] = 'o';
    expected[2] = 'l';
    expected[3] = 0;
    const Expected<std::vector<std::uint8_t>> bytes = ParseFieldValue(*slot, "Sol", b.image());
    ASSERT_TRUE(bytes.ok());
    EXPECT_EQ(*bytes, expected);
}

TEST(FieldEdit, PathsAreCheckedTableByTableAndIndexByIndex)
{
    struct Case
    {
        const char *path, *message;
    };
    // A well-formed index past the end gets the message with the range, while a malformed one is
    // simply no such field. The same holds for a bare record, for a list of records without an
    // index, as in designs.name, and for an index on a single value, as in credits[0]. In the last
    // case the escape byte must come back as the visible text \x1B, so that a message cannot send
    // control codes to a terminal.
    const Case faults[] = {
        {"players[8].credits", "players[8].credits: index 8 is outside players (0 to 7)"},
        {"players[1].techStates[212]", "players[1].techStates[212]: index 212 is outside techStates (0 to 211)"},
        {"players[1].credit", "players[1].credit: no such field"},
        {"players.credits", "players.credits: no such field"},
        {"player[1].credits", "player[1].credits: no such field"},
        {"players[1]", "players[1]: no such field"},
        {"players[1].designs.name", "players[1].designs.name: no such field"},
        {"players[1].credits[0]", "players[1].credits[0]: no such field"},
        {"players[-1].credits", "players[-1].credits: no such field"},
        {"ships[0].design", "ships[0].design: no such field"},
        // One spelling per index: no leading zero, no sign, digits only.
        {"players[01].credits", "players[01].credits: no such field"},
        {"players[1].techStates[07]", "players[1].techStates[07]: no such field"},
        {"players[+1].credits", "players[+1].credits: no such field"},
        {"players[].credits", "players[].credits: no such field"},
        {"players[1 ].credits", "players[1 ].credits: no such field"},
        {"ships[4].design.pods[02].weapon", "ships[4].design.pods[02].weapon: no such field"},
        {"ships[4].design.pods[8].weapon", "ships[4].design.pods[8].weapon: index 8 is outside pods (0 to 7)"},
        {"stars[3].x\x1B[2J", "stars[3].x\\x1B[2J: no such field"},
    };
    for (const Case &c : faults) {
        const Expected<FieldSlot> slot = ResolveFieldPath(c.path);
        ASSERT_FALSE(slot.ok()) << c.path;
        EXPECT_EQ(slot.error(), c.message);
    }
    const Expected<FieldSlot> pod = ResolveFieldPath("ships[4].design.pods[2].weapon");
    ASSERT_TRUE(pod.ok());
    // Skips four whole ships, then two whole pods. Nothing is added for the design itself, because
    // it starts at the ship's first byte.
    EXPECT_EQ(pod->offset, ShipRecord::kTableOffset + 4 * ShipRecord::kSize + ShipDesign::kPods + 2 * WeaponPod::kSize
                               + WeaponPod::kWeapon);
    // The global table is a single record, and its path is written without an index.
    const Expected<FieldSlot> global = ResolveFieldPath("global.galaxySize");
    ASSERT_TRUE(global.ok());
    EXPECT_EQ(global->offset, SaveImage::kGalaxySize);
    // Zero itself is the one index that starts with 0.
    const Expected<FieldSlot> first = ResolveFieldPath("players[0].techStates[0]");
    ASSERT_TRUE(first.ok());
    EXPECT_EQ(first->offset, PlayerRecord::kTableOffset + PlayerRecord::kTechStates);
}

TEST(FieldFilter, WordsAreCaseBlindAndMustAllOccurInPathNameOrValue)
{
    test::ImageBuilder b;
    b.system(0, "Orion", 10, 10).system(3, "Skai", 20, 20).starCount(4).player(0, "Karaaw").player(1, "Psiros");
    // The other player's credits are not set, which lets the filter "5000" tell the two rows apart
    // by value.
    b.image().player(1).setCredits(5000);
    const FieldTree tree(b.image());
    const int credits1 = tree.findField("players", 1, "credits");
    const int credits0 = tree.findField("players", 0, "credits");
    const int orionX = tree.findField("stars", 0, "x");
    const int skaiX = tree.findField("stars", 3, "x");
    // The global table's one record: its rows stand first in the tree.
    const int galaxySize = tree.findField("global", 0, "galaxySize");
    ASSERT_GE(galaxySize, 0);
    struct Case
    {
        const char *filter;
        std::vector<int> shown, hidden;
    };
    // The words may match in different places: "psiros" comes from the player's label and
    // "credits" from the path. "psiros orion" shows neither row, because each has just one of the
    // words. Extra spaces between words are ignored, and an empty filter hides nothing.
    const Case cases[] = {
        {"psiros credits", {credits1}, {credits0, orionX}}, {"PSIROS   Credits", {credits1}, {credits0}},
        {"orion x", {orionX}, {skaiX, credits1}},           {"5000", {credits1}, {credits0}},
        {"psiros orion", {}, {credits1, orionX}},           {"galaxysize", {galaxySize}, {credits1, orionX}},
        {"global galaxySize", {galaxySize}, {credits1}},    {"", {credits1, credits0, orionX, skaiX}, {}},
    };
    for (const Case &c : cases) {
        // Holds one flag per row, indexed by the row number that findField returns.
        const std::vector<bool> shown = ShownRows(tree, c.filter);
        for (int row : c.shown) {
            EXPECT_TRUE(shown[static_cast<std::size_t>(row)]) << c.filter << ": " << tree.row(row).search;
            // Every row above a shown row is shown.
            for (int up = tree.row(row).parent; up >= 0; up = tree.row(up).parent)
                EXPECT_TRUE(shown[static_cast<std::size_t>(up)]) << c.filter;
        }
        for (int row : c.hidden)
            EXPECT_FALSE(shown[static_cast<std::size_t>(row)]) << c.filter << ": " << tree.row(row).search;
    }
    // techStates finds each player's list and its elements, not the credits.
    const std::vector<bool> tech = ShownRows(tree, "techStates");
    EXPECT_TRUE(tech[static_cast<std::size_t>(tree.findField("players", 1, "techStates[24]"))]);
    EXPECT_FALSE(tech[static_cast<std::size_t>(credits1)]);
}

TEST(FieldTree, ARefreshedRecordTakesItsNewNameAndValues)
{
    test::ImageBuilder b;
    b.system(3, "Skai", 20, 20).starCount(4);
    FieldTree tree(b.image());
    b.image().star(3).setName("Sol");
    b.image().star(3).setX(77);
    // The image has changed but the tree has not been refreshed yet. The lookup still works
    // because it goes by table, index and path, not by the system's name.
    const int x = tree.findField("stars", 3, "x");
    // Refreshing goes by record, so the field's row is first turned into the row of the record
    // that holds it. The system's name is part of that record's label, so one call has to update
    // both.
    tree.refreshRecord(b.image(), tree.recordOf(x));
    // The row number found before the refresh is used again here, so a refresh must leave the
    // numbering of the rows as it was.
    EXPECT_EQ(tree.row(x).value, "77");
    EXPECT_EQ(tree.row(tree.recordOf(x)).name, "star 3 Sol");
    // The label for the edit must also use the new name, not the one the tree was built with.
    EXPECT_EQ(SetLabel(tree.row(x)), "Set star 3 Sol x");
}
