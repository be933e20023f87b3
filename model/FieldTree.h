// Every byte of a save as rows of a tree, without a window: tables, their records (those in use
// first, the rest under "Not in use (n)"), their fields with the nested records and list elements
// as children, and the bytes no field covers as rows of their own.
#pragma once

#include "FieldCatalogue.h"
#include "FieldEdit.h"

#include <string>
#include <string_view>
#include <vector>

namespace nuvask {

class SaveImage;
class TouchedRecords;

enum class RowKind {
    Table,  // "Stars"
    Record, // "star 3 Skai"
    Unused, // "Not in use (n)"
    Nested, // "design", "pods[2]": a record inside a record
    List,   // "techStates": the list's elements are its children
    Field,  // one field, or one element of a list
    Bytes,  // "bytes +0x035..+0x115"
};

struct FieldRow
{
    RowKind kind = RowKind::Table;
    int parent = -1;
    std::vector<int> children;
    const TableLayout *table = nullptr;
    int index = 0;      // of the record in its table
    std::string name;   // the Field column
    std::string label;  // the record's label, as dump gives it
    std::string title;  // the record's name in the tree: "colony 0 (Nazin IV, Darquan)"
    std::string path;   // within the record: "design.pods[2].weapon", "techStates[24]"
    FieldSlot slot;     // for Field, List and Bytes rows
    std::string value;  // decoded
    std::string search; // lower case: label, path, name and value

    bool editable() const { return kind == RowKind::Field || kind == RowKind::Bytes; }
};

class FieldTree
{
public:
    explicit FieldTree(const SaveImage &image);

    const std::vector<FieldRow> &rows() const { return m_rows; }
    const FieldRow &row(int n) const { return m_rows[static_cast<std::size_t>(n)]; }
    // The table rows.
    const std::vector<int> &tops() const { return m_tops; }

    // Labels and values of one record's rows read again, after a store.
    void refreshRecord(const SaveImage &image, int recordRow);
    // The same for every record a step touched, and those named after them.
    void refreshRecords(const SaveImage &image, const TouchedRecords &touched);
    // The record row that holds a row (itself for a record), or -1 for a table or group row.
    int recordOf(int n) const;
    // The record row of a table's record, the row of a field path within it, or -1.
    int findRecord(std::string_view table, int index) const;
    int findField(std::string_view table, int index, std::string_view path) const;

private:
    int add(FieldRow row);
    void addFields(const RecordLayout &layout, std::size_t base, int parent, const std::string &prefix);
    void addRuns(const RecordLayout &layout, std::size_t base, int parent);
    void describe(const SaveImage &image, FieldRow &row) const;

    std::vector<FieldRow> m_rows;
    std::vector<int> m_tops;
    std::vector<std::vector<int>> m_recordRows; // by table (as in Tables()) and index
};

// "Stars", "Global": a table's heading.
std::string TableTitle(const TableLayout &table);
// "u16", "s32", "text[15]", "bits[16]", "u8[212]", "bytes[225]", or empty.
std::string TypeText(const FieldRow &row);
// "0x2A1B4"
std::string OffsetText(const FieldRow &row);
// The undo step of a store: "Set star 3 Skai x".
std::string SetLabel(const FieldRow &row);

// The filter's rules: case-blind words, each of which must occur in the row's search text.
std::vector<std::string> FilterWords(std::string_view filter);
bool RowMatches(const FieldRow &row, const std::vector<std::string> &words);
// Which rows a filter shows: those that match, with every row above them; all when it is empty.
std::vector<bool> ShownRows(const FieldTree &tree, std::string_view filter);

} // namespace nuvask
