// Every field that the record views know, table by table: name, offset, width, kind and the
// names of its codes. Built from the views' own constants, so each offset is written once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "NameTables.h"

namespace nuvask {

class SaveImage;

enum class FieldKind {
    Unsigned, // 1, 2 or 4 bytes; with count > 1 a list of them
    Signed,   // 1, 2 or 4 bytes
    Text,     // single-byte text of width bytes, up to the first zero
    Bits,     // a bit set of width bytes, shown as the numbers of its set bits
    Record,   // a nested record (a ship's design, a design's pods); count of them
};

struct RecordLayout;

// The name of a code, or empty when it has none.
using CodeNamer = std::string (*)(long long code);

struct Field
{
    std::string_view name;
    std::size_t offset = 0; // within the record
    FieldKind kind = FieldKind::Unsigned;
    std::size_t width = 1;                   // bytes of one element (of the whole field for Text and Bits)
    int count = 1;                           // elements; more than one makes a list (orbits, techStates)
    CodeNamer valueNames = nullptr;          // the name of a value (or of a bit, for Bits)
    const NameTable *elementNames = nullptr; // the name of an element of a list (techStates[n])
    const RecordLayout *record = nullptr;    // for Record
    std::size_t maxChars = 0;                // for Text whose zero must stay inside (a system's name); 0: width

    std::size_t size() const;
    // The longest text a Text field takes.
    std::size_t textCapacity() const;
    bool isList() const { return count > 1; }
};

struct RecordLayout
{
    std::size_t size = 0;
    std::span<const Field> fields;

    const Field *find(std::string_view name) const;
};

struct TableLayout
{
    std::string_view name;     // "stars": the table's name in dumps and patches
    std::string_view singular; // "star": the record's name in text
    std::size_t offset = 0;    // of record 0 in the image
    int count = 0;
    const RecordLayout *record = nullptr;
    bool named = false; // the record begins with its name (stars, ships, players, leaders)
    // Which records the editor's walks list: all when null; with stopsAtUnused, those before
    // the first record that is not in use (the name walks of systems and players).
    bool (*inUse)(const std::uint8_t *record) = nullptr;
    bool stopsAtUnused = false;

    std::size_t recordOffset(int index) const { return offset + record->size * static_cast<std::size_t>(index); }
};

// global, stars, planets, colonies, ships, players, leaders, antarans, in this order.
std::span<const TableLayout> Tables();
const TableLayout *FindTable(std::string_view name);
const TableLayout &GlobalTable();

// Whether a byte of the image lies in some field of some record (or a global field).
bool IsCovered(std::size_t imageOffset);
// The table and record that hold an image offset; the global table when no table does.
struct RecordAt
{
    const TableLayout *table;
    int index;
};
RecordAt RecordHolding(std::size_t imageOffset);

// Reads one element of a numeric field; bytes points at the element.
long long ReadNumber(const Field &field, const std::uint8_t *bytes);
// The range a numeric element can hold.
long long MinOf(const Field &field);
long long MaxOf(const Field &field);
void WriteNumber(const Field &field, std::uint8_t *bytes, long long value);

// The numbers of the set bits of a bit set, lowest first.
std::vector<int> SetBits(const Field &field, const std::uint8_t *bytes);

// The "in use" records of a table, as the editor's walks find them.
std::vector<int> RecordsInUse(const SaveImage &image, const TableLayout &table);

// The text label of a record: "star 3 Sol", "planet 12", "global"; the name as Printable
// shows it (UTF-8, controls escaped).
std::string RecordLabel(const TableLayout &table, int index, const std::uint8_t *record);
// A record's name, for the tables whose records are named.
std::string RecordName(const TableLayout &table, const std::uint8_t *record);

} // namespace nuvask
