// The tool's set command: fields of a game given new values by their paths, for scripts.
#pragma once

#include <Result.h>

#include <string>
#include <vector>

namespace nuvask {
class SaveImage;
}

namespace nuvask::tool {

// Applies "players[1].credits=5000"-style assignments to image in order. Texts are UTF-8 and
// stored as 8-bit characters. On the first fault the message names the field, and image is left
// as it was.
Result SetFields(SaveImage &image, const std::vector<std::string> &assignments);

// 0 when out is written; 2 and nothing written on any fault.
int SetCommand(const std::string &game, const std::string &out, const std::vector<std::string> &assignments, bool recomputeMasks);

} // namespace nuvask::tool
