// File Compare With: the changes from another saved game to the open one in a read-only list
// that can be selected and copied; by default as a player reads them (diff --brief), with a
// check box for every change as the tool's diff lists them, colonies named as the player's
// view names them. Swap reads them the other way. A line of a record opens Edit Fields on its
// field.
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

// The changes between the game in path and the open game, one line each, with the place of
// each (none for a heading or a run of the tail).
struct CompareResult
{
    QStringList changes;
    std::vector<std::optional<FieldPlace>> changePlaces;
    QStringList playerView;
    std::vector<std::optional<FieldPlace>> playerViewPlaces;
    int playerViewChanges = 0; // the lines of the player's view that are changes
};

class CCompareDlg : public CDialogBase
{
    Q_OBJECT

public:
    // Every line a change, in both views.
    CCompareDlg(const QString &otherPath, const QStringList &changes, QWidget *parent = nullptr);
    // toOpen: from the other file to the open game, shown first; fromOpen, when given, the
    // other way, shown after Swap. A double click or "Edit Fields" on a line with a place
    // closes the list and leaves its place in chosenField.
    CCompareDlg(const QString &otherPath, const CompareResult &toOpen, const CompareResult *fromOpen = nullptr,
                QWidget *parent = nullptr);

    // The selected lines, or every line when none is selected, to the clipboard.
    void OnCopy();
    void OnEditFields();
    // Reads the changes the other way: from the open game to the other file, or back.
    void OnSwap();
    bool swapped() const { return m_swapped; }
    const std::optional<FieldPlace> &chosenField() const { return m_chosen; }

protected:
    // Ctrl+C in the list copies the selected lines, not only the current one.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    const CompareResult &shownResult() const { return m_swapped ? m_fromOpen : m_toOpen; }
    // The list and the count for the direction and the view chosen.
    void showChanges();

    QString m_otherPath;
    QLabel *m_count = nullptr;
    QListWidget *m_list = nullptr;
    QCheckBox *m_showAll = nullptr;
    QPushButton *m_editFields = nullptr;
    QPushButton *m_swap = nullptr;
    CompareResult m_toOpen;
    CompareResult m_fromOpen;
    bool m_swapped = false;
    std::optional<FieldPlace> m_chosen;

    // The place of the current line in the list shown, if it has one.
    std::optional<FieldPlace> currentPlace() const;
};

// The changes from the game in path to the open game; with fromOpen, the other way.
Expected<CompareResult> CompareWithFile(const QString &path, CNuvaskDoc &doc, bool fromOpen = false);

// The command: "No Game" without a game, else a file chosen in the Open dialog, then the list;
// a line chosen for Edit Fields goes to openField once the list has closed.
void OnFileCompareWith(QWidget *parent, CNuvaskDoc &doc, const std::function<void(const FieldPlace &)> &openField = {});

} // namespace nuvask
