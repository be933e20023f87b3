// Ship designs of the players and the ships in use, edited on a working copy of one record.
// The image changes only in Modify Ship, Update All and Create Ship (and Save Ship, which
// runs Modify Ship first).
#pragma once

#include "Dialog.h"
#include "ShipControls.h"
#include "ShipFolder.h"

#include <optional>
#include <vector>

class QComboBox;
class QLineEdit;
class QListWidget;
class QRadioButton;

namespace nuvask {

class CEditShipsDlg : public CDialogBase
{
    Q_OBJECT

public:
    // Player entries after the eight players.
    static constexpr int kAntarans = 8;
    static constexpr int kMonsters = 9;
    static constexpr int kAll = 10;

    explicit CEditShipsDlg(SaveImage &image, QWidget *parent = nullptr);
    // Opens with the ship selected (from the Fleet dialog).
    CEditShipsDlg(SaveImage &image, const ShipRecord &preselect, QWidget *parent = nullptr);

    void OnSelchangePlayer();
    void OnSelchangeShip();
    void OnDefinitions();
    void OnInUse();
    void OnModifyShip();
    void OnUpdateAll();
    void OnEditPods();
    void OnUseValues();
    void OnCreateShip();
    void OnOpenShip();
    void OnSaveShip();

    // Where Open Ship and Save Ship start, and where the folder chosen there is kept.
    void SetShipFolder(CShipFolder folder) { m_shipFolder = std::move(folder); }

private:
    void OpenShipFile(const QString &path);
    void OnInitDialog();
    void ShowShip();
    void ClearShipControls();
    void CaptureControls();
    // Selects the entry at pos, or the nearest one that exists, and loads it.
    void selectAndLoad(int pos);
    ShipDesign workDesign() { return ShipDesign(m_work.data()); }

    // A file dialog for ship files, started in the ship folder with the design's name.
    std::optional<QString> runShipFileDialog(bool save);

    SaveImage &m_image;
    CShipFolder m_shipFolder;
    ShipBytes m_work{};
    int m_nPlayer = 0;
    bool m_bDefinitions = false;    // the Definitions view, not In Use
    bool m_bNoShip = false;         // nothing shown that Modify Ship could write
    std::optional<int> m_preselect; // ship slot to select when the list is built
    std::vector<int> m_listed;      // In Use: the slot behind each Ship entry

    QString m_strName;
    int m_nIcon = 0;
    int m_nBeamDef = 0;
    int m_nPrice = 0;

    QComboBox *m_player;
    QRadioButton *m_definitions;
    QRadioButton *m_inUse;
    QComboBox *m_ship;
    QLineEdit *m_name;
    QComboBox *m_size;
    QComboBox *m_shield;
    QComboBox *m_drive;
    QComboBox *m_armor;
    QComboBox *m_computer;
    QListWidget *m_specials;
    QLineEdit *m_price;
    QLineEdit *m_icon;
    QListWidget *m_pods;
    QComboBox *m_builtBy;
    QLineEdit *m_beamDef;
};

} // namespace nuvask
