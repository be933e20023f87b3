/*
 * Turns a list of changes between two images into lines for a reader and accounts for what those
 * lines leave out. PlayerView walks the changes in the order given, drops runs and records in use
 * on neither side, and puts a heading before each stretch of one table. Each change line keeps its
 * index into the changes, and UnshownChanges works from those indices, so both calls need the same
 * list. PlayerViewLines is the same view reduced to its text.
 */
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

// "7 changed bytes", "1 changed byte".
std::string ChangedBytes(std::size_t n)
{
    return std::to_string(n) + (n == 1 ? " changed byte" : " changed bytes");
}

// Bytes that only the longer side has count as differing: 4 old bytes against 6 new ones, with one
// mismatch in the shared four, give 3.
std::size_t DifferingBytes(const Change &c)
{
    const std::size_t common = std::min(c.oldBytes.size(), c.newBytes.size());
    std::size_t n = std::max(c.oldBytes.size(), c.newBytes.size()) - common;
    for (std::size_t k = 0; k < common; ++k)
        n += c.oldBytes[k] != c.newBytes[k];
    return n;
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
    // A strict majority is needed: of 36 systems, 18 renamed still pass as one game and 19 do not.
    // With no stars at all, 0 > 0 is false.
    return 2 * renamed > count;
}

std::string ColonyLabel(const SaveImage &image, int colony)
{
    return RecordTitle(image, *FindTable("colonies"), colony);
}

std::vector<PlayerViewLine> PlayerView(const std::vector<Change> &changes, const SaveImage &oldImage, const SaveImage &newImage)
{
    std::vector<PlayerViewLine> lines;
    if (LookLikeDifferentGames(oldImage, newImage))
        lines.push_back({kDifferentGames});
    const TableLayout *current = nullptr;
    // Kept apart from current because a table can have its sets loaded and yet show no line; only
    // a shown line opens a heading.
    const TableLayout *usedOf = nullptr;
    std::set<int> oldUsed, newUsed;
    std::size_t heading = 0;
    int count = 0;
    // Completes the open heading once its count is known. It is reached by index because push_back
    // may move the lines.
    const auto close = [&] {
        if (current)
            lines[heading].text += " (" + std::to_string(count) + ")";
    };
    for (std::size_t n = 0; n < changes.size(); ++n) {
        const Change &c = changes[n];
        if (c.isRun() || !c.table)
            continue;
        // The sets are rebuilt only when the table changes, so the changes should come grouped by
        // table; a table returning after another's lines would also get a second heading.
        if (c.table != usedOf) {
            usedOf = c.table;
            oldUsed = InUse(oldImage, *c.table);
            newUsed = InUse(newImage, *c.table);
        }
        // Use on one side is enough, so a record that was just created or just removed still
        // shows.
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
        // A record gone from the new game can be placed only by the old one.
        const std::string place = RecordPlace(newUsed.count(c.index) ? newImage : oldImage, *c.table, c.index);
        if (!place.empty())
            named.label += " (" + place + ")";
        lines.push_back({FormatChange(named), change});
    }
    close();
    return lines;
}

std::vector<std::string> PlayerViewLines(const std::vector<Change> &changes, const SaveImage &oldImage, const SaveImage &newImage)
{
    std::vector<std::string> lines;
    for (PlayerViewLine &line : PlayerView(changes, oldImage, newImage))
        lines.push_back(std::move(line.text));
    return lines;
}

std::vector<std::string> UnshownChanges(const std::vector<Change> &changes, const std::vector<PlayerViewLine> &view)
{
    std::vector<bool> shown(changes.size(), false);
    for (const PlayerViewLine &line : view)
        if (line.change >= 0)
            shown[static_cast<std::size_t>(line.change)] = true;
    std::size_t outside = 0, unused = 0;
    bool tail = false;
    for (std::size_t n = 0; n < changes.size(); ++n) {
        if (shown[n])
            continue;
        const Change &c = changes[n];
        // Tested before isRun, since a change without a table belongs to the tail and is reported
        // without a byte count.
        if (!c.table)
            tail = true;
        else if (c.isRun())
            outside += DifferingBytes(c);
        else
            unused += DifferingBytes(c);
    }
    std::vector<std::string> lines;
    const auto add = [&](std::size_t bytes, const char *where) {
        if (bytes > 0)
            lines.push_back("and " + ChangedBytes(bytes) + " " + where + "; `nuvask-tool diff` lists " + (bytes == 1 ? "it" : "them"));
    };
    add(outside, "outside named fields");
    add(unused, "in records not in use");
    if (tail)
        lines.push_back("and the bytes after the first " + std::to_string(SaveImage::kSize) + " changed; `nuvask-tool diff` lists them");
    return lines;
}

} // namespace nuvask
