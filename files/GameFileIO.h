// The one reader and writer of saved games for every program: the editor's Open, Save and
// Compare With, the map export and every command of the tool read and write .GAM files here,
// so that a game is refused or kept by the same rules wherever it is opened.
#pragma once

#include <GameFile.h>
#include <Result.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace nuvask {
class SaveImage;
}

namespace nuvask::files {

// Where a read of a game stopped, for callers whose messages name the step.
enum class ReadStep {
    Open,    // the file could not be opened, is no regular file, or is too long to be a game
    Read,    // a read failed before the end
    Content, // the bytes hold no game: shorter than the image
};

// Loads the file at path into image and tail: a regular file only (a pipe or a device is
// refused at once, without waiting), and none whose tail would pass kMaxTailSize, which is
// refused by its length before the tail is read. On failure image and tail may hold a part
// of the file (load into scratch storage); failedAt, when given, says where it stopped.
Result ReadGame(const std::filesystem::path &path, SaveImage &image, SaveTail &tail, ReadStep *failedAt = nullptr);

// The same for a game already in memory (a file handed over by a browser, say).
Result ReadGame(const std::uint8_t *data, std::size_t size, SaveImage &image, SaveTail &tail, ReadStep *failedAt = nullptr);

// Loads only the image, for readers that never write the game back: nothing after it is read.
Result ReadImage(const std::filesystem::path &path, SaveImage &image, ReadStep *failedAt = nullptr);

// Loads only the image of a file that ReadGame would not refuse by its length: for readers that
// show a game but never its tail, which is not read.
Result ReadGameImage(const std::filesystem::path &path, SaveImage &image, ReadStep *failedAt = nullptr);

// Saves as the editor's Save does (lane masks recomputed, then image and tail), replacing path
// whole by the rules of ReplaceWhole.
Result WriteGame(const std::filesystem::path &path, SaveImage &image, const SaveTail &tail);

// Saves the image and tail as they are, lane masks included, by the same rules.
Result WriteGameBytes(const std::filesystem::path &path, const SaveImage &image, const SaveTail &tail);

} // namespace nuvask::files
