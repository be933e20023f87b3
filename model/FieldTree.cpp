/*
 * Builds a flat array of rows that name their parent and children by position, then keeps the text
 * of those rows in step with the image. The constructor walks the tables once and fixes the shape:
 * a parent is appended before its children, and no row is removed or reordered later, so row
 * numbers stay valid. A refresh rewrites only titles, labels, values and search text, and has to
 * follow a change to the image before the filter can see it. The functions outside the class work
 * from finished rows alone and do not read the image.
 */
#include "FieldTree.h"

#include "RecordTables.h"
#include "SaveDiff.h"
#include "SaveImage.h"
#include "TouchedRecords.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <utility>

namespace nuvask {

namespace {

// A bytes row shows this many of its bytes; the editor holds them all.
constexpr std::size_t kShownBytes = 16;

using Runs = std::vector<std::pair<std::size_t, std::size_t>>; // [from, to) within the record

// The digits are a minimum width, not a limit: 0x35 with 3 digits gives "035", while a longer
// number is printed in full.
std::string Hex(std::size_t value, int digits)
{
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "%0*zX", digits, value);
    return buffer;
}

// Changes A to Z only and leaves other bytes as they are. Search texts and filter words both pass
// through here, which is what makes the filter case-blind.
void Lower(std::string &text)
{
    for (char &ch : text)
        if (ch >= 'A' && ch <= 'Z')
            ch = static_cast<char>(ch - 'A' + 'a');
}

// Goes down into nested records instead of marking them whole, so a gap inside a nested record
// still counts as uncovered. The vector must already reach the end of the layout placed at base.
void Mark(std::vector<bool> &covered, const RecordLayout &layout, std::size_t base)
{
    for (const Field &f : layout.fields) {
        if (f.kind == FieldKind::Record) {
            for (int n = 0; n < f.count; ++n)
                Mark(covered, *f.record, base + f.offset + f.record->size * static_cast<std::size_t>(n));
            continue;
        }
        std::fill_n(covered.begin() + static_cast<std::ptrdiff_t>(base + f.offset), f.size(), true);
    }
}

// Collects the longest stretches that are free in both maps. With size 6 and bytes 0, 1 and 4
// covered, the result is [2, 4) and [5, 6).
Runs RunsOf(const std::vector<bool> &covered, std::size_t size, const std::vector<bool> *elsewhere)
{
    Runs runs;
    std::size_t k = 0;
    while (k < size) {
        const auto free = [&](std::size_t at) { return !covered[at] && !(elsewhere && (*elsewhere)[at]); };
        if (!free(k)) {
            ++k;
            continue;
        }
        std::size_t end = k;
        while (end < size && free(end))
            ++end;
        runs.emplace_back(k, end);
        k = end;
    }
    return runs;
}

// The stretches of a record that no field covers; for the global record, the bytes of the image
// that no field and no other table's record holds.
const Runs &UncoveredRuns(const TableLayout &table)
{
    // The runs depend on the layout alone, so one computation serves every record of a table. The
    // key is the table's address, and a std::map leaves its elements in place on insertion, so
    // references returned earlier stay good.
    static std::map<const TableLayout *, Runs> cache;
    const auto found = cache.find(&table);
    if (found != cache.end())
        return found->second;
    const RecordLayout &layout = *table.record;
    std::vector<bool> covered(layout.size, false);
    Mark(covered, layout, 0);
    Runs runs;
    if (&table == &GlobalTable()) {
        std::vector<bool> tables(layout.size, false);
        // The first entry is skipped because it has to be the global table itself; marking that
        // would leave no runs at all. The other tables' image offsets serve directly as positions
        // in the global record, which relies on that record starting at offset 0.
        for (const TableLayout &t : Tables().subspan(1))
            std::fill_n(tables.begin() + static_cast<std::ptrdiff_t>(t.offset),
                        t.record->size * static_cast<std::size_t>(t.count), true);
        runs = RunsOf(covered, layout.size, &tables);
    } else {
        runs = RunsOf(covered, layout.size, nullptr);
    }
    return cache.emplace(&table, std::move(runs)).first->second;
}

// The list of names may be shorter than the field's count; elements past its end get the index
// alone.
std::string ElementName(const Field &f, int n)
{
    std::string text = std::string(f.name) + "[" + std::to_string(n) + "]";
    if (f.elementNames && static_cast<std::size_t>(n) < f.elementNames->size())
        text += " " + std::string((*f.elementNames)[static_cast<std::size_t>(n)]);
    return text;
}

// The run is half-open but the name shows its last byte: [0x35, 0x116) becomes "bytes
// +0x035..+0x115". A single byte is named by its start only.
std::string RunName(std::size_t from, std::size_t to)
{
    std::string name = "bytes +0x" + Hex(from, 3);
    if (to - from > 1)
        name += "..+0x" + Hex(to - 1, 3);
    return name;
}

} // namespace

