/*
 * Builds the record tables from the field catalogue, reads a save image into their rows, and
 * writes edits and CSV back out. BuildTables lays out the columns once; TableRows then picks the
 * records in use and has describe fill each row with texts, sort keys, a lower-case search text
 * and an owner mask. FieldCell and its helpers turn a field's raw bytes into a cell, while naming
 * columns follow links to other records. Edits go the other way: CellSlot finds the field, and
 * StoreCells parses the text for the chosen records before it writes. Rows hold copies, so after a
 * change to the image they must be refreshed or rebuilt.
 */
#include "RecordTables.h"

#include "Bytes.h"
#include "FieldEdit.h"
#include "FieldTree.h"
#include "PrintableText.h"
#include "RecordOwners.h"
#include "SaveImage.h"

#include <algorithm>

namespace nuvask {

namespace {

constexpr const char *kNumerals[StarRecord::kOrbitCount] = {"I", "II", "III", "IV", "V"};
// A list with names for its elements and at most this many shows the names of those set; a
// longer one (the 212 technologies) only how many are set.
constexpr int kNamedListShown = 64;
// A list without names of at most this many shows its numbers.
constexpr int kNumberListShown = 8;

void Lower(std::string &text)
{
    for (char &ch : text)
        if (ch >= 'A' && ch <= 'Z')
            ch = static_cast<char>(ch - 'A' + 'a');
}

TableColumn Naming(const char *title, ColumnKind kind = ColumnKind::Naming)
{
    return TableColumn{title, kind, nullptr};
}

// Naming columns come first, then one column per catalogue field in catalogue order.
// skipFirstNested drops a nested record only when it is the very first field; one further on keeps
// its column.
std::vector<TableColumn> Columns(const TableLayout &layout, std::vector<TableColumn> naming, bool skipFirstNested)
{
    std::vector<TableColumn> columns = std::move(naming);
    bool first = true;
    for (const Field &f : layout.record->fields) {
        const bool skip = first && skipFirstNested && f.kind == FieldKind::Record;
        first = false;
        if (skip)
            continue;
        ColumnKind kind = ColumnKind::Field;
        if (f.kind == FieldKind::Record)
            kind = ColumnKind::Nested;
        else if (f.isList() && f.kind != FieldKind::Text && f.kind != FieldKind::Bits)
            kind = ColumnKind::List;
        columns.push_back({std::string(f.name), kind, &f});
    }
    return columns;
}

std::vector<RecordTable> BuildTables()
{
    using K = ColumnKind;
    // The six names have to exist in the catalogue, as the result is dereferenced at once. The
    // tables keep pointers to these layouts, so the layouts must outlive them.
    const TableLayout &stars = *FindTable("stars");
    const TableLayout &planets = *FindTable("planets");
    const TableLayout &colonies = *FindTable("colonies");
    const TableLayout &ships = *FindTable("ships");
    const TableLayout &leaders = *FindTable("leaders");
    const TableLayout &players = *FindTable("players");
    std::vector<RecordTable> tables;
    // The titles are more than headings: describe compares them to choose what a naming cell
    // shows, and CellSlot uses a field column's title in its path. Renaming one here means
    // changing describe as well.
    tables.push_back({"systems", "Systems", "systems", &stars,
                      Columns(stars, {Naming("System", K::Number), Naming("Owners")}, false)});
    tables.push_back({"planets", "Planets", "planets", &planets,
                      Columns(planets, {Naming("Planet", K::Number), Naming("System"), Naming("Orbit"), Naming("Colony")}, false)});
    tables.push_back({"colonies", "Colonies", "colonies", &colonies,
                      Columns(colonies, {Naming("Colony", K::Number), Naming("Player"), Naming("System"), Naming("Planet")}, false)});
    // The design is the ship's name and hull size; the rest of it is Edit Fields' to show.
    tables.push_back(
        {"ships", "Ships", "ships", &ships,
         Columns(ships, {Naming("Ship", K::Number), Naming("Name"), Naming("Player"), Naming("Design"), Naming("Where")}, true)});
    tables.push_back({"leaders", "Leaders", "leaders", &leaders,
                      Columns(leaders, {Naming("Leader", K::Number), Naming("Name"), Naming("Player"), Naming("Location")}, false)});
    tables.push_back({"players", "Players", "players", &players, Columns(players, {Naming("Player", K::Number)}, false)});
    return tables;
}

std::string StarName(const SaveImage &image, int system)
{
    return SaveImage::isStar(system) ? image.star(system).name() : std::string();
}

std::string PlayerName(const SaveImage &image, int player)
{
    return player >= 0 && player <= Owner::kLastPlayer ? image.player(player).name() : std::string();
}

// Joins the names in player order: a mask of 5 gives the names of players 0 and 2.
std::string Names(const SaveImage &image, std::uint8_t owners)
{
    std::string text;
    for (int p = 0; p <= Owner::kLastPlayer; ++p)
        if (owners & (1u << p))
            text += (text.empty() ? "" : ", ") + PlayerName(image, p);
    return text;
}

// "Frigate 0 (Frigate)": a design's name and its hull size.
std::string DesignText(const std::uint8_t *design)
{
    // A blank name makes the whole text empty, whatever the hull byte says, and FieldCell uses
    // that to leave blank designs out. A hull code past the end of the names is shown as its
    // number.
    const std::string name = le::text(design + ShipDesign::kName, ShipDesign::kNameWidth);
    const std::uint8_t hull = design[ShipDesign::kHullSize];
    const std::string size = hull < HullSizeNames.size() ? std::string(HullSizeNames[hull]) : std::to_string(hull);
    return name.empty() ? std::string() : name + " (" + size + ")";
}

// Returns the summary and, through set, how many elements are not zero. Unnamed numbers 0, 3, 0, 1
// give "0, 3, 0, 1" with set at 2; the caller sorts by that count.
std::string ListText(const Field &f, const std::uint8_t *bytes, long long &set)
{
    std::string text;
    set = 0;
    for (int n = 0; n < f.count; ++n) {
        // Elements lie back to back, each f.width bytes long, so with a width of 2 element 3
        // starts at byte 6.
        const long long v = ReadNumber(f, bytes + f.width * static_cast<std::size_t>(n));
        if (v != 0)
            ++set;
        // Names only the elements that are set. One without a name, or past the end of the name
        // list, shows its index instead.
        if (f.elementNames && f.count <= kNamedListShown && v != 0) {
            const std::string_view name = static_cast<std::size_t>(n) < f.elementNames->size()
                                              ? (*f.elementNames)[static_cast<std::size_t>(n)]
                                              : std::string_view();
            text += (text.empty() ? "" : ", ") + (name.empty() ? std::to_string(n) : std::string(name));
        } else if (!f.elementNames && f.count <= kNumberListShown) {
            text += (n ? ", " : "") + std::to_string(v);
        }
    }
    // Covers the lists for which the loop wrote nothing: unnamed ones of more than 8 elements and
    // named ones of more than 64. With 30 of the 212 technologies set it reads "30 of 212 set".
    if (f.count > kNumberListShown && !(f.elementNames && f.count <= kNamedListShown))
        text = std::to_string(set) + " of " + std::to_string(f.count) + " set";
    return text;
}

struct Cell
{
    std::string text;
    SortKey key;
};

Cell NumberCell(long long n)
{
    return {std::to_string(n), SortKey{0, n, {}}};
}

Cell TextCell(std::string text)
{
    SortKey key;
    // The key takes its own lower-case copy of the text, so the shown spelling keeps its capitals.
    // An empty text gets rank 2, which puts it after the numbers and the other texts.
    key.rank = text.empty() ? 2 : 1;
    key.text = text;
    Lower(key.text);
    return {std::move(text), std::move(key)};
}

// bytes points at the field itself, not at the start of its record. Text, bits and nested records
// return from the switch; only plain numbers go on to the list and single-value code below it.
Cell FieldCell(const Field &f, const std::uint8_t *bytes)
{
    switch (f.kind) {
    case FieldKind::Text:
        return TextCell(le::text(bytes, f.width));
    case FieldKind::Bits: {
        std::string text;
        for (int bit : SetBits(f, bytes)) {
            const std::string name = f.valueNames ? f.valueNames(bit) : std::string();
            text += (text.empty() ? "" : ", ") + (name.empty() ? std::to_string(bit) : name);
        }
        return TextCell(std::move(text));
    }
    // Each nested record is read as a ship design, with its name and hull size at the ShipDesign
    // offsets, so a Record field with another layout would need a case of its own.
    case FieldKind::Record: {
        std::string text;
        for (int n = 0; n < f.count; ++n) {
            const std::string design = DesignText(bytes + f.record->size * static_cast<std::size_t>(n));
            if (!design.empty())
                text += (text.empty() ? "" : ", ") + design;
        }
        return TextCell(std::move(text));
    }
    case FieldKind::Unsigned:
    case FieldKind::Signed:
        break;
    }
    if (f.isList()) {
        long long set = 0;
        Cell cell = TextCell(ListText(f, bytes, set));
        // Replaces the text key: a list sorts by how many elements are set, not by its wording.
        // This gives a text cell the rank of a number, which TableCsv has to allow for.
        cell.key = SortKey{0, set, {}};
        return cell;
    }
    const long long v = ReadNumber(f, bytes);
    const std::string name = f.valueNames ? f.valueNames(v) : std::string();
    // A value that has a name sorts as text and one without as a number, so a single column can
    // hold both; the numbers then come first.
    return name.empty() ? NumberCell(v) : TextCell(name);
}

} // namespace

std::span<const RecordTable> RecordTables()
{
    // Built on the first call and never changed afterwards, so pointers to a table, such as the
    // one TableRows keeps, stay valid.
    static const std::vector<RecordTable> tables = BuildTables();
    return tables;
}

const RecordTable *FindRecordTable(std::string_view name)
{
    for (const RecordTable &t : RecordTables())
        if (t.name == name)
            return &t;
    return nullptr;
}

std::string RecordTableNames()
{
    std::string names;
    for (const RecordTable &t : RecordTables())
        names += (names.empty() ? "" : ", ") + std::string(t.name);
    return names;
}

std::string PlanetPlace(const SaveImage &image, int planet)
{
    if (!SaveImage::isPlanet(planet))
        return {};
    const ConstPlanetRecord p = image.planet(planet);
    const int system = p.system();
    const int orbit = p.orbit();
    if (!SaveImage::isStar(system) || orbit >= StarRecord::kOrbitCount)
        return {};
    const ConstStarRecord star = image.star(system);
    // Each occupied orbit before this one uses up a numeral, as the systems' lists number them.
    int before = 0;
    // With orbits 0 and 2 occupied and 1 empty, the planet in orbit 3 has two before it and
    // becomes III. The count can't exceed orbit, which was checked above, so it stays within
    // kNumerals.
    for (int k = 0; k < orbit; ++k)
        if (star.orbit(k) != StarRecord::kEmptyOrbit)
            ++before;
    return star.name() + " " + kNumerals[before];
}

std::string OwnerText(const SaveImage &image, int owner)
{
    if (owner >= 0 && owner <= Owner::kLastPlayer)
        return PlayerName(image, owner);
    // Codes just above the last player index the other names from 0: with players up to 7, code 8
    // is entry 0.
    if (owner > Owner::kLastPlayer && owner <= Owner::kLast)
        return std::string(kNonPlayerOwnerNames[owner - Owner::kLastPlayer - 1]);
    return {};
}

std::string RecordPlace(const SaveImage &image, const TableLayout &table, int index)
{
    if (index < 0 || index >= table.count)
        return {};
    std::string place;
    if (table.name == "colonies") {
        place = PlanetPlace(image, image.colony(index).planet());
        // The owner is only added to a known place: a colony whose planet can't be placed gives an
        // empty text even when a player owns it.
        const std::string owner = PlayerName(image, image.colony(index).owner());
        if (!place.empty() && !owner.empty())
            place += ", " + owner;
    } else if (table.name == "ships") {
        place = OwnerText(image, image.ship(index).owner());
    } else if (table.name == "planets") {
        place = PlanetPlace(image, index);
    } else if (table.name == "leaders") {
        place = PlayerName(image, PlayerOwning(image, table, index));
    }
    // A label as the tool prints it, made safe as RecordLabel makes the record's name.
    return Printable(place);
}

std::string RecordTitle(const SaveImage &image, const TableLayout &table, int index)
{
    // The record's bytes are addressed before RecordPlace checks the index, so callers must pass
    // one that lies within the table.
    const std::string label = RecordLabel(table, index, image.data() + table.recordOffset(index));
    const std::string place = RecordPlace(image, table, index);
    return place.empty() ? label : label + " (" + place + ")";
}

void MapTargets(const SaveImage &image, const TableLayout &table, int index, std::vector<int> &systems, std::vector<int> &ships)
{
    if (index < 0 || index >= table.count)
        return;
    // Both helpers drop numbers outside their tables, so a broken link or a leader with no star as
    // location adds nothing. The lists are appended to, not cleared.
    const auto system = [&](int s) {
        if (SaveImage::isStar(s))
            systems.push_back(s);
    };
    const auto planetSystem = [&](int planet) {
        if (SaveImage::isPlanet(planet))
            system(image.planet(planet).system());
    };
    if (table.name == "stars")
        system(index);
    else if (table.name == "planets")
        planetSystem(index);
    else if (table.name == "colonies")
        planetSystem(image.colony(index).planet());
    else if (table.name == "ships")
        ships.push_back(index);
    else if (table.name == "leaders")
        system(image.leader(index).location());
    else if (table.name == "players") {
        // A player's systems and fleets, as the players panel marks them.
        const std::vector<std::uint8_t> owners = SystemOwnerMasks(image);
        for (std::size_t s = 0; s < owners.size(); ++s)
            if (owners[s] & (1u << index))
                systems.push_back(static_cast<int>(s));
        // Going through the ships in use keeps out unused records whose bytes still hold this
        // player's number.
        for (int s : RecordsInUse(image, *FindTable("ships")))
            if (image.ship(s).owner() == index)
                ships.push_back(s);
    }
}

bool SortKey::operator<(const SortKey &other) const
{
    // Numbers and texts never meet in one comparison, since the rank settles it first. Within
    // numbers 9 comes before 10, and two empty cells compare as equal, which keeps this a valid
    // ordering for a sort.
    if (rank != other.rank)
        return rank < other.rank;
    if (rank == 0)
        return number < other.number;
    return text < other.text;
}

// Keeps a pointer to the table but not to the image, which is passed in again for each later
// reading. m_rowOf has an entry for each record of the layout, in use or not, so rowOf is a plain
// lookup.
TableRows::TableRows(const RecordTable &table, const SaveImage &image)
    : m_table(&table)
    , m_records(RecordsInUse(image, *table.layout))
    , m_rowOf(static_cast<std::size_t>(table.layout->count), -1)
{
    const bool systems = table.layout->name == "stars";
    // Systems get their owners from one shared pass, because asking PlayersOwning for each star
    // would go through all colonies again each time.
    const std::vector<std::uint8_t> systemOwners = systems ? SystemOwnerMasks(image) : std::vector<std::uint8_t>();
    m_rows.resize(m_records.size());
    for (std::size_t r = 0; r < m_records.size(); ++r) {
        const int record = m_records[r];
        m_rowOf[static_cast<std::size_t>(record)] = static_cast<int>(r);
        const std::uint8_t owners =
            systems ? systemOwners[static_cast<std::size_t>(record)] : PlayersOwning(image, *table.layout, record);
        describe(image, record, owners, m_rows[r]);
    }
}

int TableRows::rowOf(int record) const
{
    return record >= 0 && record < static_cast<int>(m_rowOf.size()) ? m_rowOf[static_cast<std::size_t>(record)] : -1;
}

bool TableRows::sameRecords(const SaveImage &image) const
{
    // Compares the whole list in order. When it differs, row numbers no longer match the records
    // and the rows have to be built anew; refresh doesn't add or remove any.
    return RecordsInUse(image, *m_table->layout) == m_records;
}

// Reads just this record's row. Rows of other records that show its name, such as the planets of a
// renamed star, keep their old text until they are refreshed too.
void TableRows::refresh(const SaveImage &image, int row)
{
    const int record = m_records[static_cast<std::size_t>(row)];
    describe(image, record, PlayersOwning(image, *m_table->layout, record), m_rows[static_cast<std::size_t>(row)]);
}

bool TableRows::shown(int row, const std::vector<std::string> &words, int player) const
{
    const Row &r = m_rows[static_cast<std::size_t>(row)];
    if (player >= 0 && !(r.owners & (1u << player)))
        return false;
    // The words must already be in lower case, as the search text is and find compares exactly.
    // With no words, the player test alone decides.
    for (const std::string &w : words)
        if (r.search.find(w) == std::string::npos)
            return false;
    return true;
}

void TableRows::describe(const SaveImage &image, int record, std::uint8_t owners, Row &row) const
{
    const TableLayout &layout = *m_table->layout;
    const std::uint8_t *bytes = image.data() + layout.recordOffset(record);
    const std::string_view name = m_table->name;
    row.owners = owners;
    row.cells.clear();
    row.keys.clear();
    row.search.clear();
    // Chooses by table and title; the last return of each table's block serves its one remaining
    // column, such as "Where" for ships or "Location" for leaders.
    const auto naming = [&](const TableColumn &column) -> Cell {
        const std::string &title = column.title;
        if (name == "systems")
            return TextCell(Names(image, owners));
        if (name == "planets") {
            const ConstPlanetRecord p = image.planet(record);
            if (title == "System")
                return TextCell(StarName(image, p.system()));
            if (title == "Orbit") {
                const std::string place = PlanetPlace(image, record);
                // Takes what follows the last space, so "Sol IV" gives "IV" and a star name with
                // spaces of its own does no harm.
                return TextCell(place.empty() ? std::string() : place.substr(place.rfind(' ') + 1));
            }
            const int colony = p.colony();
            // A planet without a colony in use gets an empty cell, which sorts last, and not a
            // number that would sort among the real ones.
            if (SaveImage::isColony(colony) && !image.colony(colony).isFree())
                return NumberCell(colony);
            return TextCell({});
        }
        if (name == "colonies") {
            const ConstColonyRecord c = image.colony(record);
            if (title == "Player")
                return TextCell(PlayerName(image, c.owner()));
            const int planet = c.planet();
            if (title == "System")
                return TextCell(SaveImage::isPlanet(planet) ? StarName(image, image.planet(planet).system()) : std::string());
            return TextCell(PlanetPlace(image, planet));
        }
        if (name == "ships") {
            const ConstShipRecord s = image.ship(record);
            if (title == "Name")
                return TextCell(s.name());
            if (title == "Player")
                return TextCell(OwnerText(image, s.owner()));
            if (title == "Design")
                return TextCell(DesignText(bytes));
            // A ship that isn't at a known star shows its coordinates instead, as "12, 40". That
            // is a text, so such cells sort alphabetically among the star names.
            if (s.status() == ShipStatus::kAtSystem && SaveImage::isStar(s.location()))
                return TextCell(StarName(image, s.location()));
            return TextCell(std::to_string(s.x()) + ", " + std::to_string(s.y()));
        }
        if (name == "leaders") {
            const ConstLeaderRecord l = image.leader(record);
            if (title == "Name")
                return TextCell(l.name());
            if (title == "Player")
                return TextCell(PlayerName(image, PlayerOwning(image, layout, record)));
            return TextCell(StarName(image, l.location()));
        }
        return TextCell({});
    };
    for (const TableColumn &column : m_table->columns) {
        // Number and Naming columns carry a null field, so only the other kinds may reach
        // FieldCell. Cells are added in column order, which is what lets cell and key find them by
        // column.
        Cell cell = column.kind == ColumnKind::Number   ? NumberCell(record)
                    : column.kind == ColumnKind::Naming ? naming(column)
                                                        : FieldCell(*column.field, bytes + column.field->offset);
        std::string lower = cell.text;
        Lower(lower);
        row.search += lower;
        // The line end keeps a filter word from matching across two neighbouring cells.
        row.search += '\n';
        row.cells.push_back(std::move(cell.text));
        row.keys.push_back(std::move(cell.key));
    }
}

Expected<FieldSlot> CellSlot(const RecordTable &table, int column, int record)
{
    const TableColumn &c = table.columns[static_cast<std::size_t>(column)];
    if (!c.editable())
        return Result::failure(c.title + " is not a field that takes a value here");
    // The path uses the layout's name, not the table's: the systems table has to ask for
    // "stars[3]", since that is what the catalogue calls it.
    return ResolveFieldPath(std::string(table.layout->name) + "[" + std::to_string(record) + "]." + c.title);
}

std::string CellSetLabel(const RecordTable &table, int column, int record)
{
    return "Set " + std::string(table.layout->singular) + " " + std::to_string(record) + " "
           + table.columns[static_cast<std::size_t>(column)].title;
}

std::string BulkSetLabel(const RecordTable &table, int column, std::size_t count)
{
    // Stars are the exception because the table counts them as systems: 1 gives "1 system" and 6
    // gives "6 systems".
    const std::string noun = count == 1 ? std::string(table.layout->name == "stars" ? "system" : table.layout->singular)
                                        : std::string(table.plural);
    return "Set " + table.columns[static_cast<std::size_t>(column)].title + " of " + std::to_string(count) + " " + noun;
}

Result StoreCells(SaveImage &image, const RecordTable &table, int column, const std::vector<int> &records, std::string_view text)
{
    struct Store
    {
        FieldSlot slot;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<Store> stores;
    stores.reserve(records.size());
    // This loop only parses, so a text that the fifth record refuses leaves the first four
    // unwritten. It also means each value is parsed against the image as it was before the first
    // write. An empty record list succeeds and changes nothing.
    for (int record : records) {
        Expected<FieldSlot> slot = CellSlot(table, column, record);
        if (!slot)
            return Result::failure(slot.error());
        Expected<std::vector<std::uint8_t>> bytes = ParseFieldValue(*slot, text, image);
        if (!bytes)
            return Result::failure(RecordTitle(image, *table.layout, record) + ": " + bytes.error());
        stores.push_back({std::move(*slot), std::move(*bytes)});
    }
    for (const Store &s : stores)
        if (Result stored = StoreField(image, s.slot, s.bytes); !stored)
            return stored;
    return Result::success();
}

std::string CsvField(std::string_view latin1, bool number)
{
    // As the tool prints the game's text: UTF-8, control characters as \xNN.
    std::string text = Printable(latin1);
    // A number is exempt so that -5 stays -5; the same characters in a text become '-5.
    if (!number && !text.empty() && (text[0] == '=' || text[0] == '+' || text[0] == '-' || text[0] == '@'))
        text.insert(text.begin(), '\'');
    // Printable has already turned line ends into \x0D and \x0A, so in practice a comma or a quote
    // is what leads to quoting: a"b,c is written as "a""b,c".
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (char ch : text) {
        if (ch == '"')
            quoted += '"';
        quoted += ch;
    }
    return quoted + "\"";
}

std::string TableCsv(const TableRows &rows, const std::vector<int> &order)
{
    std::string csv;
    const RecordTable &table = rows.table();
    for (std::size_t c = 0; c < table.columns.size(); ++c)
        csv += (c ? "," : "") + CsvField(table.columns[c].title, false);
    csv += "\r\n";
    // order holds row numbers, not record numbers. It may leave rows out or rearrange them, so a
    // filtered and sorted view can be written as it stands.
    for (int row : order) {
        for (int c = 0; c < rows.columnCount(); ++c) {
            // A number stays exactly as the game holds it; a name never counts as one.
            const bool number = rows.key(row, c).rank == 0 && table.columns[static_cast<std::size_t>(c)].kind != ColumnKind::List;
            csv += (c ? "," : "") + CsvField(rows.cell(row, c), number);
        }
        csv += "\r\n";
    }
    return csv;
}

} // namespace nuvask
