/*
 * Shows a leader's general and special skills as two lists of selectable rows and turns the
 * selection back into two bit masks. The lists are filled from the caller's record copy, and row n
 * means bit n both when bits are shown and when they are collected. The copy is held by reference
 * and is written in OnOK alone, so it must outlive the dialog.
 */
#include "LeaderAttributesDlg.h"

#include "CodeLists.h"
#include "NameTables.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace nuvask {

namespace {

// Skill k of the range gives item 2k, its name, and item 2k + 1, its advanced form.
void FillSkills(QListWidget *list, int first, int count)
{
    // With first 4, k = 1 names skill 5 and fills items 2 and 3, so a skill's two bits are
    // neighbours.
    for (int k = 0; k < count; ++k) {
        const std::string_view n = LeaderSkillNames[static_cast<std::size_t>(first + k)];
        const QString name = FromGameText(n);
        list->addItem(name);
        list->addItem(CLeaderAttributesDlg::tr("Advanced %1").arg(name));
    }
}

// Item n stands for bit n.
void ShowBits(QListWidget *list, std::uint32_t bits)
{
    // A shift by 32 or more is undefined, so a list may hold at most 32 items, which is 16 skills.
    for (int n = 0; n < list->count(); ++n)
        list->item(n)->setSelected((bits >> n) & 1u);
}

// Bits beyond the list's items are cleared.
std::uint32_t BitsOf(const QListWidget *list)
{
    // Items 0 and 3 selected give 1 + 8 = 9.
    std::uint32_t bits = 0;
    for (int n = 0; n < list->count(); ++n) {
        if (list->item(n)->isSelected())
            bits |= 1u << n;
    }
    return bits;
}

} // namespace

CLeaderAttributesDlg::CLeaderAttributesDlg(LeaderCopy &leader, QWidget *parent) : CDialogBase(parent), m_leader(leader)
{
    setWindowTitle(tr("Leader Attributes"));

    auto *grid = new QGridLayout(this);
    m_general = MakeMultiList(this);
    m_special = MakeMultiList(this);
    grid->addWidget(MakeBuddyLabel(tr("General", "the leader's general skills"), m_general, this), 0, 0);
    QLabel *special = MakeBuddyLabel(tr("Special", "the leader's special skills"), m_special, this);
    special->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(special, 0, 1);
    grid->addWidget(m_general, 1, 0);
    grid->addWidget(m_special, 1, 1);
    grid->setRowStretch(1, 1);

    auto *buttons = new QHBoxLayout;
    auto *ok = new QPushButton(tr("OK"), this);
    auto *cancel = new QPushButton(tr("Cancel"), this);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addStretch(1);
    grid->addLayout(buttons, 2, 0, 1, 2);
    makeOkButton(ok);
    makeCancelButton(cancel);

    resizeToDialogUnits(213, 170);
    // FillLists appends without clearing, so it must run just once: a second run would double the
    // items and break the match of item and bit.
    FillLists();
}

void CLeaderAttributesDlg::FillLists()
{
    const LeaderRecord leader(m_leader.data());
    FillSkills(m_general, 0, LeaderRecord::kCommonSkillCount);
    FillSkills(m_special, leader.specialSkillFirst(), leader.specialSkillCount());
    // Has to follow FillSkills, since ShowBits selects among items already in the list.
    ShowBits(m_general, leader.commonSkills());
    ShowBits(m_special, leader.specialSkills());
}

void CLeaderAttributesDlg::OnOK()
{
    // A view on the caller's bytes: the setters write through it although it is const.
    const LeaderRecord leader(m_leader.data());
    leader.setCommonSkills(BitsOf(m_general));
    leader.setSpecialSkills(BitsOf(m_special));
    // Comes last, so the copy holds the new skills before the dialog closes and the caller reads
    // it.
    CDialogBase::OnOK();
}

} // namespace nuvask
