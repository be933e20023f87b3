// The eight weapon pods of one design, edited on a copy of the caller's record.
#pragma once

#include "Dialog.h"
#include "ShipControls.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace nuvask {

class CEditPodsDlg : public CDialogBase
{
    Q_OBJECT

public:
    explicit CEditPodsDlg(const ShipBytes &record, QWidget *parent = nullptr);

    // The copy with its pods as accepted; the caller takes it after OK.
    const ShipBytes &record() const { return m_work; }

    void OnSelchangePod();
    void OnAccept();
    void OnClearPods();

private:
    void FillPodList();
    void selectPod(int n);
    ShipDesign design() { return ShipDesign(m_work.data()); }

    ShipBytes m_work;
    int m_nQuantity = 0;
    int m_nAmmo = 0;
    bool m_filling = false;

    QListWidget *m_pods;
    QComboBox *m_weapon;
    QLineEdit *m_quantity;
    QComboBox *m_angle;
    QLineEdit *m_ammo;
    QListWidget *m_mods;
};

} // namespace nuvask
