/*
 * Lets the user pick a ship design or a ship in use and edit it through the working copy m_work. A
 * change of owner or view rebuilds the Ship list in OnSelchangePlayer, which ends in
 * OnSelchangeShip; that loads m_work from the image, and ShowShip spreads it over the controls. On
 * the way back, UpdateData(true) reads the boxes into members, CaptureControls puts members and
 * selections into m_work, and OnModifyShip stores it. In the In Use view m_listed maps list
 * entries to ship slots, so both are rebuilt together.
 */
#include "EditShipsDlg.h"

#include "EditPodsDlg.h"
#include "GameText.h"
#include "MessageBox.h"
#include "ShipUseValuesDlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>

namespace nuvask {

namespace {

constexpr int kNameChars = static_cast<int>(ShipDesign::kNameWidth);

QComboBox *NewCombo()
{
    auto *combo = new QComboBox;
    combo->setEditable(false);
    return combo;
}

} // namespace

CEditShipsDlg::CEditShipsDlg(SaveImage &image, QWidget *parent) : CDialogBase(parent), m_image(image)
{
    OnInitDialog();
}

// The owner entry and the slot have to be set before OnInitDialog runs: the list built at its end
// filters by m_nPlayer and looks for m_preselect.
CEditShipsDlg::CEditShipsDlg(SaveImage &image, const ShipRecord &preselect, QWidget *parent)
    : CDialogBase(parent)
    , m_image(image)
{
    // Guardian and monsters are found under "All"; a player or the Antarans under their own.
    m_nPlayer = preselect.owner() > Owner::kAntarans ? kAll : preselect.owner();
    m_preselect = m_image.indexOf(preselect);
    OnInitDialog();
}

// Creates and binds the controls, then fills the combos. The closing OnSelchangePlayer loads a
// ship into them, so it has to stay last.
void CEditShipsDlg::OnInitDialog()
{
    setWindowTitle(tr("Edit Ships"));

    m_player = NewCombo();
    m_definitions = new QRadioButton(tr("Definitions"));
    m_inUse = new QRadioButton(tr("In Use"));
    m_ship = NewCombo();
    m_name = new QLineEdit;
    m_name->setMaxLength(kNameChars);
    m_size = NewCombo();
    m_shield = NewCombo();
    m_drive = NewCombo();
    m_armor = NewCombo();
    m_computer = NewCombo();
    m_specials = MakeMultiList();
    m_price = new QLineEdit;
    m_icon = new QLineEdit;
    m_pods = new QListWidget;
    m_pods->setSelectionMode(QAbstractItemView::SingleSelection);
    m_builtBy = NewCombo();
    m_beamDef = new QLineEdit;

    auto *close = new QPushButton(tr("&Close"));
    auto *modify = new QPushButton(tr("&Modify Ship"));
    auto *updateAll = new QPushButton(tr("&Update All"));
    auto *save = new QPushButton(tr("&Save Ship"));
    auto *open = new QPushButton(tr("&Open Ship"));
    auto *create = new QPushButton(tr("&Create Ship"));
    auto *useValues = new QPushButton(tr("&Use Values"));
    auto *editPods = new QPushButton(tr("&Edit"));

    // Top: the owner, the view and the ship to edit.
    auto *viewBox = new QGroupBox(tr("View Ships"));
    auto *viewLayout = new QHBoxLayout(viewBox);
    viewLayout->addWidget(m_definitions);
    viewLayout->addWidget(m_inUse);
    auto *selection = new QGridLayout;
    AddLabeled(selection, 0, 0, tr("Player"), m_player);
    selection->addWidget(viewBox, 0, 2, 2, 1);
    AddLabeled(selection, 1, 0, tr("Ship"), m_ship);

    // The design: components at the left, specials in the middle, weapons at the right.
    auto *fields = new QGridLayout;
    AddLabeled(fields, 0, 0, tr("Name"), m_name, 1, 2);
    AddLabeled(fields, 1, 0, tr("Size"), m_size, 1, 2);
    AddLabeled(fields, 2, 0, tr("Shield"), m_shield, 1, 2);
    AddLabeled(fields, 3, 0, tr("Drive"), m_drive, 1, 2);
    AddLabeled(fields, 4, 0, tr("Armor"), m_armor, 1, 2);
    AddLabeled(fields, 5, 0, tr("Computer"), m_computer, 1, 2);
    AddLabeled(fields, 6, 0, tr("Price"), m_price, 1, 2);
    AddLabeled(fields, 7, 0, tr("Icon"), m_icon, 1, 2);
    AddLabeled(fields, 8, 0, tr("Built By"), m_builtBy, 1, 2);
    AddLabeled(fields, 9, 0, tr("Beam Def."), m_beamDef);
    fields->addWidget(new QLabel(QStringLiteral("x5")), 9, 2);
    fields->setRowStretch(10, 1);

    auto *specials = new QVBoxLayout;
    specials->addWidget(MakeBuddyLabel(tr("Specials"), m_specials));
    specials->addWidget(m_specials);

    auto *weapons = new QGroupBox(tr("Weapon Systems"));
    auto *weaponLayout = new QVBoxLayout(weapons);
    weaponLayout->addWidget(MakeBuddyLabel(tr("Pods"), m_pods));
    weaponLayout->addWidget(m_pods);
    weaponLayout->addWidget(editPods, 0, Qt::AlignRight);

    auto *shipData = new QGroupBox(tr("Ship Data"));
    auto *dataLayout = new QHBoxLayout(shipData);
    dataLayout->addLayout(fields, 2);
    dataLayout->addLayout(specials, 2);
    dataLayout->addWidget(weapons, 3);

    auto *left = new QVBoxLayout;
    left->addLayout(selection);
    left->addWidget(shipData, 1);

    auto *top = new QHBoxLayout(this);
    top->addLayout(left, 1);
    top->addLayout(makeButtonColumn(close, nullptr, {modify, updateAll, save, open, create, useValues}));
    // Push buttons in a QDialog are auto-default, so Enter in a text box could otherwise open the
    // pod editor.
    editPods->setAutoDefault(false);
    // activated is sent for a choice by the user, not for setCurrentIndex. The list code can
    // therefore move the selection without starting these handlers again.
    connect(m_player, &QComboBox::activated, this, [this] { OnSelchangePlayer(); });
    connect(m_ship, &QComboBox::activated, this, [this] { OnSelchangeShip(); });
    connect(modify, &QPushButton::clicked, this, [this] { OnModifyShip(); });
    connect(updateAll, &QPushButton::clicked, this, [this] { OnUpdateAll(); });
    connect(editPods, &QPushButton::clicked, this, [this] { OnEditPods(); });
    connect(useValues, &QPushButton::clicked, this, [this] { OnUseValues(); });
    connect(create, &QPushButton::clicked, this, [this] { OnCreateShip(); });
    connect(open, &QPushButton::clicked, this, [this] { OnOpenShip(); });
    connect(save, &QPushButton::clicked, this, [this] { OnSaveShip(); });

    m_dx.text(m_name, &m_strName, kNameChars);
    m_dx.integer(m_icon, &m_nIcon);
    m_dx.integer(m_beamDef, &m_nBeamDef);
    m_dx.integer(m_price, &m_nPrice);
    // Puts the members' start values into the boxes before OnSelchangePlayer reads them back for
    // the first time.
    UpdateData(false);

    // The Player combo takes the first eight of the fifteen owners, and the three entries added
    // next land on 8, 9 and 10. These positions must equal kAntarans, kMonsters and kAll, because
    // the combo's index is used directly as m_nPlayer. Built By takes the whole list, where the
    // index is the owner code.
    const QStringList owners = OwnerEntries(m_image, tr("None"));
    m_player->addItems(owners.mid(0, PlayerRecord::kCount));
    m_player->addItems({tr("Antarans"), tr("Monsters"), tr("All")});
    m_builtBy->addItems(owners);

    m_player->setCurrentIndex(m_nPlayer);
    // Checked before the toggled signals are connected, so OnInUse does not run here while the
    // component combos are still empty.
    m_inUse->setChecked(true);
    m_bDefinitions = false;
    // Toggled, not clicked: the keyboard and assistive tools switch the view as the mouse does.
    connect(m_definitions, &QRadioButton::toggled, this, [this](bool on) {
        // Switching the view toggles both buttons, one off and one on. The test lets just the
        // newly checked one rebuild the list.
        if (on)
            OnDefinitions();
    });
    connect(m_inUse, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            OnInUse();
    });

