/*
 * Shows the players in a table and turns clicks on it into signals that carry a player number.
 * Refresh passes the image to the model, which rebuilds its rows between the two reset calls; the
 * view then reads them back through data. Selection, double click and context menu all go from a
 * row to that row's player field, so receivers never see row numbers. The model's reset drops the
 * selection, so the panel reads the selected player before it.
 */
#include "PlayersPanel.h"

#include <QColor>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMenu>
#include <QTableView>
#include <QVBoxLayout>

namespace nuvask {

void CPlayersModel::Refresh(const SaveImage &image)
{
    // The view drops its indexes and its selection at the reset, so none of them can point into
    // the old rows.
    beginResetModel();
    m_rows = PlayerRows(image);
    endResetModel();
}

int CPlayersModel::rowCount(const QModelIndex &parent) const
{
    // The table is flat: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int CPlayersModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant CPlayersModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const PlayerRow &row = m_rows[static_cast<std::size_t>(index.row())];
    // The colour cell is painted as a swatch through the decoration role, which the role check
    // below would otherwise turn away.
    if (index.column() == ColorColumn && role == Qt::DecorationRole)
        return QColor(row.color);
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
        return {};
    switch (index.column()) {
    case ColorColumn:
        // The swatch has no visible text, so the colour's name goes out only as accessible text,
        // for screen readers.
        return role == Qt::AccessibleTextRole ? QVariant(row.colorName) : QVariant();
    case NameColumn:
        return row.name;
    case RaceColumn:
        return row.race;
    case ColoniesColumn:
        return row.colonies;
    case ShipsColumn:
        return row.ships;
    default:
        return {};
    }
}

QVariant CPlayersModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case ColorColumn:
        return tr("Colour");
    case NameColumn:
        return tr("Player");
    case RaceColumn:
        return tr("Race");
    case ColoniesColumn:
        return tr("Colonies");
    case ShipsColumn:
        return tr("Ships");
    default:
        return {};
    }
}

CPlayersPanel::CPlayersPanel(QWidget *parent) : QWidget(parent), m_model(this), m_table(new QTableView(this))
{
    m_table->setModel(&m_model);
    m_table->setAccessibleName(tr("Players"));
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // One tab stop: the arrows walk the rows, Tab goes on to the next control.
    m_table->setTabKeyNavigation(false);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_table);

    // This must follow setModel, which gives the table a new selection model; a connection made
    // earlier would listen to the old one.
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { emit playerSelected(selectedPlayer()); });
    connect(m_table, &QTableView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.isValid() && index.row() < m_model.rowCount())
            emit editRequested(m_model.rows()[static_cast<std::size_t>(index.row())].player);
    });
    m_table->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_table, &QTableView::customContextMenuRequested, this, &CPlayersPanel::OnContextMenu);
}

void CPlayersPanel::OnContextMenu(const QPoint &pos)
{
    // The table reports pos in viewport coordinates, which indexAt expects; the menu's global
    // position is therefore mapped from the viewport too.
    const QModelIndex index = m_table->indexAt(pos);
    if (!index.isValid() || index.row() >= m_model.rowCount())
        return;
    // Taken before the menu opens, since exec runs an event loop in which the rows could be
    // rebuilt.
    const int player = m_model.rows()[static_cast<std::size_t>(index.row())].player;
    QMenu menu(this);
    QAction *fields = menu.addAction(tr("Edit Fields"));
    // A dismissed menu returns null, which never equals fields, so nothing is emitted.
    if (menu.exec(m_table->viewport()->mapToGlobal(pos)) == fields)
        emit editFieldsRequested(player);
}

void CPlayersPanel::Refresh(const SaveImage &image)
{
    // The reset clears the selection without a selectionChanged signal. With no row selected
    // again, the panel therefore has to emit the empty choice itself, or listeners would keep the
    // old player.
    const std::optional<int> kept = selectedPlayer();
    m_model.Refresh(image);
    if (kept && *kept < m_model.rowCount())
        m_table->selectRow(*kept);
    else
        emit playerSelected(std::nullopt);
}

std::optional<int> CPlayersPanel::selectedPlayer() const
{
    const QModelIndexList rows = m_table->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return std::nullopt;
    return m_model.rows()[static_cast<std::size_t>(rows.first().row())].player;
}

} // namespace nuvask
