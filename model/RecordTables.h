// The tables of the Tables window and of `nuvask-tool table`: one per record table (systems,
// planets, colonies, ships, leaders, players), a row per record in use in table order, first
// the columns that name the record, then one per scalar field of the field catalogue. Cell
// texts are the game's 8-bit text (Latin-1); the CSV is UTF-8.
#pragma once

#include "FieldCatalogue.h"
#include "FieldEdit.h"
#include "Result.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace nuvask {

class SaveImage;

enum class ColumnKind {
    Number, // the record's number
    Naming, // a name read through the record's links: "Player", "System", "Where"
    Field,  // a scalar field, editable
    List,   // a list field, shown as a summary
    Nested, // nested records, shown as name and hull size
};

struct TableColumn
{
    std::string title; // "Colony", "population"
    ColumnKind kind = ColumnKind::Field;
    const Field *field = nullptr; // for Field, List and Nested

    bool editable() const { return kind == ColumnKind::Field; }
};

struct RecordTable
{
    std::string_view name;   // "colonies": the tool's name for it
    std::string_view title;  // "Colonies": the tab
    std::string_view plural; // "colonies": what a bulk set counts
    const TableLayout *layout = nullptr;
    std::vector<TableColumn> columns;
};

// Systems, Planets, Colonies, Ships, Leaders, Players, in this order.
std::span<const RecordTable> RecordTables();
const RecordTable *FindRecordTable(std::string_view name);
// "systems, planets, colonies, ships, leaders, players"
std::string RecordTableNames();

// "Sol IV": the planet's system and its numeral among the system's occupied orbits; empty when
// the planet's system or orbit lies outside its table.
std::string PlanetPlace(const SaveImage &image, int planet);
// The name of an owner code of ships and designs: a player's name, "Antarans", ...; empty for
// none.
std::string OwnerText(const SaveImage &image, int owner);
// Where a record is and whose it is, as its title adds it: "Nazin IV, Darquan" (a colony),
// "Ken" (a ship's or a leader's owner), "Sol IV" (a planet); empty for the other tables. In
// UTF-8, made safe to print as RecordLabel is.
std::string RecordPlace(const SaveImage &image, const TableLayout &table, int index);
// The record's row name in Edit Fields and `diff --brief`: "colony 0 (Nazin IV, Darquan)",
// "ship 12 Frigate 0 (Ken)", "planet 40 (Sol IV)"; for the other tables RecordLabel.
std::string RecordTitle(const SaveImage &image, const TableLayout &table, int index);

// What the map frames for a record chosen in a table: the systems (a system, a planet's or a
// colony's system, a leader's location, a player's systems) and the ships (whose fleets are
// framed: a ship, a player's ships), added to the lists.
void MapTargets(const SaveImage &image, const TableLayout &table, int index, std::vector<int> &systems, std::vector<int> &ships);

// How a cell sorts: numbers numerically before texts alphabetically (case-blind), empty last.
struct SortKey
{
    int rank = 2; // 0 a number, 1 a text, 2 empty
    long long number = 0;
    std::string text; // lower case

    bool operator<(const SortKey &other) const;
};

// The rows of one table over a game: the records in use, their cells, sort keys, filter texts
// and owners, read again row by row as the game changes.
class TableRows
{
public:
    TableRows(const RecordTable &table, const SaveImage &image);

    const RecordTable &table() const { return *m_table; }
    int rowCount() const { return static_cast<int>(m_records.size()); }
    int columnCount() const { return static_cast<int>(m_table->columns.size()); }
    const std::vector<int> &records() const { return m_records; }
    int record(int row) const { return m_records[static_cast<std::size_t>(row)]; }
    // The row of a record, or -1 when it is not in use.
    int rowOf(int record) const;

    const std::string &cell(int row, int column) const
    {
        return m_rows[static_cast<std::size_t>(row)].cells[static_cast<std::size_t>(column)];
    }
    const SortKey &key(int row, int column) const
    {
        return m_rows[static_cast<std::size_t>(row)].keys[static_cast<std::size_t>(column)];
    }
    // The players the row's record belongs to, as bits.
    std::uint8_t owners(int row) const { return m_rows[static_cast<std::size_t>(row)].owners; }

    // The filter's rule (the Edit Fields rule): every word occurs in some cell, case-blind;
    // with player >= 0 also that the record belongs to that player.
    bool shown(int row, const std::vector<std::string> &words, int player) const;

    // Whether the records in use are still these rows (an undo may free or take a record).
    bool sameRecords(const SaveImage &image) const;
    // The cells of one row read again.
    void refresh(const SaveImage &image, int row);

private:
    struct Row
    {
        std::vector<std::string> cells;
        std::vector<SortKey> keys;
        std::string search; // lower-case cells, one per line
        std::uint8_t owners = 0;
    };
    void describe(const SaveImage &image, int record, std::uint8_t owners, Row &row) const;

    const RecordTable *m_table;
    std::vector<int> m_records;
    std::vector<int> m_rowOf; // by record, -1 when not a row
    std::vector<Row> m_rows;
};

// The slot of a field column in a record, as `nuvask-tool set` names it
// ("colonies[3].population").
Expected<FieldSlot> CellSlot(const RecordTable &table, int column, int record);
// "Set colony 3 population"; "Set experience of 6 ships".
std::string CellSetLabel(const RecordTable &table, int column, int record);
std::string BulkSetLabel(const RecordTable &table, int column, std::size_t count);
// Stores text (as ParseFieldValue reads it) in the column of every record given, or in none:
// when any record refuses it, the failure names that record ("ship 12 Frigate 0 (Ken): ...").
Result StoreCells(SaveImage &image, const RecordTable &table, int column, const std::vector<int> &records, std::string_view text);

// The rows in the order given as CSV (RFC 4180): a header row, CRLF line ends, UTF-8; a field
// with a comma, a quote or a line end in quotes, quotes doubled; a text cell that begins with
// =, +, - or @ gets a leading apostrophe, so that no spreadsheet takes it for a formula; numbers
// are written as they are. The game's text is written as Printable gives it (control
// characters as \xNN, a backslash doubled).
std::string TableCsv(const TableRows &rows, const std::vector<int> &order);
// One CSV field, by those rules.
std::string CsvField(std::string_view latin1, bool number);

} // namespace nuvask