    FillNames(m_specials, ShipSpecialNames);
    FillNames(m_computer, ComputerNames);
    FillNames(m_shield, ShieldNames);
    FillNames(m_size, HullSizeNames);
    FillNames(m_armor, ArmorNames);
    FillNames(m_drive, DriveNames);
    FitListWidth(m_specials);
    FitListWidth(m_pods, QStringLiteral("08 Anti-Matter Torp (360) 000 hv, pd"));

    OnSelchangePlayer();
}

void CEditShipsDlg::OnDefinitions()
{
    m_bDefinitions = true;
    OnSelchangePlayer();
}

void CEditShipsDlg::OnInUse()
{
    m_bDefinitions = false;
    OnSelchangePlayer();
}

// Rebuilds the Ship list for the chosen owner and view, selects the first entry or the preselected
// ship, and loads it. Callers that want another entry selected must set it afterwards, as
// selectAndLoad does.
void CEditShipsDlg::OnSelchangePlayer()
{
    UpdateData(true);
    m_nPlayer = m_player->currentIndex();
    m_ship->clear();
    m_listed.clear();
    int select = 0;

    if (m_bDefinitions) {
        // The Antarans, the monsters and "All" have no designs: the load step says so.
        if (SaveImage::isPlayer(m_nPlayer)) {
            for (int d = 0; d < PlayerRecord::kDesignCount; ++d)
                m_ship->addItem(FromGameText(m_image.design(m_nPlayer, d).name()));
        }
    } else {
        // Slots are visited in ascending order, so m_listed stays sorted; OnCreateShip relies on
        // that for its binary search.
        for (int i = 0; i < ShipRecord::kCount; ++i) {
            const ShipRecord ship = m_image.ship(i);
            // Taken before the entry is added, so it is the position the ship will get. With slots
            // 4 and 9 matching, the entries start with 000 and 001 and m_listed holds 4 and 9: the
            // number shown is the list position, not the slot.
            const int entries = static_cast<int>(m_listed.size());
            if (!ship.isNamed() || ship.isHidden())
                continue;
            const int owner = ship.owner();
            if (owner == m_nPlayer || m_nPlayer == kAll || (m_nPlayer == kMonsters && owner > Owner::kAntarans)) {
                m_ship->addItem(QStringLiteral("%1 ").arg(entries, 3, 10, QLatin1Char('0')) + FromGameText(ship.name()));
                m_listed.push_back(i);
                // An empty m_preselect equals no slot. It is reset once found, so later rebuilds
                // start at the first entry again.
                if (m_preselect == i) {
                    select = entries;
                    m_preselect.reset();
                }
            }
        }
    }

    // False for an empty list, where there is nothing to select.
    if (select < m_ship->count())
        m_ship->setCurrentIndex(select);
    OnSelchangeShip();
}

