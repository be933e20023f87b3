/*
 * Checks that Printable turns Latin-1 bytes into UTF-8 with control characters and backslashes
 * escaped, and that padding counts characters.
 */
#include <PrintableText.h>

#include <gtest/gtest.h>

using namespace nuvask;

namespace {

TEST(Printable, LatinOneBecomesUtf8AndControlsAreEscaped)
{
    struct Case
    {
        // The split literals stop a hex escape from swallowing the "b" of "break", which is a hex
        // digit.
        std::string in, out;
    } cases[] = {
        {"Orion", "Orion"},
        {"Caf\xE9", "Caf\xC3\xA9"},
        {"\x1B[2J", "\\x1B[2J"},
        {"a\nb", "a\\x0Ab"},
        {"\x7F\x85", "\\x7F\\x85"},
        {"\x9F", "\\x9F"}, // the last control character
        {"no\xA0"
         "break",
         "no\xC2\xA0"
         "break"}, // the first printable one after them
        {"\xFF", "\xC3\xBF"},
        {"back\\slash", "back\\\\slash"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Printable(c.in), c.out) << c.in;
}

TEST(Printable, PaddingCountsCharactersNotBytes)
{
    const std::string name = Printable("\xE9t\xE9"); // 3 characters, 5 bytes
    // Three characters padded to 5 need two spaces; counting the five bytes would add none.
    EXPECT_EQ(PadRight(name, 5), name + "  ");
    EXPECT_EQ(PadLeft(name, 4), " " + name);
    EXPECT_EQ(PadRight("toolong", 3), "toolong");
}

} // namespace
