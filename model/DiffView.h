// The changes between two games as a player reads them: records in use on either side only, no
// runs of bytes, colonies named by where they are and whose they are, lines grouped by table.
#pragma once

#include "SaveDiff.h"

#include <string>
#include <vector>

namespace nuvask {

class SaveImage;

inline constexpr const char *kDifferentGames = "These look like two different games.";

// Whether the two games differ in galaxy size or in the names of most of their systems.
bool LookLikeDifferentGames(const SaveImage &oldImage, const SaveImage &newImage);

// "colony 12 (Orion II, Psiros)", as the game in image places it; the plain label when the
// colony's planet or system lies outside its table.
std::string ColonyLabel(const SaveImage &image, int colony);

// One line of the player's view; change is the index of the change it shows, -1 for the
// warning and the headings.
struct PlayerViewLine
{
    std::string text;
    int change = -1;
};
std::vector<PlayerViewLine> PlayerView(const std::vector<Change> &changes, const SaveImage &oldImage, const SaveImage &newImage);

// The warning first when the games look different, then per table a heading "Colonies (2)" and
// its lines, as FormatChange writes them.
std::vector<std::string> PlayerViewLines(const std::vector<Change> &changes, const SaveImage &oldImage, const SaveImage &newImage);

// What a player's view of changes leaves out, as lines to close it with: "and 7 changed bytes
// outside named fields; `nuvask-tool diff` lists them", the same for fields of records not in
// use, and "and the bytes after the first 208000 changed; ..." for the tail. None when the view shows every change.
std::vector<std::string> UnshownChanges(const std::vector<Change> &changes, const std::vector<PlayerViewLine> &view);

} // namespace nuvask
