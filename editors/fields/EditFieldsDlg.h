// Edit Fields: every field of every record of the open game in one tree, with a filter, and
// beneath it an editor for the selected field whose Set stores one undo step.
#pragma once

#include "Dialog.h"
#include "FieldsModel.h"

#include <QString>

#include <string_view>
#include <vector>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTreeView;
class QVBoxLayout;

namespace nuvask {

class CNuvaskDoc;

class CEditFieldsDlg : public CDialogBase
{
    Q_OBJECT

public:
    // iniPath keeps the dialog's size between runs; empty keeps nothing.
    CEditFieldsDlg(CNuvaskDoc &doc, const QString &iniPath, QWidget *parent = nullptr);

    CFieldsModel &model() { return *m_model; }
    QTreeView *treeView() const { return m_tree; }

    // Selects and shows a record ("stars", 3) or one of its fields ("design.pods[2].weapon");
    // false when there is none.
    bool showRecord(std::string_view table, int index);
    bool showField(std::string_view table, int index, std::string_view path);

    // Stores the editor's value in the selected field; an error box says why when it cannot.
    void OnSet();

    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

signals:
    // A Set stored a value: what shows the game follows.
    void fieldStored();

private:
    void selectTreeRow(int row);
    void revealTreeRow(int row);
    void showEditor();
    // The editor's value as the model's set reads it; false with an error shown when it has none.
    bool editorText(std::string &text);

    CNuvaskDoc &m_doc;
    CFieldsModel *m_model = nullptr;
    QString m_iniPath;
    QLineEdit *m_filter = nullptr;
    QTreeView *m_tree = nullptr;
    QLabel *m_valueLabel = nullptr;
    QStackedWidget *m_editors = nullptr;
    QLabel *m_none = nullptr;
    QDoubleSpinBox *m_number = nullptr;
    QComboBox *m_choice = nullptr;
    QWidget *m_bitsPage = nullptr;
    QVBoxLayout *m_bitsLayout = nullptr;
    std::vector<QCheckBox *> m_bits;
    QLineEdit *m_text = nullptr;
    QLineEdit *m_hex = nullptr;
    QPushButton *m_set = nullptr;
    int m_row = -1; // the tree row the editor holds
};

} // namespace nuvask
