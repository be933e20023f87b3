// The map over arbitrary file contents: the index, a full render by the view, and a sweep of
// hover and drop tests over the whole map area, the drops made as undoable edits that undo and
// redo restore exactly.
#include "GameFile.h"
#include "MapIndex.h"
#include "MapRenderer.h"
#include "MessageBox.h"
#include "NuvaskDoc.h"
#include "NuvaskView.h"
#include "SaveImage.h"

#include <QApplication>

#include <QUndoStack>

#include <cstdlib>
#include <memory>

using namespace nuvask;

namespace {

// A document whose image the fuzzer fills directly, as a successful open would.
class FuzzDoc : public CNuvaskDoc
{
public:
    bool load(const std::uint8_t *data, std::size_t size)
    {
        m_image.clear();
        MemorySource source(data, size);
        if (LoadGame(source, m_image, m_tail) != LoadResult::Ok)
            return false;
        m_bGameLoaded = true;
        m_bMapReady = true;
        GetUndoStack().clear();
        return true;
    }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    new QApplication(*argc, *argv);
    SetMessageBoxHandler([](const MessageRequest &) { return MessageAnswer::Ok; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static auto *doc = new FuzzDoc;
    if (!doc->load(data, size))
        return 0;
    SaveImage &image = doc->GetImage();

    {
        CNuvaskView view(*doc);
        view.RenderMap();
        view.OnViewGrid();
        view.OnViewSystems();
        (void)view.MapSquare();
    }

    MapIndex index;
    index.Rebuild(image, true);
    QImage bitmap(600, 600, QImage::Format_RGB32);
    RenderGalaxy(bitmap, image, index, MapToggles{});

    // Hover over every third pixel of the area where the pointer is tested.
    for (int my = 0; my < 411; my += 3) {
        for (int mx = 0; mx < 517; mx += 3) {
            (void)index.FindStarInRect(mx - 5, my - 5, mx + 5, my + 5);
            (void)index.FindFleetAt(mx, my);
        }
    }

    // Drops of the first systems and fleets onto a coarse grid, in and around the map, each
    // sweep one edit of the document.
    auto before = std::make_unique<SaveImage>();
    before->copyFrom(image);
    for (int k = 0; k < index.starCount() && k < 4; ++k) {
        doc->Edit(QStringLiteral("Move System"), [&](SaveImage &writable) {
            for (int y = -20; y < 440; y += 37)
                for (int x = -20; x < 540; x += 37)
                    index.DropSystem(writable, index.star(k), x, y);
        });
        index.Rebuild(image, true);
    }
    const auto ships = index.ships();
    for (std::size_t s = 0; s < ships.size() && s < 4; ++s) {
        doc->Edit(QStringLiteral("Move Fleet"), [&](SaveImage &writable) {
            for (int y = -20; y < 440; y += 41)
                for (int x = -20; x < 540; x += 41)
                    index.DropFleet(writable, ships[s].ship, x, y);
        });
        index.Rebuild(image, true);
    }

    auto after = std::make_unique<SaveImage>();
    after->copyFrom(image);
    QUndoStack &stack = doc->GetUndoStack();
    while (stack.canUndo())
        stack.undo();
    if (!(image == *before))
        std::abort();
    while (stack.canRedo())
        stack.redo();
    if (!(image == *after))
        std::abort();
    return 0;
}
