#pragma once

#include "Dialog.h"
#include "SaveImage.h"

namespace nuvask {

class CEditPlayersDlg : public CDialogBase
{
    Q_OBJECT

public:
    explicit CEditPlayersDlg(SaveImage &image, QWidget *parent = nullptr);

private:
    SaveImage &m_image;
};

} // namespace nuvask
