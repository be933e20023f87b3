// nuvask-tool run as a process through the shell, for the tests of its exit codes, output and
// files: the files' bytes, and one run with its exit code and both streams read back.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/wait.h>

namespace nuvask::tooltest {

using Bytes = std::vector<std::uint8_t>;

inline Bytes ReadBytes(const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes{std::istreambuf_iterator<char>(in), {}};
}

inline void WriteBytes(const std::filesystem::path &path, const Bytes &bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// s as one word of sh.
inline std::string Quote(const std::string &s)
{
    std::string out = "'";
    for (char c : s)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

struct Outcome
{
    int exitCode; // -1 when the shell did not exit normally
    std::string out, err;
};

// Where one run's streams go and what runs it. The standard output is read back from out when
// that is a regular file (not from a device such as /dev/full), the errors from err.
struct ToolRun
{
    std::filesystem::path out, err;
    std::string prefix = "";   // shell text run before the tool: limits, umask
    std::string launcher = ""; // a command that runs the tool: another user, strace
    std::string input = "";    // a file for its standard input, when not empty
};

inline Outcome RunTool(const std::vector<std::string> &args, const ToolRun &how)
{
    std::string command = how.prefix + "exec " + how.launcher + Quote(NUVASK_TOOL);
    for (const std::string &a : args)
        command += " " + Quote(a);
    if (!how.input.empty())
        command += " <" + Quote(how.input);
    command += " >" + Quote(how.out.string()) + " 2>" + Quote(how.err.string());
    const int status = std::system(("sh -c " + Quote(command)).c_str());
    Outcome r;
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (std::filesystem::is_regular_file(how.out)) {
        const Bytes out = ReadBytes(how.out);
        r.out.assign(out.begin(), out.end());
    }
    const Bytes err = ReadBytes(how.err);
    r.err.assign(err.begin(), err.end());
    return r;
}

} // namespace nuvask::tooltest
