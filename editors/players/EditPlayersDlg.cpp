/*
 * Edits the player records of a save image, one player at a time. OnSelchangePlayer loads a record
 * into the exchanged members, the combo boxes and the two multi-selection lists, and
 * OnModifyPlayer writes them back into the same record. Most combo items equal the stored code,
 * with the objective of a human player as the exception. Controls must be built before the
 * exchange is bound to them, and the name lists filled before the first player is loaded, because
 * loading selects items by number.
 */
#include "EditPlayersDlg.h"

#include "GameText.h"
#include "CodeLists.h"
#include "NameTables.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace nuvask {

namespace {

constexpr int kNoTech = 0;          // its state byte is never read or written
constexpr int kHumanPlayerItem = 6; // "Human Player", for every objective above 5

} // namespace

CEditPlayersDlg::CEditPlayersDlg(SaveImage &image, QWidget *parent) : CDialogBase(parent), m_image(image)
{
    setWindowTitle(tr("Edit Players"));
    buildControls();
    // Needs the boxes made by buildControls, whose pointers are null before that.
    bindExchange();
    resizeToDialogUnits(426, 247);
    // The framework shows the held values before the dialog fills its lists.
    UpdateData(false);
    FillLists();
}

void CEditPlayersDlg::buildControls()
{
    auto *columns = new QHBoxLayout(this);

    // Identity, with the special abilities beneath.
    auto *identity = new QGridLayout;
    m_player = new QComboBox(this);
    m_nameBox = new QLineEdit(this);
    m_picture = new QComboBox(this);
    m_raceNameBox = new QLineEdit(this);
    m_raceNameBox->setMaxLength(PlayerRecord::kTextWidth);
    m_personality = new QComboBox(this);
    m_objective = new QComboBox(this);
    m_creditsBox = new QLineEdit(this);
    int row = 0;
    AddLabeled(identity, row++, 0, tr("Player"), m_player);
    AddLabeled(identity, row++, 0, tr("Name"), m_nameBox);
    AddLabeled(identity, row++, 0, tr("Picture"), m_picture);
    AddLabeled(identity, row++, 0, tr("Race\nName"), m_raceNameBox);
    AddLabeled(identity, row++, 0, tr("Personality"), m_personality);
    AddLabeled(identity, row++, 0, tr("Objetive"), m_objective);
    AddLabeled(identity, row++, 0, tr("Credits"), m_creditsBox);
    m_specialAbilities = MakeMultiList(this);
    identity->addWidget(MakeBuddyLabel(tr("Special Abilities"), m_specialAbilities, this), row++, 0, 1, 2);
    identity->addWidget(m_specialAbilities, row++, 0, 1, 2);
    // row has already moved past the list: seven fields take rows 0 to 6, the label row 7 and the
    // list row 8, so row is 9 and the list's row gets the spare height.
    identity->setRowStretch(row - 1, 1);
    columns->addLayout(identity);

    // Research, government and the race bonuses.
    auto *research = new QGridLayout;
    m_researchGroup = new QComboBox(this);
    m_researchTech = new QComboBox(this);
    m_researchPointsBox = new QLineEdit(this);
    m_government = new QComboBox(this);
    row = 0;
    AddLabeled(research, row++, 0, tr("Res. Group"), m_researchGroup);
    AddLabeled(research, row++, 0, tr("Res. Tech"), m_researchTech);
    AddLabeled(research, row++, 0, tr("R.Points"), m_researchPointsBox);
    AddLabeled(research, row++, 0, tr("Goverment"), m_government);
    // The labels must stay in PlayerBonus order, because the index b is cast to that enum when a
    // bonus is loaded or stored. QT_TR_NOOP just marks the texts for translation; tr() looks them
    // up in the loop below.
    static const char *const kBonusLabels[PlayerRecord::kBonusCount] = {
        QT_TR_NOOP("Population +"), QT_TR_NOOP("Farming + 2x"), QT_TR_NOOP("Industry +"),
        QT_TR_NOOP("Science +"),    QT_TR_NOOP("Money + 2x"),   QT_TR_NOOP("Ship Def. +"),
        QT_TR_NOOP("Ship Att. +"),  QT_TR_NOOP("G.Combat +"),   QT_TR_NOOP("Spying +"),
    };
    for (int b = 0; b < PlayerRecord::kBonusCount; ++b) {
        m_bonusBoxes[b] = new QLineEdit(this);
        AddLabeled(research, row++, 0, tr(kBonusLabels[b]), m_bonusBoxes[b]);
    }
    // The stretch goes to the empty row after the last bonus, which keeps the fields together at
    // the top.
    research->setRowStretch(row, 1);
    columns->addLayout(research);

    // The tall list of known technologies.
    auto *techs = new QVBoxLayout;
    m_techKnown = MakeMultiList(this);
    techs->addWidget(MakeBuddyLabel(tr("Technology Known"), m_techKnown, this));
    techs->addWidget(m_techKnown, 1);
    columns->addLayout(techs, 1);

    // Buttons at the top right, the colour beneath them.
    auto *buttons = new QVBoxLayout;
    m_close = new QPushButton(tr("&Close"), this);
    m_modify = new QPushButton(tr("&Modify Player"), this);
    // Keeps Enter from making this the default button and storing the record while a value is
    // being typed.
    m_modify->setAutoDefault(false);
    m_colorBox = new QLineEdit(this);
    buttons->addWidget(m_close);
    buttons->addWidget(m_modify);
    buttons->addWidget(MakeBuddyLabel(tr("Color"), m_colorBox, this));
    buttons->addWidget(m_colorBox);
    buttons->addStretch(1);
    columns->addLayout(buttons);

    // Close ends the dialog as an OK button does, but this class does no storing of its own on OK:
    // edits reach the image through Modify Player.
    makeOkButton(m_close);
    connect(m_modify, &QPushButton::clicked, this, [this] { OnModifyPlayer(); });
    // activated reports a choice by the user and not setCurrentIndex, so FillLists and
    // SelectPlayer call the handler themselves.
    connect(m_player, &QComboBox::activated, this, [this] { OnSelchangePlayer(); });
}

