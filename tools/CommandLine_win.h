// What only Windows has of the command line, for its tests.
#pragma once

#include <string>
#include <vector>

namespace nuvask::tool {

// A command line split by Windows' own rules (quotes, backslashes), each argument in UTF-8.
std::vector<std::string> ArgumentsOf(const wchar_t *commandLine);

} // namespace nuvask::tool
