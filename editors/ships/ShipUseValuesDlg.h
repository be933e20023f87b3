// The use data of a ship in use (owner, crew, hero, position, destination), edited on a copy
// of the caller's record. The image is only read, for names and system positions.
#pragma once

#include "Dialog.h"
#include "ShipControls.h"

#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace nuvask {

class CShipUseValuesDlg : public CDialogBase
{
    Q_OBJECT

public:
    CShipUseValuesDlg(const ShipBytes &record, SaveImage &image, QWidget *parent = nullptr);

    // The copy with the values stored by OK; the caller takes it after OK.
    const ShipBytes &record() const { return m_work; }

    void OnSelchangeDestination();
    void OnOK() override;

private:
    void LoadValues();
    ShipRecord ship() { return ShipRecord(m_work.data()); }

    ShipBytes m_work;
    SaveImage &m_image;
    std::vector<std::uint16_t> m_starX;
    std::vector<std::uint16_t> m_starY;
    int m_nStars = 0;
    int m_bTravelling = 0;
    int m_nExperience = 0;
    int m_nPosX = 0;
    int m_nPosY = 0;
    int m_nSpeed = 0;
    int m_nTurnsLeft = 0;

    QComboBox *m_owner;
    QComboBox *m_crewLevel;
    QLineEdit *m_experience;
    QComboBox *m_hero;
    QLineEdit *m_posX;
    QLineEdit *m_posY;
    QCheckBox *m_travelling;
    QComboBox *m_destination;
    QLineEdit *m_speed;
    QLineEdit *m_turnsLeft;
};

} // namespace nuvask
