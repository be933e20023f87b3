// POSIX systems take names as the bytes they are: argv and the paths pass through unchanged.
#include "CommandLine.h"

namespace nuvask::tool {

std::vector<std::string> CommandLineArguments(int argc, char **argv)
{
    return std::vector<std::string>(argv, argv + argc);
}

std::filesystem::path PathFromUtf8(const std::string &name)
{
    return std::filesystem::path(name);
}

std::string Utf8FromPath(const std::filesystem::path &path)
{
    return path.native();
}

std::FILE *OpenFile(const std::string &name, const char *mode)
{
    return std::fopen(name.c_str(), mode);
}

bool PrepareUtf8Output(std::FILE *)
{
    return false;
}

// POSIX streams never change the bytes.
void UseBinaryStandardOutput() {}

} // namespace nuvask::tool
