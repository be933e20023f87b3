/*
 * Fills combo boxes so that an item's position is its code, and turns codes into selections and
 * back.
 */
#include "ListHelpers.h"

#include "GameText.h"

namespace nuvask {

void FillCombo(QComboBox *combo, NameTable table)
{
    for (std::string_view name : table)
        combo->addItem(FromGameText(std::string(name)));
}

void FillCombo(QComboBox *combo, const QStringList &items)
{
    combo->addItems(items);
}

void SelectCode(QComboBox *combo, long long code)
{
    // Qt takes -1 as no selection; a code of 14 in a list of 14 items ends up there.
    combo->setCurrentIndex(code >= 0 && code < combo->count() ? static_cast<int>(code) : -1);
}

std::uint8_t SelectedOr(const QComboBox *combo, std::uint8_t stored)
{
    const int i = combo->currentIndex();
    return i >= 0 ? static_cast<std::uint8_t>(i) : stored;
}

} // namespace nuvask
