// What changed between two saved games, field by field, and its text form.
#pragma once

#include "FieldCatalogue.h"
#include "GameFile.h"
#include "PrintableText.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace nuvask {

class SaveImage;

struct Change
{
    const TableLayout *table = nullptr; // null for a run of the tail
    int index = 0;
    std::string label;            // "star 3 Sol", with both names when it was renamed
    const Field *field = nullptr; // null for a run of bytes
    std::string path;             // "x", "design.pods[3].weapon"; for a run inside a text, the text
    std::size_t offset = 0;       // in the file: of the field, or of the run's first byte
    std::size_t recordOffset = 0; // in the file, of the record (of the tail for its runs)
    // The field's or the run's bytes in each game: views into the images and tails handed to
    // DiffGames (a changed tail is not copied), valid while those live unchanged.
    std::span<const std::uint8_t> oldBytes;
    std::span<const std::uint8_t> newBytes;

    bool isRun() const { return field == nullptr; }
};

// Every change from the old game to the new one, in the order of the tables, records and fields.
// Whole tables are compared, records in use or not; bytes that no field covers come as runs, and
// so do the bytes after the end of a text, and a changed tail as one run to the end of each tail.
// The changes' bytes point into the games given, which must outlive them.
std::vector<Change> DiffGames(const SaveImage &oldImage, std::span<const std::uint8_t> oldTail,
                              const SaveImage &newImage, std::span<const std::uint8_t> newTail);

// "star 3 Sol: x 120 -> 140"
std::string FormatChange(const Change &change);

// The value of a field for reading: 254, "Orion", Gaia (9), [0, 2].
std::string FormatValue(const Field &field, const std::uint8_t *bytes);

} // namespace nuvask
