/*
 * Checks the delta between two save images, which is kept as runs of changed bytes with their old
 * and new values. A table lists which bytes to change and how many runs and covered bytes must
 * result, and the fixture builds the two images from it. One test applies the delta backwards and
 * forwards; another applies it to an unrelated image to see exactly which bytes it writes. The
 * last test checks how much memory a delta holds.
 */
#include "ImageBuilder.h"
#include "ImageDelta.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <vector>

using namespace nuvask;
using nuvask::test::FirstDifference;
using nuvask::test::ImageBuilder;
using nuvask::test::PatternByte;

namespace {

// covered counts the unchanged bytes inside a run too. Offsets 1000 and 1008 give one run of 9
// bytes, 7 of them unchanged; 1000 and 1009 give two runs of 1 byte each.
struct Change
{
    const char *what;
    std::vector<std::size_t> offsets; // bytes that the action changes
    std::size_t runs;
    std::size_t covered;
};

const std::size_t kLast = SaveImage::kSize - 1;

const Change kChanges[] = {
    {"nothing", {}, 0, 0},
    {"the first byte", {0}, 1, 1},
    {"the last byte", {kLast}, 1, 1},
    {"bytes on both sides of a block edge", {63, 64}, 1, 2},
    {"two bytes 8 apart join", {1000, 1008}, 1, 9},
    {"two bytes 9 apart stay apart", {1000, 1009}, 2, 2},
    {"a gap of 8 just before the end", {kLast - 8, kLast}, 1, 9},
    {"runs far apart", {10, 500, 100000, kLast}, 4, 4},
};

std::vector<std::uint8_t> Bytes(const SaveImage &image)
{
    return {image.data(), image.data() + SaveImage::kSize};
}

} // namespace

// The patterned image before the change and after it.
class ImageDeltaTest : public ::testing::TestWithParam<Change>
{
protected:
    void SetUp() override
    {
        m_before.pattern();
        m_after.pattern();
        // XOR with a value other than 0 changes any byte, so each listed offset really differs.
        for (std::size_t at : GetParam().offsets)
            m_after.image().data()[at] ^= 0x5A;
    }

    ImageBuilder m_before;
    ImageBuilder m_after;
};

TEST_P(ImageDeltaTest, takesTheChangeBackAndDoesItAgain)
{
    const Change &c = GetParam();
    const ImageDelta delta = ImageDelta::Between(m_before.image(), m_after.image());
    EXPECT_EQ(delta.empty(), c.offsets.empty());
    EXPECT_EQ(delta.runCount(), c.runs);
    EXPECT_EQ(delta.coveredBytes(), c.covered);

    auto image = std::make_unique<SaveImage>();
    image->copyFrom(m_after.image());
    // The order matters: the image starts as the changed one, goes back, and then forward again
    // from the restored state.
    delta.ApplyBefore(*image);
    EXPECT_EQ(FirstDifference(Bytes(*image), Bytes(m_before.image())), -1);
    delta.ApplyAfter(*image);
    EXPECT_EQ(FirstDifference(Bytes(*image), Bytes(m_after.image())), -1);
}

TEST_P(ImageDeltaTest, writesTheRunsAndNoOtherByte)
{
    const Change &c = GetParam();
    const ImageDelta delta = ImageDelta::Between(m_before.image(), m_after.image());

    // An image where every byte differs from both: what the runs do not cover stays.
    auto image = std::make_unique<SaveImage>();
    // The complement of a pattern byte equals neither that byte nor the byte XORed with 0x5A, so a
    // match with the changed image can only come from a write.
    for (std::size_t i = 0; i < SaveImage::kSize; ++i)
        image->data()[i] = static_cast<std::uint8_t>(~PatternByte(i));
    delta.ApplyAfter(*image);
    std::size_t written = 0;
    for (std::size_t i = 0; i < SaveImage::kSize; ++i) {
        if (image->data()[i] == m_after.image().data()[i])
            ++written;
        else
            ASSERT_EQ(image->data()[i], static_cast<std::uint8_t>(~PatternByte(i))) << "offset " << i;
    }
    // Unchanged bytes that a run bridges are written as well, so this is the covered size and not
    // the number of changed offsets.
    EXPECT_EQ(written, c.covered);
    for (std::size_t at : c.offsets)
        EXPECT_EQ(image->data()[at], m_after.image().data()[at]) << "offset " << at;
}

INSTANTIATE_TEST_SUITE_P(Changes, ImageDeltaTest, ::testing::ValuesIn(kChanges));

TEST(ImageDelta, holdsTheRunsNotTheImage)
{
    ImageBuilder before;
    before.pattern();
    ImageBuilder after;
    after.pattern();
    for (std::size_t i = 0; i < 15; ++i) // a system's name
        after.image().data()[StarRecord::kTableOffset + i] = 'A';
    const ImageDelta delta = ImageDelta::Between(before.image(), after.image());
    EXPECT_EQ(delta.coveredBytes(), 15u);
    // Old and new values of 15 bytes take 30; the rest of the 200 leaves room for bookkeeping
    // while still ruling out a stored image.
    EXPECT_LT(delta.heldBytes(), 200u);

    // A whole image changed is held twice, and that is the most a delta holds.
    ImageBuilder inverted;
    // The complement differs from the pattern in every byte, so the run has no gap and spans the
    // image.
    for (std::size_t i = 0; i < SaveImage::kSize; ++i)
        inverted.image().data()[i] = static_cast<std::uint8_t>(~PatternByte(i));
    const ImageDelta whole = ImageDelta::Between(before.image(), inverted.image());
    EXPECT_EQ(whole.runCount(), 1u);
    EXPECT_EQ(whole.coveredBytes(), SaveImage::kSize);
}
