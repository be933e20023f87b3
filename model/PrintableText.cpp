/*
 * Turns text bytes into UTF-8 in which control characters are spelled out, and pads such text by
 * character count. Latin-1 goes through Printable, where each byte is a character of its own; text
 * that should already be UTF-8 goes through PrintableUtf8, which checks each sequence before
 * copying it. QuotedText builds on Printable, and both padding functions take their count from
 * DisplayWidth. Nothing is kept between calls.
 */
#include "PrintableText.h"

#include <algorithm>
#include <cstdio>

namespace nuvask {

namespace {

void AppendEscaped(std::string &out, unsigned char c)
{
    // Room for the backslash, the x, two hex digits and the terminating zero.
    char escaped[5];
    std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned>(c));
    out += escaped;
}

// The length of the well-formed UTF-8 sequence at the start of text (no overlong form, no
// surrogate, nothing above U+10FFFF), or 0.
std::size_t SequenceLength(std::string_view text)
{
    // Reads the first byte unchecked, so text must not be empty.
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 0;
    unsigned code = 0;
    // 0xC0 and 0xC1 could only begin overlong forms of ASCII, so leaving them out here spares the
    // two-byte case a check below.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07u;
    } else {
        return 0;
    }
    if (text.size() < length)
        return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[k]);
        if ((next & 0xC0) != 0x80)
            return 0;
        // Each continuation byte adds six bits: E2 82 AC starts as 0x2, becomes 0x82, then 0x20AC.
        code = (code << 6) | (next & 0x3Fu);
    }
    const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    if (overlong || (code >= 0xD800 && code < 0xE000) || code > 0x10FFFF)
        return 0;
    return length;
}

} // namespace

std::string Printable(std::string_view latin1)
{
    std::string out;
    out.reserve(latin1.size());
    for (char ch : latin1) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || (c >= 0x7F && c < 0xA0)) {
            AppendEscaped(out, c);
        } else if (c == '\\') {
            out += "\\\\";
        } else if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            // 0xE9 becomes C3 A9: its top two bits go into the lead byte, its low six into the
            // second.
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::string QuotedText(std::string_view latin1)
{
    std::string out = "\"";
    // Quotes are escaped after Printable has doubled the backslashes; the other way round, the
    // backslash put before a quote would be doubled too.
    for (char ch : Printable(latin1)) {
        if (ch == '"')
            out += '\\';
        out += ch;
    }
    return out + "\"";
}

std::string PrintableUtf8(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            if (c < 0x20 || c == 0x7F)
                AppendEscaped(out, c);
            else
                out += static_cast<char>(c);
            ++i;
            continue;
        }
        const std::size_t length = SequenceLength(utf8.substr(i));
        // U+0080 to U+009F are C1 controls: a terminal may take U+009B as the start of a sequence.
        const bool control = length == 2 && c == 0xC2 && static_cast<unsigned char>(utf8[i + 1]) < 0xA0;
        if (length == 0 || control) {
            // A malformed sequence gives up only its first byte, so a good character right after
            // it is still recognised; a C1 control gives up both of its bytes.
            for (std::size_t k = 0; k < std::max<std::size_t>(length, 1); ++k)
                AppendEscaped(out, static_cast<unsigned char>(utf8[i + k]));
            i += std::max<std::size_t>(length, 1);
            continue;
        }
        out.append(utf8.substr(i, length));
        i += length;
    }
    return out;
}

std::size_t DisplayWidth(std::string_view utf8)
{
    std::size_t n = 0;
    for (char ch : utf8) {
        // Continuation bytes (10xxxxxx) are skipped, so C3 A9 counts once.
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
    // The comparison comes first because the subtraction is unsigned and would wrap for a text
    // longer than width.
    std::string out(have < width ? width - have : 0, ' ');
    out += utf8;
    return out;
}

} // namespace nuvask
