// Find System: an editable list of the systems' names, completed as one types, case-blind
// (FindCandidates).
// Enter finds the system (the map frames, scrolls to and selects it) and the dialog stays;
// Enter again on the same text asks for Edit Systems on it and closes the dialog.
#pragma once

#include <QDialog>
#include <QStringList>

#include <optional>

class QComboBox;
class QStringListModel;

namespace nuvask {

class CFindSystemDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CFindSystemDlg(QWidget *parent = nullptr);

    // The systems' names in table order (MapFacts' SystemNames); what was found is forgotten.
    void SetNames(const QStringList &names);
    QComboBox *systemBox() const { return m_system; }

    // What Enter does with the text in the box.
    void OnFind();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    // The system with this number was found: the map frames, scrolls to and selects it.
    void systemFound(int system);
    // Enter again on the text that found it: the frame opens Edit Systems on it.
    void editRequested(int system);

private:
    QComboBox *m_system;
    QStringListModel *m_candidates; // what the completion list shows
    QStringList m_names;
    std::optional<int> m_found;
    QString m_foundText;
};

} // namespace nuvask