void CEditPlayersDlg::bindExchange()
{
    // Box and value share one index, so a bonus cannot be tied to another one's box, whatever the
    // order of the calls below.
    auto bonus = [this](PlayerBonus b) {
        m_dx.integer(m_bonusBoxes[static_cast<int>(b)], &m_bonuses[static_cast<int>(b)]);
    };
    m_dx.integer(m_creditsBox, &m_credits);
    bonus(PlayerBonus::Farming);
    bonus(PlayerBonus::GroundCombat);
    bonus(PlayerBonus::Industry);
    bonus(PlayerBonus::Money);
    m_dx.text(m_nameBox, &m_name);
    bonus(PlayerBonus::Population);
    m_dx.integer(m_researchPointsBox, &m_researchPoints);
    bonus(PlayerBonus::Science);
    bonus(PlayerBonus::ShipAttack);
    bonus(PlayerBonus::ShipDefence);
    bonus(PlayerBonus::Spying);
    // The colour is the one number bound with a range, 0 to 7.
    m_dx.integer(m_colorBox, &m_color, 0, 7);
    m_dx.text(m_raceNameBox, &m_raceName, static_cast<int>(PlayerRecord::kTextWidth));
}

std::optional<int> CEditPlayersDlg::selectedPlayer() const
{
    const int item = m_player->currentIndex();
    // The index is -1 when the list is empty or nothing is chosen.
    if (item < 0 || !SaveImage::isPlayer(item))
        return std::nullopt;
    return item;
}

void CEditPlayersDlg::FillLists()
{
    // The items are appended without a clear, so this is meant to run once, from the constructor.
    const int players = m_image.playersInUse();
    for (int p = 0; p < players; ++p)
        m_player->addItem(FromGameText(m_image.player(p).name()));
    // Without players the index is -1, which sends OnSelchangePlayer into its empty branch.
    m_player->setCurrentIndex(players > 0 ? 0 : -1);

    // The loops that load and store use item(n) without a null check, so TechNames must supply at
    // least kTechCount items and RacePickNames at least kRacePickCount.
    FillNames(m_techKnown, TechNames);
    FillNames(m_researchTech, TechNames);
    FillNames(m_picture, RaceNames);
    FillNames(m_government, GovernmentNames);
    FillNames(m_researchGroup, TechFieldNames);
    FillNames(m_personality, PersonalityNames);
    FillNames(m_objective, ObjectiveNames);
    FillNames(m_specialAbilities, RacePickNames);
    FitListWidth(m_techKnown);

    OnSelchangePlayer();
}

void CEditPlayersDlg::SelectPlayer(int player)
{
    // The list holds just the players in use, so a record index beyond them changes nothing.
    if (player < 0 || player >= m_player->count())
        return;
    m_player->setCurrentIndex(player);
    OnSelchangePlayer();
}

