// The wide command line is split by Windows' own rules and every argument kept whole in UTF-8,
// where the narrow argv would have made S of Σ and ? of 星; and the output is UTF-8 to a console.
#include <CommandLine.h>
#include <CommandLine_win.h>

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

using nuvask::tool::ArgumentsOf;

namespace {

std::string Utf8(const std::u8string &text)
{
    return std::string(text.begin(), text.end());
}

struct Case
{
    const wchar_t *line;
    std::vector<std::u8string> arguments;
};

const Case kCases[] = {
    {L"nuvask-tool.exe roundtrip \"C:\\\u03A3 \u661F\\a.GAM\" \u661F.GAM",
     {u8"nuvask-tool.exe", u8"roundtrip", u8"C:\\\u03A3 \u661F\\a.GAM", u8"\u661F.GAM"}},
    {L"t.exe \u03A3.GAM S.GAM", {u8"t.exe", u8"\u03A3.GAM", u8"S.GAM"}},
    // Outside the first argument, a backslash escapes only a quote; doubled ones stay.
    {L"t.exe \"a\\\"b\" c\\\\d", {u8"t.exe", u8"a\"b", u8"c\\\\d"}},
    {L"t.exe \"\"", {u8"t.exe", u8""}},
    // A character beyond the 16-bit plane comes as a surrogate pair and leaves as 4 bytes.
    {L"t.exe \U0001F680.GAM", {u8"t.exe", u8"\U0001F680.GAM"}},
    {L"", {}},
};

TEST(CommandLine, WideLinesSplitIntoUtf8Arguments)
{
    for (const Case &c : kCases) {
        std::vector<std::string> expected;
        for (const std::u8string &a : c.arguments)
            expected.push_back(Utf8(a));
        EXPECT_EQ(ArgumentsOf(c.line), expected) << "line " << (&c - kCases);
    }
}

} // namespace

// A file takes the bytes as they are, its console's code page untouched; a console is told
// that they are UTF-8.
TEST(CommandLine, OnlyAConsoleIsToldTheOutputIsUtf8)
{
    const std::filesystem::path path = std::filesystem::temp_directory_path() / L"nuvask-console-test.txt";
    std::FILE *file = _wfopen(path.c_str(), L"w");
    ASSERT_NE(file, nullptr);
    const UINT before = GetConsoleOutputCP();
    EXPECT_FALSE(nuvask::tool::PrepareUtf8Output(file));
    EXPECT_EQ(GetConsoleOutputCP(), before);
    std::fclose(file);
    std::filesystem::remove(path);

    if (!AllocConsole() && GetLastError() != ERROR_ACCESS_DENIED) // denied: one is attached already
        GTEST_SKIP() << "no console can be made here";
    const HANDLE output = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, OPEN_EXISTING, 0, nullptr);
    const int fd = output == INVALID_HANDLE_VALUE ? -1 : _open_osfhandle(reinterpret_cast<intptr_t>(output), _O_WRONLY);
    if (fd < 0)
        GTEST_SKIP() << "no console to write to here";
    // The standard error itself, as the tool has it, goes to the console for a while.
    std::fflush(stderr);
    const int savedError = _dup(_fileno(stderr));
    ASSERT_EQ(_dup2(fd, _fileno(stderr)), 0);
    const bool told = nuvask::tool::PrepareUtf8Output(stderr);
    CONSOLE_SCREEN_BUFFER_INFO screen{};
    const bool screenKnown = GetConsoleScreenBufferInfo(output, &screen);
    std::fputs("\xCE\xA3 \xE6\x98\x9F \xC3\xA4", stderr);
    std::fflush(stderr);
    wchar_t shown[5] = {};
    DWORD read = 0;
    const bool readBack = screenKnown && ReadConsoleOutputCharacterW(output, shown, 5, screen.dwCursorPosition, &read);
    _dup2(savedError, _fileno(stderr));
    _close(savedError);
    _close(fd);
    EXPECT_TRUE(told);
    EXPECT_EQ(GetConsoleOutputCP(), static_cast<UINT>(CP_UTF8));
    // What the tool writes shows as its characters on the console's screen.
    ASSERT_TRUE(readBack);
    EXPECT_EQ(std::wstring(shown, read), std::wstring(L"\u03A3 \u661F \u00E4"));
}
