#pragma once

#include "Dialog.h"
#include "SaveImage.h"

namespace nuvask {

class CLeaderEditorDlg : public CDialogBase
{
    Q_OBJECT

public:
    explicit CLeaderEditorDlg(SaveImage &image, QWidget *parent = nullptr);

private:
    SaveImage &m_image;
};

} // namespace nuvask
