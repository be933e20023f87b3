// Every record in use and every field of a game, as text for reading or as JSON for scripts.
#pragma once

#include <FieldCatalogue.h>

#include <cstdint>
#include <string>

namespace nuvask {
class SaveImage;
}

namespace nuvask::tool {

// One line per field: "star 0 Orion: x 254".
std::string DumpText(const SaveImage &image);

// {"global": {...}, "stars": [{"index": 0, "name": "Orion", ...}, ...], ..., "antarans": {...}}
std::string DumpJson(const SaveImage &image);

// A field's value in JSON: a number, a string, or a list (bit sets, lists of numbers).
std::string FieldJson(const Field &field, const std::uint8_t *bytes);

} // namespace nuvask::tool
