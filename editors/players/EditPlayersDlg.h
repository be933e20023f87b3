// The eight empires: one player at a time, stored in place by Modify Player.
#pragma once

#include "Dialog.h"
#include "SaveImage.h"

#include <array>
#include <optional>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace nuvask {

class CEditPlayersDlg : public CDialogBase
{
    Q_OBJECT

public:
    explicit CEditPlayersDlg(SaveImage &image, QWidget *parent = nullptr);

    void FillLists();
    // Shows player (a record index) instead of the first; ignored when it is not listed.
    void SelectPlayer(int player);
    void OnSelchangePlayer();
    void OnModifyPlayer();

private:
    void buildControls();
    void bindExchange();
    // The player shown: the Player list's item, which is the record index.
    std::optional<int> selectedPlayer() const;

    SaveImage &m_image;

    QComboBox *m_player = nullptr;
    QLineEdit *m_nameBox = nullptr;
    QComboBox *m_picture = nullptr;
    QLineEdit *m_raceNameBox = nullptr;
    QComboBox *m_personality = nullptr;
    QComboBox *m_objective = nullptr;
    QLineEdit *m_creditsBox = nullptr;
    QComboBox *m_researchGroup = nullptr;
    QComboBox *m_researchTech = nullptr;
    QLineEdit *m_researchPointsBox = nullptr;
    QComboBox *m_government = nullptr;
    std::array<QLineEdit *, PlayerRecord::kBonusCount> m_bonusBoxes{}; // in PlayerBonus order
    QListWidget *m_specialAbilities = nullptr;
    QListWidget *m_techKnown = nullptr;
    QLineEdit *m_colorBox = nullptr;
    QPushButton *m_close = nullptr;
    QPushButton *m_modify = nullptr;

    // Values exchanged with the edit boxes.
    int m_credits = 0;
    int m_researchPoints = 0;
    int m_color = 0;
    std::array<int, PlayerRecord::kBonusCount> m_bonuses{};
    QString m_name;
    QString m_raceName;
};

} // namespace nuvask
