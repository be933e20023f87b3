// The 67 leaders: one at a time, stored in place by Modify Leader and by Attributes.
#pragma once

#include "Dialog.h"
#include "SaveImage.h"

#include <optional>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace nuvask {

class CLeaderEditorDlg : public CDialogBase
{
    Q_OBJECT

public:
    explicit CLeaderEditorDlg(SaveImage &image, QWidget *parent = nullptr);

    void FillLists();
    // Shows one leader, as choosing it in the Leader list does (the Tables window's double click).
    void SelectLeader(int leader);
    void OnSelchangeLeader();
    void OnModifyLeader();
    void OnAttributes();

private:
    void buildControls();
    // Exchange in; a Name or Title longer than its field is refused and the held text kept.
    bool exchangeIn();
    std::optional<int> selectedLeader() const;
    int selectedType() const;

    SaveImage &m_image;

    QComboBox *m_leader = nullptr;
    QLineEdit *m_nameBox = nullptr;
    QLineEdit *m_titleBox = nullptr;
    QComboBox *m_owner = nullptr;
    QListWidget *m_type = nullptr;
    QComboBox *m_location = nullptr;
    QLineEdit *m_experienceBox = nullptr;
    QLineEdit *m_pictureBox = nullptr;
    QLineEdit *m_skillValueBox = nullptr;
    QLineEdit *m_levelBox = nullptr;
    QComboBox *m_status = nullptr;

    // Values exchanged with the edit boxes.
    int m_experience = 0;
    int m_level = 0;
    int m_picture = 0;
    int m_skillValue = 0;
    QString m_name;
    QString m_title;
};

} // namespace nuvask
