// The players panel: one row per player in use with its colour, name, race, colonies and
// ships, for a dock at the right of the main window. Choosing a row marks that player on the
// map; a double click asks for Edit Players on that player, its context menu for Edit Fields.
#pragma once

#include "MapFacts.h"

#include <QAbstractTableModel>
#include <QWidget>

#include <optional>
#include <vector>

class QTableView;

namespace nuvask {

class CPlayersModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { ColorColumn, NameColumn, RaceColumn, ColoniesColumn, ShipsColumn, ColumnCount };

    using QAbstractTableModel::QAbstractTableModel;

    // Rows anew from the image (after an open, an edit, an undo).
    void Refresh(const SaveImage &image);
    const std::vector<PlayerRow> &rows() const { return m_rows; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<PlayerRow> m_rows;
};

class CPlayersPanel : public QWidget
{
    Q_OBJECT

public:
    explicit CPlayersPanel(QWidget *parent = nullptr);

    void Refresh(const SaveImage &image);
    CPlayersModel &model() { return m_model; }
    QTableView *table() const { return m_table; }
    std::optional<int> selectedPlayer() const;

signals:
    // The chosen row's player, or none: the map marks its colonies and fleets.
    void playerSelected(std::optional<int> player);
    // A double click on a row: the frame opens Edit Players on that player.
    void editRequested(int player);
    // "Edit Fields" from a row's context menu: the frame opens Edit Fields on that player.
    void editFieldsRequested(int player);

private:
    void OnContextMenu(const QPoint &pos);

    CPlayersModel m_model;
    QTableView *m_table;
};

} // namespace nuvask
