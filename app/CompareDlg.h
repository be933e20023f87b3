// File Compare With: the changes from another saved game to the open one in a read-only list
// that can be selected and copied; by default as a player reads them (diff --brief), with a
// check box for every change as the tool's diff lists them. A line of a record opens Edit
// Fields on its field.
#pragma once

#include "Dialog.h"

#include <QStringList>

#include <Result.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace nuvask {

class CNuvaskDoc;

// Where a line's change lies: a table's record, and the field's path in it (empty for a run of
// bytes, which opens its record).
struct FieldPlace
{
    std::string table;
    int index = 0;
    std::string path;
};

// The changes from the game in path to the open game, one line each, with the place of each
// (none for a heading or a run of the tail).
struct CompareResult
{
    QStringList changes;
    std::vector<std::optional<FieldPlace>> changePlaces;
    QStringList playerView;
    std::vector<std::optional<FieldPlace>> playerViewPlaces;
};

class CCompareDlg : public CDialogBase
{
    Q_OBJECT

public:
    CCompareDlg(const QString &otherPath, const QStringList &changes, QWidget *parent = nullptr);
    // playerView: the lines shown until "Show all changes" is checked.
    CCompareDlg(const QString &otherPath, const QStringList &changes, const QStringList &playerView,
                QWidget *parent = nullptr);
    // Lines with their places: a double click or "Edit Fields" on one closes the list and
    // leaves its place in chosenField.
    CCompareDlg(const QString &otherPath, const CompareResult &result, QWidget *parent = nullptr);

    // The selected lines, or every line when none is selected, to the clipboard.
    void OnCopy();
    void OnEditFields();
    const std::optional<FieldPlace> &chosenField() const { return m_chosen; }

protected:
    // Ctrl+C in the list copies the selected lines, not only the current one.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *m_count = nullptr;
    QListWidget *m_list = nullptr;
    QCheckBox *m_showAll = nullptr;
    QPushButton *m_editFields = nullptr;
    QStringList m_changes;
    QStringList m_playerView;
    std::vector<std::optional<FieldPlace>> m_changePlaces;
    std::vector<std::optional<FieldPlace>> m_playerViewPlaces;
    std::optional<FieldPlace> m_chosen;

    // The place of the current line in the list shown, if it has one.
    std::optional<FieldPlace> currentPlace() const;
};

Expected<CompareResult> CompareWithFile(const QString &path, CNuvaskDoc &doc);

// The command: "No Game" without a game, else a file chosen in the Open dialog, then the list;
// a line chosen for Edit Fields goes to openField once the list has closed.
void OnFileCompareWith(QWidget *parent, CNuvaskDoc &doc,
                       const std::function<void(const FieldPlace &)> &openField = {});

} // namespace nuvask
