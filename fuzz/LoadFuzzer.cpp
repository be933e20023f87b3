// The load step and every reader of the model over arbitrary file contents, with the
// tool's info and check reports over the result.
#include "GameCheck.h"
#include "GameFile.h"
#include "GameInfo.h"
#include "LaneMasks.h"
#include "NameTables.h"
#include "SaveImage.h"

#include <cstddef>
#include <cstdint>
#include <memory>

using namespace nuvask;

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
    VectorSink out;
    StoreGame(out, *image, tail);
    return sink == 0xFFFFFFFF ? 1 : 0;
}
