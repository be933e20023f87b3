// Windows: the wide command line, split by CommandLineToArgvW, and wide paths throughout.
#include "CommandLine.h"
#include "CommandLine_win.h"

#include <windows.h>

#include <shellapi.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cwchar>

#include <fcntl.h>
#include <io.h>

namespace nuvask::tool {

namespace {

// Converts in two calls: the first only measures the bytes needed, the second fills a string of
// that size. The length is passed, so no terminator is counted. Empty text measures as 0 and gives
// an empty string.
std::string Utf8(const std::wstring &text)
{
    const int size = static_cast<int>(text.size());
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string out(n > 0 ? n : 0, '\0');
    if (n > 0)
        WideCharToMultiByte(CP_UTF8, 0, text.data(), size, out.data(), n, nullptr, nullptr);
    return out;
}

// The same two steps the other way: bytes are measured in wide units first, so the two bytes of Σ
// become one.
std::wstring Wide(const std::string &text)
{
    const int size = static_cast<int>(text.size());
    const int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
    std::wstring out(n > 0 ? n : 0, L'\0');
    if (n > 0)
        MultiByteToWideChar(CP_UTF8, 0, text.data(), size, out.data(), n);
    return out;
}

} // namespace

std::vector<std::string> ArgumentsOf(const wchar_t *commandLine)
{
    std::vector<std::string> arguments;
    // An empty line would give the program's own path instead of no arguments.
    if (!commandLine || *commandLine == L'\0')
        return arguments;
    int count = 0;
    // The result is one block that holds both the pointers and the strings they point to, so each
    // string is copied by Utf8 before the single LocalFree below.
    wchar_t **wide = CommandLineToArgvW(commandLine, &count);
    if (!wide)
        return arguments;
    for (int i = 0; i < count; ++i)
        arguments.push_back(Utf8(wide[i]));
    LocalFree(wide);
    return arguments;
}

std::vector<std::string> CommandLineArguments(int argc, char **argv)
{
    std::vector<std::string> arguments = ArgumentsOf(GetCommandLineW());
    // Reached when the wide line is empty or could not be split.
    if (arguments.empty())
        arguments.assign(argv, argv + argc);
    return arguments;
}

std::filesystem::path PathFromUtf8(const std::string &name)
{
    return std::filesystem::path(Wide(name));
}

std::string Utf8FromPath(const std::filesystem::path &path)
{
    return Utf8(path.native());
}

std::FILE *OpenFile(const std::string &name, const char *mode)
{
    // _wfopen takes the mode as wide text too, so both are converted.
    return _wfopen(Wide(name).c_str(), Wide(mode).c_str());
}

namespace {

UINT g_consoleCodePage = 0;
constexpr std::size_t kConsoleBuffer = 64 * 1024;

void RestoreConsoleCodePage()
{
    // The streams are flushed after the exit handlers: what is still buffered goes first.
    std::fflush(nullptr);
    if (g_consoleCodePage != 0)
        SetConsoleOutputCP(g_consoleCodePage);
}

} // namespace

bool PrepareUtf8Output(std::FILE *stream)
{
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
    DWORD mode = 0;
    // Only a console has a mode; a file or a pipe takes the bytes as they are.
    if (handle == INVALID_HANDLE_VALUE || !GetConsoleMode(handle, &mode))
        return false;
    if (g_consoleCodePage == 0) {
        const UINT previous = GetConsoleOutputCP();
        if (previous != CP_UTF8) {
            if (!SetConsoleOutputCP(CP_UTF8))
                return false;
            // The console outlives the tool: cmd's later output keeps its own code page.
            g_consoleCodePage = previous;
            std::atexit(RestoreConsoleCodePage);
        }
    }
    // In text mode the C runtime would read the bytes in the ANSI code page on their way to
    // the console; in binary mode they reach it as they are, and a console ends a line at
    // "\n" by itself. Unbuffered, they would reach it a byte at a time, and a console reads
    // each byte of a character alone; buffered, whole lines and pieces arrive.
    _setmode(_fileno(stream), _O_BINARY);
    std::setvbuf(stream, nullptr, _IOFBF, kConsoleBuffer);
    return true;
}

void UseBinaryStandardOutput()
{
    std::fflush(stdout);
    _setmode(_fileno(stdout), _O_BINARY);
}

} // namespace nuvask::tool
