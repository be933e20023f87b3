// `nuvask-tool table GAME TABLE [--csv]`: one table of the Tables window, as aligned text or as
// the CSV its Export CSV writes with no filter.
#pragma once

#include <string>

namespace nuvask {
class TableRows;
}

namespace nuvask::tool {

// The columns padded to their widest cell, two spaces apart, a header line first; texts made
// safe for a terminal.
std::string TableText(const TableRows &rows);

// Exit 0, or 2 with a message for a game that cannot be read or a table of no such name.
int TableCommand(const std::string &gamePath, const std::string &table, bool csv);

} // namespace nuvask::tool
