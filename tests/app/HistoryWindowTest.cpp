// File > History: the chosen saves in natural order, another game marked and left out until
// kept, unreadable files listed with their message; the chart's lines (Qt Charts' own series)
// and the table "Values" hold the tool's numbers, and Export CSV writes `history --csv`.
#include "CommandTable.h"
#include "DialogTestSupport.h"
#include "GameFiles.h"
#include "HistoryWindow.h"
#include "MainFrame.h"
#include "NuvaskApp.h"
#include "TestAppOptions.h"

#include <DemoGalaxy.h>
#include <History.h>
#include <LaneMasks.h>
#include <MapGeometry.h>

#include <QAbstractItemModel>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QLineSeries>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QValueAxis>
#include <QtTest>

#include <cmath>
#include <memory>

using namespace nuvask;
using namespace nuvask::testing;

namespace {

// The demo galaxy with player 0's credits at credits and `gained` colonies of player 1 handed
// to player 0; otherGalaxy moves the first system by one unit.
QByteArray DemoSave(int credits, int gained, bool otherGalaxy = false)
{
    auto image = std::make_unique<SaveImage>();
    BuildDemoGalaxy(*image);
    RecomputeLaneMasks(*image);
    image->player(0).setCredits(credits);
    // Walks the colonies in index order, so a larger gained hands over the same first colonies
    // plus more: with 2, the first two colonies of player 1 change owner, with 1 only the first.
    // If player 1 runs out, the loop ends with fewer handed over and says nothing.
    for (int c = 0; c < ColonyRecord::kCount && gained > 0; ++c) {
        if (image->colony(c).owner() == 1) {
            image->colony(c).setOwner(0);
            --gained;
        }
    }
    // One unit on one star is the only difference, and the window must still tell the save apart
    // as another game. The sum is an int, hence the cast back to 16 bits.
    if (otherGalaxy)
        image->star(0).setX(static_cast<std::uint16_t>(image->star(0).x() + 1));
    // QByteArray copies the bytes here, so the result outlives the image freed on return.
    return QByteArray(reinterpret_cast<const char *>(image->data()), static_cast<qsizetype>(SaveImage::kSize));
}

// The rows as the user reads them, with any "(another game)" mark or error text included.
QStringList Items(QListWidget *list)
{
    QStringList items;
    for (int row = 0; row < list->count(); ++row)
        items << list->item(row)->text();
    return items;
}

// Header texts from left to right, which are the names of the saves that count. The chart's
// category labels are compared with the same list.
QStringList Columns(const QAbstractItemModel *model)
{
    QStringList columns;
    for (int c = 0; c < model->columnCount(); ++c)
        columns << model->headerData(c, Qt::Horizontal).toString();
    return columns;
}

} // namespace

