// The load step and every reader of the model over arbitrary file contents, with the
// tool's info and check reports over the result, and undo's runs of bytes between the demo
// galaxy and the loaded image.
#include "DemoGalaxy.h"
#include "GameCheck.h"
#include "GameFile.h"
#include "GameInfo.h"
#include "ImageDelta.h"
#include "LaneMasks.h"
#include "NameTables.h"
#include "SaveImage.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

using namespace nuvask;

namespace {

// The runs between two images take the second back to the first and forward again, exactly.
void CheckDelta(const SaveImage &from, const SaveImage &to)
{
    const ImageDelta delta = ImageDelta::Between(from, to);
    auto image = std::make_unique<SaveImage>();
    image->copyFrom(to);
    delta.ApplyBefore(*image);
    if (!(*image == from))
        std::abort();
    delta.ApplyAfter(*image);
    if (!(*image == to) || delta.empty() != (from == to))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    auto image = std::make_unique<SaveImage>();
    SaveTail tail;
    MemorySource source(data, size);
    if (LoadGame(source, *image, tail) != LoadResult::Ok)
        return 0;

    std::size_t sink = tool::GameInfo(*image).size() + tool::CheckGame(*image).size();
    for (int c = 0; c < ColonyRecord::kCount; ++c)
        sink += static_cast<std::size_t>(TakeCensus(image->colony(c)).total());
    for (int s = 0; s < ShipRecord::kCount; ++s) {
        const ShipRecord ship = image->ship(s);
        for (int p = 0; p < ShipDesign::kPodCount; ++p)
            sink += FormatPodLine(ship.design().pod(p)).size();
        sink += static_cast<std::size_t>(DecodeLocation(ship.status(), ship.location()));
        sink += NameOf(CrewLevelNames, ship.crewLevel()).size();
    }
    static const std::unique_ptr<SaveImage> demo = [] {
        auto d = std::make_unique<SaveImage>();
        BuildDemoGalaxy(*d);
        return d;
    }();
    CheckDelta(*demo, *image);

    // The store step's lane masks, as a small edit of the loaded image.
    auto loaded = std::make_unique<SaveImage>();
    loaded->copyFrom(*image);
    VectorSink out;
    StoreGame(out, *image, tail);
    CheckDelta(*loaded, *image);
    return sink == 0xFFFFFFFF ? 1 : 0;
}
