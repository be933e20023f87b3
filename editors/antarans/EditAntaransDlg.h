#pragma once

#include "Dialog.h"
#include "SaveImage.h"

namespace nuvask {

class CEditAntaransDlg : public CDialogBase
{
    Q_OBJECT

public:
    explicit CEditAntaransDlg(SaveImage &image, QWidget *parent = nullptr);

private:
    SaveImage &m_image;
};

} // namespace nuvask
