/*
 * Writes by length, not as C strings: results unchanged to stdout, failures as one prefixed,
 * escaped line to stderr.
 */
#include "ToolOutput.h"

#include <PrintableText.h>

#include <cstdio>
#include <string>

namespace nuvask::tool {

void Print(std::string_view text)
{
    std::fwrite(text.data(), 1, text.size(), stdout);
}

int Fail(std::string_view message)
{
    const std::string line = "nuvask-tool: " + PrintableUtf8(message) + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    return kFailed;
}

} // namespace nuvask::tool
