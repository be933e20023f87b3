// Edits one body in an orbit (planet, asteroid belt or gas giant) on a working copy of its
// planet record; the copy changes only when the dialog ends with OK.
#pragma once

#include "Dialog.h"
#include "PlanetRecord.h"
#include "SystemEdits.h"

#include <array>
#include <cstdint>

class QComboBox;
class QLineEdit;

namespace nuvask {

class CEditPlanetDlg : public CDialogBase
{
    Q_OBJECT

public:
    using Copy = PlanetBytes;

    CEditPlanetDlg(const QString &caption, Copy &copy, QWidget *parent = nullptr);

    void OnOK() override;

private:
    void LoadPlanet();

    QString m_caption;
    Copy &m_copy;
    int m_drawing = 0;
    int m_baseFood = 0;

    QComboBox *m_size;
    QComboBox *m_gravity;
    QComboBox *m_type;
    QComboBox *m_mineral;
    QComboBox *m_environ;
    QComboBox *m_special;
    QLineEdit *m_drawingBox;
    QLineEdit *m_baseFoodBox;
};

} // namespace nuvask
