// The tool's dump, diff and apply commands; each returns the process's exit code.
#pragma once

#include <GameFile.h>
#include <Result.h>

#include <cstddef>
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

// The longest patch text read: what diff writes for any two games the readers accept, with room
// to spare. A run that rewrites the longest tail kept holds it twice in hexadecimal, old and new
// (4 x kMaxTailSize); the fields and runs of the image take the rest (with every byte of the
// image changed, 5.2 to 5.5 MB). An endless input, such as a device or a pipe that never
// closes, stops here instead of filling the memory.
inline constexpr std::size_t kMaxPatchSize = 4 * kMaxTailSize + 16 * 1024 * 1024;

// The text of the patch at path, "-" for the standard input (often a pipe). A named file is
// opened as the games are (a folder or a device refused); more than limit bytes are refused.
Expected<std::string> ReadPatchText(const std::string &path, std::size_t limit = kMaxPatchSize);

// 0, or 2 when the game cannot be read.
int DumpCommand(const std::string &game, bool json);
// 0 when the games are the same, 1 when they differ, 2 when one cannot be read.
int DiffCommand(const std::string &oldGame, const std::string &newGame, bool json);
// The player's view of the same diff: only records in use, grouped by table. Exit codes as diff.
int BriefDiffCommand(const std::string &oldGame, const std::string &newGame);
// 0 when out is written; 2 and nothing written on any fault. The patch "-" is read from stdin.
int ApplyCommand(const std::string &game, const std::string &patch, const std::string &out, bool recomputeMasks);

} // namespace nuvask::tool
