// apply over arbitrary patch text: the JSON reader and every check of a change, on the demo
// galaxy with a short tail. A refused patch must leave the game exactly as it was.
#include "GamePatch.h"
#include "Json.h"

#include <DemoGalaxy.h>
#include <SaveImage.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

using namespace nuvask;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const std::unique_ptr<SaveImage> demo = [] {
        auto image = std::make_unique<SaveImage>();
        BuildDemoGalaxy(*image);
        return image;
    }();
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    const Expected<tool::Patch> parsed = tool::ReadPatch(text);
    // The patch reader refuses what the reader of whole documents refuses, for the same cause.
    const Expected<tool::JsonValue> tree = tool::ParseJson(text);
    if (parsed.ok() != tree.ok() || parsed.error() != tree.error())
        std::abort();
    if (!parsed.ok())
        return 0;
    auto image = std::make_unique<SaveImage>();
    image->copyFrom(*demo);
    SaveTail tail = {1, 2, 3};
    if (!tool::ApplyPatch(*parsed, *image, tail).ok() && (!(*image == *demo) || tail != SaveTail{1, 2, 3}))
        std::abort();
    return 0;
}