// Each test gets a new editor from init(), but the directory is shared by them all. A test must
// write the saves it needs itself, because names such as SAVE1.GAM are overwritten by the next
// test.
class HistoryWindowTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Declared after m_dir and so destroyed before it, should an editor still be there at the end.
    std::unique_ptr<CNuvaskApp> m_app;

    // Returns the path even when the write fails. The warning then explains the check that fails
    // later in the test.
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        if (!WriteBytes(path, bytes))
            qWarning("cannot write %s", qPrintable(path));
        return path;
    }

    // File > History with these files chosen; the window it shows.
    HistoryWindow *openHistory(const QStringList &paths)
    {
        // The answer must be set before trigger(), since the file dialog is asked for inside that
        // call. The window is found as a child of the main frame, so the pointer is good only
        // while m_app lives, and it is null if no window came up.
        FileDialogAnswerer files;
        files.answerFiles(paths);
        m_app->GetMainFrame()->GetAction(CommandId::FileHistory)->trigger();
        return m_app->GetMainFrame()->findChild<HistoryWindow *>();
    }

    // Runs the real command line tool and returns its output byte for byte. On failure it returns
    // the error text instead, so the caller's QCOMPARE fails and prints the reason.
    QByteArray toolCsv(const QStringList &paths)
    {
        QProcess tool;
        tool.start(QStringLiteral(NUVASK_TOOL), QStringList{QStringLiteral("history"), QStringLiteral("--csv")} + paths);
        // False on a timeout of 30 seconds and also when the tool could not be started.
        if (!tool.waitForFinished(30000) || tool.exitCode() != 0)
            return "tool failed: " + tool.readAllStandardError();
        return tool.readAllStandardOutput();
    }

    // The chart's series for the measure shown equal the table "Values", cell by cell, and the
    // table equals the model's numbers for the saves that count.
    static void compareChartWithTable(HistoryWindow *w, Measure measure)
    {
        // A failed QVERIFY or QCOMPARE returns from this helper only. The failure is recorded, but
        // the calling test goes on with its next line.
        auto *view = w->findChild<QChartView *>();
        QVERIFY(view);
        auto *values = buddy<QTableView>(w, QStringLiteral("&Values"));
        QVERIFY(values);
        const QAbstractItemModel *model = values->model();
        const HistoryTable table = w->saves().table();
        const QList<QAbstractSeries *> series = view->chart()->series();
        // These sizes are checked first because the loop uses the model's row to index both the
        // series and the players.
        QCOMPARE(series.size(), model->rowCount());
        QCOMPARE(model->rowCount(), static_cast<int>(table.players().size()));
        QCOMPARE(model->columnCount(), static_cast<int>(table.saves().size()));
        for (int row = 0; row < model->rowCount(); ++row) {
            auto *line = qobject_cast<QLineSeries *>(series[row]);
            QVERIFY(line);
            const HistoryTable::Player &player = table.players()[static_cast<std::size_t>(row)];
            QCOMPARE(line->name(), QString::fromLatin1(player.name.c_str()));
            QCOMPARE(model->headerData(row, Qt::Vertical).toString(), line->name());
            // The colour is looked up by the player's own colour number, not by the row.
            QCOMPARE(line->pen().color(), QColor(map::kPlayerColors[player.color]));
            QCOMPARE(line->count(), model->columnCount());
            for (int s = 0; s < model->columnCount(); ++s) {
                // Saves stand at x = 0, 1, 2 and so on, evenly spaced whatever their names.
                const QPointF p = line->at(s);
                QCOMPARE(p.x(), static_cast<qreal>(s));
                // The cell must be the plain whole number, such as "-7" or "250". Together with
                // the next check this ties cell, point and model value to each other.
                QCOMPARE(model->index(row, s).data().toString(), QString::number(static_cast<long long>(p.y())));
                QCOMPARE(static_cast<long long>(p.y()),
                         *table.value(static_cast<std::size_t>(row), static_cast<std::size_t>(s), measure));
            }
        }
        // value(0) gives null for an empty list, so a missing axis fails the check below instead
        // of crashing.
        auto *x = qobject_cast<QCategoryAxis *>(view->chart()->axes(Qt::Horizontal).value(0));
        QVERIFY(x);
        QCOMPARE(x->categoriesLabels(), Columns(model));
        auto *y = qobject_cast<QValueAxis *>(view->chart()->axes(Qt::Vertical).value(0));
        QVERIFY(y);
        QCOMPARE(y->titleText(), HistoryWindow::measureText(measure));
        // Every point within the axis, ticks on whole numbers.
        for (QAbstractSeries *s : series) {
            // The cast needs no check here, as the loop above has verified that each series is a
            // QLineSeries.
            for (const QPointF &p : qobject_cast<QLineSeries *>(s)->points())
                QVERIFY(p.y() >= y->min() && p.y() <= y->max());
        }
        // With dynamic ticks the interval decides where ticks stand, not a tick count, so the
        // checks on the interval below do govern the labels.
        QCOMPARE(y->tickType(), QValueAxis::TicksDynamic);
        // Needed beside the rounding check, which an interval of 0 would pass. An interval of 2.5
        // passes here and fails there, as it rounds to 3.
        QVERIFY(y->tickInterval() >= 1);
        QCOMPARE(y->tickInterval(), std::round(y->tickInterval()));
        QCOMPARE(y->min(), std::round(y->min()));
        QVERIFY(!x->titleText().isEmpty());
    }

