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

QStringList OwnerEntries(const SaveImage &image, const QString &emptyPlayer)
{
    QStringList entries;
    for (int p = 0; p < PlayerRecord::kCount; ++p) {
        const ConstPlayerRecord player = image.player(p);
        entries << (player.isNamed() ? FromGameText(player.name()) : emptyPlayer);
    }
    for (std::string_view name : kNonPlayerOwnerNames)
        entries << FromName(name);
    return entries;
}

void FitListWidth(QListWidget *list, const QString &sample)
{
    const int text = std::max(list->sizeHintForColumn(0), list->fontMetrics().horizontalAdvance(sample) + 8);
    const int frame = 2 * list->frameWidth();
    const int scrollBar = list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
    list->setMinimumWidth(text + frame + scrollBar);
}

} // namespace nuvask
