#include "AntaranSettings.h"

#include <gtest/gtest.h>

using namespace nuvask;

TEST(AntaranSettings, LevelCodesAndUnknownCodesAsSmall)
{
    const struct
    {
        std::uint16_t code;
        int index;
    } cases[] = {{2, 0}, {5, 1}, {12, 2}, {30, 3}, {75, 4}, {7, 0}, {0, 0}, {3, 0}, {76, 0}, {0xFFFF, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(AntaranSettings::levelIndex(c.code), c.index);
    }
    // An unknown level is stored back as the code of Small.
    EXPECT_EQ(AntaranSettings::kLevelCodes[static_cast<std::size_t>(AntaranSettings::levelIndex(7))], 2);
}
