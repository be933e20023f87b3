/*
 * Changes fields of a saved game from FIELD=VALUE texts and writes the result to a second path.
 * SetCommand reads the game, hands its image to SetFields, and reaches the write only when every
 * step before it has succeeded. The tail read along with the image is passed on to the write
 * unedited.
 */
#include "GameSet.h"

#include "GameFiles.h"
#include "Json.h"
#include "ToolOutput.h"

#include <FieldEdit.h>
#include <LaneMasks.h>
#include <PrintableText.h>
#include <SaveImage.h>

#include <memory>

namespace nuvask::tool {

Result SetFields(SaveImage &image, const std::vector<std::string> &assignments)
{
    // All assignments land in this copy, and image takes it over only after the last one succeeds,
    // so a fault halfway leaves no partial edit.
    auto out = std::make_unique<SaveImage>();
    out->copyFrom(image);
    for (const std::string &a : assignments) {
        // The first '=' divides, so a value may hold more of them: "f=a=b" splits into "f" and
        // "a=b".
        const std::size_t equals = a.find('=');
        if (equals == std::string::npos)
            return Result::failure("\"" + PrintableUtf8(a) + "\": expected FIELD=VALUE");
        Expected<FieldSlot> slot = ResolveFieldPath(std::string_view(a).substr(0, equals));
        if (!slot)
            return Result::failure(slot.error());
        std::string value = a.substr(equals + 1);
        // The value arrives as UTF-8: the two bytes C3 A9 become the single byte E9 here.
        if (EditorOf(*slot) == EditorKind::Text) {
            const std::optional<std::string> latin1 = Latin1Of(value);
            if (!latin1)
                return Result::failure(slot->name + ": the text holds a character that the field cannot");
            value = *latin1;
        }
        // Each value is checked against the game as the assignments before it left it.
        const Expected<std::vector<std::uint8_t>> bytes = ParseFieldValue(*slot, value, *out);
        if (!bytes)
            return Result::failure(bytes.error());
        if (Result stored = StoreField(*out, *slot, *bytes); !stored)
            return stored;
    }
    image.copyFrom(*out);
    return Result::success();
}

int SetCommand(const std::string &gamePath, const std::string &outPath, const std::vector<std::string> &assignments, bool recomputeMasks)
{
    if (const Result refused = RefuseGameAsOutput(outPath, gamePath); !refused)
        return Fail(refused.error());
    auto image = std::make_unique<SaveImage>();
    SaveTail tail;
    if (const Result read = ReadGame(gamePath, *image, tail); !read)
        return Fail(read.error());
    if (const Result set = SetFields(*image, assignments); !set)
        return Fail(set.error());
    // Runs after the last assignment, so that it sees the new values.
    if (recomputeMasks)
        RecomputeLaneMasks(*image);
    if (const Result written = WriteGameBytes(outPath, *image, tail); !written)
        return Fail(written.error());
    return 0;
}

} // namespace nuvask::tool
