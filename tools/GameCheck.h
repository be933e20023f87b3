// The integrity report of `nuvask-tool check`: the links between records that the editor keeps.
#pragma once

#include <string>
#include <vector>

namespace nuvask {
class SaveImage;
}

namespace nuvask::tool {

// One line per finding, each naming the record by table, index and name; empty when the
// image is consistent. Every index read from the image is range-checked before it is followed,
// so any 208,000 bytes can be checked. The image is not changed.
std::vector<std::string> CheckGame(const SaveImage &image);

} // namespace nuvask::tool