// Loads the selected entry into m_work and the controls, or empties the controls and sets
// m_bNoShip, which makes OnModifyShip refuse to write.
void CEditShipsDlg::OnSelchangeShip()
{
    m_bNoShip = false;
    const int sel = m_ship->currentIndex();
    if (m_bDefinitions && !SaveImage::isPlayer(m_nPlayer)) {
        UpdateData(true);
        ShowMessageBox(this, tr("No Definitions for Monsters and Antarans"), tr("Atention"), MessageStyle::Ok);
        m_bNoShip = true;
        m_ship->clear();
        ClearShipControls();
    } else if (m_ship->count() == 0 || sel < 0) {
        UpdateData(true);
        m_work.fill(0);
        m_pods->clear();
        ClearShipControls();
        m_bNoShip = true;
    } else {
        UpdateData(true);
        // A definition has no use data, so just the design bytes at the front of m_work are
        // replaced. A ship in use fills the whole record, found through its slot in m_listed.
        if (m_bDefinitions)
            std::memcpy(m_work.data(), m_image.design(m_nPlayer, std::min(sel, PlayerRecord::kDesignCount - 1)).data(),
                        ShipDesign::kSize);
        else
            m_work = CopyShip(m_image.ship(m_listed[static_cast<std::size_t>(sel)]));
        ShowShip();
    }
    // ShowShip and ClearShipControls set the name and the numbers in the members only; this brings
    // them into the boxes.
    UpdateData(false);
    if (m_pods->count() > 0)
        m_pods->setCurrentRow(0);
}

