/*
 * Loads several saves, orders them by file name and prints their measures as CSV or as aligned
 * tables. HistoryCommand drives the rest: it reads every file before it prints a table, sorts, and
 * only then compares each save with the first and adds it to the HistoryTable. The order matters,
 * because columns follow the order of adding and the reference galaxy is that of the first save
 * after sorting, not the first path given.
 */
#include "GameHistory.h"

#include "CommandLine.h"
#include "GameFiles.h"
#include "PrintableText.h"

#include <SaveImage.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace nuvask::tool {

namespace {

// Also the result when saves of another game were left out; only an unreadable file gives kFailed.
constexpr int kClean = 0;
constexpr int kFailed = 2;

void PrintError(const std::string &message)
{
    const std::string line = "nuvask-tool: " + message + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
}

struct Save
{
    std::string path;
    std::string label;
    // Held by pointer, so that sorting and a growing vector move a pointer, not a whole image.
    std::unique_ptr<SaveImage> image = std::make_unique<SaveImage>();
};

} // namespace

std::string SaveLabel(const std::string &path)
{
    return Utf8FromPath(PathFromUtf8(path).filename());
}

std::string HistoryText(const HistoryTable &table)
{
    std::vector<std::string> names;
    // Starts at the heading's width, so the heading fits even when every name is shorter.
    std::size_t nameWidth = DisplayWidth("player");
    for (const HistoryTable::Player &p : table.players()) {
        names.push_back(Printable(p.name));
        nameWidth = std::max(nameWidth, DisplayWidth(names.back()));
    }
    std::vector<std::string> labels;
    for (const std::string &label : table.saves())
        labels.push_back(PrintableUtf8(label));

    std::string out;
    for (const Measure m : kMeasures) {
        if (!out.empty())
            out += '\n';
        out += MeasureName(m);
        out += '\n';
        // Each column as wide as its label or its widest number.
        std::vector<std::vector<std::string>> cells(labels.size());
        std::vector<std::size_t> widths(labels.size());
        for (std::size_t s = 0; s < labels.size(); ++s) {
            widths[s] = DisplayWidth(labels[s]);
            for (std::size_t row = 0; row < names.size(); ++row) {
                const std::optional<long long> v = table.value(row, s, m);
                cells[s].push_back(v ? std::to_string(*v) : "-");
                // The cells are plain digits, a minus sign or "-", so their byte count is their
                // width; a label may not be, and needs DisplayWidth. A label 9 wide over 120 and
                // 95 gives a column of 9.
                widths[s] = std::max(widths[s], cells[s].back().size());
            }
        }
        out += PadRight("player", nameWidth);
        for (std::size_t s = 0; s < labels.size(); ++s)
            out += "  " + PadLeft(labels[s], widths[s]);
        out += '\n';
        for (std::size_t row = 0; row < names.size(); ++row) {
            out += PadRight(names[row], nameWidth);
            for (std::size_t s = 0; s < labels.size(); ++s)
                out += "  " + PadLeft(cells[s][row], widths[s]);
            out += '\n';
        }
    }
    return out;
}

int HistoryCommand(const std::vector<std::string> &paths, bool csv, bool keepOthers)
{
    std::vector<Save> saves;
    bool unreadable = false;
    for (const std::string &path : paths) {
        Save save;
        save.path = path;
        save.label = SaveLabel(path);
        if (const Result done = ReadImage(path, *save.image); !done) {
            PrintError(done.error());
            // Reading goes on after a failure, so that one run names every unreadable file.
            unreadable = true;
            continue;
        }
        saves.push_back(std::move(save));
    }
    if (unreadable)
        return kFailed;
    // Stable, so saves with equal labels, such as one file name in two folders, stay in the order
    // given.
    std::stable_sort(saves.begin(), saves.end(),
                     [](const Save &a, const Save &b) { return NaturalLess(a.label, b.label); });

    HistoryTable table;
    for (const Save &save : saves) {
        // The first save is compared with itself too. With no saves the loop body never runs, so
        // front() is not called on an empty vector.
        if (!SameGalaxy(*saves.front().image, *save.image)) {
            PrintError(PrintableUtf8(save.path) + (keepOthers ? ": (another game), kept" : ": (another game), left out"));
            if (!keepOthers)
                continue;
        }
        table.addSave(save.label, MeasureSave(*save.image));
    }
    // Must come before the first byte is written: on Windows a text-mode stream would turn each
    // "\n" into "\r\n".
    if (csv)
        UseBinaryStandardOutput();
    const std::string text = csv ? HistoryCsv(table) : HistoryText(table);
    std::fwrite(text.data(), 1, text.size(), stdout);
    return kClean;
}

} // namespace nuvask::tool
