/*
 * Presents the document's FieldTree to Qt's views, showing just the rows the filter lets through.
 * Each index carries its row number in the whole tree as its internal id, while its own row is the
 * place among the shown siblings; m_shown and m_tops lead from parent to children, m_position from
 * a tree row back to its place. rebuildShown derives all three and has to run whenever the tree or
 * the filter changes, inside a model reset once views are attached. Values are written through the
 * document's Edit, and its recordsChanged brings the new text back into the tree.
 */
#include "FieldsModel.h"

#include "NuvaskDoc.h"

#include <SaveImage.h>

namespace nuvask {

CFieldsModel::CFieldsModel(CNuvaskDoc &doc, QObject *parent)
    : QAbstractItemModel(parent)
    , m_doc(doc)
    , m_tree(std::make_unique<FieldTree>(doc.GetImage()))
{
    rebuildShown();
    // Sets, undo, redo, other editors and drags on the map: only the records a step touched
    // are read again.
    connect(&doc, &CNuvaskDoc::recordsChanged, this, &CFieldsModel::refreshRecords);
    connect(&doc, &CNuvaskDoc::documentReset, this, [this] {
        beginResetModel();
        // Replaced inside the reset, because indexes handed out earlier carry row numbers of the
        // old tree.
        m_tree = std::make_unique<FieldTree>(m_doc.GetImage());
        rebuildShown();
        endResetModel();
    });
}

// The -1 for an invalid index doubles as the root: index and rowCount take it to mean the top
// rows.
int CFieldsModel::treeRow(const QModelIndex &index) const
{
    return index.isValid() ? static_cast<int>(index.internalId()) : -1;
}

QModelIndex CFieldsModel::indexOf(int row, int column) const
{
    if (row < 0 || row >= static_cast<int>(m_position.size()) || m_position[static_cast<std::size_t>(row)] < 0)
        return {};
    return createIndex(m_position[static_cast<std::size_t>(row)], column, static_cast<quintptr>(row));
}

void CFieldsModel::setFilter(const QString &filter)
{
    // A reset costs the views their selection and open branches, so the same filter again is
    // ignored.
    if (filter == m_filter)
        return;
    beginResetModel();
    m_filter = filter;
    rebuildShown();
    endResetModel();
}

// With row 0 at the top, rows 1 and 2 its children and row 1 filtered out, m_tops is {0},
// m_shown[0] is {2}, m_position is {0, -1, 0} and the count is 2.
void CFieldsModel::rebuildShown()
{
    const std::vector<FieldRow> &rows = m_tree->rows();
    const std::vector<bool> shown = ShownRows(*m_tree, m_filter.toStdString());
    m_shown.resize(rows.size());
    for (std::vector<int> &children : m_shown)
        children.clear();
    m_tops.clear();
    m_position.assign(rows.size(), -1);
    m_shownCount = 0;
    for (std::size_t n = 0; n < rows.size(); ++n) {
        if (!shown[n])
            continue;
        // A shown row relies on its parent being shown too: a hidden parent has position -1, and
        // parent() would return the root for it.
        std::vector<int> &siblings = rows[n].parent < 0 ? m_tops : m_shown[static_cast<std::size_t>(rows[n].parent)];
        m_position[n] = static_cast<int>(siblings.size());
        siblings.push_back(static_cast<int>(n));
        ++m_shownCount;
    }
}

// A layout change instead of a reset keeps the selection and the open branches. The filter is not
// applied again, so a row stays in place after its value changes; m_position needs the refresh to
// keep the tree's row numbers.
void CFieldsModel::refreshRecords(const TouchedRecords &touched)
{
    emit layoutAboutToBeChanged();
    m_tree->refreshRecords(m_doc.GetImage(), touched);
    emit layoutChanged();
}

Result CFieldsModel::set(int row, const std::string &text)
{
    if (row < 0 || row >= static_cast<int>(m_tree->rows().size()) || !m_tree->row(row).editable())
        return Result::failure(tr("Only a field or a run of bytes takes a value.").toStdString());
    const FieldRow &r = m_tree->row(row);
    // Parsed before Edit is called, so a refused text never starts an undo step.
    const Expected<std::vector<std::uint8_t>> bytes = ParseFieldValue(r.slot, text, m_doc.GetImage());
    if (!bytes)
        return Result::failure(bytes.error());
    // Carries StoreField's outcome out of the action. Edit's own result would not do, as it is
    // also false when the bytes already held this value.
    Result stored = Result::success();
    // The step's recordsChanged redraws the record's rows (and those named after it). SetLabel's
    // words in the user's language; the record and the path stay the game's.
    //: The undo step of Edit Fields' Set: %1 is the record ("player 1 Psiros"), %2 the field's path
    const QString step = tr("Set %1 %2").arg(QString::fromStdString(r.label), QString::fromStdString(r.path));
    m_doc.Edit(step, [&](SaveImage &image) { stored = StoreField(image, r.slot, *bytes); });
    return stored;
}

QModelIndex CFieldsModel::index(int row, int column, const QModelIndex &parent) const
{
    const int p = treeRow(parent);
    const std::vector<int> &children = p < 0 ? m_tops : m_shown[static_cast<std::size_t>(p)];
    if (row < 0 || row >= static_cast<int>(children.size()) || column < 0 || column >= ColumnCount)
        return {};
    // row counts shown siblings, the id names the tree row: in rebuildShown's example, child 0 of
    // row 0 carries the id 2.
    return createIndex(row, column, static_cast<quintptr>(children[static_cast<std::size_t>(row)]));
}

QModelIndex CFieldsModel::parent(const QModelIndex &child) const
{
    const int n = treeRow(child);
    if (n < 0)
        return {};
    return indexOf(m_tree->row(n).parent);
}

int CFieldsModel::rowCount(const QModelIndex &parent) const
{
    // Children hang from the first column alone, as Qt's views expect.
    if (parent.isValid() && parent.column() != 0)
        return 0;
    const int p = treeRow(parent);
    return static_cast<int>(p < 0 ? m_tops.size() : m_shown[static_cast<std::size_t>(p)].size());
}

int CFieldsModel::columnCount(const QModelIndex &) const
{
    return ColumnCount;
}

QVariant CFieldsModel::data(const QModelIndex &index, int role) const
{
    const int n = treeRow(index);
    // The tooltip role passes too, so a value cut off by its column can be read in full.
    if (n < 0 || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    const FieldRow &r = m_tree->row(n);
    switch (index.column()) {
    case FieldColumn:
        // Labels show the game's names as Printable writes them: UTF-8, controls escaped.
        return QString::fromStdString(role == Qt::ToolTipRole && !r.label.empty() ? r.label + ": " + r.path : r.name);
    case ValueColumn:
        return QString::fromStdString(r.value);
    case OffsetColumn:
        return QString::fromStdString(OffsetText(r));
    case TypeColumn:
        return QString::fromStdString(TypeText(r));
    default:
        return {};
    }
}

QVariant CFieldsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    // Marked here for translation and translated when asked for. The order has to match the column
    // numbers, since section indexes the array.
    static const char *const kTitles[ColumnCount] = {QT_TR_NOOP("Field"), QT_TR_NOOP("Value"), QT_TR_NOOP("Offset"),
                                                     QT_TR_NOOP("Type")};
    return section >= 0 && section < ColumnCount ? tr(kTitles[section]) : QVariant();
}

} // namespace nuvask
