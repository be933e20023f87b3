// Text made safe to show: every label and value that the tool prints or a window shows, from
// the save image's bytes or from outside, goes through these, so that no name in a file can drive
// a terminal or forge a line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace nuvask {

// The image's 8-bit text (Latin-1) as UTF-8; control characters (C0, DEL and C1) become \xNN
// and a backslash two, so that an escape stays readable as one.
std::string Printable(std::string_view latin1);

// Printable in double quotes, a quote inside escaped: "Sol", "a\"b".
std::string QuotedText(std::string_view latin1);

// Outside UTF-8 text, such as a patch's, for a message: control characters (C0, DEL and C1)
// and bytes that are not UTF-8 become \xNN, byte by byte, so that neither a terminal's escape
// sequence nor a zero byte gets through. A backslash stays one: the text is JSON, full of them.
std::string PrintableUtf8(std::string_view utf8);

// Characters (not bytes) of a UTF-8 text.
std::size_t DisplayWidth(std::string_view utf8);

// The text padded with spaces to width characters; longer texts are left as they are.
std::string PadRight(std::string_view utf8, std::size_t width);
std::string PadLeft(std::string_view utf8, std::size_t width);

} // namespace nuvask
