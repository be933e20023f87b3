// One editable spot of the image (a field, one element of a list, or a run of bytes no field
// covers): its value as text for an editor, the checks a new value must pass, and the store.
#pragma once

#include "FieldCatalogue.h"
#include "Result.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace nuvask {

class SaveImage;

struct FieldSlot
{
    const Field *field = nullptr; // null for a run of bytes
    std::size_t offset = 0;       // in the image, of the field, the element or the run
    std::size_t size = 0;         // bytes
    bool element = false;         // one element of a list
    std::string name;             // what messages call it: "credits", "players[1].credits"

    bool isRun() const { return field == nullptr; }
};

enum class EditorKind {
    Number, // a spin box from MinOf to MaxOf
    Choice, // a drop-down list of the field's names
    Bits,   // a check box per bit
    Text,   // a line of at most the field's width in 8-bit characters
    Bytes,  // hexadecimal bytes, exactly the run's length
    List,   // a whole list of numbers, each in its element's range
};
EditorKind EditorOf(const FieldSlot &slot);

// The codes that have names, for a Choice, in code order.
std::vector<std::pair<long long, std::string>> ChoicesOf(const FieldSlot &slot);

// The slot's value as ParseFieldValue reads it: 5000, "2, 7" (set bits or a list's numbers), the text's 8-bit
// characters, "0A FF 00" (bytes).
std::string EditText(const FieldSlot &slot, const SaveImage &image);

// The bytes that text stands for over the slot, or why it cannot be stored: a number outside the
// field's range, a bit outside its set, a text too long or with a zero, a wrong count of bytes.
// A text keeps the bytes after its end as the image holds them.
Expected<std::vector<std::uint8_t>> ParseFieldValue(const FieldSlot &slot, std::string_view text, const SaveImage &image);

// Writes exactly the slot's bytes; bytes must be the slot's size.
Result StoreField(SaveImage &image, const FieldSlot &slot, std::span<const std::uint8_t> bytes);

// The slot a path names: "players[1].credits", "stars[3].name", "ships[4].design.pods[2].weapon",
// "players[0].techStates[24]", "global.galaxySize". Every index is checked against its table or
// list; an index is written without a sign or leading zero ("players[01]" names nothing). The
// failure begins with the path: "players[1].credit: no such field".
Expected<FieldSlot> ResolveFieldPath(std::string_view path);

// The same below one record, index already checked against the table: "design.pods[2].weapon"
// of ships 4. The failure without the path ("no such field"), for callers that name it their way.
Expected<FieldSlot> ResolveRecordField(const TableLayout &table, int index, std::string_view path);

// "0A FF 00"
std::string HexText(const std::uint8_t *bytes, std::size_t size);

} // namespace nuvask
