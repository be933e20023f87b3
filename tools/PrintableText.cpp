/*
 * Turns single-byte Latin-1 text into UTF-8 fit to print, and measures and pads UTF-8 by
 * characters rather than bytes, so that columns stay aligned when a letter takes two bytes.
 */
#include "PrintableText.h"

#include <cstdio>

namespace nuvask::tool {

std::string Printable(std::string_view latin1)
{
    std::string out;
    out.reserve(latin1.size());
    for (char ch : latin1) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || (c >= 0x7F && c < 0xA0)) {
            // Four characters and the closing zero, as for \x1B.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned>(c));
            out += escaped;
        } else if (c == '\\') {
            out += "\\\\";
        } else if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            // 0xA0 to 0xFF take two bytes: 0xE9 gives 0xC3 and 0xA9.
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::size_t DisplayWidth(std::string_view utf8)
{
    std::size_t n = 0;
    for (char ch : utf8) {
        // Bytes of the form 10xxxxxx continue a character; counting the others counts characters.
        if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80)
            ++n;
    }
    return n;
}

std::string PadRight(std::string_view utf8, std::size_t width)
{
    std::string out(utf8);
    const std::size_t have = DisplayWidth(utf8);
    if (have < width)
        out.append(width - have, ' ');
    return out;
}

std::string PadLeft(std::string_view utf8, std::size_t width)
{
    const std::size_t have = DisplayWidth(utf8);
    std::string out(have < width ? width - have : 0, ' ');
    out += utf8;
    return out;
}

} // namespace nuvask::tool
