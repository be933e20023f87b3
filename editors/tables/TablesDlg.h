// Tables: the systems, planets, colonies, ships, leaders and players of the open game, a tab
// each, as tables that sort by a click on a header, filter by words and by player, edit a cell
// in place and a column of many rows at once, and export as CSV. It stays open beside the map.
#pragma once

#include "Dialog.h"

#include <Result.h>

#include <QString>

#include <string>
#include <vector>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;

namespace nuvask {

class CNuvaskDoc;
class CTableModel;
class CTableProxy;
class TouchedRecords;

class CTablesDlg : public CDialogBase
{
    Q_OBJECT

public:
    // iniPath keeps each tab's sort and column widths between runs ([Tables]); empty keeps nothing.
    CTablesDlg(CNuvaskDoc &doc, const QString &iniPath, QWidget *parent = nullptr);

    QTabWidget *tabs() const { return m_tabWidget; }
    int tabCount() const { return static_cast<int>(m_tabs.size()); }
    CTableModel &model(int tab) const { return *m_tabs[static_cast<std::size_t>(tab)].model; }
    CTableProxy &proxy(int tab) const { return *m_tabs[static_cast<std::size_t>(tab)].proxy; }
    QTableView *view(int tab) const { return m_tabs[static_cast<std::size_t>(tab)].view; }
    // The tab of a table by its name ("colonies"), or -1.
    int tabOf(const std::string &table) const;

    // The records of the selected rows of a tab, in the order shown.
    std::vector<int> selectedRecords(int tab) const;
    // Stores text in a column of the selected rows of a tab as one step; an error box says
    // which row refused it, and then nothing is stored.
    Result setSelected(int tab, int column, const std::string &text);
    // The tab's rows as they stand (filter, player and sort applied), as CSV.
    std::string csv(int tab) const;

    void done(int result) override;

signals:
    // A cell or a bulk set stored a value: what shows the game follows.
    void fieldStored();
    // The selected rows' systems and ships, for the map to frame.
    void recordsMarked(const std::vector<int> &systems, const std::vector<int> &ships);
    // A double click on a column that names a record: its dialog ("stars", "ships", ...).
    void openRequested(const QString &table, int index);
    // "Edit Fields" from a row's context menu.
    void editFieldsRequested(const QString &table, int index);

private:
    struct Tab
    {
        CTableModel *model = nullptr;
        CTableProxy *proxy = nullptr;
        QTableView *view = nullptr;
        QLineEdit *filter = nullptr;
        QComboBox *player = nullptr;
    };

    void addTab(std::size_t number);
    void fillPlayers(Tab &tab);
    void refresh(const TouchedRecords &touched);
    void markSelection();
    void onSetSelected(int tab);
    void onExportCsv(int tab);
    void onContextMenu(int tab, const QPoint &pos);
    void readSettings();
    void keepSettings() const;

    CNuvaskDoc &m_doc;
    QString m_iniPath;
    QTabWidget *m_tabWidget = nullptr;
    std::vector<Tab> m_tabs;
};

} // namespace nuvask
