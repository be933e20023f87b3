#include "CodeLists.h"

#include <QComboBox>
#include <QListWidget>

namespace nuvask {

void FillNames(QComboBox *combo, NameTable names)
{
    for (std::string_view name : names)
        combo->addItem(FromName(name));
}

void FillNames(QListWidget *list, NameTable names)
{
    for (std::string_view name : names)
        list->addItem(FromName(name));
}

void SelectCode(QComboBox *combo, long long code)
{
    combo->setCurrentIndex(code >= 0 && code < combo->count() ? static_cast<int>(code) : -1);
}

std::uint8_t SelectedOr(const QComboBox *combo, std::uint8_t stored)
{
    const int i = combo->currentIndex();
    return i >= 0 ? static_cast<std::uint8_t>(i) : stored;
}

} // namespace nuvask
