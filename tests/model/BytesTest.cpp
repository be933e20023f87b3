/*
 * Checks little-endian reads and writes and fixed-length text fields on small byte arrays. The
 * numbers sit at odd offsets, and filler bytes around each written field show any write that
 * leaves it.
 */
#include "Bytes.h"

#include <gtest/gtest.h>

#include <array>

using namespace nuvask;

TEST(Bytes, ReadsLittleEndianAtOddOffsets)
{
    const std::array<std::uint8_t, 8> b = {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE, 0xF0};
    EXPECT_EQ(le::u16(b.data() + 1), 0x5634);
    EXPECT_EQ(le::u32(b.data() + 3), 0xDEBC9A78u);
    // 0x9A is 154 unsigned, and 154 - 256 gives -102.
    EXPECT_EQ(le::s8(b.data() + 4), -102);
    EXPECT_EQ(le::s16(b.data() + 5), static_cast<std::int16_t>(0xDEBC));
    EXPECT_EQ(le::s32(b.data() + 3), static_cast<std::int32_t>(0xDEBC9A78u));
}

TEST(Bytes, WritesLittleEndianWithoutTouchingNeighbours)
{
    std::array<std::uint8_t, 8> b{};
    b.fill(0xEE);
    le::setU16(b.data() + 1, 0xA1B2);
    le::setU32(b.data() + 3, 0x01020304);
    EXPECT_EQ(b, (std::array<std::uint8_t, 8>{0xEE, 0xB2, 0xA1, 0x04, 0x03, 0x02, 0x01, 0xEE}));
}

TEST(Bytes, TextFieldStopsAtZeroOrFieldEnd)
{
    std::array<std::uint8_t, 6> f = {'A', 'b', 0, 'X', 'Y', 'Z'};
    EXPECT_EQ(le::text(f.data(), 4), "Ab");
    const std::array<std::uint8_t, 6> full = {'1', '2', '3', '4', '5', '6'};
    // No zero lies within the four bytes, so the field length alone ends the text before '5'.
    EXPECT_EQ(le::text(full.data(), 4), "1234");
}

TEST(Bytes, SetTextCutsAndZeroFillsInsideTheField)
{
    std::array<std::uint8_t, 8> f;
    f.fill(0xAA);
    // The field has 5 bytes but at most 4 letters are taken, so byte 4 becomes zero.
    le::setText(f.data(), 5, "abcdefgh", 4);
    EXPECT_EQ(f, (std::array<std::uint8_t, 8>{'a', 'b', 'c', 'd', 0, 0xAA, 0xAA, 0xAA}));
    // With a limit equal to the field length the text fills it and no zero follows.
    le::setText(f.data(), 5, "abcdefgh", 5);
    EXPECT_EQ(f, (std::array<std::uint8_t, 8>{'a', 'b', 'c', 'd', 'e', 0xAA, 0xAA, 0xAA}));
    le::setText(f.data(), 5, "", 5);
    EXPECT_EQ(f, (std::array<std::uint8_t, 8>{0, 0, 0, 0, 0, 0xAA, 0xAA, 0xAA}));
}
