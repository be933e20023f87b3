#include "GameSet.h"

#include "GameFiles.h"
#include "Json.h"

#include <FieldEdit.h>
#include <LaneMasks.h>
#include <SaveImage.h>

#include <cstdio>
#include <memory>

namespace nuvask::tool {

std::optional<std::string> SetFields(SaveImage &image, const std::vector<std::string> &assignments)
{
    auto out = std::make_unique<SaveImage>();
    out->copyFrom(image);
    for (const std::string &a : assignments) {
        const std::size_t equals = a.find('=');
        if (equals == std::string::npos)
            return "\"" + a + "\": expected FIELD=VALUE";
        Expected<FieldSlot> slot = ResolveFieldPath(std::string_view(a).substr(0, equals));
        if (!slot)
            return slot.error();
        std::string value = a.substr(equals + 1);
        if (EditorOf(*slot) == EditorKind::Text) {
            const std::optional<std::string> latin1 = Latin1Of(value);
            if (!latin1)
                return slot->name + ": the text holds a character that the field cannot";
            value = *latin1;
        }
        // Each value is checked against the game as the assignments before it left it.
        const Expected<std::vector<std::uint8_t>> bytes = ParseFieldValue(*slot, value, *out);
        if (!bytes)
            return bytes.error();
        if (Result stored = StoreField(*out, *slot, *bytes); !stored)
            return stored.error();
    }
    image.copyFrom(*out);
    return std::nullopt;
}

int SetCommand(const std::string &gamePath, const std::string &outPath, const std::vector<std::string> &assignments,
               bool recomputeMasks)
{
    const auto fail = [](const std::string &message) {
        std::fprintf(stderr, "nuvask-tool: %s\n", message.c_str());
        return 2;
    };
    auto image = std::make_unique<SaveImage>();
    SaveTail tail;
    if (auto error = ReadGame(gamePath, *image, tail))
        return fail(*error);
    if (auto error = SetFields(*image, assignments))
        return fail(*error);
    if (recomputeMasks)
        RecomputeLaneMasks(*image);
    if (auto error = WriteGameBytes(outPath, *image, tail))
        return fail(*error);
    return 0;
}

} // namespace nuvask::tool
