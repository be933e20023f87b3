// The saves of the History window in their order, without a window: which are read, which
// are of another game (and whether the user keeps them), and the table of those that count.
#pragma once

#include <History.h>
#include <SaveImage.h>

#include <QString>

#include <memory>
#include <vector>

namespace nuvask {

class HistorySaves
{
public:
    struct Entry
    {
        QString label;                          // the file name
        QString error;                          // why it could not be read; empty when read
        std::shared_ptr<const SaveImage> image; // null when not read
        SaveMeasures measures;
        bool kept = false; // "Keep" chosen on a save of another game
    };

    // Each new save goes before the first one whose name comes after it in natural order, so
    // that chosen files stand in name order and the order the user made stays as it was.
    void add(const QString &label, std::unique_ptr<SaveImage> image);
    void addUnreadable(const QString &label, const QString &error);

    int count() const { return static_cast<int>(m_entries.size()); }
    const Entry &at(int i) const { return m_entries.at(static_cast<std::size_t>(i)); }
    // Whether the save's galaxy is not that of the first save read, in the present order.
    bool isOtherGame(int i) const;
    // Read, and of the first one's game or kept.
    bool counts(int i) const;

    // Swaps the save with its neighbour by (-1 or 1); false at an end.
    bool move(int i, int by);
    void setKept(int i, bool kept);

    // The saves that count, in order.
    HistoryTable table() const;

private:
    void insert(Entry entry);

    std::vector<Entry> m_entries;
};

} // namespace nuvask
