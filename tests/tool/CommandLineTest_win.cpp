// The wide command line is split by Windows' own rules and every argument kept whole in UTF-8,
// where the narrow argv would have made S of Σ and ? of 星.
#include <CommandLine_win.h>

#include <gtest/gtest.h>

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
