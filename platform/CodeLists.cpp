/*
 * Fills combo and list boxes from name tables and converts between a stored code and the selected
 * position. SelectCode leaves a combo without a selection when the code has no item. RequireChoice
 * and SelectedOr both test for that index of -1: the one refuses with a message, the other keeps
 * the stored code.
 */
#include "CodeLists.h"

#include "MessageBox.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QListWidget>
#include <QStyle>

#include <algorithm>

namespace nuvask {

// Items are appended without clearing, so position equals code only when the combo starts out
// empty.
void FillNames(QComboBox *combo, NameTable names)
{
    for (std::string_view name : names)
        combo->addItem(FromGameText(name));
}

void FillNames(QListWidget *list, NameTable names)
{
    for (std::string_view name : names)
        list->addItem(FromGameText(name));
}

QListWidget *MakeMultiList(QWidget *parent)
{
    auto *list = new QListWidget(parent);
    list->setSelectionMode(QAbstractItemView::MultiSelection);
    return list;
}

void FitListWidth(QListWidget *list, const QString &sample)
{
    // The widths of the texts alone: the item delegate would lay out every item in full,
    // which a list of 212 names makes slow to open.
    const QFontMetrics fm = list->fontMetrics();
    int widest = fm.horizontalAdvance(sample);
    for (int i = 0; i < list->count(); ++i)
        widest = std::max(widest, fm.horizontalAdvance(list->item(i)->text()));
    const int margins = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
    // At least 8 pixels go beside the text: a focus margin of 2 gives 2 * (2 + 1) = 6, so 8 is
    // used.
    const int text = widest + std::max(margins, 8);
    const int frame = 2 * list->frameWidth();
    const int scrollBar = list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
    list->setMinimumWidth(text + frame + scrollBar);
}

void SelectCode(QComboBox *combo, long long code)
{
    // The range is checked on the long long, before the cast: with 5 items, 4 selects the last,
    // while 5 and -1 clear the selection.
    combo->setCurrentIndex(code >= 0 && code < combo->count() ? static_cast<int>(code) : -1);
}

bool RequireChoice(QComboBox *combo, const QString &label, long long stored, QWidget *parent)
{
    if (combo->currentIndex() >= 0)
        return true;
    QString name = label;
    name.remove(QLatin1Char('&'));
    ShowMessageBox(parent,
                   //: %1 is the list's label, as "Size"; %2 the number stored in the game
                   QCoreApplication::translate("CodeLists", "%1 holds the code %2, which is none of its entries: choose one first.")
                       .arg(name.simplified())
                       .arg(stored),
                   QCoreApplication::translate("CodeLists", "Error"), MessageStyle::IconError);
    combo->setFocus();
    return false;
}

std::uint8_t SelectedOr(const QComboBox *combo, std::uint8_t stored)
{
    const int i = combo->currentIndex();
    return i >= 0 ? static_cast<std::uint8_t>(i) : stored;
}

} // namespace nuvask