// Selects combos and lists directly but leaves the name, price, icon and beam defense in their
// members, so a caller that wants them in the boxes must run UpdateData(false) afterwards.
void CEditShipsDlg::ShowShip()
{
    const ShipDesign d = workDesign();
    SelectCode(m_armor, d.armor());
    SelectCode(m_computer, d.computer());
    SelectCode(m_drive, d.drive());
    SelectCode(m_size, d.hullSize());
    SelectCode(m_shield, d.shield());
    SelectCode(m_builtBy, d.builtBy());
    m_strName = FromGameText(d.name());
    m_nPrice = d.price();
    m_nIcon = d.icon();
    m_nBeamDef = d.beamDefense();
    // Row k stands for special k. The list must already hold kSpecialCount rows, since item()
    // returns null past the last one.
    for (int k = 0; k < ShipDesign::kSpecialCount; ++k)
        m_specials->item(k)->setSelected(d.special(k));
    m_pods->clear();
    for (int n = 0; n < ShipDesign::kPodCount; ++n)
        m_pods->addItem(FromGameText(FormatPodLine(d.pod(n))));
}

void CEditShipsDlg::ClearShipControls()
{
    for (QComboBox *combo : {m_armor, m_computer, m_drive, m_size, m_shield})
        combo->setCurrentIndex(0);
    m_strName.clear();
    m_nPrice = 0;
    m_specials->clearSelection();
}

// Reverse of ShowShip: writes into m_work, not into the image. Combos and specials are read live,
// while the name and numbers come from the members, as current as the last UpdateData(true).
void CEditShipsDlg::CaptureControls()
{
    const ShipDesign d = workDesign();
    d.setName(ToGameText(m_strName));
    // The code already in m_work is handed over as the fallback for a combo without a selection.
    d.setHullSize(SelectedOr(m_size, d.hullSize()));
    d.setShield(SelectedOr(m_shield, d.shield()));
    d.setDrive(SelectedOr(m_drive, d.drive()));
    d.setComputer(SelectedOr(m_computer, d.computer()));
    d.setArmor(SelectedOr(m_armor, d.armor()));
    d.setBuiltBy(SelectedOr(m_builtBy, d.builtBy()));
    // The casts keep the low bits: an icon of 300 is stored as 44, a price of 70000 as 4464.
    d.setIcon(static_cast<std::uint8_t>(m_nIcon));
    d.setPrice(static_cast<std::uint16_t>(m_nPrice));
    d.setBeamDefense(static_cast<std::uint8_t>(m_nBeamDef));
    for (int k = 0; k < ShipDesign::kSpecialCount; ++k)
        d.setSpecial(k, m_specials->item(k)->isSelected());
}

void CEditShipsDlg::selectAndLoad(int pos)
{
    const int count = m_ship->count();
    if (count > 0)
        m_ship->setCurrentIndex(std::clamp(pos, 0, count - 1));
    OnSelchangeShip();
}

// Captures the controls before testing m_bNoShip, so m_work takes the edits even when the write is
// refused; OnSaveShip then saves that copy.
void CEditShipsDlg::OnModifyShip()
{
    UpdateData(true);
    CaptureControls();
    if (m_bNoShip) {
        ShowMessageBox(this, tr("Can't Write that Ship"), tr("Error"), MessageStyle::Ok);
        return;
    }
    const int sel = m_ship->currentIndex();
    if (m_bDefinitions) {
        const int player = m_player->currentIndex();
        if (SaveImage::isPlayer(player) && sel >= 0 && sel < PlayerRecord::kDesignCount)
            std::memcpy(m_image.design(player, sel).data(), m_work.data(), ShipDesign::kSize);
    } else if (sel >= 0 && sel < static_cast<int>(m_listed.size())) {
        WriteShip(m_image.ship(m_listed[static_cast<std::size_t>(sel)]), m_work);
    }
    // The name or owner may have changed, so the list is built again. That moves the selection to
    // the first entry, and selectAndLoad returns to the old position. If the ship has left the
    // list, the nearest entry is taken: position 4 with four entries left becomes 3.
    OnSelchangePlayer();
    selectAndLoad(sel);
}

