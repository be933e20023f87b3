// The tool's arguments and paths as UTF-8 on every system. Windows hands a program its
// command line in UTF-16 and would turn it into the narrow argv by "best fit" (Σ becomes S),
// and the narrow file calls read names in the ANSI code page: there the tool takes the wide
// command line and turns each UTF-8 name back into a wide path itself.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace nuvask::tool {

// The program's arguments, its own name first, in UTF-8.
std::vector<std::string> CommandLineArguments(int argc, char **argv);

// The file that a UTF-8 name from the command line stands for, and back.
std::filesystem::path PathFromUtf8(const std::string &name);
std::string Utf8FromPath(const std::filesystem::path &path);

// std::fopen for a UTF-8 name.
std::FILE *OpenFile(const std::string &name, const char *mode);

// Makes the UTF-8 the tool writes to stream readable where it goes: a Windows console is
// told that the bytes are UTF-8 (and gets its own code page back when the tool ends), since
// it would read them in its OEM code page; a file, a pipe or a POSIX terminal gets the bytes
// as they are. Whether stream is a console that was told.
bool PrepareUtf8Output(std::FILE *stream);

// Makes the standard output pass bytes as they are, for output that is a file's bytes (the
// CSV of history): Windows would write each LF of a text stream as CR LF, and so CR CR LF.
void UseBinaryStandardOutput();

} // namespace nuvask::tool