private slots:
    void initTestCase()
    {
        // Must come before the first editor starts, so that standard paths lead to test locations
        // and not to the user's own files.
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(m_dir.isValid());
    }

    // Qt Test calls this before each test; if it fails, that test is not run.
    void init()
    {
        m_app = StartShownEditor(TestAppOptions(m_dir));
        QVERIFY(m_app);
    }

    // Runs after each test, even a failed one, and takes the main frame and its windows along.
    void cleanup() { m_app.reset(); }

    void savesInNaturalOrderAnotherGameAndAnUnreadableFile()
    {
        // Written out of order on purpose: a plain text sort would put SAVE10 before SAVE2. SAVE5
        // has the moved star, and SAVE7 is 100 zero bytes, too short for a game.
        const QStringList paths = {
            write(QStringLiteral("SAVE10.GAM"), DemoSave(1000, 2)),
            write(QStringLiteral("SAVE2.GAM"), DemoSave(200, 1)),
            write(QStringLiteral("SAVE1.GAM"), DemoSave(100, 0)),
            write(QStringLiteral("SAVE5.GAM"), DemoSave(500, 0, true)),
            write(QStringLiteral("SAVE7.GAM"), QByteArray(100, '\0')),
        };
        HistoryWindow *w = openHistory(paths);
        QVERIFY(w);
        QTRY_VERIFY(w->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("History"));
        QVERIFY(!w->isModal());
        QCOMPARE(w->windowModality(), Qt::NonModal);
        auto *list = buddy<QListWidget>(w, QStringLiteral("&Saves"));
        QVERIFY(list);
        // Saves that don't count keep their natural place in the list.
        QCOMPARE(Items(list), QStringList({"SAVE1.GAM", "SAVE2.GAM", "SAVE5.GAM (another game)",
                                           "SAVE7.GAM: Unexpected file format.", "SAVE10.GAM"}));
        auto *values = buddy<QTableView>(w, QStringLiteral("&Values"));
        QVERIFY(values);
        // SAVE5 and SAVE7 have no column, so columns 0, 1 and 2 are the saves with 0, 1 and 2
        // colonies handed over. The differences below follow from that.
        QCOMPARE(Columns(values->model()), QStringList({"SAVE1.GAM", "SAVE2.GAM", "SAVE10.GAM"}));
        // Colonies: player 0 rises by the colonies handed over, player 1 falls.
        QCOMPARE(values->model()->index(0, 0).data().toInt() + 2, values->model()->index(0, 2).data().toInt());
        QCOMPARE(values->model()->index(1, 0).data().toInt() - 1, values->model()->index(1, 1).data().toInt());
        compareChartWithTable(w, Measure::Colonies);
        // The tool, given the same files, leaves out the same save; it exits 2 on the short one.
        QStringList readable = paths;
        // Index 4 is SAVE7 in the order written above, not in the sorted list. SAVE5 stays in, so
        // the tool has to leave it out by itself.
        readable.removeAt(4);
        QCOMPARE(w->csv(), toolCsv(readable));

        // Keep: the other game's save joins the chart and the table at its place.
        QAbstractButton *keep = findButton(w, QStringLiteral("Keep"));
        QVERIFY(keep);
        // Row 0 is a save of the same game, for which there is nothing to keep.
        ClickRow(list, 0);
        QVERIFY(!keep->isEnabled());
        ClickRow(list, 2);
        QVERIFY(keep->isEnabled());
        // Keep works as a toggle: the first click brings the columns to 4, the second back to 3.
        keep->click();
        QCOMPARE(Columns(values->model()), QStringList({"SAVE1.GAM", "SAVE2.GAM", "SAVE5.GAM", "SAVE10.GAM"}));
        compareChartWithTable(w, Measure::Colonies);
        keep->click();
        QCOMPARE(values->model()->columnCount(), 3);
    }

    void moveUpAndDownAndTheMeasure()
    {
        // Credits of -7 make the chart and table show a value below zero.
        HistoryWindow *w = openHistory({write(QStringLiteral("SAVE1.GAM"), DemoSave(100, 0)),
                                        write(QStringLiteral("SAVE2.GAM"), DemoSave(250, 1)),
                                        write(QStringLiteral("SAVE3.GAM"), DemoSave(-7, 2))});
        QVERIFY(w);
        auto *list = buddy<QListWidget>(w, QStringLiteral("&Saves"));
        auto *values = buddy<QTableView>(w, QStringLiteral("&Values"));
        auto *measure = buddy<QComboBox>(w, QStringLiteral("&Measure"));
        QVERIFY(list && values && measure);
        QStringList names;
        for (int i = 0; i < measure->count(); ++i)
            names << measure->itemText(i);
        // The CSV header in the export test has the same names in the same order.
        QCOMPARE(names, QStringList({"Colonies", "Outposts", "Population", "Ships", "Credits", "Research",
                                     "Technologies", "Systems", "Leaders"}));

        QAbstractButton *up = findButton(w, QStringLiteral("Move &Up"));
        QAbstractButton *down = findButton(w, QStringLiteral("Move &Down"));
        QVERIFY(up && down);
        // The last row can't go down and the first can't go up. The order runs 1, 2, 3, then 1, 3,
        // 2, then 3, 1, 2.
        ClickRow(list, 2);
        QVERIFY(!down->isEnabled());
        up->click();
        QCOMPARE(Items(list), QStringList({"SAVE1.GAM", "SAVE3.GAM", "SAVE2.GAM"}));
        // The selection follows the moved save, so repeated clicks would carry the same one on.
        QCOMPARE(list->currentRow(), 1);
        ClickRow(list, 0);
        QVERIFY(!up->isEnabled());
        down->click();
        QCOMPARE(Items(list), QStringList({"SAVE3.GAM", "SAVE1.GAM", "SAVE2.GAM"}));
        QCOMPARE(Columns(values->model()), QStringList({"SAVE3.GAM", "SAVE1.GAM", "SAVE2.GAM"}));

        measure->setCurrentIndex(measure->findText(QStringLiteral("Credits")));
        // Column 0 is now SAVE3 and column 2 is SAVE2, so the values have moved with their saves.
        QCOMPARE(values->model()->index(0, 0).data().toString(), QStringLiteral("-7"));
        QCOMPARE(values->model()->index(0, 2).data().toString(), QStringLiteral("250"));
        compareChartWithTable(w, Measure::Credits);
        // Row and column are those of the table after the moves.
        QCOMPARE(w->valueTip(0, 2, Measure::Credits), QStringLiteral("Aurelia Vex, SAVE2.GAM: 250"));
    }

    void exportCsvWritesTheToolsCsv()
    {
        // As text "turn 10" sorts before "turn 9"; the first data row checked at the end shows
        // that 9 comes first.
        const QStringList paths = {write(QStringLiteral("turn 9.GAM"), DemoSave(9, 0)),
                                   write(QStringLiteral("turn 10.GAM"), DemoSave(10, 1))};
        HistoryWindow *w = openHistory(paths);
        QVERIFY(w);
        const QString out = m_dir.filePath(QStringLiteral("history.csv"));
        FileDialogAnswerer files;
        files.answer(out);
        QAbstractButton *exportCsv = findButton(w, QStringLiteral("Export &CSV..."));
        QVERIFY(exportCsv);
        exportCsv->click();
        // Exactly one dialog was asked for, which also makes requests()[0] valid.
        QCOMPARE(files.requests().size(), std::size_t(1));
        QCOMPARE(files.requests()[0].mode, FileDialogRequest::Mode::Save);
        QFile written(out);
        // Opened without text mode, so the CRLF line ends are compared as they are on disk.
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QByteArray csv = written.readAll();
        QCOMPARE(csv, toolCsv(paths));
        // Pins the header and line end themselves, which a mistake shared by window and tool would
        // otherwise slip past.
        QVERIFY(csv.startsWith("save,player,Colonies,Outposts,Population,Ships,Credits,Research,Technologies,"
                               "Systems,Leaders\r\nturn 9.GAM,Aurelia Vex,"));
    }

    void addSavesAndTheOpenGame()
    {
        HistoryWindow *w = openHistory({write(QStringLiteral("SAVE3.GAM"), DemoSave(3, 0))});
        QVERIFY(w);
        auto *list = buddy<QListWidget>(w, QStringLiteral("&Saves"));
        QVERIFY(list);
        {
            // The block ends this answerer before openHistory() makes its own further down.
            FileDialogAnswerer files;
            files.answerFiles(QStringList{write(QStringLiteral("SAVE1.GAM"), DemoSave(1, 0)),
                                          write(QStringLiteral("SAVE9.GAM"), DemoSave(9, 0))});
            findButton(w, QStringLiteral("&Add Saves..."))->click();
        }
        // Added saves are sorted in around SAVE3, not appended.
        QCOMPARE(Items(list), QStringList({"SAVE1.GAM", "SAVE3.GAM", "SAVE9.GAM"}));

        // No game is open yet: the editor says so, as Compare With does.
        MessageBoxRecorder boxes;
        QAbstractButton *addOpen = findButton(w, QStringLiteral("Add &Open Game"));
        QVERIFY(addOpen);
        addOpen->click();
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("No Game")});
        const QString open = write(QStringLiteral("SAVE5.GAM"), DemoSave(5, 1));
        QVERIFY(m_app->OpenDocumentFile(open));
        addOpen->click();
        // The open game goes in under its file name at its natural place. Four rows also show that
        // the refused click added nothing.
        QCOMPARE(Items(list), QStringList({"SAVE1.GAM", "SAVE3.GAM", "SAVE5.GAM", "SAVE9.GAM"}));
        compareChartWithTable(w, Measure::Colonies);

        // A second File > History adds to the window already shown.
        HistoryWindow *again = openHistory({write(QStringLiteral("SAVE2.GAM"), DemoSave(2, 0))});
        // The same pointer means the window was reused; its four saves and the new one make five.
        QCOMPARE(again, w);
        QCOMPARE(list->count(), 5);
    }

    void realGameCopies()
    {
        const QString real = QStringLiteral(NUVASK_SHARED_FIXTURES) + QStringLiteral("/real-2player.GAM");
        QFile file(real);
        // The test is skipped, not failed, where the shared game is absent.
        if (!file.open(QIODevice::ReadOnly))
            QSKIP("the shared real game is not there");
        const QByteArray bytes = file.readAll();
        QStringList paths;
        // Eight identical saves give flat lines, so the axis must find a whole interval of at
        // least 1 though the values of a player never change.
        for (int turn = 1; turn <= 8; ++turn)
            paths << write(QStringLiteral("REAL%1.GAM").arg(turn), bytes);
        HistoryWindow *w = openHistory(paths);
        QVERIFY(w);
        auto *values = buddy<QTableView>(w, QStringLiteral("&Values"));
        QVERIFY(values);
        QCOMPARE(values->model()->rowCount(), 2);
        QCOMPARE(values->model()->columnCount(), 8);
        QCOMPARE(values->model()->headerData(0, Qt::Vertical).toString(), QStringLiteral("Karaaw Hrik"));
        compareChartWithTable(w, Measure::Colonies);
        QCOMPARE(w->csv(), toolCsv(paths));
    }
};

// Supplies main(), which runs the private slots. The moc file is included below because the
// Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(HistoryWindowTest)
#include "HistoryWindowTest.moc"
