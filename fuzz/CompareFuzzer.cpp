// dump and diff over arbitrary games, and the promise of apply: the patch from the demo galaxy
// to any game, applied to the demo galaxy, gives that game byte for byte.
#include "GameDump.h"
#include "GamePatch.h"
#include "Json.h"

#include <DemoGalaxy.h>
#include <GameFile.h>
#include <SaveDiff.h>
#include <SaveImage.h>
#include <StarRecord.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

using namespace nuvask;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const std::unique_ptr<SaveImage> demo = [] {
        auto image = std::make_unique<SaveImage>();
        BuildDemoGalaxy(*image);
        return image;
    }();
    auto image = std::make_unique<SaveImage>();
    SaveTail tail;
    MemorySource source(data, size);
    if (LoadGame(source, *image, tail) != LoadResult::Ok)
        return 0;

    std::size_t sink = tool::DumpText(*image).size() + tool::DumpJson(*image).size();
    const SaveTail demoTail = {7, 7};
    const std::vector<Change> changes = DiffGames(*demo, demoTail, *image, tail);
    for (const Change &c : changes)
        sink += FormatChange(c).size();

    const Expected<tool::Patch> patch = tool::ReadPatch(tool::DiffJson(changes));
    if (!patch.ok())
        std::abort();
    // apply writes a system name of at most 14 letters, with its zero inside the field, so no
    // patch reaches a game whose name fills all 15 bytes.
    for (int s = 0; s < StarRecord::kCount; ++s)
        if (image->star(s).name().size() > StarRecord::kNameMaxChars)
            return 0;
    auto result = std::make_unique<SaveImage>();
    result->copyFrom(*demo);
    SaveTail resultTail = demoTail;
    if (!tool::ApplyPatch(*patch, *result, resultTail).ok() || !(*result == *image) || resultTail != tail)
        std::abort();
    return sink == 0xFFFFFFFF ? 1 : 0;
}
