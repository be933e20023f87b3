/*
 * Loads, saves and compares whole games in memory, so that a test can tell which bytes an action
 * changed. A game is read through LoadGame from a byte buffer, and written through StoreGame into
 * one, which Reopen can read again. Loading hands back null on failure, and saving an empty
 * optional, which leaves the verdict to the calling test.
 */
#include "GameTestSupport.h"

#include <QComboBox>
#include <QFile>
#include <QListWidget>

#include <algorithm>

namespace nuvask::testing {

std::unique_ptr<SaveImage> CopyOf(const SaveImage &image)
{
    auto copy = std::make_unique<SaveImage>();
    copy->copyFrom(image);
    return copy;
}

std::unique_ptr<SaveImage> LoadRealGame(SaveTail *tail)
{
    QFile file(QStringLiteral(NUVASK_SHARED_FIXTURES "/real-2player.GAM"));
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    const QByteArray bytes = file.readAll();
    auto image = std::make_unique<SaveImage>();
    // LoadGame needs a tail to fill, so this one takes it when the caller passed none.
    SaveTail scratch;
    MemorySource source(reinterpret_cast<const std::uint8_t *>(bytes.constData()), static_cast<std::size_t>(bytes.size()));
    if (LoadGame(source, *image, tail ? *tail : scratch) != LoadResult::Ok)
        return nullptr;
    return image;
}

// Both files get the same tail, so a differing offset stems from the images.
std::optional<SavedPair> SaveBoth(SaveImage &original, SaveImage &edited, const SaveTail &tail)
{
    VectorSink before;
    VectorSink after;
    if (!StoreGame(before, original, tail) || !StoreGame(after, edited, tail))
        return std::nullopt;
    SavedPair pair{std::move(before.bytes), std::move(after.bytes), {}};
    // Only offsets that both files have are compared.
    for (std::size_t i = 0; i < std::min(pair.before.size(), pair.after.size()); ++i) {
        if (pair.before[i] != pair.after[i])
            pair.changed << i;
    }
    return pair;
}

std::unique_ptr<SaveImage> Reopen(const std::vector<std::uint8_t> &file)
{
    auto image = std::make_unique<SaveImage>();
    SaveTail tail;
    MemorySource source(file.data(), file.size());
    if (LoadGame(source, *image, tail) != LoadResult::Ok)
        return nullptr;
    return image;
}

QString ImageDifferences(const SaveImage &expected, const SaveImage &actual)
{
    QStringList lines;
    int count = 0;
    for (std::size_t i = 0; i < SaveImage::kSize; ++i) {
        if (expected.data()[i] == actual.data()[i])
            continue;
        // Counting goes on past the listed lines: with 20 differing bytes the heading says 20 and
        // 16 lines follow.
        if (++count <= 16) {
            lines << QStringLiteral("offset 0x%1: expected 0x%2, found 0x%3")
                         .arg(i, 5, 16, QLatin1Char('0'))
                         .arg(expected.data()[i], 2, 16, QLatin1Char('0'))
                         .arg(actual.data()[i], 2, 16, QLatin1Char('0'));
        }
    }
    if (count == 0)
        return QString();
    return QStringLiteral("%1 bytes differ:\n").arg(count) + lines.join(QLatin1Char('\n'));
}

QStringList ItemTexts(const QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

int SelectedRow(const QListWidget *list)
{
    const auto selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->row(selected.first());
}

} // namespace nuvask::testing
