// Lists that offer a choice of codes: filled in table order, so that an item's position is
// the code the image stores.
#pragma once

#include "GameText.h"
#include "NameTables.h"

#include <QString>

#include <cstdint>
#include <string_view>

class QComboBox;
class QListWidget;
class QWidget;

namespace nuvask {

void FillNames(QComboBox *combo, NameTable names);
void FillNames(QListWidget *list, NameTable names);

// A list box in which any number of items can be selected, each click toggling one.
QListWidget *MakeMultiList(QWidget *parent = nullptr);

// Widens a list so that its longest item, or the sample when longer, shows without scrolling.
void FitListWidth(QListWidget *list, const QString &sample = QString());

// Selects the item at code, or nothing when the list has no such item.
void SelectCode(QComboBox *combo, long long code);

// True when the list shows one of its entries. Otherwise the user is told that the stored code
// is none of them and the list gets the focus: a dialog must not store a code its list cannot
// show, nor one the user never chose.
bool RequireChoice(QComboBox *combo, const QString &label, long long stored, QWidget *parent);

// The selected item's position, or the stored code when the list shows no selection: a list
// that could not show a code must not replace it with one the user never chose.
std::uint8_t SelectedOr(const QComboBox *combo, std::uint8_t stored);

} // namespace nuvask
