// Changes between games as JSON, and applying such a list of changes to a game.
#pragma once

#include "Json.h"
#include "PatchReader.h"

#include <GameFile.h>
#include <Result.h>
#include <SaveDiff.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace nuvask {
class SaveImage;
}

namespace nuvask::tool {

// A list with one object per change: {"table": "stars", "index": 3, "field": "x", "old": 120,
// "new": 140}, or {"table": "bytes", "offset": 113896, "old": "03000A0A", "new": "21001212"}.
std::string DiffJson(const std::vector<Change> &changes);

// The same text handed to write in pieces as it is made, so that a changed tail of 64 MiB is
// never held as text whole. Stops at the first piece that write refuses, and then says false.
bool WriteDiffJson(const std::vector<Change> &changes, const std::function<bool(std::string_view)> &write);

// Applies the changes of patch to the game in image and tail. Every change is checked against
// the game as given, before anything changes: its "old", and that no earlier change writes any
// of its bytes (an ambiguous patch is refused, not settled by the order of its changes). A
// patched tail longer than kMaxTailSize is refused, as every reader would refuse the file. On
// the first fault the cause says what and where, and image and tail are left as they were.
Result ApplyPatch(const Patch &patch, SaveImage &image, SaveTail &tail);

} // namespace nuvask::tool
