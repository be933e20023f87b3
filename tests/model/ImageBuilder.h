// Small save images built inside the tests: all zero, or a known pattern, plus what a test
// places in them. The image is 208,000 bytes, so it lives on the heap.
#pragma once

#include "SaveImage.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace nuvask::test {

// A byte that differs from its neighbours and is never 0, so a field read one byte off or a
// write that spills shows up.
inline std::uint8_t PatternByte(std::size_t offset)
{
    return static_cast<std::uint8_t>((offset * 131 + offset / 251 + 7) % 255 + 1);
}

inline std::vector<std::uint8_t> PatternBytes(std::size_t size)
{
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = PatternByte(i);
    return bytes;
}

// The first offset where two byte runs differ, the shorter length when one is a prefix of the
// other, or -1 when they are equal. Keeps failure output short for 208,000-byte images.
inline long long FirstDifference(const std::uint8_t *a, std::size_t aSize, const std::uint8_t *b, std::size_t bSize)
{
    const std::size_t n = aSize < bSize ? aSize : bSize;
    for (std::size_t i = 0; i < n; ++i) {
        if (a[i] != b[i])
            return static_cast<long long>(i);
    }
    return aSize == bSize ? -1 : static_cast<long long>(n);
}

// The whole image as bytes, to compare before and after a step with FirstDifference.
inline std::vector<std::uint8_t> Snapshot(const SaveImage &image)
{
    return std::vector<std::uint8_t>(image.data(), image.data() + SaveImage::kSize);
}

inline long long FirstDifference(const std::vector<std::uint8_t> &a, const std::vector<std::uint8_t> &b)
{
    return FirstDifference(a.data(), a.size(), b.data(), b.size());
}

class ImageBuilder
{
public:
    ImageBuilder() : m_image(std::make_unique<SaveImage>()) {}

    SaveImage &image() { return *m_image; }
    std::unique_ptr<SaveImage> take() { return std::move(m_image); }

    // Every byte of the image set to PatternByte of its offset.
    ImageBuilder &pattern()
    {
        for (std::size_t i = 0; i < SaveImage::kSize; ++i)
            m_image->data()[i] = PatternByte(i);
        return *this;
    }

    ImageBuilder &system(int index, std::string_view name, std::uint16_t x, std::uint16_t y, std::uint8_t color = 2)
    {
        StarRecord s = m_image->star(index);
        s.setName(name);
        s.setX(x);
        s.setY(y);
        s.setColor(color);
        return *this;
    }

    ImageBuilder &blackHole(int index, std::uint16_t x, std::uint16_t y) { return system(index, "Hole", x, y, 6); }

    ImageBuilder &starCount(std::uint8_t n)
    {
        m_image->setStarCount(n);
        return *this;
    }

    // Every lane mask of the table set to all ones, so that clearing and leaving alone differ.
    ImageBuilder &fillLaneMasks(std::uint8_t value = 0xFF)
    {
        for (int i = 0; i < StarRecord::kCount; ++i) {
            std::uint8_t *mask = m_image->star(i).data() + 0x1F;
            for (std::size_t k = 0; k < 9; ++k)
                mask[k] = value;
        }
        return *this;
    }

    ImageBuilder &player(int index, std::string_view name)
    {
        m_image->player(index).setName(name);
        return *this;
    }

private:
    std::unique_ptr<SaveImage> m_image;
};

} // namespace nuvask::test
