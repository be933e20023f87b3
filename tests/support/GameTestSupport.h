// Test games and their comparison: the shared real game, images compared byte for byte, and
// list controls read back, for tests that check exactly which bytes of a game an action changed.
#pragma once

#include "GameFile.h"
#include "SaveImage.h"

#include <QString>
#include <QStringList>
#include <QTest>

#include <QList>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QComboBox;
class QListWidget;

namespace nuvask::testing {

std::unique_ptr<SaveImage> CopyOf(const SaveImage &image);

// The shared real two-player game (and its tail, when asked), or null when the shared
// fixtures are absent.
std::unique_ptr<SaveImage> LoadRealGame(SaveTail *tail = nullptr);

// The offsets where the images differ (the first 16 of them) with both values, or an empty
// text when they are equal.
QString ImageDifferences(const SaveImage &expected, const SaveImage &actual);

// Both games saved as Save does (lane masks recomputed, tail appended), and the offsets at
// which the two files differ; nothing when a save failed.
struct SavedPair
{
    std::vector<std::uint8_t> before;
    std::vector<std::uint8_t> after;
    QList<std::size_t> changed;
};
std::optional<SavedPair> SaveBoth(SaveImage &original, SaveImage &edited, const SaveTail &tail);

// A saved file opened again as Open does; null when it does not load.
std::unique_ptr<SaveImage> Reopen(const std::vector<std::uint8_t> &file);

QStringList ItemTexts(const QComboBox *combo);

// The first selected row of a list, or -1.
int SelectedRow(const QListWidget *list);

} // namespace nuvask::testing

// Fails the test unless the two images hold the same bytes, naming the bytes that differ.
#define COMPARE_IMAGES(actual, expected)                                                                               \
    do {                                                                                                               \
        const QString differences_ = nuvask::testing::ImageDifferences((expected), (actual));                          \
        if (!differences_.isEmpty())                                                                                   \
            QFAIL(qPrintable(differences_));                                                                           \
    } while (false)
