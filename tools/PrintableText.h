// Text from the save image made safe for a terminal.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace nuvask::tool {

// The image's 8-bit text (Latin-1) as UTF-8; control characters become \xNN, so that no
// name in a file can drive the terminal.
std::string Printable(std::string_view latin1);

// Outside UTF-8 text, such as a patch's, for a message: control characters (C0, DEL and C1)
// and bytes that are not UTF-8 become \xNN, byte by byte, so that neither a terminal's escape
// sequence nor a zero byte gets through. A backslash stays one: the text is JSON, full of them.
std::string PrintableUtf8(std::string_view utf8);

// Characters (not bytes) of a UTF-8 text.
std::size_t DisplayWidth(std::string_view utf8);

// The text padded with spaces to width characters; longer texts are left as they are.
std::string PadRight(std::string_view utf8, std::size_t width);
std::string PadLeft(std::string_view utf8, std::size_t width);

} // namespace nuvask::tool
