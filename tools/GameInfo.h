// The summary of `nuvask-tool info`.
#pragma once

#include <string>

namespace nuvask {
class SaveImage;
}

namespace nuvask::tool {

// Plain aligned text, one fact a line, ending with a newline. Any 208,000 bytes can be shown.
std::string GameInfo(const SaveImage &image);

} // namespace nuvask::tool
