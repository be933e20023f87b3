#pragma once

#include "Dialog.h"
#include "SaveImage.h"

namespace nuvask {

class CEditSystemsDlg : public CDialogBase
{
    Q_OBJECT

public:
    explicit CEditSystemsDlg(SaveImage &image, QWidget *parent = nullptr);
    // Opens on the given system when it is one of the listed systems.
    CEditSystemsDlg(SaveImage &image, const StarRecord &first, QWidget *parent = nullptr);

private:
    SaveImage &m_image;
};

} // namespace nuvask