FieldTree::FieldTree(const SaveImage &image)
{
    m_rows.reserve(80000);
    for (const TableLayout &t : Tables()) {
        // Entries are added in the order of Tables(), because refreshRecords looks them up by that
        // position.
        m_recordRows.emplace_back(static_cast<std::size_t>(t.count), -1);
        FieldRow table;
        table.kind = RowKind::Table;
        table.table = &t;
        table.name = TableTitle(t);
        table.search = table.name;
        Lower(table.search);
        const int top = add(std::move(table));
        m_tops.push_back(top);

        const std::vector<int> used = RecordsInUse(image, t);
        std::vector<bool> inUse(static_cast<std::size_t>(t.count), false);
        for (int i : used)
            inUse[static_cast<std::size_t>(i)] = true;
        int group = -1;
        // The first pass adds the records in use, the second the others, each in index order. With
        // 5 records of which 1 and 3 are in use, the rows are 1 and 3, then "Not in use (3)"
        // holding 0, 2 and 4.
        for (int pass = 0; pass < 2; ++pass) {
            for (int i = 0; i < t.count; ++i) {
                if (inUse[static_cast<std::size_t>(i)] != (pass == 0))
                    continue;
                // The group is made when the first unused record turns up, so a table in full use
                // has no empty group.
                if (pass == 1 && group < 0) {
                    FieldRow unused;
                    unused.kind = RowKind::Unused;
                    unused.parent = top;
                    unused.table = &t;
                    unused.name = "Not in use (" + std::to_string(t.count - static_cast<int>(used.size())) + ")";
                    unused.search = "not in use";
                    group = add(std::move(unused));
                }
                const std::size_t base = t.recordOffset(i);
                FieldRow record;
                record.kind = RowKind::Record;
                record.parent = pass == 0 ? top : group;
                record.table = &t;
                record.index = i;
                const int r = add(std::move(record));
                m_recordRows.back()[static_cast<std::size_t>(i)] = r;
                addFields(*t.record, base, r, "");
                addRuns(*t.record, base, r);
                // Comes after the fields and runs are added, since it fills in the text of the
                // rows already below the record.
                refreshRecord(image, r);
            }
        }
    }
}

// The parent must already be in the array. Its number is therefore lower than the child's, an
// order ShownRows depends on.
int FieldTree::add(FieldRow row)
{
    const int n = static_cast<int>(m_rows.size());
    if (row.parent >= 0)
        m_rows[static_cast<std::size_t>(row.parent)].children.push_back(n);
    m_rows.push_back(std::move(row));
    return n;
}

void FieldTree::addFields(const RecordLayout &layout, std::size_t base, int parent, const std::string &prefix)
{
    const FieldRow &holder = row(parent);
    // Copied out before any add, because a growing m_rows can move its rows and leave holder
    // dangling.
    const TableLayout *table = holder.table;
    const int index = holder.index;
    // Every row below a record belongs to that record.
    const auto child = [table, index](RowKind kind, int under, std::string name, std::string path) {
        FieldRow r;
        r.kind = kind;
        r.parent = under;
        r.table = table;
        r.index = index;
        r.name = std::move(name);
        r.path = std::move(path);
        return r;
    };
    for (const Field &f : layout.fields) {
        const std::size_t at = base + f.offset;
        if (f.kind == FieldKind::Record) {
            for (int n = 0; n < f.count; ++n) {
                // Only a list gets an index, so a lone nested record is "design" and a repeated
                // one "pods[2]". The path passed down ends in a dot, ready for the next name.
                std::string name = std::string(f.name) + (f.isList() ? "[" + std::to_string(n) + "]" : "");
                const std::string path = prefix + name + ".";
                const int r = add(child(RowKind::Nested, parent, name, prefix + name));
                addFields(*f.record, at + f.record->size * static_cast<std::size_t>(n), r, path);
            }
            continue;
        }
        // Text and bit fields stay one row even when isList() holds, as they are shown and edited
        // as a whole.
        const bool list = f.isList() && f.kind != FieldKind::Text && f.kind != FieldKind::Bits;
        FieldRow field = child(list ? RowKind::List : RowKind::Field, parent, std::string(f.name), prefix + std::string(f.name));
        // The slot points into the layout, which therefore has to outlive the tree.
        field.slot = {&f, at, f.size(), false, field.path};
        const int r = add(std::move(field));
        if (!list)
            continue;
        for (int n = 0; n < f.count; ++n) {
            // The field's name is cut off the front, leaving "[24]" and the element's name if it
            // has one; the path keeps the field's name.
            FieldRow element = child(RowKind::Field, r, ElementName(f, n).substr(f.name.size()),
                                     prefix + std::string(f.name) + "[" + std::to_string(n) + "]");
            // Element n starts n widths into the field: with width 2 and the field at 100, element
            // 3 is at 106.
            element.slot = {&f, at + f.width * static_cast<std::size_t>(n), f.width, true, element.path};
            add(std::move(element));
        }
    }
}

