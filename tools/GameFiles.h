// Reading and writing .GAM files for the tool, through the one reader and writer of games
// that the editor uses too, with the system's own words for failures.
#pragma once

#include <GameFile.h>
#include <Result.h>

#include <string>

namespace nuvask {
class SaveImage;
}

namespace nuvask::tool {

// Loads path into image and tail as the editor's Open does (the same function reads both).
// On failure, the message naming the file: the system's text for the cause, or "Unexpected
// file format." for a short file.
Result ReadGame(const std::string &path, SaveImage &image, SaveTail &tail);

// Loads only the image of path, for the commands that never write the game back: however
// long the file, nothing after the image is read. Failures as for ReadGame.
Result ReadImage(const std::string &path, SaveImage &image);

// Loads only the image of path for a command that prints the game but never its tail: a file
// that ReadGame refuses by its length is refused alike, but the tail is not read.
Result ReadGameImage(const std::string &path, SaveImage &image);

// Refuses an output that is the game being read (by name or through a link), before anything
// is written: "OUT is the game being read".
Result RefuseGameAsOutput(const std::string &out, const std::string &game);
// The same for the patch that apply reads: "OUT is the patch being read".
Result RefusePatchAsOutput(const std::string &out, const std::string &patch);

// Saves as the editor's Save does (lane masks recomputed, then image and tail), replacing path
// whole by the editor's rules: through a link to its file, never over a folder, pipe, device
// or read-only file, keeping its permissions, and leaving it as it was on any failure. On
// failure, the message naming the file.
Result WriteGame(const std::string &path, SaveImage &image, const SaveTail &tail);

// Saves the image and tail as they are, lane masks included, by the same rules.
Result WriteGameBytes(const std::string &path, const SaveImage &image, const SaveTail &tail);

// Before a save over an existing game: files::KeepBackup, with the message that stops the save
// when it fails, naming the step that failed (reading path, writing the backup, or a backup
// that is the game itself).
Result BackUpGame(const std::string &path);

} // namespace nuvask::tool
