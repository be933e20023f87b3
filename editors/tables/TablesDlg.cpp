/*
 * Shows the record tables as tabs, each a sorted and filtered view over its own model, and lets
 * selected rows be set together, exported or opened for editing. addTab builds a tab and connects
 * its widgets by the tab's number, its index in m_tabs. Edits go through the model's store, and
 * changes come back through the document's signals: recordsChanged refreshes the touched records,
 * documentReset reloads every tab. Selecting rows or changing tabs sends out the systems and ships
 * that belong to the selection. The layout is read once the tabs exist and kept when the dialog
 * ends.
 */
#include "TablesDlg.h"

#include "ExportFile.h"
#include "FieldEditor.h"
#include "GameText.h"
#include "MessageBox.h"
#include "NuvaskDoc.h"
#include "ProfileIni.h"
#include "TablesModel.h"

#include <SaveImage.h>
#include <TouchedRecords.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <set>

namespace nuvask {

namespace {

constexpr const char *kWidthKey = "Tables/Width";
constexpr const char *kHeightKey = "Tables/Height";
// The widths of a column that nothing was kept for, in characters.
constexpr int kNarrowColumn = 8;
constexpr int kWideColumn = 16;

QString Tr(const char *text)
{
    return QCoreApplication::translate("Tables", text);
}

// The tabs' and the naming columns' words come from the model's tables, for the translation.
[[maybe_unused]] constexpr const char *kWords[] = {
    QT_TRANSLATE_NOOP("Tables", "Systems"),  QT_TRANSLATE_NOOP("Tables", "Planets"),
    QT_TRANSLATE_NOOP("Tables", "Colonies"), QT_TRANSLATE_NOOP("Tables", "Ships"),
    QT_TRANSLATE_NOOP("Tables", "Leaders"),  QT_TRANSLATE_NOOP("Tables", "Players"),
    QT_TRANSLATE_NOOP("Tables", "System"),   QT_TRANSLATE_NOOP("Tables", "Owners"),
    QT_TRANSLATE_NOOP("Tables", "Planet"),   QT_TRANSLATE_NOOP("Tables", "Orbit"),
    QT_TRANSLATE_NOOP("Tables", "Colony"),   QT_TRANSLATE_NOOP("Tables", "Player"),
    QT_TRANSLATE_NOOP("Tables", "Ship"),     QT_TRANSLATE_NOOP("Tables", "Name"),
    QT_TRANSLATE_NOOP("Tables", "Design"),   QT_TRANSLATE_NOOP("Tables", "Where"),
    QT_TRANSLATE_NOOP("Tables", "Leader"),   QT_TRANSLATE_NOOP("Tables", "Location"),
};

// The profile key of one table's setting: the table named players with "Widths" gives
// "Tables/playersWidths". The name's length is passed along, so no terminating zero is relied on.
QString Key(const RecordTable &table, const char *what)
{
    return QStringLiteral("Tables/%1%2").arg(QString::fromLatin1(table.name.data(), static_cast<qsizetype>(table.name.size())), QLatin1String(what));
}

// Set Selected: a field of the tab's editable columns and a value for it, in the editor of the
// field's kind, holding the value of the first selected record.
class SetSelectedDlg : public CDialogBase
{
public:
    SetSelectedDlg(const CTableModel &model, int record, int count, QWidget *parent)
        : CDialogBase(parent)
        , m_model(model)
        , m_record(record)
    {
        setWindowTitle(Tr("Set Selected"));
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(new QLabel(Tr("Set a field of the %n selected rows to one value.", nullptr, count), this));
        m_form = new QFormLayout;
        m_field = new QComboBox(this);
        const RecordTable &table = model.table();
        // Columns that cannot be edited are left out, so an item's position is not its column
        // number; the number goes in as the item's data. If column 0 is not editable and column 1
        // is, item 0 holds 1.
        for (std::size_t c = 0; c < table.columns.size(); ++c)
            if (table.columns[c].editable())
                m_field->addItem(QString::fromStdString(table.columns[c].title), static_cast<int>(c));
        m_form->addRow(Tr("&Field"), m_field);
        layout->addLayout(m_form);
        auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        layout->addWidget(buttons);
        // Connected only after the list is filled: the first addItem makes that item current and
        // would already call showEditor. The call below then builds the first editor.
        connect(m_field, &QComboBox::currentIndexChanged, this, [this] { showEditor(); });
        showEditor();
    }

