// The Antarans' invasion chance, resource levels and ship counts; OK stores, Cancel drops.
#pragma once

#include "Dialog.h"
#include "SaveImage.h"

#include <array>

class QComboBox;
class QLineEdit;

namespace nuvask {

class CEditAntaransDlg : public CDialogBase
{
    Q_OBJECT

public:
    explicit CEditAntaransDlg(SaveImage &image, QWidget *parent = nullptr);

    void LoadSettings();
    void OnOK() override;

private:
    using Counts = std::array<int, AntaranSettings::kShipClassCount>;
    using CountBoxes = std::array<QLineEdit *, AntaranSettings::kShipClassCount>;

    void buildControls();
    void bindExchange();

    SaveImage &m_image;

    QLineEdit *m_invasionBox = nullptr;
    QComboBox *m_offensiveLevel = nullptr;
    QComboBox *m_defensiveLevel = nullptr;
    CountBoxes m_defensiveBoxes{};
    CountBoxes m_offensiveBoxes{};
    CountBoxes m_deployBoxes{};

    // The sixteen numbers exchanged with the edit boxes.
    int m_invasionChance = 0;
    Counts m_defensive{};
    Counts m_offensive{};
    Counts m_deploy{};
};

} // namespace nuvask
