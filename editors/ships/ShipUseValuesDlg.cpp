/*
 * Edits the use data of one ship, such as owner, crew, hero, position and travel, on its own copy
 * of the record. The constructor fills the lists from the image, then LoadValues turns the stored
 * codes into list entries and OnOK turns them back. In the hero and destination lists entry 0
 * means none, so entry and stored index differ by one. Callers take record() only after the dialog
 * was accepted, which lets OnOK write into m_work before its last check.
 */
#include "ShipUseValuesDlg.h"

#include "GameText.h"
#include "MessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace nuvask {

namespace {

// The highest PosX that OnOK accepts.
constexpr int kMaxPosX = 2500;
constexpr int kPlayerBias = 1000;   // location of a travelling player ship
constexpr int kNonPlayerBias = 500; // location of a travelling Antaran or monster

QString HeroLine(LeaderRecord leader, int index)
{
    //: A hero of the list: %1 the number, %2 the name, %3 the title ("02 - Zodd, the Terrible")
    return CShipUseValuesDlg::tr("%1 - %2, the %3")
        .arg(index, 2, 10, QLatin1Char('0'))
        .arg(FromGameText(leader.name()), FromGameText(leader.title()));
}

} // namespace

CShipUseValuesDlg::CShipUseValuesDlg(const ShipBytes &record, SaveImage &image, QWidget *parent)
    : CDialogBase(parent)
    , m_work(record)
    , m_image(image)
    , m_owner(new QComboBox)
    , m_crewLevel(new QComboBox)
    , m_experience(new QLineEdit)
    , m_hero(new QComboBox)
    , m_posX(new QLineEdit)
    , m_posY(new QLineEdit)
    , m_travelling(new QCheckBox(tr("Travelling")))
    , m_destination(new QComboBox)
    , m_speed(new QLineEdit)
    , m_turnsLeft(new QLineEdit)
{
    setWindowTitle(tr("Ship Use Values"));

    auto *grid = new QGridLayout;
    AddLabeled(grid, 0, 0, tr("Owner"), m_owner, 1, 3);
    AddLabeled(grid, 1, 0, tr("Exp. Level"), m_crewLevel);
    AddLabeled(grid, 1, 2, tr("Exp. Points"), m_experience);
    AddLabeled(grid, 2, 0, tr("Hero"), m_hero, 1, 3);
    AddLabeled(grid, 3, 0, tr("PosX"), m_posX);
    AddLabeled(grid, 3, 2, tr("PosY"), m_posY);
    grid->addWidget(m_travelling, 4, 1);
    AddLabeled(grid, 5, 0, tr("To/In"), m_destination, 1, 3);
    AddLabeled(grid, 6, 0, tr("Speed"), m_speed);
    AddLabeled(grid, 6, 2, tr("Turns Left"), m_turnsLeft);

    auto *ok = new QPushButton(tr("OK"));
    auto *cancel = new QPushButton(tr("Cancel"));
    auto *top = new QHBoxLayout(this);
    top->addLayout(grid, 1);
    top->addLayout(makeButtonColumn(ok, cancel));

    connect(m_destination, &QComboBox::activated, this, [this] { OnSelchangeDestination(); });

    m_dx.integer(m_experience, &m_nExperience);
    m_dx.integer(m_posX, &m_nPosX);
    m_dx.integer(m_posY, &m_nPosY);
    m_dx.check(m_travelling, &m_bTravelling);
    m_dx.integer(m_speed, &m_nSpeed);
    m_dx.integer(m_turnsLeft, &m_nTurnsLeft);

    UpdateData(false);
    m_owner->addItems(OwnerEntries(m_image, tr("None (don't use)")));

    m_destination->addItem(tr("None"));
    // Stops at the first star without a name instead of skipping it, so entry i + 1 is star i
    // without gaps. m_starX and m_starY grow in the same step and share that order.
    for (int i = 0; i < StarRecord::kCount; ++i) {
        const StarRecord star = m_image.star(i);
        if (!star.isNamed())
            break;
        m_destination->addItem(FromGameText(star.name()));
        m_starX.push_back(star.x());
        m_starY.push_back(star.y());
        ++m_nStars;
    }

    FillNames(m_crewLevel, CrewLevelNames);

    m_hero->addItem(tr("None"));
    for (int l = 0; l < LeaderRecord::kCount; ++l)
        m_hero->addItem(HeroLine(m_image.leader(l), l));

    // Selects entries, so it needs the filled lists. The call after it then moves a ship that is
    // in a system onto that star's coordinates.
    LoadValues();
    OnSelchangeDestination();
}

