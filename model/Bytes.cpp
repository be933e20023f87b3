/*
 * Reads and writes fixed-width text fields: text that fills its field has no closing zero, so the
 * width bounds both the search and the copy.
 */
#include "Bytes.h"

#include <algorithm>
#include <cstring>

namespace nuvask::le {

std::string text(const std::uint8_t *field, std::size_t width)
{
    const auto *end = std::find(field, field + width, std::uint8_t{0});
    return std::string(field, end);
}

void setText(std::uint8_t *field, std::size_t width, std::string_view text, std::size_t maxChars)
{
    const std::size_t n = std::min({text.size(), width, maxChars});
    std::memcpy(field, text.data(), n);
    std::memset(field + n, 0, width - n);
}

} // namespace nuvask::le
