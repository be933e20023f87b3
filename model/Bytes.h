// Little-endian, unaligned access to the bytes of a save image or of a record copy.
// Every field of every record is read and written through these helpers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace nuvask::le {

inline std::uint8_t u8(const std::uint8_t *p)
{
    return p[0];
}
inline std::int8_t s8(const std::uint8_t *p)
{
    return static_cast<std::int8_t>(p[0]);
}

inline std::uint16_t u16(const std::uint8_t *p)
{
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

inline std::int16_t s16(const std::uint8_t *p)
{
    return static_cast<std::int16_t>(u16(p));
}

inline std::uint32_t u32(const std::uint8_t *p)
{
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8)
           | (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

inline std::int32_t s32(const std::uint8_t *p)
{
    return static_cast<std::int32_t>(u32(p));
}

inline void setU8(std::uint8_t *p, std::uint8_t v)
{
    p[0] = v;
}

inline void setU16(std::uint8_t *p, std::uint16_t v)
{
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}

inline void setU32(std::uint8_t *p, std::uint32_t v)
{
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
    p[2] = static_cast<std::uint8_t>(v >> 16);
    p[3] = static_cast<std::uint8_t>(v >> 24);
}

// A fixed-width text field: the characters up to the first zero byte or the end of the field.
std::string text(const std::uint8_t *field, std::size_t width);

// Stores at most maxChars characters of text and zero-fills the rest of the field.
// Nothing is written beyond the field; maxChars larger than width counts as width.
void setText(std::uint8_t *field, std::size_t width, std::string_view text, std::size_t maxChars);

} // namespace nuvask::le