void FieldTree::addRuns(const RecordLayout &, std::size_t base, int parent)
{
    const FieldRow &holder = row(parent);
    const TableLayout *table = holder.table;
    const int index = holder.index;
    // A global field may lie inside another table's record (the ship count in the last
    // player's): the runs stop at it, so that each byte has one row.
    Runs pieces;
    for (const auto &[start, end] : UncoveredRuns(*table)) {
        std::size_t from = start;
        // Runs one step past the last byte so that k == end closes the final piece. For [10, 20)
        // with byte 14 covered, the pieces are [10, 14) and [15, 20).
        for (std::size_t k = start; k <= end; ++k) {
            if (k < end && !IsCovered(base + k))
                continue;
            if (k > from)
                pieces.emplace_back(from, k);
            from = k + 1;
        }
    }
    for (const auto &[from, to] : pieces) {
        FieldRow run;
        run.kind = RowKind::Bytes;
        run.parent = parent;
        run.table = table;
        run.index = index;
        run.name = RunName(from, to);
        run.path = run.name;
        run.slot = {nullptr, base + from, to - from, false, run.name};
        add(std::move(run));
    }
}

// Table, group and nested rows have no value of their own. The search text holds the value as
// shown, so bytes cut from a long run cannot be found by the filter.
void FieldTree::describe(const SaveImage &image, FieldRow &r) const
{
    const std::uint8_t *bytes = image.data() + r.slot.offset;
    if (r.kind == RowKind::Bytes) {
        r.value = HexText(bytes, std::min(r.slot.size, kShownBytes));
        if (r.slot.size > kShownBytes)
            r.value += " ... (" + std::to_string(r.slot.size) + " bytes)";
    } else if (r.kind == RowKind::Field || r.kind == RowKind::List) {
        // An element's slot still points to the whole list field, so its single number is read
        // directly; FormatValue is given the field from its start.
        r.value = r.slot.element ? std::to_string(ReadNumber(*r.slot.field, bytes)) : FormatValue(*r.slot.field, bytes);
    }
    r.search = r.title + ": " + r.path + " " + r.name + " " + r.value;
    Lower(r.search);
}

// Expects the number of a Record row. It changes text only, never the number of rows, so the
// references into m_rows hold throughout.
void FieldTree::refreshRecord(const SaveImage &image, int recordRow)
{
    FieldRow &record = m_rows[static_cast<std::size_t>(recordRow)];
    const TableLayout &t = *record.table;
    record.label = RecordLabel(t, record.index, image.data() + t.recordOffset(record.index));
    // Named by where it is and whose, so that the filter finds it by those.
    record.title = t.count > 1 ? RecordTitle(image, t, record.index) : record.label;
    record.name = record.title;
    record.search = record.title;
    Lower(record.search);
    const std::string label = record.label;
    const std::string title = record.title;
    // A stack of rows still to do; children go on in reverse so that they come off in tree order.
    std::vector<int> pending(record.children.rbegin(), record.children.rend());
    while (!pending.empty()) {
        FieldRow &r = m_rows[static_cast<std::size_t>(pending.back())];
        pending.pop_back();
        r.label = label;
        r.title = title;
        describe(image, r);
        pending.insert(pending.end(), r.children.rbegin(), r.children.rend());
    }
}

void FieldTree::refreshRecords(const SaveImage &image, const TouchedRecords &touched)
{
    // Widened first, because a title can quote another record and would go stale if only the
    // touched records were read again.
    const TouchedRecords all = touched.withDependents(image);
    const std::span<const TableLayout> tables = Tables();
    for (std::size_t t = 0; t < tables.size(); ++t)
        for (int index : all.of(tables[t]))
            if (const int row = m_recordRows[t][static_cast<std::size_t>(index)]; row >= 0)
                refreshRecord(image, row);
}

// Climbs the parents until it meets a record. A negative row number is returned unchanged.
int FieldTree::recordOf(int n) const
{
    while (n >= 0 && row(n).kind != RowKind::Record) {
        if (row(n).kind == RowKind::Table || row(n).kind == RowKind::Unused)
            return -1;
        n = row(n).parent;
    }
    return n;
}

