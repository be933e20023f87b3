// The ships that stand together at one place of the map. Deletions go to the image at once.
#pragma once

#include "Dialog.h"
#include "SaveImage.h"
#include "ShipFolder.h"

#include <vector>

class QListWidget;

namespace nuvask {

class CFleetDlg : public CDialogBase
{
    Q_OBJECT

public:
    // The ships within 10 units of (x, y), in galaxy units.
    CFleetDlg(SaveImage &image, int x, int y, QWidget *parent = nullptr);

    void OnEdit();
    void OnDelete();
    void OnDeleteAll();

    // Handed on to Edit Ships, for its ship-file dialogs.
    void SetShipFolder(CShipFolder folder) { m_shipFolder = std::move(folder); }

    // The list line of a ship: owner prefix, name and, while travelling, destination and ETA.
    static QString FleetLine(SaveImage &image, const ShipRecord &ship);

private:
    void CollectShips();
    void FillList();
    int selectedLine() const;

    SaveImage &m_image;
    CShipFolder m_shipFolder;
    int m_nX;
    int m_nY;
    std::vector<int> m_listed; // ship slots, in table order
    QListWidget *m_list;
};

} // namespace nuvask
