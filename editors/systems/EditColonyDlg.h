// Edits one colony on a working copy of its colony record: owner, outpost flag, marines,
// armors, buildings, and its people as seven counts that Modify Popul. writes back as
// colonist entries. The copy changes only by Modify Popul. and OK; the caller stores it
// after OK and drops it otherwise.
#pragma once

#include "ColonyRecord.h"
#include "Dialog.h"
#include "SaveImage.h"

#include <array>
#include <cstdint>
#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;

namespace nuvask {

class CEditColonyDlg : public CDialogBase
{
    Q_OBJECT

public:
    using Copy = std::array<std::uint8_t, ColonyRecord::kSize>;

    // The count boxes in the order in which Modify Popul. writes their colonists.
    enum CountBox {
        FarmersRace,
        FarmersAndroids,
        WorkersRace,
        WorkersAndroids,
        ScientistsRace,
        ScientistsAndroids,
        Natives,
        kCountBoxes
    };
    static constexpr int kMaxColonists = ColonyRecord::kColonistCount;

    CEditColonyDlg(Copy &copy, SaveImage &image, const QString &caption, QWidget *parent = nullptr);

    void OnOK() override;
    void OnModifyPopulation();

private:
    void LoadColony();
    void OnChangeCount();
    // The chosen owner; nothing, after telling the user, when Owner shows no listed player.
    std::optional<std::uint8_t> chosenOwner();

    Copy &m_copy;
    SaveImage &m_image;
    QString m_caption;

    std::array<int, kCountBoxes> m_counts{};
    int m_total = 0;
    int m_marines = 0;
    int m_armors = 0;
    int m_outpost = 0;
    int m_censusRace = 0;

    QComboBox *m_owner;
    QComboBox *m_race;
    QCheckBox *m_outpostBox;
    QLineEdit *m_marinesBox;
    QLineEdit *m_armorsBox;
    std::array<QLineEdit *, kCountBoxes> m_countBoxes{};
    QLineEdit *m_totalBox;
    QListWidget *m_buildings;
};

} // namespace nuvask
