#include "ShipControls.h"

#include "GameText.h"

#include <QComboBox>
#include <QListWidget>
#include <QStyle>

#include <algorithm>

namespace nuvask {

ShipBytes CopyShip(const ShipRecord &ship)
{
    ShipBytes bytes;
    std::copy_n(ship.data(), bytes.size(), bytes.begin());
    return bytes;
}

void WriteShip(const ShipRecord &ship, const ShipBytes &bytes)
{
    std::copy(bytes.begin(), bytes.end(), ship.data());
}

QStringList OwnerEntries(SaveImage &image, const QString &emptyPlayer)
{
    QStringList entries;
    for (int p = 0; p < PlayerRecord::kCount; ++p) {
        const PlayerRecord player = image.player(p);
        entries << (player.isNamed() ? FromGameText(player.name()) : emptyPlayer);
    }
    for (std::string_view name : kNonPlayerOwnerNames)
        entries << QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
    return entries;
}

void FillNames(QComboBox *combo, NameTable names)
{
    for (std::string_view name : names)
        combo->addItem(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
}

void FillNames(QListWidget *list, NameTable names)
{
    for (std::string_view name : names)
        list->addItem(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
}

void FitListWidth(QListWidget *list, const QString &sample)
{
    const int text = std::max(list->sizeHintForColumn(0), list->fontMetrics().horizontalAdvance(sample) + 8);
    const int frame = 2 * list->frameWidth();
    const int scrollBar = list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
    list->setMinimumWidth(text + frame + scrollBar);
}

void SelectCode(QComboBox *combo, long long code)
{
    combo->setCurrentIndex(code >= 0 && code < combo->count() ? static_cast<int>(code) : -1);
}

std::uint8_t SelectedOr(const QComboBox *combo, std::uint8_t stored)
{
    const int index = combo->currentIndex();
    return index < 0 ? stored : static_cast<std::uint8_t>(index);
}

} // namespace nuvask
