// nuvask-tool table, run as a process on the demo galaxy: the same rows and columns as the
// Tables window, as aligned text or as the CSV of its Export CSV.
#include "DemoGameDir.h"

#include <GameTable.h>
#include <RecordTables.h>
#include <SaveImage.h>

#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

using namespace nuvask;
using namespace nuvask::tooltest;

namespace {

// Runs the table command as a process and compares its output with what the library's own table
// functions produce in the test from the same demo bytes. An image filled from m_demo feeds
// TableRows, whose rows give the expected CSV or aligned text. Checks on line counts and column
// positions stand beside these comparisons, because both sides could otherwise share the same
// mistake. Refused commands are checked by exit code and message.
class TableProcess : public DemoGameDir
{
protected:
    TableProcess() : DemoGameDir("nuvask-table-test") {}

    Outcome run(const std::vector<std::string> &args)
    {
        return RunTool(args, {.out = file("stdout"), .err = file("stderr")});
    }

    std::unique_ptr<SaveImage> demo() const
    {
        auto image = std::make_unique<SaveImage>();
        std::copy(m_demo.begin(), m_demo.end(), image->data());
        return image;
    }
};

} // namespace

TEST_F(TableProcess, CsvIsTheWindowsExportOfEveryTable)
{
    const auto image = demo();
    for (const RecordTable &t : RecordTables()) {
        const Outcome r = run({"table", file("a.GAM"), std::string(t.name), "--csv"});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.err, "");
        const TableRows rows(t, *image);
        std::vector<int> order(static_cast<std::size_t>(rows.rowCount()));
        // Fills in 0, 1, 2 and so on, so the expected CSV keeps the rows in their unsorted order.
        std::iota(order.begin(), order.end(), 0);
        EXPECT_EQ(r.out, TableCsv(rows, order)) << t.name;
        // A header and one line per record in use.
        std::size_t lines = 0;
        // Steps by 2 to get past each CR LF pair; a table with 3 records must give 4 line ends.
        for (std::size_t at = r.out.find("\r\n"); at != std::string::npos; at = r.out.find("\r\n", at + 2))
            ++lines;
        EXPECT_EQ(lines, static_cast<std::size_t>(rows.rowCount()) + 1) << t.name;
        // Without any rows the comparison would cover little more than the header.
        EXPECT_GT(rows.rowCount(), 0) << t.name;
    }
}

TEST_F(TableProcess, TextAlignsTheSameColumns)
{
    const Outcome r = run({"table", file("a.GAM"), "colonies"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const TableRows rows(*FindRecordTable("colonies"), *demo());
    EXPECT_EQ(r.out, tool::TableText(rows));
    std::istringstream lines(r.out);
    std::string header, first;
    std::getline(lines, header);
    std::getline(lines, first);
    // Searching backwards from position 0 can match only at the very start of the line.
    EXPECT_EQ(header.rfind("Colony  Player", 0), 0u) << header;
    // Every column starts where its heading does.
    const std::size_t planet = header.find("Planet");
    // Has to stop the test on failure, since substr below would throw for a position past the end.
    ASSERT_NE(planet, std::string::npos);
    EXPECT_EQ(first.substr(planet, rows.cell(0, 3).size()), rows.cell(0, 3));
    // A blank just before the cell shows that the value begins here and isn't the tail of the
    // column to its left.
    EXPECT_EQ(first[planet - 1], ' ');
}

TEST_F(TableProcess, AnUnknownTableFailsWithTheNamesOfTheTables)
{
    for (const std::string name : {"stars", "Colonies", ""}) {
        // Table names are matched exactly, so "Colonies" is refused although "colonies" exists.
        const Outcome r = run({"table", file("a.GAM"), name});
        EXPECT_EQ(r.exitCode, 2) << name;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "nuvask-tool: no table \"" + name + "\"; the tables are systems, planets, colonies, ships, leaders, players\n");
    }
    const Outcome missing = run({"table", file("none.GAM"), "ships"});
    // An unreadable game file also ends in 2, and the message must name the file.
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_NE(missing.err.find("none.GAM"), std::string::npos) << missing.err;
    EXPECT_EQ(run({"table", file("a.GAM"), "ships", "--json"}).exitCode, 2);
}
