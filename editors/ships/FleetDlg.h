#pragma once

#include "Dialog.h"
#include "SaveImage.h"

namespace nuvask {

class CFleetDlg : public CDialogBase
{
    Q_OBJECT

public:
    // The ships within 10 units of (x, y), in galaxy units.
    CFleetDlg(SaveImage &image, int x, int y, QWidget *parent = nullptr);

private:
    SaveImage &m_image;
};

} // namespace nuvask
