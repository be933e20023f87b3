// Changes between games as JSON, and applying such a list of changes to a game.
#pragma once

#include "Json.h"

#include <GameFile.h>
#include <SaveDiff.h>

#include <optional>
#include <string>
#include <vector>

namespace nuvask {
class SaveImage;
}

namespace nuvask::tool {

// A list with one object per change: {"table": "stars", "index": 3, "field": "x", "old": 120,
// "new": 140}, or {"table": "bytes", "offset": 113896, "old": "03000A0A", "new": "21001212"}.
std::string DiffJson(const std::vector<Change> &changes);

// Applies the changes of patch to the game in image and tail. Every "old" is checked against the
// game as given, before anything changes; on the first fault the message says what and where,
// and image and tail are left as they were.
std::optional<std::string> ApplyPatch(const JsonValue &patch, SaveImage &image, SaveTail &tail);

} // namespace nuvask::tool
