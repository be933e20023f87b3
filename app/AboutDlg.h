// The about box: shown alone at start-up and from Help, About.
#pragma once

#include "Dialog.h"

#include <QString>

class QCheckBox;
class QLabel;
class QPushButton;

namespace nuvask {

class CAboutDlg : public CDialogBase
{
    Q_OBJECT

public:
    explicit CAboutDlg(QWidget *parent = nullptr);

    // "Show at start" keeps its state in the profile as [Settings] ShowAbout (1 when absent).
    static bool ShowsAtStart(const QString &iniPath);
    // Reads the check box's state from the profile; toggling it writes it there at once.
    void SetProfilePath(const QString &iniPath);

private:
    QLabel *m_icon;
    QLabel *m_name;
    QLabel *m_version;
    QPushButton *m_ok;
    QCheckBox *m_showAtStart;
    QString m_iniPath;
};

} // namespace nuvask
