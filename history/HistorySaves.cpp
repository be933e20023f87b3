/*
 * Keeps the saves in one vector whose order decides the rest: the first entry with an image sets
 * the game that the others are compared with, so an insertion or a move can change which saves
 * count. Both add methods end in insert(), and table() is built afresh from the order and the kept
 * marks at each call.
 */
#include "HistorySaves.h"

#include <algorithm>

namespace nuvask {

void HistorySaves::insert(Entry entry)
{
    const std::string name = entry.label.toStdString();
    const auto at = std::find_if(m_entries.begin(), m_entries.end(),
                                 [&](const Entry &e) { return NaturalLess(name, e.label.toStdString()); });
    m_entries.insert(at, std::move(entry));
}

void HistorySaves::add(const QString &label, std::unique_ptr<SaveImage> image)
{
    Entry e;
    e.label = label;
    // Measured before the move below, which leaves image null.
    e.measures = MeasureSave(*image);
    e.image = std::move(image);
    insert(std::move(e));
}

void HistorySaves::addUnreadable(const QString &label, const QString &error)
{
    Entry e;
    e.label = label;
    e.error = error;
    insert(std::move(e));
}

bool HistorySaves::isOtherGame(int i) const
{
    const Entry &e = at(i);
    if (!e.image)
        return false;
    // The entry at i has an image itself, so the search cannot end without a hit; the first save
    // read is compared with itself.
    const auto first = std::find_if(m_entries.begin(), m_entries.end(), [](const Entry &x) { return x.image != nullptr; });
    return !SameGalaxy(*first->image, *e.image);
}

bool HistorySaves::counts(int i) const
{
    return at(i).image && (at(i).kept || !isOtherGame(i));
}

bool HistorySaves::move(int i, int by)
{
    const int j = i + by;
    if (i < 0 || i >= count() || j < 0 || j >= count())
        return false;
    std::swap(m_entries[static_cast<std::size_t>(i)], m_entries[static_cast<std::size_t>(j)]);
    return true;
}

void HistorySaves::setKept(int i, bool kept)
{
    m_entries.at(static_cast<std::size_t>(i)).kept = kept;
}

HistoryTable HistorySaves::table() const
{
    HistoryTable t;
    for (int i = 0; i < count(); ++i) {
        if (counts(i))
            t.addSave(at(i).label.toStdString(), at(i).measures);
    }
    return t;
}

} // namespace nuvask
