// Filling and reading the code lists of the systems dialogs.
#pragma once

#include "NameTables.h"

#include <QComboBox>
#include <QStringList>

#include <cstdint>

namespace nuvask {

// Every entry of the table, in table order, so that an item's position is the code.
void FillCombo(QComboBox *combo, NameTable table);
void FillCombo(QComboBox *combo, const QStringList &items);

// Selects the item at code, or nothing when the list has no such item.
void SelectCode(QComboBox *combo, long long code);

// The selected position, or the stored code when the list shows no selection: a list that
// could not show a code must not replace it with one outside its table.
std::uint8_t SelectedOr(const QComboBox *combo, std::uint8_t stored);

} // namespace nuvask
