#include "ImageDelta.h"

#include "SaveImage.h"

#include <algorithm>
#include <cstring>

namespace nuvask {

namespace {

constexpr std::size_t kBlock = 64;

// The first offset at or after `from` where the images differ, or `size`. Equal blocks are
// skipped whole: almost all of the image is equal.
std::size_t NextDifference(const std::uint8_t *a, const std::uint8_t *b, std::size_t from, std::size_t size)
{
    std::size_t i = from;
    while (i + kBlock <= size && std::memcmp(a + i, b + i, kBlock) == 0)
        i += kBlock;
    while (i < size && a[i] == b[i])
        ++i;
    return i;
}

// The end of the run that starts at a difference at `from`: past its last differing byte,
// with gaps of fewer than kJoinGap equal bytes taken in.
std::size_t RunEnd(const std::uint8_t *a, const std::uint8_t *b, std::size_t from, std::size_t size)
{
    std::size_t last = from; // the last differing byte seen
    for (std::size_t i = from + 1; i < size && i - last <= ImageDelta::kJoinGap; ++i) {
        if (a[i] != b[i])
            last = i;
    }
    return last + 1;
}

} // namespace

ImageDelta ImageDelta::Between(const SaveImage &before, const SaveImage &after)
{
    ImageDelta delta;
    const std::uint8_t *a = before.data();
    const std::uint8_t *b = after.data();
    const std::size_t size = SaveImage::kSize;
    for (std::size_t i = NextDifference(a, b, 0, size); i < size; i = NextDifference(a, b, i, size)) {
        const std::size_t end = RunEnd(a, b, i, size);
        const std::size_t length = end - i;
        const std::size_t value = delta.m_values.size();
        delta.m_values.insert(delta.m_values.end(), a + i, a + end);
        delta.m_values.insert(delta.m_values.end(), b + i, b + end);
        delta.m_runs.push_back(
            {static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(length), static_cast<std::uint32_t>(value)});
        i = end;
    }
    delta.m_runs.shrink_to_fit();
    delta.m_values.shrink_to_fit();
    return delta;
}

std::size_t ImageDelta::heldBytes() const
{
    return sizeof(ImageDelta) + m_runs.capacity() * sizeof(Run) + m_values.capacity();
}

void ImageDelta::Apply(SaveImage &image, bool after) const
{
    std::uint8_t *bytes = image.data();
    for (const Run &run : m_runs) {
        const std::uint8_t *from = m_values.data() + run.value + (after ? run.length : 0);
        std::copy(from, from + run.length, bytes + run.offset);
    }
}

} // namespace nuvask
