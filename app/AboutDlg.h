// The about box: shown alone at start-up and from Help, About.
#pragma once

#include "Dialog.h"

class QLabel;
class QPushButton;

namespace nuvask {

class CAboutDlg : public CDialogBase
{
    Q_OBJECT

public:
    explicit CAboutDlg(QWidget *parent = nullptr);

private:
    QLabel *m_icon;
    QLabel *m_name;
    QLabel *m_version;
    QPushButton *m_ok;
};

} // namespace nuvask
