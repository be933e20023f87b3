// One record table of the open game as an item model (CTableModel), and the sort and filter
// over it (CTableProxy): cells are formatted once and read again only for the records a step
// touched.
#pragma once

#include <RecordTables.h>
#include <Result.h>

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>

#include <memory>
#include <string>
#include <vector>

namespace nuvask {

class CNuvaskDoc;
class TouchedRecords;

class CTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    CTableModel(CNuvaskDoc &doc, const RecordTable &table, QObject *parent = nullptr);

    const RecordTable &table() const { return m_rows->table(); }
    const TableRows &rows() const { return *m_rows; }
    CNuvaskDoc &doc() const { return m_doc; }
    int record(int row) const { return m_rows->record(row); }

    // Stores text (as Edit Fields' editors give it) in a column of the records as one undo
    // step ("Set colony 3 population" for one, "Set experience of 6 ships" for more); nothing
    // is stored when any record refuses it, and the failure says which and why.
    Result store(int column, const std::vector<int> &records, const std::string &text);

    // The rows of the records that a step touched (and of those named after them) read again;
    // all rows anew when the step took or freed a record.
    void refresh(const TouchedRecords &touched);
    // Everything anew (another game).
    void reload();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

signals:
    // A store changed the game.
    void stored();

private:
    CNuvaskDoc &m_doc;
    const RecordTable &m_table;
    std::unique_ptr<TableRows> m_rows;
};

class CTableProxy : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit CTableProxy(CTableModel &source, QObject *parent = nullptr);

    // The Edit Fields rule: rows whose cells hold every word, case-blind.
    void setFilterWords(const QString &filter);
    // A player's records only (-1: all players).
    void setPlayer(int player);
    int player() const { return m_player; }

    // The source rows as shown, in their order.
    std::vector<int> shownRows() const;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    CTableModel &m_source;
    std::vector<std::string> m_words;
    int m_player = -1;
};

} // namespace nuvask