void CEditPlayersDlg::OnSelchangePlayer()
{
    // The members read here are overwritten from the record below, so changes not stored with
    // Modify Player are lost on a switch.
    UpdateData(true);

    const std::optional<int> p = selectedPlayer();
    if (!p) {
        // No player listed: an empty dialog that shows and stores nothing.
        for (QComboBox *box : {m_picture, m_personality, m_objective, m_government, m_researchTech, m_researchGroup})
            box->setCurrentIndex(-1);
        UpdateData(false);
        return;
    }
    const PlayerRecord player = m_image.player(*p);

    m_credits = player.credits();
    m_name = FromGameText(player.name());
    SelectCode(m_picture, player.picture());
    m_color = player.color();
    SelectCode(m_personality, player.personality());
    // A human player's stored objective is not used as an item number; it is shown as item 6.
    SelectCode(m_objective, player.isHuman() ? kHumanPlayerItem : player.objective());
    SelectCode(m_government, player.government());

    // Starts at 1 to skip kNoTech. A technology counts as selected in the known state alone, so
    // every other state looks the same in the list.
    for (int n = kNoTech + 1; n < PlayerRecord::kTechCount; ++n)
        m_techKnown->item(n)->setSelected(player.techState(n) == PlayerRecord::kTechKnown);
    for (int n = 0; n < PlayerRecord::kRacePickCount; ++n)
        m_specialAbilities->item(n)->setSelected(player.racePick(n) == 1);

    for (int b = 0; b < PlayerRecord::kBonusCount; ++b)
        m_bonuses[b] = player.bonus(static_cast<PlayerBonus>(b));

    SelectCode(m_researchTech, player.researchTech());
    SelectCode(m_researchGroup, player.researchGroup());
    m_researchPoints = player.researchPoints();
    m_raceName = FromGameText(player.raceName());

    UpdateData(false);
}

void CEditPlayersDlg::OnModifyPlayer()
{
    // Brings the typed values into the members first, since the setters below read the members and
    // not the boxes.
    UpdateData(true);

    if (const std::optional<int> p = selectedPlayer()) {
        const PlayerRecord player = m_image.player(*p);

        player.setCredits(m_credits);
        player.setName(ToGameText(m_name));
        // The stored code is passed along as the fallback, so a picture without a list entry is
        // not replaced by a bad index. The other SelectedOr calls do the same.
        player.setPicture(SelectedOr(m_picture, player.picture()));
        player.setColor(static_cast<std::uint8_t>(m_color));
        player.setRaceName(ToGameText(m_raceName));
        player.setPersonality(SelectedOr(m_personality, player.personality()));
        // Computer objectives are stored as their item number, while item 6 is translated to
        // kHumanPlayer. With no selection neither branch runs and the stored objective stays.
        const int objective = m_objective->currentIndex();
        if (objective >= 0 && objective <= PlayerRecord::kLastComputerObjective)
            player.setObjective(static_cast<std::uint8_t>(objective));
        else if (objective == kHumanPlayerItem)
            player.setObjective(PlayerRecord::kHumanPlayer);
        player.setGovernment(SelectedOr(m_government, player.government()));

        // Only the known state is ours to write: any other state survives.
        for (int n = kNoTech + 1; n < PlayerRecord::kTechCount; ++n) {
            // Selected becomes known, and known but deselected becomes 0. A technology in some
            // other state that is not selected matches neither test and is left alone.
            if (m_techKnown->item(n)->isSelected())
                player.setTechState(n, PlayerRecord::kTechKnown);
            else if (player.techState(n) == PlayerRecord::kTechKnown)
                player.setTechState(n, 0);
        }
        // Unlike the technologies, each pick is rewritten as 1 or 0 on every store.
        for (int n = 0; n < PlayerRecord::kRacePickCount; ++n)
            player.setRacePick(n, m_specialAbilities->item(n)->isSelected() ? 1 : 0);

        // The low 8 bits are kept as a signed byte: -10 stays -10, while 200 would be stored as
        // -56.
        for (int b = 0; b < PlayerRecord::kBonusCount; ++b)
            player.setBonus(static_cast<PlayerBonus>(b), static_cast<std::int8_t>(m_bonuses[b] & 0xFF));

        player.setResearchTech(SelectedOr(m_researchTech, player.researchTech()));
        player.setResearchGroup(SelectedOr(m_researchGroup, player.researchGroup()));
        player.setResearchPoints(static_cast<std::uint16_t>(m_researchPoints));
    }

    // Shows the members again; the record is not read back here.
    UpdateData(false);
}

} // namespace nuvask
