/*
 * Edits the leader records of a save image one at a time. Choosing a leader makes
 * OnSelchangeLeader copy its record into the members and on into the controls; OnModifyLeader goes
 * the other way and then loads the record again. Item numbers carry the data: an item of the
 * Leader list is the record index, while Owner, Location and Status are shifted by a fixed amount.
 * Skills take a separate path, through a byte copy handed to the attributes dialog.
 */
#include "LeaderEditorDlg.h"

#include "CodeLists.h"
#include "GameText.h"
#include "LeaderAttributesDlg.h"
#include "NameTables.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace nuvask {

namespace {

constexpr int kStatusOffset = 2;    // item = status + 2: "Dead" is -2
// Item 0 is "None", so owner 7 is item 8 and owner 8 falls back to item 0.
constexpr int kLastPlayerOwner = 7; // owners above are shown as none
constexpr int kLastLocation = 1000; // locations above are shown as none
constexpr std::uint8_t kNoOwner = 0xFF;
constexpr std::uint16_t kNoLocation = 0xFFFF;

} // namespace

CLeaderEditorDlg::CLeaderEditorDlg(SaveImage &image, QWidget *parent) : CDialogBase(parent), m_image(image)
{
    setWindowTitle(tr("Leader Editor"));
    buildControls();

    // The boxes must exist by now: until buildControls has run, these pointers are null.
    m_dx.integer(m_experienceBox, &m_experience);
    m_dx.integer(m_levelBox, &m_level);
    m_dx.text(m_nameBox, &m_name, static_cast<int>(LeaderRecord::kNameWidth));
    m_dx.integer(m_pictureBox, &m_picture);
    m_dx.integer(m_skillValueBox, &m_skillValue);
    m_dx.text(m_titleBox, &m_title, static_cast<int>(LeaderRecord::kTitleWidth));

    resizeToDialogUnits(252, 174);
    // The framework shows the held values before the dialog fills its lists.
    UpdateData(false);
    FillLists();
}

void CLeaderEditorDlg::buildControls()
{
    auto *grid = new QGridLayout(this);
    m_leader = new QComboBox(this);
    m_nameBox = new QLineEdit(this);
    m_titleBox = new QLineEdit(this);
    m_owner = new QComboBox(this);
    m_type = new QListWidget(this);
    m_type->setSelectionMode(QAbstractItemView::SingleSelection);
    m_type->setMaximumHeight(3 * fontMetrics().height());
    m_location = new QComboBox(this);
    m_experienceBox = new QLineEdit(this);
    m_pictureBox = new QLineEdit(this);
    m_skillValueBox = new QLineEdit(this);
    m_levelBox = new QLineEdit(this);
    m_status = new QComboBox(this);

    // The leader's column at the left; skill value, level and status to the right of Type.
    AddLabeled(grid, 0, 0, tr("Leader"), m_leader, 1, 3);
    AddLabeled(grid, 1, 0, tr("Name"), m_nameBox);
    AddLabeled(grid, 2, 0, tr("Title"), m_titleBox);
    AddLabeled(grid, 3, 0, tr("Owner"), m_owner);
    // Type spans grid rows 4 to 6, which is why Location goes on at row 7 and three short fields
    // fit beside the list.
    AddLabeled(grid, 4, 0, tr("Type"), m_type, 3)->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    AddLabeled(grid, 7, 0, tr("Location"), m_location);
    AddLabeled(grid, 8, 0, tr("Experience"), m_experienceBox);
    AddLabeled(grid, 9, 0, tr("Picture"), m_pictureBox);
    AddLabeled(grid, 4, 2, tr("Skill Value"), m_skillValueBox);
    AddLabeled(grid, 5, 2, tr("Level"), m_levelBox);
    AddLabeled(grid, 6, 2, tr("Status"), m_status);
    grid->setRowStretch(10, 1);

    auto *close = new QPushButton(tr("&Close"), this);
    auto *modify = new QPushButton(tr("&Modify Leader"), this);
    auto *attributes = new QPushButton(tr("&Attributes"), this);
    grid->addLayout(makeButtonColumn(close, nullptr, {modify, attributes}), 0, 4, 11, 1);

    connect(modify, &QPushButton::clicked, this, [this] { OnModifyLeader(); });
    connect(attributes, &QPushButton::clicked, this, [this] { OnAttributes(); });
    // activated is sent for a choice by the user, not for setCurrentIndex, so code that changes
    // the leader has to call OnSelchangeLeader itself.
    connect(m_leader, &QComboBox::activated, this, [this] { OnSelchangeLeader(); });
}

