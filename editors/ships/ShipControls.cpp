/*
 * Copies ship records to and from a detached byte array, so that a dialog can edit one without
 * touching the image, and builds the list of owner names.
 */
#include "ShipControls.h"

#include "GameText.h"

#include <QComboBox>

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
    // An unnamed player still gets an entry, so index and owner code stay equal.
    for (int p = 0; p < PlayerRecord::kCount; ++p) {
        const ConstPlayerRecord player = image.player(p);
        entries << (player.isNamed() ? FromGameText(player.name()) : emptyPlayer);
    }
    for (std::string_view name : kNonPlayerOwnerNames)
        entries << FromGameText(name);
    return entries;
}

} // namespace nuvask
