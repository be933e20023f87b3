// The tool's history command: the measures of several saves of one game, as the History window
// shows them.
#pragma once

#include <History.h>

#include <string>
#include <vector>

namespace nuvask::tool {

// One aligned table per measure: a row per player, a column per save, "-" where a save lacks
// the player.
std::string HistoryText(const HistoryTable &table);

// The file name of a path given in UTF-8, the save's label in the table.
std::string SaveLabel(const std::string &path);

// 0, or 2 naming every file that cannot be read (and printing nothing else). The saves go in the
// natural order of their file names; one whose galaxy is not the first one's is reported on the
// standard error and left out unless keepOthers.
int HistoryCommand(const std::vector<std::string> &saves, bool csv, bool keepOthers);

} // namespace nuvask::tool
