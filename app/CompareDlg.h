// File Compare With: the changes from another saved game to the open one in a read-only list
// that can be selected and copied; by default as a player reads them (diff --brief), with a
// check box for every change as the tool's diff lists them.
#pragma once

#include "Dialog.h"

#include <QStringList>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace nuvask {

class CNuvaskDoc;

class CCompareDlg : public CDialogBase
{
    Q_OBJECT

public:
    CCompareDlg(const QString &otherPath, const QStringList &changes, QWidget *parent = nullptr);
    // playerView: the lines shown until "Show all changes" is checked.
    CCompareDlg(const QString &otherPath, const QStringList &changes, const QStringList &playerView,
                QWidget *parent = nullptr);

    // The selected lines, or every line when none is selected, to the clipboard.
    void OnCopy();

protected:
    // Ctrl+C in the list copies the selected lines, not only the current one.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *m_count = nullptr;
    QListWidget *m_list = nullptr;
    QCheckBox *m_showAll = nullptr;
    QStringList m_changes;
    QStringList m_playerView;
};

// The changes from the game in path to the open game, one line each; the message to report
// when path holds no game.
struct CompareResult
{
    QStringList changes;
    QStringList playerView;
    QString error;
};
CompareResult CompareWithFile(const QString &path, CNuvaskDoc &doc);

// The command: "No Game" without a game, else a file chosen in the Open dialog, then the list.
void OnFileCompareWith(QWidget *parent, CNuvaskDoc &doc);

} // namespace nuvask