    // Hides the free function Tr inside the class and adds the count for %n; with n at -1 no
    // number is put in.
    static QString Tr(const char *text, const char *disambiguation = nullptr, int n = -1)
    {
        return QCoreApplication::translate("Tables", text, disambiguation, n);
    }

    QComboBox *field() const { return m_field; }
    QWidget *editor() const { return m_editor; }
    // An empty list has no current data and would read as column 0, so onSetSelected checks the
    // number of items before it uses this.
    int column() const { return m_field->currentData().toInt(); }
    const FieldSlot &slot() const { return m_slot; }

private:
    // Replaces the value editor with one for the chosen field. Whatever was entered for the former
    // field is lost.
    void showEditor()
    {
        if (m_editor) {
            // Row 0 is the field list and row 1 the value. removeRow deletes the row's label and
            // widget, so the pointer is only cleared and must not be deleted as well.
            m_form->removeRow(1);
            m_editor = nullptr;
        }
        // Without a slot the dialog stays without an editor, and pressing OK then ends in the "no
        // value" failure of FieldEditorText.
        Expected<FieldSlot> slot = CellSlot(m_model.table(), column(), m_record);
        if (!slot)
            return;
        // Kept beside the editor because the caller needs the matching slot to read the editor's
        // value after OK.
        m_slot = *slot;
        m_editor = CreateFieldEditor(m_slot, std::as_const(m_model.doc()).GetImage(), this);
        m_form->addRow(Tr("&Value"), m_editor);
        // Made after the buttons, it would come after them with Tab.
        setTabOrder(m_field, m_editor);
    }