bool CLeaderEditorDlg::exchangeIn()
{
    // Taken before the exchange, which overwrites both members.
    const QString heldName = m_name;
    const QString heldTitle = m_title;
    const bool passed = UpdateData(true);
    // The exchange takes a text before it checks its length: a refused one is put back.
    if (m_name.size() > static_cast<qsizetype>(LeaderRecord::kNameWidth))
        m_name = heldName;
    // Name and Title are judged separately, so a Title that is too long does not undo a new Name
    // that fits. A text of exactly the field's width passes.
    if (m_title.size() > static_cast<qsizetype>(LeaderRecord::kTitleWidth))
        m_title = heldTitle;
    return passed;
}

std::optional<int> CLeaderEditorDlg::selectedLeader() const
{
    // The item number serves as the record index because FillLists adds the leaders in record
    // order, without a "None" entry in front.
    const int item = m_leader->currentIndex();
    if (!SaveImage::isLeader(item))
        return std::nullopt;
    return item;
}

int CLeaderEditorDlg::selectedType() const
{
    // The selection is asked rather than the current row, because a list can have a current row
    // that is not selected. The -1 tells OnModifyLeader to keep the stored type.
    const QList<QListWidgetItem *> selected = m_type->selectedItems();
    return selected.isEmpty() ? -1 : m_type->row(selected.first());
}

void CLeaderEditorDlg::FillLists()
{
    m_leader->clear();
    for (int i = 0; i < LeaderRecord::kCount; ++i) {
        const LeaderRecord leader = m_image.leader(i);
        m_leader->addItem(tr("%1, the %2").arg(FromGameText(leader.name()), FromGameText(leader.title())));
    }

    m_status->clear();
    FillNames(m_status, LeaderStatusNames);

    m_location->clear();
    // "None" takes item 0 here and in Owner, so star s is item s + 1 and player p is item p + 1.
    // OnSelchangeLeader and OnModifyLeader both count on this shift.
    m_location->addItem(tr("None"));
    const int systems = m_image.systemsInUse();
    for (int s = 0; s < systems; ++s)
        m_location->addItem(FromGameText(m_image.star(s).name()));

    m_owner->clear();
    m_owner->addItem(tr("None"));
    const int players = m_image.playersInUse();
    for (int p = 0; p < players; ++p)
        m_owner->addItem(FromGameText(m_image.player(p).name()));

    m_type->clear();
    // The order is the stored code: Ship is type 0, Colony type 1.
    m_type->addItem(tr("Ship"));
    m_type->addItem(tr("Colony"));

    m_leader->setCurrentIndex(0);
    // Must come after all lists are filled, since it selects items in them.
    OnSelchangeLeader();
}

void CLeaderEditorDlg::SelectLeader(int leader)
{
    // An index outside the list leaves the shown leader and any typed values alone.
    if (leader < 0 || leader >= m_leader->count())
        return;
    m_leader->setCurrentIndex(leader);
    OnSelchangeLeader();
}

