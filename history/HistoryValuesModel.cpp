/*
 * Serves views from its own copy of the table: show() swaps table and measure inside one model
 * reset, and the other methods answer from that copy alone.
 */
#include "HistoryValuesModel.h"

#include <GameText.h>

namespace nuvask {

void HistoryValuesModel::show(const HistoryTable &table, Measure measure)
{
    beginResetModel();
    m_table = table;
    m_measure = measure;
    endResetModel();
}

int HistoryValuesModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: a cell has no children, so a valid parent gets no rows.
    return parent.isValid() ? 0 : static_cast<int>(m_table.players().size());
}

int HistoryValuesModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_table.saves().size());
}

QVariant HistoryValuesModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const std::optional<long long> v =
        m_table.value(static_cast<std::size_t>(index.row()), static_cast<std::size_t>(index.column()), m_measure);
    // A save without the player stays distinct from a count of 0 in each role: a dash on screen, a
    // word for screen readers, and an invalid QVariant as edit data.
    if (role == Qt::DisplayRole)
        return v ? QString::number(*v) : QStringLiteral("-");
    if (role == Qt::AccessibleTextRole)
        return v ? QString::number(*v) : tr("none", "a save without the player");
    if (role == Qt::EditRole)
        return v ? QVariant(*v) : QVariant();
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant HistoryValuesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || section < 0)
        return QAbstractTableModel::headerData(section, orientation, role);
    const auto s = static_cast<std::size_t>(section);
    if (orientation == Qt::Horizontal)
        return s < m_table.saves().size() ? QString::fromStdString(m_table.saves()[s]) : QVariant();
    return s < m_table.players().size() ? FromGameText(m_table.players()[s].name) : QVariant();
}

} // namespace nuvask
