/*
 * Shows one record table to Qt views from cells cached in a TableRows, and sorts and filters that
 * cache through a proxy. Edits go the other way: store() changes the document's image and leaves
 * the cache alone, so the rows show new values only once refresh() or reload() has run. The proxy
 * reads the same cache directly for words, player and sort keys, and Qt's model signals tell it
 * when to look again.
 */
#include "TablesModel.h"

#include "GameText.h"
#include "NuvaskDoc.h"

#include <FieldTree.h>
#include <SaveImage.h>
#include <TouchedRecords.h>

#include <QCoreApplication>

#include <utility>

namespace nuvask {

// The table is held by reference and must outlive the model.
CTableModel::CTableModel(CNuvaskDoc &doc, const RecordTable &table, QObject *parent)
    : QAbstractTableModel(parent)
    , m_doc(doc)
    , m_table(table)
    , m_rows(std::make_unique<TableRows>(table, std::as_const(doc).GetImage()))
{
}

Result CTableModel::store(int column, const std::vector<int> &records, const std::string &text)
{
    if (records.empty())
        return Result::success();
    // front() relies on the empty case having returned above.
    const std::string label = records.size() == 1 ? CellSetLabel(m_table, column, records.front())
                                                  : BulkSetLabel(m_table, column, records.size());
    // Filled in by the lambda during Edit, so a refusal from StoreCells reaches the caller even
    // though Edit itself returns only whether something changed.
    Result stored = Result::success();
    // The step's recordsChanged redraws the rows.
    const bool changed = m_doc.Edit(FromGameText(label),
                                    [&](SaveImage &image) { stored = StoreCells(image, m_table, column, records, text); });
    // The local result hides the signal of the same name, hence this->.
    if (changed)
        emit this->stored();
    return stored;
}

void CTableModel::refresh(const TouchedRecords &touched)
{
    const SaveImage &image = std::as_const(m_doc).GetImage();
    const TableLayout &layout = *m_table.layout;
    // A touch of the global table also calls for the row check, even when no record of this table
    // was touched.
    const bool mayChangeRows = !touched.of(layout).empty() || !touched.of(GlobalTable()).empty();
    if (mayChangeRows && !m_rows->sameRecords(image)) {
        reload();
        return;
    }
    // Widened only after the row check, as a reload would have read the dependents anyway.
    const TouchedRecords all = touched.withDependents(image);
    const int last = columnCount() - 1;
    for (int record : all.of(layout)) {
        const int row = m_rows->rowOf(record);
        // A touched record without a row gives a negative number and has nothing to redraw.
        if (row < 0)
            continue;
        // The cache must be current before dataChanged, because the proxy may sort and filter by
        // it while the signal runs.
        m_rows->refresh(image, row);
        emit dataChanged(index(row, 0), index(row, last));
    }
}

void CTableModel::reload()
{
    // The swap frees the old TableRows, so references got from rows() or key() end here.
    beginResetModel();
    m_rows = std::make_unique<TableRows>(m_table, std::as_const(m_doc).GetImage());
    endResetModel();
}

int CTableModel::rowCount(const QModelIndex &parent) const
{
    // The table is flat: a valid parent is a cell, which has no children.
    return parent.isValid() ? 0 : m_rows->rowCount();
}

int CTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows->columnCount();
}

QVariant CTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole || role == Qt::AccessibleTextRole)
        return FromGameText(m_rows->cell(index.row(), index.column()));
    if (role == Qt::TextAlignmentRole && m_rows->key(index.row(), index.column()).rank == 0)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant CTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columnCount())
        return {};
    const TableColumn &column = m_table.columns[static_cast<std::size_t>(section)];
    // The field names are the catalogue's, as Edit Fields shows them; the others are words.
    if (column.field)
        return QString::fromStdString(column.title);
    return QCoreApplication::translate("Tables", column.title.c_str());
}

Qt::ItemFlags CTableModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() < columnCount() && m_table.columns[static_cast<std::size_t>(index.column())].editable())
        f |= Qt::ItemIsEditable;
    return f;
}

CTableProxy::CTableProxy(CTableModel &source, QObject *parent) : QSortFilterProxyModel(parent), m_source(source)
{
    setSourceModel(&source);
    setDynamicSortFilter(true);
}

void CTableProxy::setFilterWords(const QString &filter)
{
    // Words are compared after splitting, so a text that yields the same words does not filter
    // again.
    std::vector<std::string> words = FilterWords(ToGameText(filter));
    if (words == m_words)
        return;
    m_words = std::move(words);
    invalidateRowsFilter();
}

void CTableProxy::setPlayer(int player)
{
    if (player == m_player)
        return;
    m_player = player;
    invalidateRowsFilter();
}

std::vector<int> CTableProxy::shownRows() const
{
    std::vector<int> rows;
    rows.reserve(static_cast<std::size_t>(rowCount()));
    // With source rows 0, 1 and 2 shown as 2, 0, the result is {2, 0}.
    for (int r = 0; r < rowCount(); ++r)
        rows.push_back(mapToSource(index(r, 0)).row());
    return rows;
}

bool CTableProxy::filterAcceptsRow(int sourceRow, const QModelIndex &) const
{
    return m_source.rows().shown(sourceRow, m_words, m_player);
}

// Both indexes are the source model's, so their rows index the cache directly. With equal keys in
// rows 3 and 7, row 3 is less than 7 and not the reverse.
bool CTableProxy::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    const TableRows &rows = m_source.rows();
    const SortKey &a = rows.key(left.row(), left.column());
    const SortKey &b = rows.key(right.row(), right.column());
    // Equal values keep the table's order.
    if (a < b)
        return true;
    if (b < a)
        return false;
    return left.row() < right.row();
}

} // namespace nuvask
