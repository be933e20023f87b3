// The table "Values" of the History window: a row per player, a column per save, the chosen
// measure's numbers, with the players and saves as headers for screen readers.
#pragma once

#include <History.h>

#include <QAbstractTableModel>

namespace nuvask {

class HistoryValuesModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    void show(const HistoryTable &table, Measure measure);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    HistoryTable m_table;
    Measure m_measure = Measure::Colonies;
};

} // namespace nuvask