int FieldTree::findRecord(std::string_view table, int index) const
{
    for (int top : m_tops) {
        if (row(top).table->name != table)
            continue;
        for (int child : row(top).children) {
            const FieldRow &c = row(child);
            if (c.kind == RowKind::Record && c.index == index)
                return child;
            // Unused records sit one level deeper, so the group's children are searched too.
            if (c.kind == RowKind::Unused)
                for (int r : c.children)
                    if (row(r).index == index)
                        return r;
        }
    }
    return -1;
}

// Searches all rows below the record for an exact path, so "design" finds the nested row itself
// and "techStates[24]" the element.
int FieldTree::findField(std::string_view table, int index, std::string_view path) const
{
    const int record = findRecord(table, index);
    if (record < 0)
        return -1;
    std::vector<int> pending = row(record).children;
    while (!pending.empty()) {
        const int n = pending.back();
        pending.pop_back();
        if (row(n).path == path)
            return n;
        pending.insert(pending.end(), row(n).children.begin(), row(n).children.end());
    }
    return -1;
}

std::string TableTitle(const TableLayout &table)
{
    std::string title(table.name);
    if (!title.empty() && title[0] >= 'a' && title[0] <= 'z')
        title[0] = static_cast<char>(title[0] - 'a' + 'A');
    return title;
}

// Widths are in bytes, so 2 gives "u16" or "s16". A list row adds its count, as in "u8[212]",
// while each of its elements is a Field row and reads "u8".
std::string TypeText(const FieldRow &row)
{
    if (row.kind == RowKind::Bytes)
        return "bytes[" + std::to_string(row.slot.size) + "]";
    if (row.kind != RowKind::Field && row.kind != RowKind::List)
        return {};
    const Field &f = *row.slot.field;
    const std::string width = std::to_string(f.width);
    switch (f.kind) {
    case FieldKind::Text:
        return "text[" + width + "]";
    case FieldKind::Bits:
        return "bits[" + std::to_string(f.width * 8) + "]";
    case FieldKind::Record:
        return {};
    case FieldKind::Unsigned:
    case FieldKind::Signed:
        break;
    }
    const std::string element = (f.kind == FieldKind::Signed ? "s" : "u") + std::to_string(f.width * 8);
    return row.kind == RowKind::List ? element + "[" + std::to_string(f.count) + "]" : element;
}

// Offsets count from the start of the image, unlike those in a bytes row's name, which count from
// the start of the record.
std::string OffsetText(const FieldRow &row)
{
    if (row.kind == RowKind::Field || row.kind == RowKind::List || row.kind == RowKind::Bytes)
        return "0x" + Hex(row.slot.offset, 5);
    if (row.kind == RowKind::Record)
        return "0x" + Hex(row.table->recordOffset(row.index), 5);
    return {};
}

std::string SetLabel(const FieldRow &row)
{
    return "Set " + row.label + " " + row.path;
}

// Splits at spaces and tabs. A blank filter gives no words, which ShownRows treats as no filter.
std::vector<std::string> FilterWords(std::string_view filter)
{
    std::vector<std::string> words;
    std::size_t at = 0;
    while (at < filter.size()) {
        const std::size_t from = filter.find_first_not_of(" \t", at);
        if (from == std::string_view::npos)
            break;
        // With no separator left, find_first_of gives npos, and the minimum turns that into the
        // end of the filter.
        const std::size_t to = std::min(filter.find_first_of(" \t", from), filter.size());
        std::string word(filter.substr(from, to - from));
        Lower(word);
        words.push_back(std::move(word));
        at = to;
    }
    return words;
}

// Words match as substrings in any order, but all within one row. The words must already be lower
// case.
bool RowMatches(const FieldRow &row, const std::vector<std::string> &words)
{
    for (const std::string &w : words)
        if (row.search.find(w) == std::string::npos)
            return false;
    return true;
}

// A match brings in its ancestors, not its children. A record's title still shows the whole
// record, since the search text of each row below begins with that title.
std::vector<bool> ShownRows(const FieldTree &tree, std::string_view filter)
{
    const std::vector<FieldRow> &rows = tree.rows();
    const std::vector<std::string> words = FilterWords(filter);
    std::vector<bool> shown(rows.size(), words.empty());
    if (words.empty())
        return shown;
    // Children come after their parents, so one pass from the end carries a match upwards.
    for (std::size_t n = rows.size(); n-- > 0;) {
        if (!shown[n] && RowMatches(rows[n], words))
            shown[n] = true;
        // If row 9 under 5 under 2 matches, 9 marks 5, and 5 marks 2 when the loop reaches it.
        if (shown[n] && rows[n].parent >= 0)
            shown[static_cast<std::size_t>(rows[n].parent)] = true;
    }
    return shown;
}

} // namespace nuvask
