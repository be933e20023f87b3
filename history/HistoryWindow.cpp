/*
 * Builds the window and keeps its list, chart and value table in step with the saves. Files,
 * browser files and the open game all go into m_saves, and each change there must be followed by
 * savesChanged(), which refills the list, derives m_table anew and redraws through showMeasure().
 * A new choice of measure runs showMeasure() alone, since m_table holds the numbers of all
 * measures. List rows count every save, while m_table's columns count only those that are charted,
 * so the two indexes are not interchangeable.
 */
#include "HistoryWindow.h"

#include "HistoryValuesModel.h"

#include <ExportFile.h>
#include <FilePath.h>
#include <GameFileType.h>
#include <GameText.h>
#include <MapGeometry.h>
#include <MessageBox.h>
#include <NuvaskDoc.h>

#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QCursor>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QToolTip>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <set>

namespace nuvask {

namespace {

// A colour byte beyond the palette draws white instead of reading past the array.
QColor PlayerColor(std::uint8_t color)
{
    return QColor(color < map::kPlayerColors.size() ? map::kPlayerColors[color] : map::kWhite);
}

// The label's mnemonic moves the focus to the control, which also takes the text as its accessible
// name without the ampersand: "&Saves" gives "Saves".
QLabel *BuddyLabel(const QString &text, QWidget *control, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setBuddy(control);
    control->setAccessibleName(QString(text).remove(QLatin1Char('&')));
    return label;
}

struct WholeTicks
{
    long long low;
    long long high;
    long long step;
};

// Every measure counts whole things: ticks on whole numbers, 1, 2 or 5 times a power of ten
// apart, at most eight steps from a multiple of the step at or below low to one at or above high.
WholeTicks WholeTicksOver(long long low, long long high)
{
    // For 0 to 230 the steps 1, 2, 5, 10 and 20 leave more than eight intervals; 50 leaves 230 /
    // 50 = 4 and ends both loops. The ends become 0 and floorTo(279) = 250.
    long long step = 1;
    for (long long decade = 1; (high - low) / step > 8; decade *= 10) {
        for (const long long m : {1, 2, 5}) {
            step = m * decade;
            if ((high - low) / step <= 8)
                break;
        }
    }
    // Integer division cuts toward zero, so a negative value is first shifted down: -30 with step
    // 50 gives -79 / 50 = -1 and thus -50, where plain division would give 0.
    const auto floorTo = [step](long long v) { return (v >= 0 ? v / step : (v - step + 1) / step) * step; };
    return {floorTo(low), floorTo(high + step - 1), step};
}

} // namespace

QString HistoryWindow::measureText(Measure measure)
{
    switch (measure) {
    case Measure::Colonies:
        return tr("Colonies");
    case Measure::Outposts:
        return tr("Outposts");
    case Measure::Population:
        return tr("Population");
    case Measure::Ships:
        return tr("Ships");
    case Measure::Credits:
        return tr("Credits");
    case Measure::Research:
        return tr("Research");
    case Measure::Technologies:
        return tr("Technologies");
    case Measure::Systems:
        return tr("Systems", "star systems");
    case Measure::Leaders:
        return tr("Leaders");
    }
    return {};
}

HistoryWindow::HistoryWindow(CNuvaskDoc &doc, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_doc(doc)
    , m_list(new QListWidget(this))
    , m_up(new QPushButton(tr("Move &Up"), this))
    , m_down(new QPushButton(tr("Move &Down"), this))
    , m_keep(new QPushButton(tr("Keep"), this))
    , m_measure(new QComboBox(this))
    , m_chart(new QChart)
    , m_x(new QCategoryAxis(m_chart))
    , m_y(new QValueAxis(m_chart))
    , m_chartView(new QChartView(m_chart, this))
    , m_values(new HistoryValuesModel(this))
    , m_valuesView(new QTableView(this))
{
    setWindowTitle(tr("History"));
    // Closing destroys the window with its list of saves, so a callback that can arrive later
    // needs a guarded pointer, as in addSaves().
    setAttribute(Qt::WA_DeleteOnClose);
    m_keep->setCheckable(true);
    m_keep->setToolTip(tr("Chart this save although its galaxy is not that of the first save"));
    // The measure travels as the item's data, so showMeasure() does not depend on the order of the
    // items. The box is filled before its signal is connected below, so no drawing starts halfway
    // through the constructor.
    for (const Measure m : kMeasures)
        m_measure->addItem(measureText(m), static_cast<int>(m));
    setUpChart();
    m_valuesView->setModel(m_values);
    m_valuesView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_valuesView->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);

    auto *addSaves = new QPushButton(tr("&Add Saves..."), this);
    auto *addOpen = new QPushButton(tr("Add &Open Game"), this);
    auto *exportCsv = new QPushButton(tr("Export &CSV..."), this);
    layOut({addSaves, addOpen, exportCsv});

    connect(m_list, &QListWidget::currentRowChanged, this, [this] { updateButtons(); });
    connect(m_up, &QPushButton::clicked, this, [this] { moveSelected(-1); });
    connect(m_down, &QPushButton::clicked, this, [this] { moveSelected(1); });
    // clicked, not toggled: updateButtons() sets the check mark from code, which would emit
    // toggled and come back here as if the user had pressed the button.
    connect(m_keep, &QPushButton::clicked, this, [this](bool checked) { keepSelected(checked); });
    connect(addSaves, &QPushButton::clicked, this, [this] { this->addSaves(); });
    connect(addOpen, &QPushButton::clicked, this, [this] { addOpenGame(); });
    connect(exportCsv, &QPushButton::clicked, this, [this] { this->exportCsv(); });
    connect(m_measure, &QComboBox::currentIndexChanged, this, [this] { showMeasure(); });
    // Escape closes it as it closes the dialogs beside it.
    connect(new QShortcut(QKeySequence::Cancel, this), &QShortcut::activated, this, &QWidget::close);
    // Comes last because it uses the axes, the values model and the buttons; it draws the empty
    // chart and disables the buttons that need a selected row.
    savesChanged(-1);
}

HistoryWindow::~HistoryWindow() = default;

void HistoryWindow::setUpChart()
{
    m_chart->setTheme(QChart::ChartThemeDark);
    m_chart->legend()->setAlignment(Qt::AlignBottom);
    // The axes stay; each measure shown puts its saves, title and range on them.
    m_x->setTitleText(tr("Save", "a saved game, the title of the chart's axis of saves"));
    // Puts each label at its category's value, where the save's points lie, instead of in the
    // middle between two values.
    m_x->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    m_y->setLabelFormat(QStringLiteral("%.0f"));
    m_chart->addAxis(m_x, Qt::AlignBottom);
    m_chart->addAxis(m_y, Qt::AlignLeft);
    m_chartView->setRenderHint(QPainter::Antialiasing);
    m_chartView->setMinimumSize(480, 300);
    m_chartView->setAccessibleName(tr("Chart"));
}

// The saves and their buttons at the left; the measure, the chart and the table at the right.
void HistoryWindow::layOut(std::initializer_list<QPushButton *> below)
{
    auto *left = new QVBoxLayout;
    left->addWidget(BuddyLabel(tr("&Saves"), m_list, this));
    left->addWidget(m_list, 1);
    auto *moves = new QHBoxLayout;
    moves->addWidget(m_up);
    moves->addWidget(m_down);
    moves->addWidget(m_keep);
    left->addLayout(moves);
    for (QPushButton *button : below)
        left->addWidget(button);

    auto *right = new QVBoxLayout;
    auto *measureRow = new QHBoxLayout;
    measureRow->addWidget(BuddyLabel(tr("&Measure"), m_measure, this));
    measureRow->addWidget(m_measure, 1);
    right->addLayout(measureRow);
    right->addWidget(m_chartView, 3);
    right->addWidget(BuddyLabel(tr("&Values"), m_valuesView, this));
    right->addWidget(m_valuesView, 1);

    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(right, 3);
}

void HistoryWindow::addFiles(const QStringList &paths)
{
    for (const QString &path : paths) {
        auto image = std::make_unique<SaveImage>();
        SaveTail tail;
        const QString label = QFileInfo(path).fileName();
        // Each file is read into an image of its own, which the list then owns; the tail is needed
        // for the read alone and is dropped. A failure costs one entry, and the loop goes on with
        // the next file.
        if (const Result read = CNuvaskDoc::ReadGame(path, *image, tail); !read)
            m_saves.addUnreadable(label, QString::fromStdString(read.error()));
        else
            m_saves.add(label, std::move(image));
    }
    savesChanged(-1);
}

void HistoryWindow::addBrowserFiles(const QList<BrowserFile> &files)
{
    QStringList paths;
    for (const BrowserFile &file : files) {
        // Kept in the page's memory and read by path, as Compare With reads its file.
        const Expected<QString> kept = KeepBrowserFile(QStringLiteral("history"), file.name, file.bytes);
        if (kept)
            paths << *kept;
        else
            m_saves.addUnreadable(QFileInfo(file.name).fileName(), QString::fromStdString(kept.error()));
    }
    // Called even when paths is empty: its savesChanged() is what brings the entries added as
    // unreadable above into the list.
    addFiles(paths);
}

void HistoryWindow::addOpenGame()
{
    if (!m_doc.IsGameLoaded()) {
        ShowMessageBox(this, tr("No Game"), tr("Error"), MessageStyle::IconError);
        return;
    }
    auto image = std::make_unique<SaveImage>();
    // A copy, so that later edits of the open game do not change the numbers charted here.
    image->copyFrom(m_doc.GetImage());
    m_saves.add(m_doc.GetTitle(), std::move(image));
    savesChanged(-1);
}

void HistoryWindow::addSaves()
{
    if (UsesBrowserFiles()) {
        // The files arrive in a callback, perhaps after the window was closed and deleted; the
        // QPointer is null by then and the files are dropped.
        ChooseBrowserFiles(QString::fromLatin1(kGameFileFilter),
                           [self = QPointer<HistoryWindow>(this)](const QList<BrowserFile> &files) {
                               if (self)
                                   self->addBrowserFiles(files);
                           });
        return;
    }
    FileDialogRequest request;
    request.parent = this;
    request.mode = FileDialogRequest::Mode::Open;
    request.title = tr("Add Saves");
    request.filter = QString::fromLatin1(kGameFileFilter);
    request.defaultSuffix = QString::fromLatin1(kGameFileSuffix);
    if (const std::optional<QStringList> paths = RunFilesDialog(request))
        addFiles(*paths);
}

QByteArray HistoryWindow::csv() const
{
    return QByteArray::fromStdString(HistoryCsv(m_table));
}

void HistoryWindow::exportCsv()
{
    ExportCsv(this, csv(), QStringLiteral("history.csv"), m_doc.GetPathName());
}

void HistoryWindow::moveSelected(int by)
{
    const int row = m_list->currentRow();
    // Without a selection row is -1, which move() refuses, as it does a step past either end. On
    // success the selection follows the moved save.
    if (m_saves.move(row, by))
        savesChanged(row + by);
}

void HistoryWindow::keepSelected(bool keep)
{
    const int row = m_list->currentRow();
    // The row is tested first because isOtherGame() reads through at(), which throws for -1.
    if (row < 0 || !m_saves.isOtherGame(row))
        return;
    m_saves.setKept(row, keep);
    savesChanged(row);
}

void HistoryWindow::savesChanged(int select)
{
    // Read before clear(), which resets the current row. With select at -1 the row number is kept,
    // not the save in it: a save inserted above shifts another one into that row.
    const int current = select >= 0 ? select : m_list->currentRow();
    m_list->clear();
    for (int i = 0; i < m_saves.count(); ++i) {
        const HistorySaves::Entry &e = m_saves.at(i);
        QString text = e.label;
        if (!e.error.isEmpty())
            text = tr("%1: %2", "a file and why it cannot be read").arg(e.label, e.error);
        else if (m_saves.isOtherGame(i))
            text = tr("%1 (another game)").arg(e.label);
        auto *item = new QListWidgetItem(text, m_list);
        if (!m_saves.counts(i))
            item->setForeground(m_list->palette().brush(QPalette::Disabled, QPalette::Text));
    }
    // Gives -1 for an empty list. If no row was selected before, none is now and no signal comes,
    // hence the direct call of updateButtons() below.
    m_list->setCurrentRow(std::min(current, m_saves.count() - 1));
    // Leaves out saves that do not count: with the second of three saves left out, list row 2
    // becomes column 1. showMeasure() must follow at once, because the hover handlers of the old
    // lines hold row numbers of the old table.
    m_table = m_saves.table();
    showMeasure();
    updateButtons();
}

void HistoryWindow::updateButtons()
{
    const int row = m_list->currentRow();
    m_up->setEnabled(row > 0);
    m_down->setEnabled(row >= 0 && row + 1 < m_saves.count());
    const bool other = row >= 0 && m_saves.isOtherGame(row);
    // Keep has a meaning only for a save of another game; for the others it is disabled and shown
    // unchecked, whatever their mark says.
    m_keep->setEnabled(other);
    m_keep->setChecked(other && m_saves.at(row).kept);
}

// Both indexes must lie within the table, as the names are taken without a range check. A missing
// value would read as 0; the hover handler hides the tip in that case and does not call this.
QString HistoryWindow::valueTip(std::size_t row, std::size_t save, Measure measure) const
{
    const std::optional<long long> v = m_table.value(row, save, measure);
    return tr("%1, %2: %3", "player, save: value")
        .arg(FromGameText(m_table.players()[row].name), QString::fromStdString(m_table.saves()[save]))
        .arg(v ? *v : 0);
}

void HistoryWindow::showMeasure()
{
    const auto measure = static_cast<Measure>(m_measure->currentData().toInt());
    m_values->show(m_table, measure);

    // Deletes the old lines and with them their hover connections, which captured the previous
    // measure. The axes belong to the chart and stay.
    m_chart->removeAllSeries();
    const auto saveCount = static_cast<int>(m_table.saves().size());
    // The axis takes each label once: a second save of the same name gets its place appended.
    QStringList labels;
    std::set<QString> used;
    for (int s = 0; s < saveCount; ++s) {
        QString label = QString::fromStdString(m_table.saves()[static_cast<std::size_t>(s)]);
        // insert() reports a name already used: two saves called "A" at places 1 and 2 become "A"
        // and "A (2)". The place is counted among the charted saves.
        if (!used.insert(label).second)
            label = tr("%1 (%2)", "a file name and its place in the list").arg(label).arg(s + 1);
        used.insert(label);
        labels << label;
    }
    // Another measure of the same saves keeps the labels as they are.
    QCategoryAxis *x = m_x;
    if (x->categoriesLabels() != labels) {
        // categoriesLabels() returns a copy, so removing categories does not disturb the loop.
        for (const QString &label : x->categoriesLabels())
            x->remove(label);
        // Save s ends its category at x = s, the same x as its points below. The axis takes
        // categories only with rising ends, which this order gives.
        for (int s = 0; s < saveCount; ++s)
            x->append(labels[s], s);
    }
    // Half a save beyond each end, so that the first and last labels show whole.
    x->setRange(-0.5, std::max(saveCount, 1) - 0.5);
    QValueAxis *y = m_y;
    y->setTitleText(measureText(measure));

    // Starting from 0 and 1 keeps zero on the axis and gives it a height even when there are no
    // saves or all values are 0.
    long long low = 0;
    long long high = 1;
    for (std::size_t row = 0; row < m_table.players().size(); ++row) {
        const HistoryTable::Player &player = m_table.players()[row];
        auto *series = new QLineSeries;
        series->setName(FromGameText(player.name));
        for (std::size_t s = 0; s < m_table.saves().size(); ++s) {
            // A save without the player adds no point, so the line runs straight from the save
            // before to the one after.
            if (const std::optional<long long> v = m_table.value(row, s, measure)) {
                series->append(static_cast<qreal>(s), static_cast<qreal>(*v));
                low = std::min(low, *v);
                high = std::max(high, *v);
            }
        }
        // The series must be in the chart before the axes can be attached to it.
        m_chart->addSeries(series);
        QPen pen(PlayerColor(player.color));
        pen.setWidth(2);
        series->setPen(pen);
        series->setPointsVisible(true);
        series->attachAxis(x);
        series->attachAxis(y);
        // The hovered place lies anywhere on the line: the nearest save's number is the one shown.
        connect(series, &QLineSeries::hovered, this, [this, row, measure](const QPointF &point, bool state) {
            // x = 1.4 gives save 1 and x = 1.6 save 2. If that save has no value for the player,
            // as where a line bridges a gap, the tip is hidden, as it is when the pointer leaves
            // the line.
            const long s = std::lround(point.x());
            const std::optional<long long> v = s >= 0 && static_cast<std::size_t>(s) < m_table.saves().size()
                                                   ? m_table.value(row, static_cast<std::size_t>(s), measure)
                                                   : std::nullopt;
            if (!state || !v) {
                QToolTip::hideText();
                return;
            }
            QToolTip::showText(QCursor::pos(), valueTip(row, static_cast<std::size_t>(s), measure), m_chartView);
        });
    }
    // Ticks are counted from the anchor 0 in whole steps, and both ends of the range are multiples
    // of the step, so a tick falls on each end: 0, 50, ... 250 for values up to 230.
    const WholeTicks ticks = WholeTicksOver(low, high);
    y->setTickType(QValueAxis::TicksDynamic);
    y->setTickAnchor(0);
    y->setTickInterval(static_cast<qreal>(ticks.step));
    y->setRange(static_cast<qreal>(ticks.low), static_cast<qreal>(ticks.high));
}

} // namespace nuvask
