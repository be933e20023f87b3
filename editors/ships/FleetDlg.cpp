/*
 * Lists the ships near one point of the map and lets the user edit or delete them. CollectShips
 * gathers the matching slots into m_listed and FillList writes one line for each, so row i of the
 * list is the ship in slot m_listed[i]. The handlers go from the selected row through m_listed to
 * the record in the image. After a change to m_listed the list has to be filled again before a row
 * is used.
 */
#include "FleetDlg.h"

#include "EditShipsDlg.h"
#include "ShipControls.h"
#include "GameText.h"
#include "MessageBox.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace nuvask {

namespace {

constexpr int kReach = 10; // galaxy units either way from the fleet's position

} // namespace

CFleetDlg::CFleetDlg(SaveImage &image, int x, int y, QWidget *parent)
    : CDialogBase(parent)
    , m_image(image)
    , m_nX(x)
    , m_nY(y)
    , m_list(new QListWidget)
{
    CollectShips();

    setWindowTitle(tr("Fleet"));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setAccessibleName(tr("Ships"));

    auto *close = new QPushButton(tr("&Close"));
    auto *edit = new QPushButton(tr("&Edit"));
    auto *remove = new QPushButton(tr("&Delete"));
    auto *removeAll = new QPushButton(tr("Delete &All"));
    auto *top = new QHBoxLayout(this);
    top->addWidget(m_list, 1);
    top->addLayout(makeButtonColumn(close, nullptr, {edit, remove, removeAll}));

    connect(edit, &QPushButton::clicked, this, [this] { OnEdit(); });
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { OnEdit(); });
    connect(remove, &QPushButton::clicked, this, [this] { OnDelete(); });
    connect(removeAll, &QPushButton::clicked, this, [this] { OnDeleteAll(); });

    UpdateData(false);
    FillList();
    FitListWidth(m_list, QStringLiteral("Trilarian Dreadwing II  - Flying To:Orion, ETA:10"));
}

// The area is a square with its edges included: for a fleet at (100, 200) it takes x from 90 to
// 110 and y from 190 to 210.
void CFleetDlg::CollectShips()
{
    m_listed.clear();
    for (int i = 0; i < ShipRecord::kCount; ++i) {
        const ShipRecord ship = m_image.ship(i);
        if (!ship.isNamed() || ship.isHidden())
            continue;
        const int x = ship.x();
        const int y = ship.y();
        if (x >= m_nX - kReach && x <= m_nX + kReach && y >= m_nY - kReach && y <= m_nY + kReach)
            m_listed.push_back(i);
    }
}

// Players get their race name and the Antarans a fixed word as prefix; for other owners the prefix
// is empty and the line starts with the space.
QString CFleetDlg::FleetLine(SaveImage &image, const ShipRecord &ship)
{
    QString prefix;
    if (SaveImage::isPlayer(ship.owner()))
        prefix = FromGameText(image.player(ship.owner()).raceName());
    else if (ship.owner() == Owner::kAntarans)
        prefix = tr("Antaran");
    QString line = prefix + QLatin1Char(' ') + FromGameText(ship.name()) + QLatin1Char(' ');

    if (ship.status() == ShipStatus::kAtSystem)
        return line;
    // While a ship travels, its location is the destination star plus a bias. 1012 means star 12;
    // 512 means star 12 too, but only with the non-player status. The test for 1000 comes first,
    // because such a value would also pass the one for 500.
    const int location = ship.location();
    int destination = location;
    if (location >= 1000)
        destination = location - 1000;
    else if (ship.status() == ShipStatus::kTravellingNonPlayer && location >= 500)
        destination = location - 500;
    // A value that is no star index must not reach star(), and without turns left there is no
    // arrival to show. The line then ends after the name.
    if (SaveImage::isStar(destination) && ship.turnsLeft() > 0) {
        //: Follows the ship's name in the list: %1 the destination, %2 the turns until it arrives
        line += tr(" - Flying To:%1, ETA:%2").arg(FromGameText(image.star(destination).name())).arg(ship.turnsLeft());
    }
    return line;
}

void CFleetDlg::FillList()
{
    m_list->clear();
    for (int slot : m_listed)
        m_list->addItem(FleetLine(m_image, m_image.ship(slot)));
    if (m_list->count() > 0)
        m_list->setCurrentRow(0);
}

// Returns -1 when no row is current, so callers can use a result of 0 or more as an index into
// m_listed.
int CFleetDlg::selectedLine() const
{
    const int row = m_list->currentRow();
    return row >= 0 && row < static_cast<int>(m_listed.size()) ? row : -1;
}

void CFleetDlg::OnEdit()
{
    const int i = selectedLine();
    if (i < 0)
        return;
    // The dialog gets the image itself, so what is stored there is already in place when exec
    // returns.
    CEditShipsDlg ships(m_image, m_image.ship(m_listed[static_cast<std::size_t>(i)]), this);
    ships.SetShipFolder(m_shipFolder);
    ships.exec();
    // The lines keep their texts until the dialog is opened again.
    UpdateData(false);
}

void CFleetDlg::OnDelete()
{
    const int i = selectedLine();
    if (i < 0)
        return;
    const ShipRecord ship = m_image.ship(m_listed[static_cast<std::size_t>(i)]);
    const QString text = tr("Are you sure you want to delete the ship %1?").arg(FromGameText(ship.name()));
    if (ShowMessageBox(this, text, tr("Delete Ship"), MessageStyle::YesNo | MessageStyle::IconQuestion) != MessageAnswer::Yes)
        return;
    // The slot keeps everything else and becomes the first candidate for a new ship.
    ship.setStatus(ShipStatus::kDeleted);
    // This was the last ship of the fleet, so the dialog closes instead of showing an empty list.
    if (m_listed.size() == 1) {
        EndDialog(false);
        return;
    }
    // Removes the same row from m_listed before the list is refilled, which keeps rows and slots
    // in step.
    m_listed.erase(m_listed.begin() + i);
    FillList();
    UpdateData(false);
}

void CFleetDlg::OnDeleteAll()
{
    const int i = selectedLine();
    if (i < 0)
        return;
    // The name is copied out first; it serves both the question and the comparison in the loop.
    const std::string name = m_image.ship(m_listed[static_cast<std::size_t>(i)]).name();
    const QString text = tr("Are you sure you want to delete\nALL the ships %1 on this fleet?").arg(FromGameText(name));
    if (ShowMessageBox(this, text, tr("Delete All Ships"), MessageStyle::YesNo | MessageStyle::IconQuestion) != MessageAnswer::Yes)
        return;
    // Goes through m_listed and not the whole table, so ships of that name elsewhere on the map
    // are left alone.
    for (int slot : m_listed) {
        const ShipRecord ship = m_image.ship(slot);
        if (ship.name() == name)
            ship.setStatus(ShipStatus::kDeleted);
    }
    // Several rows may have gone at once, so the slots are gathered from the table again.
    CollectShips();
    if (m_listed.empty()) {
        EndDialog(false);
        return;
    }
    FillList();
    UpdateData(false);
}

} // namespace nuvask