void CShipUseValuesDlg::LoadValues()
{
    const ShipRecord s = ship();
    SelectCode(m_owner, s.owner());
    SelectCode(m_crewLevel, s.crewLevel());
    m_nPosX = s.x();
    m_nPosY = s.y();
    m_nExperience = s.experience();
    m_nSpeed = s.speed();
    m_nTurnsLeft = s.turnsLeft();

    // A hero of 100 or more counts as none; 67 to 99 name no leader and select nothing.
    SelectCode(m_hero, s.hero() < 100 ? s.hero() + 1 : 0);

    // Entry i + 1 is system i; a system beyond the listed ones selects nothing.
    const int system = s.status() != ShipStatus::kAtSystem ? DecodeLocation(s.status(), s.location()) : s.location();
    m_bTravelling = s.status() != ShipStatus::kAtSystem ? 1 : 0;
    // System 12 is entry 13, because None occupies entry 0.
    SelectCode(m_destination, system + 1);
    UpdateData(false);
}

void CShipUseValuesDlg::OnSelchangeDestination()
{
    // Reads the Travelling box and the typed numbers first; the UpdateData(false) at the end would
    // otherwise overwrite them with older values.
    UpdateData(true);
    // A ship in a system sits at its position; a travelling ship keeps the one in the boxes.
    // Without a system chosen the boxes keep their values too: OK refuses that choice.
    const int entry = m_destination->currentIndex();
    if (!m_bTravelling && entry >= 1 && entry <= m_nStars) {
        m_nPosX = m_starX[static_cast<std::size_t>(entry - 1)];
        m_nPosY = m_starY[static_cast<std::size_t>(entry - 1)];
    }
    UpdateData(false);
}

// Returning without EndDialog keeps the dialog open, both when the boxes cannot be read and when
// the position or destination is refused.
void CShipUseValuesDlg::OnOK()
{
    if (!UpdateData(true))
        return;
    const ShipRecord s = ship();
    s.setOwner(SelectedOr(m_owner, s.owner()));
    s.setCrewLevel(SelectedOr(m_crewLevel, s.crewLevel()));
    s.setX(static_cast<std::uint16_t>(m_nPosX));
    s.setY(static_cast<std::uint16_t>(m_nPosY));
    s.setExperience(static_cast<std::uint16_t>(m_nExperience));
    s.setSpeed(static_cast<std::uint8_t>(m_nSpeed));
    s.setTurnsLeft(static_cast<std::uint8_t>(m_nTurnsLeft));

    // A stored hero that names no entry (67 to 99) stays as it was.
    const int hero = m_hero->currentIndex();
    // Entry 0 stores the code for no hero, and entry 5 stores leader 4. With no selection the
    // index is -1 and neither branch runs.
    if (hero == 0)
        s.setHero(ShipRecord::kNone);
    else if (hero > 0)
        s.setHero(static_cast<std::uint16_t>(hero - 1));

    const int entry = m_destination->currentIndex();
    if (m_bTravelling) {
        // Reads the owner set a few lines above, so a change of owner in this dialog also decides
        // status and bias. It must stay after setOwner.
        const bool player = s.owner() <= Owner::kLastPlayer;
        s.setStatus(player ? ShipStatus::kTravellingPlayer : ShipStatus::kTravellingNonPlayer);
        // Entry 13 is system 12: stored as 1012 for a player's ship and as 512 for another owner.
        // A ship that is not travelling stores plain 12.
        s.setLocation(static_cast<std::uint16_t>(entry - 1 + (player ? kPlayerBias : kNonPlayerBias)));
    } else {
        s.setStatus(ShipStatus::kAtSystem);
        s.setLocation(static_cast<std::uint16_t>(entry - 1));
    }

    // Entry 0 is None and -1 means no selection. Both would have put a meaningless location into
    // m_work above, but the dialog cannot be accepted with it.
    if (m_nPosX > kMaxPosX || entry < 1) {
        ShowMessageBox(this, tr("Illegal Position or Destiny"), tr("Error"), MessageStyle::IconError);
        return;
    }
    EndDialog(true);
}

} // namespace nuvask
