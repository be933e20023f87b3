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
    const Expected<tool::JsonValue> parsed =
        tool::ParseJson(std::string_view(reinterpret_cast<const char *>(data), size));
    if (!parsed.ok())
        return 0;
    auto image = std::make_unique<SaveImage>();
    image->copyFrom(*demo);
    SaveTail tail = {1, 2, 3};
    if (!tool::ApplyPatch(*parsed, *image, tail).ok() && (!(*image == *demo) || tail != SaveTail{1, 2, 3}))
        std::abort();
    return 0;
}
