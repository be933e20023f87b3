// The tool's dump, diff and apply commands; each returns the process's exit code.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace nuvask::tool {

// A command's files and its options ("--json"), which may stand anywhere among them.
struct Operands
{
    std::vector<std::string> files;
    std::vector<std::string> options;

    bool has(std::string_view option) const;
    // Whether every option given is one of these.
    bool only(std::initializer_list<std::string_view> known) const;
};
Operands SplitOptions(int count, char **args);

// 0, or 2 when the game cannot be read.
int DumpCommand(const std::string &game, bool json);
// 0 when the games are the same, 1 when they differ, 2 when one cannot be read.
int DiffCommand(const std::string &oldGame, const std::string &newGame, bool json);
// The player's view of the same diff: only records in use, grouped by table. Exit codes as diff.
int BriefDiffCommand(const std::string &oldGame, const std::string &newGame);
// 0 when out is written; 2 and nothing written on any fault. The patch "-" is read from stdin.
int ApplyCommand(const std::string &game, const std::string &patch, const std::string &out, bool recomputeMasks);

} // namespace nuvask::tool