    const CTableModel &m_model;
    // The record whose value fills the editor at first; onSetSelected passes the topmost selected
    // row's.
    int m_record;
    QFormLayout *m_form = nullptr;
    QComboBox *m_field = nullptr;
    QWidget *m_editor = nullptr;
    FieldSlot m_slot;
};

} // namespace

CTablesDlg::CTablesDlg(CNuvaskDoc &doc, const QString &iniPath, QWidget *parent)
    : CDialogBase(parent)
    , m_doc(doc)
    , m_iniPath(iniPath)
{
    setWindowTitle(tr("Tables"));
    setSizeGripEnabled(true);
    auto *layout = new QVBoxLayout(this);
    m_tabWidget = new QTabWidget(this);
    layout->addWidget(m_tabWidget, 1);
    m_tabs.reserve(RecordTables().size());
    for (std::size_t t = 0; t < RecordTables().size(); ++t)
        addTab(t);

    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    auto *close = new QPushButton(tr("Cl&ose"), this);
    makeOkButton(close);
    bottom->addWidget(close);
    layout->addLayout(bottom);

    connect(&m_doc, &CNuvaskDoc::recordsChanged, this, &CTablesDlg::refresh);
    // A reset may bring other players as well as other records, so each tab's player list is
    // filled again after its model.
    connect(&m_doc, &CNuvaskDoc::documentReset, this, [this] {
        for (Tab &tab : m_tabs) {
            tab.model->reload();
            fillPlayers(tab);
        }
    });
    // Connected after the tabs are in place, since adding the first one makes it current and would
    // raise this signal during construction.
    connect(m_tabWidget, &QTabWidget::currentChanged, this, [this] { markSelection(); });

    resizeToDialogUnits(480, 300);
    // Comes last: it needs the finished tabs and columns, and a kept size must win over the
    // default one set just before.
    readSettings();
}

void CTablesDlg::addTab(std::size_t number)
{
    const RecordTable &table = RecordTables()[number];
    const QString title = Tr(std::string(table.title).c_str());
    auto *page = new QWidget(m_tabWidget);
    auto *layout = new QVBoxLayout(page);

    Tab tab;
    tab.model = new CTableModel(m_doc, table, page);
    tab.proxy = new CTableProxy(*tab.model, page);

    auto *top = new QHBoxLayout;
    tab.filter = new QLineEdit(page);
    tab.filter->setClearButtonEnabled(true);
    auto *filterLabel = new QLabel(tr("F&ilter"), page);
    filterLabel->setBuddy(tab.filter);
    tab.filter->setAccessibleName(tr("Filter"));
    top->addWidget(filterLabel);
    top->addWidget(tab.filter, 1);
    tab.player = new QComboBox(page);
    tab.player->setAccessibleName(tr("Player"));
    auto *playerLabel = new QLabel(tr("&Player"), page);
    playerLabel->setBuddy(tab.player);
    top->addWidget(playerLabel);
    top->addWidget(tab.player);
    auto *setSelected = new QPushButton(tr("Set &Selected..."), page);
    // A dialog's buttons are auto-default otherwise, and Enter in the filter box could press this
    // one.
    setSelected->setAutoDefault(false);
    top->addWidget(setSelected);
    auto *exportCsv = new QPushButton(tr("Export &CSV..."), page);
    exportCsv->setAutoDefault(false);
    top->addWidget(exportCsv);
    layout->addLayout(top);

    tab.view = new QTableView(page);
    tab.view->setAccessibleName(title);
    // The model goes in before anything that depends on it: column widths need its columns, and
    // setModel creates the selection model that is connected further down.
    tab.view->setModel(tab.proxy);
    // A view does not take ownership of its delegate, so the view is named as its parent to have
    // it deleted along with it.
    tab.view->setItemDelegate(new CCellDelegate(*tab.model, *tab.proxy, tab.view));
    tab.view->setSelectionBehavior(QAbstractItemView::SelectRows);
    tab.view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    tab.view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    tab.view->setSortingEnabled(true);
    // Unsorted until a header is clicked: the table's own order.
    tab.view->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    // Lets further clicks on a heading lead back to the unsorted state, which keepSettings then
    // records as column -1.
    tab.view->horizontalHeader()->setSortIndicatorClearable(true);
    tab.view->verticalHeader()->hide();
    tab.view->verticalHeader()->setDefaultSectionSize(tab.view->fontMetrics().height() + 6);
    tab.view->setWordWrap(false);
    const int character = tab.view->fontMetrics().averageCharWidth();
    for (std::size_t c = 0; c < table.columns.size(); ++c) {
        // Columns that hold words or lists get the wide default. The field pointer is tested
        // before its kind because a column may have no field.
        const bool wide = table.columns[c].kind == ColumnKind::Naming || table.columns[c].kind == ColumnKind::List
                          || table.columns[c].kind == ColumnKind::Nested
                          || (table.columns[c].field && table.columns[c].field->kind == FieldKind::Text);
        // Room for the heading too, with its sort arrow.
        const int heading =
            tab.view->fontMetrics().horizontalAdvance(tab.model->headerData(static_cast<int>(c), Qt::Horizontal).toString()) + 28;
        // With characters 7 pixels wide, a narrow column is 8 * 7 + 12 = 68 and a wide one 124. A
        // heading of 60 pixels needs 88, so it widens the narrow column and not the wide one.
        tab.view->setColumnWidth(static_cast<int>(c), std::max(heading, (wide ? kWideColumn : kNarrowColumn) * character + 12));
    }
    tab.view->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(tab.view, 1);
    m_tabWidget->addTab(page, title);

    // The lambdas below capture this number instead of a reference to the tab, because a vector
    // may move its elements as it grows.
    const int n = static_cast<int>(m_tabs.size());
    // The vector receives a copy holding the same pointers, so the connections below can go on
    // using the local one. The widgets belong to the page.
    m_tabs.push_back(tab);
    fillPlayers(m_tabs.back());
    connect(tab.model, &CTableModel::stored, this, &CTablesDlg::fieldStored);

    connect(tab.filter, &QLineEdit::textChanged, this,
            [this, n](const QString &text) { m_tabs[static_cast<std::size_t>(n)].proxy->setFilterWords(text); });
    // activated is raised by the user's choice alone, so fillPlayers can empty and refill the list
    // without setting the filter halfway through.
    connect(tab.player, &QComboBox::activated, this, [this, n] {
        Tab &t = m_tabs[static_cast<std::size_t>(n)];
        t.proxy->setPlayer(t.player->currentData().toInt());
    });
    connect(tab.view->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { markSelection(); });
    connect(tab.view, &QTableView::doubleClicked, this, [this, n](const QModelIndex &index) {
        const Tab &t = m_tabs[static_cast<std::size_t>(n)];
        const QModelIndex source = t.proxy->mapToSource(index);
        const TableColumn &column = t.model->table().columns[static_cast<std::size_t>(source.column())];
        // A double-click is also an edit trigger of the view; only on these two kinds of column
        // does it ask for the record to be opened, by layout name and record number.
        if (column.kind == ColumnKind::Number || column.kind == ColumnKind::Naming)
            emit openRequested(FromGameText(t.model->table().layout->name), t.model->record(source.row()));
    });
    connect(tab.view, &QTableView::customContextMenuRequested, this,
            [this, n](const QPoint &pos) { onContextMenu(n, pos); });
    connect(setSelected, &QPushButton::clicked, this, [this, n] { onSetSelected(n); });
    connect(exportCsv, &QPushButton::clicked, this, [this, n] { onExportCsv(n); });
}

// Rebuilds the player list and keeps the choice by player number, so a renamed player stays
// chosen.
void CTablesDlg::fillPlayers(Tab &tab)
{
    // On the first fill the list is empty and its data invalid. toInt would turn that into 0,
    // which is the first player, so -1 for all players is used instead.
    const int kept = tab.player->currentData().isValid() ? tab.player->currentData().toInt() : -1;
    const SaveImage &image = std::as_const(m_doc).GetImage();
    tab.player->clear();
    tab.player->addItem(tr("All players"), -1);
    for (int p = 0; p < image.playersInUse(); ++p)
        tab.player->addItem(FromGameText(image.player(p).name()), p);
    const int at = tab.player->findData(kept);
    // With player 5 kept and only three players left, findData returns -1 and the choice falls
    // back to "All players" at item 0.
    tab.player->setCurrentIndex(at < 0 ? 0 : at);
    // Set here in every case, because changing the list from code raises no activated signal and
    // the proxy would keep filtering by the former choice.
    tab.proxy->setPlayer(tab.player->currentData().toInt());
}

// The index in m_tabs of the table with this name, or -1. It is the page's index too, since addTab
// appends to both.
int CTablesDlg::tabOf(const std::string &table) const
{
    for (std::size_t t = 0; t < m_tabs.size(); ++t)
        if (m_tabs[t].model->table().name == table)
            return static_cast<int>(t);
    return -1;
}

void CTablesDlg::refresh(const TouchedRecords &touched)
{
    // Every tab lists the players by name, so one touched player record means refilling the list
    // in all tabs, not just in the players' own.
    const bool players = !touched.of(*FindTable("players")).empty();
    for (Tab &tab : m_tabs) {
        tab.model->refresh(touched);
        if (players)
            fillPlayers(tab);
    }
}

std::vector<int> CTablesDlg::selectedRecords(int n) const
{
    const Tab &tab = m_tabs[static_cast<std::size_t>(n)];
    QModelIndexList rows = tab.view->selectionModel()->selectedRows();
    // selectedRows promises no order. Sorting by the proxy's row gives the records from top to
    // bottom as shown, which makes the first one the topmost selected row.
    std::sort(rows.begin(), rows.end(), [](const QModelIndex &a, const QModelIndex &b) { return a.row() < b.row(); });
    std::vector<int> records;
    records.reserve(static_cast<std::size_t>(rows.size()));
    // Two steps lead from the shown row to the record: the proxy gives the model's row, and the
    // model the record number.
    for (const QModelIndex &index : rows)
        records.push_back(tab.model->record(tab.proxy->mapToSource(index).row()));
    return records;
}

void CTablesDlg::markSelection()
{
    const int n = m_tabWidget->currentIndex();
    // The current index is -1 while there is no tab, and it must lie within m_tabs before it is
    // used on it.
    if (n < 0 || n >= tabCount())
        return;
    const TableLayout &layout = *m_tabs[static_cast<std::size_t>(n)].model->table().layout;
    const SaveImage &image = std::as_const(m_doc).GetImage();
    std::vector<int> systems;
    std::vector<int> ships;
    // Both lists gather over all selected records. With nothing selected they stay empty, and the
    // signal is still sent.
    for (int record : selectedRecords(n))
        MapTargets(image, layout, record, systems, ships);
    // Several records can lead to the same system. unique removes only neighbouring duplicates,
    // hence the sort: 7, 3, 7 becomes 3, 7, 7 and then 3, 7.
    std::sort(systems.begin(), systems.end());
    systems.erase(std::unique(systems.begin(), systems.end()), systems.end());
    emit recordsMarked(systems, ships);
}

// Stores one value in a column of all selected rows, through a single call of the model's store.
// It shows no message itself; a failure goes back to the caller.
Result CTablesDlg::setSelected(int n, int column, const std::string &text)
{
    const std::vector<int> records = selectedRecords(n);
    if (records.empty())
        return Result::failure(tr("Select the rows to set first.").toStdString());
    return m_tabs[static_cast<std::size_t>(n)].model->store(column, records, text);
}

void CTablesDlg::onSetSelected(int n)
{
    const std::vector<int> records = selectedRecords(n);
    // Checked before the dialog is built, which needs a first record; setSelected checks again
    // because it reads the selection for itself.
    if (records.empty()) {
        ShowMessageBox(this, tr("Select the rows to set first."), QString(), MessageStyle::IconError);
        return;
    }
    SetSelectedDlg dlg(*m_tabs[static_cast<std::size_t>(n)].model, records.front(), static_cast<int>(records.size()), this);
    // A table without editable columns leaves the field list empty, and the dialog is then not
    // opened at all.
    if (dlg.field()->count() == 0 || dlg.exec() != QDialog::Accepted)
        return;
    // The editor belongs to dlg, which lives until the end of this method, so it can still be read
    // after exec has returned.
    const Expected<std::string> text = FieldEditorText(dlg.editor(), dlg.slot());
    const Result stored = text ? setSelected(n, dlg.column(), *text) : Result::failure(text.error());
    if (!stored)
        ShowMessageBox(this, QString::fromStdString(stored.error()), QString(), MessageStyle::IconError);
}

std::string CTablesDlg::csv(int n) const
{
    const Tab &tab = m_tabs[static_cast<std::size_t>(n)];
    // The model supplies the rows and the proxy says which of them are shown, so the export
    // follows the view and not the whole table.
    return TableCsv(tab.model->rows(), tab.proxy->shownRows());
}

void CTablesDlg::onExportCsv(int n)
{
    const std::string text = csv(n);
    const QString name = FromGameText(m_tabs[static_cast<std::size_t>(n)].model->table().name) + QStringLiteral(".csv");
    // The size is passed along, so a zero byte in the text would not cut the export short.
    ExportCsv(this, QByteArray(text.data(), static_cast<qsizetype>(text.size())), name, m_doc.GetPathName());
}

void CTablesDlg::onContextMenu(int n, const QPoint &pos)
{
    const Tab &tab = m_tabs[static_cast<std::size_t>(n)];
    const QModelIndex index = tab.view->indexAt(pos);
    QMenu menu(this);
    QAction *fields = nullptr;
    // Edit Fields needs a row under the pointer; over the empty part of the view the action is not
    // made and stays null.
    if (index.isValid())
        fields = menu.addAction(tr("Edit Fields"));
    QAction *set = menu.addAction(tr("Set &Selected..."));
    QAction *chosen = menu.exec(tab.view->viewport()->mapToGlobal(pos));
    // exec returns null when the menu is dismissed. Without the first test that null would equal a
    // null fields action, and a record would be asked for at an invalid index.
    if (chosen && chosen == fields)
        emit editFieldsRequested(FromGameText(tab.model->table().layout->name),
                                 tab.model->record(tab.proxy->mapToSource(index).row()));
    else if (chosen && chosen == set)
        onSetSelected(n);
}

void CTablesDlg::readSettings()
{
    if (m_iniPath.isEmpty())
        return;
    const QSettings::SettingsMap ini = ReadProfile(m_iniPath);
    const QSize size(ini.value(QLatin1String(kWidthKey)).toInt(), ini.value(QLatin1String(kHeightKey)).toInt());
    // A key that is not in the profile reads as 0, which leaves the default size in place.
    if (size.width() > 0 && size.height() > 0)
        resize(size);
    for (Tab &tab : m_tabs) {
        const RecordTable &table = tab.model->table();
        const QStringList widths = ini.value(Key(table, "Widths")).toString().split(QLatin1Char(','), Qt::SkipEmptyParts);
        // Widths are matched by position. "80,120" sets the first two columns and leaves the rest
        // at the widths from addTab, as does an entry that is no number or out of bounds.
        for (int c = 0; c < widths.size() && c < tab.model->columnCount(); ++c) {
            bool ok = false;
            const int width = widths[c].toInt(&ok);
            if (ok && width > 0 && width < 10000)
                tab.view->setColumnWidth(c, width);
        }
        bool ok = false;
        const int column = ini.value(Key(table, "SortColumn")).toInt(&ok);
        // A missing key fails to convert and an unsorted table was kept as -1; both leave the
        // table in its own order.
        if (ok && column >= 0 && column < tab.model->columnCount()) {
            const Qt::SortOrder order = ini.value(Key(table, "SortOrder")).toInt() == 1 ? Qt::DescendingOrder : Qt::AscendingOrder;
            tab.view->sortByColumn(column, order);
        }
    }
}

void CTablesDlg::keepSettings() const
{
    if (m_iniPath.isEmpty())
        return;
    const QSize kept = size();
    std::vector<std::pair<QString, QVariant>> values;
    values.emplace_back(QLatin1String(kWidthKey), kept.width());
    values.emplace_back(QLatin1String(kHeightKey), kept.height());
    for (const Tab &tab : m_tabs) {
        const RecordTable &table = tab.model->table();
        QStringList widths;
        for (int c = 0; c < tab.model->columnCount(); ++c)
            widths << QString::number(tab.view->columnWidth(c));
        values.emplace_back(Key(table, "Widths"), widths.join(QLatin1Char(',')));
        const QHeaderView *header = tab.view->horizontalHeader();
        // The section is -1 when no heading is sorted, which readSettings takes as unsorted.
        values.emplace_back(Key(table, "SortColumn"), header->sortIndicatorSection());
        values.emplace_back(Key(table, "SortOrder"), header->sortIndicatorOrder() == Qt::DescendingOrder ? 1 : 0);
    }
    // Through the one writer of the profile; a failure costs the next opening its layout alone.
    static_cast<void>(UpdateProfile(m_iniPath, [&values](QSettings::SettingsMap &ini) {
        // insert replaces the value of a key that is already there and leaves the profile's other
        // entries as they are.
        for (const auto &[key, value] : values)
            ini.insert(key, value);
    }));
}

// QDialog leads accept, reject and closing the window through here, so the layout is kept however
// the dialog ends, while its widgets still exist to be measured.
void CTablesDlg::done(int result)
{
    keepSettings();
    CDialogBase::done(result);
}

} // namespace nuvask
