// Small pieces shared by the ship dialogs: the working record, owner lists, and combos that
// stand for a stored code.
#pragma once

#include "CodeLists.h"
#include "SaveImage.h"
#include "ShipCreation.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

class QComboBox;

namespace nuvask {

ShipBytes CopyShip(const ShipRecord &ship);
void WriteShip(const ShipRecord &ship, const ShipBytes &bytes);

// The fifteen owner names, index = owner code: the eight players (emptyPlayer for a player
// without a name), then the Antarans, the Guardian and the monsters.
QStringList OwnerEntries(const SaveImage &image, const QString &emptyPlayer);

} // namespace nuvask