// Copies the design in m_work over the ships of m_nPlayer that have the same name. The controls
// are not captured first, so edits still standing in them are not spread.
void CEditShipsDlg::OnUpdateAll()
{
    const std::string name = workDesign().name();
    //: %1 is the ship design's name
    const QString text = tr("Warning: This is a destructive operation\nUpdate all your %1 ships?\n"
                            "(it will not save the changes)")
                             .arg(FromGameText(name));
    if (ShowMessageBox(this, text, tr("Warning"), MessageStyle::YesNo | MessageStyle::IconError) != MessageAnswer::Yes)
        return;
    // Deleted slots match too; the use data of every ship stays.
    for (int i = 0; i < ShipRecord::kCount; ++i) {
        const ShipRecord ship = m_image.ship(i);
        if (ship.name() == name && ship.owner() == m_nPlayer)
            std::memcpy(ship.data(), m_work.data(), ShipDesign::kSize);
    }
}

void CEditShipsDlg::OnEditPods()
{
    // The boxes are not read again: their last exchanged values go into the copy.
    CaptureControls();
    CEditPodsDlg pods(m_work, this);
    // The dialog works on its own copy, so after Cancel m_work still has its old pods.
    if (pods.exec() == QDialog::Accepted)
        m_work = pods.record();
    // Refreshes the pod lines. Without UpdateData(false), text typed in the boxes since the last
    // exchange stays there.
    ShowShip();
}

// The new values stay in m_work until Modify Ship writes the record. The design controls are not
// reloaded, so edits in them survive.
void CEditShipsDlg::OnUseValues()
{
    if (!m_inUse->isChecked()) {
        ShowMessageBox(this, tr("Definitions don't have use data"), tr("Error"), MessageStyle::IconError);
        return;
    }
    CShipUseValuesDlg values(m_work, m_image, this);
    if (values.exec() == QDialog::Accepted)
        m_work = values.record();
}

void CEditShipsDlg::OnCreateShip()
{
    if (!m_inUse->isChecked()) {
        ShowMessageBox(this, tr("Invalid Option for \"Definitions\""), tr("Error"), MessageStyle::IconError);
        return;
    }
    // The slot is chosen before the user enters anything, so a failure is reported before the
    // values dialog opens.
    const Expected<NewShipSlot> slot = ChooseNewShipSlot(m_image);
    if (!slot) {
        ShowMessageBox(this, FromGameText(slot.error()), tr("Error"), MessageStyle::IconError);
        return;
    }
    // The entry the new ship gets when it is listed: behind the listed ships of lower slots.
    const int pos = static_cast<int>(std::lower_bound(m_listed.begin(), m_listed.end(), slot->slot) - m_listed.begin());

    CShipUseValuesDlg values(NewShipRecord(m_image, static_cast<std::uint8_t>(m_player->currentIndex())), m_image, this);
    if (values.exec() == QDialog::Accepted) {
        const Result stored = StoreNewShip(m_image, *slot, values.record());
        if (!stored)
            ShowMessageBox(this, FromGameText(stored.error()), tr("Error"), MessageStyle::IconError);
        // This rebuild selects and loads the first entry. The selection is then moved to pos,
        // clamped in case the ship's owner keeps it out of the current list.
        OnSelchangePlayer();
        const int count = m_ship->count();
        if (count > 0)
            m_ship->setCurrentIndex(std::clamp(pos, 0, count - 1));
    }
    // OK or Cancel, the controls show what is stored.
    OnSelchangeShip();
}

} // namespace nuvask
