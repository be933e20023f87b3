#include "DiffView.h"

#include "FieldCatalogue.h"
#include "FieldTree.h"
#include "RecordTables.h"
#include "SaveImage.h"

#include <algorithm>
#include <set>
#include <utility>

namespace nuvask {

namespace {

std::set<int> InUse(const SaveImage &image, const TableLayout &table)
{
    const std::vector<int> used = RecordsInUse(image, table);
    return {used.begin(), used.end()};
}

} // namespace

bool LookLikeDifferentGames(const SaveImage &oldImage, const SaveImage &newImage)
{
    if (oldImage.galaxySize() != newImage.galaxySize() || oldImage.starCount() != newImage.starCount())
        return true;
    // One game's systems renamed by hand stay a minority; another game's names are nearly all new.
    const int count = std::min<int>(oldImage.starCount(), StarRecord::kCount);
    int renamed = 0;
    for (int i = 0; i < count; ++i)
        if (oldImage.star(i).name() != newImage.star(i).name())
            ++renamed;
    return 2 * renamed > count;
}

std::string ColonyLabel(const SaveImage &image, int colony)
{
    return RecordTitle(image, *FindTable("colonies"), colony);
}

std::vector<PlayerViewLine> PlayerView(const std::vector<Change> &changes, const SaveImage &oldImage,
                                       const SaveImage &newImage)
{
    std::vector<PlayerViewLine> lines;
    if (LookLikeDifferentGames(oldImage, newImage))
        lines.push_back({kDifferentGames});
    const TableLayout *current = nullptr;
    const TableLayout *usedOf = nullptr;
    std::set<int> oldUsed, newUsed;
    std::size_t heading = 0;
    int count = 0;
    const auto close = [&] {
        if (current)
            lines[heading].text += " (" + std::to_string(count) + ")";
    };
    for (std::size_t n = 0; n < changes.size(); ++n) {
        const Change &c = changes[n];
        if (c.isRun() || !c.table)
            continue;
        if (c.table != usedOf) {
            usedOf = c.table;
            oldUsed = InUse(oldImage, *c.table);
            newUsed = InUse(newImage, *c.table);
        }
        if (!oldUsed.count(c.index) && !newUsed.count(c.index))
            continue;
        if (c.table != current) {
            close();
            current = c.table;
            heading = lines.size();
            lines.push_back({TableTitle(*c.table)});
            count = 0;
        }
        ++count;
        const int change = static_cast<int>(n);
        // Named as the tables and Edit Fields name the record: by where it is and whose.
        Change named = c;
        const std::string place = RecordPlace(newUsed.count(c.index) ? newImage : oldImage, *c.table, c.index);
        if (!place.empty())
            named.label += " (" + place + ")";
        lines.push_back({FormatChange(named), change});
    }
    close();
    return lines;
}

std::vector<std::string> PlayerViewLines(const std::vector<Change> &changes, const SaveImage &oldImage,
                                         const SaveImage &newImage)
{
    std::vector<std::string> lines;
    for (PlayerViewLine &line : PlayerView(changes, oldImage, newImage))
        lines.push_back(std::move(line.text));
    return lines;
}

} // namespace nuvask
