// The field tree of the open game as an item model: columns Field, Value, Offset and Type, the
// rows a filter leaves, and the store of one value as one undo step.
#pragma once

#include <FieldTree.h>
#include <Result.h>

#include <QAbstractItemModel>

#include <memory>
#include <string>
#include <vector>

namespace nuvask {

class CNuvaskDoc;

class CFieldsModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    enum Column { FieldColumn, ValueColumn, OffsetColumn, TypeColumn, ColumnCount };

    explicit CFieldsModel(CNuvaskDoc &doc, QObject *parent = nullptr);

    const FieldTree &tree() const { return *m_tree; }
    // The tree row of an index, or -1 for the root.
    int treeRow(const QModelIndex &index) const;
    // The index of a tree row; invalid when the filter hides it.
    QModelIndex indexOf(int treeRow, int column = FieldColumn) const;

    void setFilter(const QString &filter);
    const QString &filter() const { return m_filter; }
    // Rows the filter shows.
    int shownCount() const { return m_shownCount; }

    // Parses text for the row's field and stores it as one undo step named "Set <record> <field>";
    // a value the field cannot hold stores nothing, and the cause gives the field's range.
    Result set(int treeRow, const std::string &text);

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    void rebuildShown();
    // Values read again after a step changed these records under the tree.
    void refreshRecords(const TouchedRecords &touched);

    CNuvaskDoc &m_doc;
    std::unique_ptr<FieldTree> m_tree;
    QString m_filter;
    std::vector<std::vector<int>> m_shown; // the shown children of each row
    std::vector<int> m_tops;               // the shown table rows
    std::vector<int> m_position;           // of each shown row among its parent's shown children
    int m_shownCount = 0;
};

} // namespace nuvask