void CLeaderEditorDlg::OnSelchangeLeader()
{
    // What is read in here is replaced below by the record's values, so edits not yet stored with
    // Modify Leader are dropped when another leader is chosen.
    UpdateData(true);
    const std::optional<int> l = selectedLeader();
    if (!l)
        return;
    const LeaderRecord leader = m_image.leader(*l);

    m_picture = leader.picture();
    m_skillValue = leader.skillValue();
    m_level = leader.level();
    m_experience = leader.experience();
    m_name = FromGameText(leader.name());
    m_title = FromGameText(leader.title());

    // Status -2 selects item 0 and status 0 selects item 2.
    SelectCode(m_status, leader.status() + kStatusOffset);
    // Owner 3 selects item 4. A stored "none" lands on item 0 whether its byte is read as 255,
    // which is above the limit, or as -1, which gives -1 + 1.
    SelectCode(m_owner, leader.owner() > kLastPlayerOwner ? 0 : leader.owner() + 1);
    SelectCode(m_location, leader.location() > kLastLocation ? 0 : leader.location() + 1);

    const int type = leader.type();
    if (type >= 0 && type < m_type->count()) {
        m_type->setCurrentRow(type);
    } else {
        // A type outside the list shows no selection, so a later store keeps it instead of
        // replacing it with Ship or Colony.
        m_type->setCurrentRow(-1);
        m_type->clearSelection();
    }

    UpdateData(false);
}

void CLeaderEditorDlg::OnModifyLeader()
{
    exchangeIn();
    const std::optional<int> l = selectedLeader();
    if (!l)
        return;
    // A view on the image's own bytes: each setter below stores at once, with no commit step
    // afterwards.
    const LeaderRecord leader = m_image.leader(*l);

    // A list without a selection keeps the stored value.
    leader.setPicture(static_cast<std::int8_t>(m_picture & 0xFF));
    // Reverses the shift made on loading: item 0 stores -2 again.
    if (const int status = m_status->currentIndex(); status >= 0)
        leader.setStatus(static_cast<std::int8_t>(status - kStatusOffset));
    // The low 16 bits are kept, so 65535 is stored as -1.
    leader.setSkillValue(static_cast<std::int16_t>(m_skillValue & 0xFFFF));
    leader.setLevel(static_cast<std::int8_t>(m_level & 0xFF));
    // Item 0 stores the byte 0xFF and item 3 stores owner 2; an index of -1 matches neither
    // branch. Location below follows the same pattern with 16 bits.
    if (const int owner = m_owner->currentIndex(); owner == 0)
        leader.setOwner(static_cast<std::int8_t>(kNoOwner));
    else if (owner > 0)
        leader.setOwner(static_cast<std::int8_t>(owner - 1));
    if (const int location = m_location->currentIndex(); location == 0)
        leader.setLocation(static_cast<std::int16_t>(kNoLocation));
    else if (location > 0)
        leader.setLocation(static_cast<std::int16_t>(location - 1));
    leader.setName(ToGameText(m_name));
    leader.setTitle(ToGameText(m_title));
    leader.setExperience(static_cast<std::int16_t>(m_experience & 0xFFFF));
    if (const int type = selectedType(); type >= 0)
        leader.setType(static_cast<std::int8_t>(type));

    UpdateData(false);
    m_leader->setCurrentIndex(*l);
    // Loads the record again, so the boxes show what was really stored after narrowing and text
    // conversion.
    OnSelchangeLeader();
}

void CLeaderEditorDlg::OnAttributes()
{
    // The stored record, not what the boxes show: there is no exchange here.
    const std::optional<int> l = selectedLeader();
    if (!l)
        return;
    const LeaderRecord leader = m_image.leader(*l);
    // The attributes dialog works on these bytes, so the image stays untouched while it is open.
    LeaderCopy copy;
    std::copy_n(leader.data(), copy.size(), copy.begin());
    CLeaderAttributesDlg attributes(copy, this);
    // Accepted means the skills are already in the copy. The whole record is copied back, but the
    // other bytes are the ones taken just before, so just the skills can differ.
    if (attributes.exec() == QDialog::Accepted)
        std::copy_n(copy.begin(), copy.size(), leader.data());
}

} // namespace nuvask
