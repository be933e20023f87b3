#pragma once

#include "Dialog.h"
#include "SaveImage.h"

namespace nuvask {

class CEditShipsDlg : public CDialogBase
{
    Q_OBJECT

public:
    explicit CEditShipsDlg(SaveImage &image, QWidget *parent = nullptr);
    // Opens with the ship selected (from the Fleet dialog).
    CEditShipsDlg(SaveImage &image, const ShipRecord &preselect, QWidget *parent = nullptr);

private:
    SaveImage &m_image;
};

} // namespace nuvask
