// What the tool writes: its results on the standard output, its failures on the standard error.
#pragma once

#include <string_view>

namespace nuvask::tool {

// The exit code of a command that failed.
inline constexpr int kFailed = 2;

void Print(std::string_view text);

// "nuvask-tool: MESSAGE" on the standard error, returning kFailed. The message goes through
// PrintableUtf8, since it may quote a file name or an argument: no control character reaches
// the terminal, and no newline forges a line.
int Fail(std::string_view message);

} // namespace nuvask::tool
