/*
 * Prints one record table of a saved game, as CSV or as aligned text. TableCommand finds the table
 * by name before it reads the game, then joins the two in a TableRows. TableText or TableCsv draws
 * the cells from that, and the finished text goes to standard output in one write.
 */
#include "GameTable.h"

#include "GameFiles.h"
#include "PrintableText.h"

#include <RecordTables.h>
#include <SaveImage.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <numeric>
#include <vector>

namespace nuvask::tool {

// Works in two passes: every cell is collected first, since a column's width is known only when
// its last row has been seen.
std::string TableText(const TableRows &rows)
{
    const RecordTable &table = rows.table();
    const std::size_t columns = table.columns.size();
    std::vector<std::vector<std::string>> lines;
    lines.emplace_back();
    for (const TableColumn &c : table.columns)
        lines.back().push_back(c.title);
    for (int r = 0; r < rows.rowCount(); ++r) {
        lines.emplace_back();
        for (std::size_t c = 0; c < columns; ++c)
            lines.back().push_back(Printable(rows.cell(r, static_cast<int>(c))));
    }
    std::vector<std::size_t> widths(columns, 0);
    for (const auto &line : lines)
        for (std::size_t c = 0; c < columns; ++c)
            widths[c] = std::max(widths[c], DisplayWidth(line[c]));
    std::string text;
    for (const auto &line : lines) {
        std::string out;
        // The last column goes unpadded. With widths 4 and 5, "ab" and "xyz" come out with four
        // spaces between them, two of padding and two of separator.
        for (std::size_t c = 0; c < columns; ++c)
            out += (c ? "  " : "") + (c + 1 < columns ? PadRight(line[c], widths[c]) : line[c]);
        // An empty last cell would otherwise leave the padding before it at the line's end.
        while (!out.empty() && out.back() == ' ')
            out.pop_back();
        text += out + "\n";
    }
    return text;
}

int TableCommand(const std::string &gamePath, const std::string &tableName, bool csv)
{
    const auto fail = [](const std::string &message) {
        std::fprintf(stderr, "nuvask-tool: %s\n", message.c_str());
        return 2;
    };
    const RecordTable *table = FindRecordTable(tableName);
    if (!table)
        return fail("no table \"" + PrintableUtf8(tableName) + "\"; the tables are " + RecordTableNames());
    auto image = std::make_unique<SaveImage>();
    if (const Result read = ReadImage(gamePath, *image); !read)
        return fail(read.error());
    const TableRows rows(*table, *image);
    std::string text;
    if (csv) {
        // TableCsv wants the order of the rows; three rows get 0, 1, 2, the table's own order.
        std::vector<int> order(static_cast<std::size_t>(rows.rowCount()));
        std::iota(order.begin(), order.end(), 0);
        text = TableCsv(rows, order);
    } else {
        text = TableText(rows);
    }
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
}

} // namespace nuvask::tool
