// Lists that offer a choice of codes: filled in table order, so that an item's position is
// the code the image stores.
#pragma once

#include "NameTables.h"

#include <QString>

#include <cstdint>
#include <string_view>

class QComboBox;
class QListWidget;

namespace nuvask {

inline QString FromName(std::string_view name)
{
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

void FillNames(QComboBox *combo, NameTable names);
void FillNames(QListWidget *list, NameTable names);

// Selects the item at code, or nothing when the list has no such item.
void SelectCode(QComboBox *combo, long long code);

// The selected item's position, or the stored code when the list shows no selection: a list
// that could not show a code must not replace it with one the user never chose.
std::uint8_t SelectedOr(const QComboBox *combo, std::uint8_t stored);

} // namespace nuvask
