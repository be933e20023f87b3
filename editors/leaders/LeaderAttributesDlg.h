// A leader's skills, plain and advanced, edited on a working copy of its record.
#pragma once

#include "Dialog.h"
#include "LeaderRecord.h"

#include <array>
#include <cstdint>

class QListWidget;

namespace nuvask {

using LeaderCopy = std::array<std::uint8_t, LeaderRecord::kSize>;

class CLeaderAttributesDlg : public CDialogBase
{
    Q_OBJECT

public:
    // Writes the two skill sets into the copy only when the dialog ends with OK.
    explicit CLeaderAttributesDlg(LeaderCopy &leader, QWidget *parent = nullptr);

    void FillLists();
    void OnOK() override;

private:
    LeaderCopy &m_leader;
    QListWidget *m_general = nullptr;
    QListWidget *m_special = nullptr;
};

} // namespace nuvask
