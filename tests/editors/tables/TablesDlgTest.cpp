// The Tables window over the demo galaxy, a full galaxy and the shared real game: its tabs and
// controls, edits in place and in bulk that write exactly the bytes of `nuvask-tool set` as one
// undo step each, refused values that store nothing, rows that follow every step, sort, filter,
// the kept layout and the CSV export.
#include "TablesDlg.h"
#include "TablesModel.h"

#include "DialogTestSupport.h"
#include "GameTestSupport.h"
#include "NuvaskDoc.h"

#include <DemoGalaxy.h>
#include <FieldTree.h>
#include <FullGalaxy.h>
#include <GameSet.h>
#include <SaveImage.h>

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <numeric>
#include <string>
#include <vector>

using namespace nuvask;
using namespace nuvask::testing;

namespace {

// Looks a column up by its exact title, so that the tests do not depend on the column order. An
// unknown title gives -1, which is no valid column.
int ColumnOf(const RecordTable &table, const std::string &title)
{
    for (std::size_t c = 0; c < table.columns.size(); ++c)
        if (table.columns[c].title == title)
            return static_cast<int>(c);
    return -1;
}

// The shown cell texts of a column, top to bottom.
QStringList ColumnTexts(const CTablesDlg &dlg, int tab, int column)
{
    QStringList texts;
    // Reading through the proxy gives the rows as sorted and filtered, while the model underneath
    // keeps its own order.
    const CTableProxy &proxy = dlg.proxy(tab);
    for (int r = 0; r < proxy.rowCount(); ++r)
        texts << proxy.index(r, column).data().toString();
    return texts;
}

// The game as `nuvask-tool set` leaves it after these assignments.
std::unique_ptr<SaveImage> AsToolSets(const SaveImage &image, const std::vector<std::string> &assignments)
{
    // Works on a copy, so the caller's image stays as it was and can still be edited through the
    // window. A failed SetFields gives null instead of an image.
    auto expected = CopyOf(image);
    const Result set = tool::SetFields(*expected, assignments);
    return set ? std::move(expected) : nullptr;
}

// The widget that Tab moves the focus to from w.
QWidget *NextByTab(QWidget *w)
{
    // The focus chain is a ring that also holds hidden, disabled and unfocusable widgets, so those
    // are stepped over, as are widgets that hand their focus to a proxy. If no other widget
    // qualifies, the walk ends back at w.
    QWidget *next = w->nextInFocusChain();
    while (next != w && (!(next->focusPolicy() & Qt::TabFocus) || !next->isVisible() || !next->isEnabled() || next->focusProxy()))
        next = next->nextInFocusChain();
    return next;
}

// Replaces the selection with count whole rows starting at from. Both are rows of the view, not
// record numbers, and count must be at least 1, because the last row is worked out as from + count
// - 1.
void SelectRows(QTableView *view, int from, int count)
{
    QItemSelection selection;
    const int last = view->model()->columnCount() - 1;
    selection.select(view->model()->index(from, 0), view->model()->index(from + count - 1, last));
    view->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

} // namespace

// Each test builds its own document and window, so undo counts start at zero in every one. Only
// the temporary folder is shared: it lasts as long as the test object, and game.GAM in it is
// overwritten whenever a test calls opened.
class TablesDlgTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Sends the built image through a file and OnOpenDocument, so a test starts from a loaded
    // document as a player would. It returns null if the file cannot be opened or loaded. The
    // QtTest macros cannot be used here, since they leave a function with a plain return, so
    // callers check the pointer themselves.
    std::unique_ptr<CNuvaskDoc> opened(void (*build)(SaveImage &) = BuildDemoGalaxy)
    {
        auto image = std::make_unique<SaveImage>();
        build(*image);
        const QString path = m_dir.filePath(QStringLiteral("game.GAM"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return nullptr;
        file.write(reinterpret_cast<const char *>(image->data()), SaveImage::kSize);
        // Flushes the buffered bytes to disk before the document reads the same path.
        file.close();
        auto doc = std::make_unique<CNuvaskDoc>();
        if (!doc->OnOpenDocument(path))
            return nullptr;
        return doc;
    }

    // Opens the cell's editor, lets change fill it in and presses Enter; the editor closes
    // unless the value is refused.
    template <typename Editor, typename Change>
    void editCell(CTablesDlg &dlg, int tab, int record, int column, Change change, bool refused = false)
    {
        // The cell's tab must be in front for its view to be visible and take keys. The window
        // itself must already be shown, because the last check below asks for it.
        dlg.tabs()->setCurrentIndex(tab);
        // A record number is not a row: the table lists only records in use, and the view may sort
        // them. The record is therefore turned into a model row first and then into a proxy index.
        const int row = dlg.model(tab).rows().rowOf(record);
        QVERIFY(row >= 0);
        const QModelIndex index = dlg.proxy(tab).mapFromSource(dlg.model(tab).index(row, column));
        QTableView *view = dlg.view(tab);
        view->setCurrentIndex(index);
        QTest::keyClick(view, Qt::Key_F2);
        Editor *editor = nullptr;
        // The view creates the editor as a child of its viewport, so it is looked for there, with
        // retries while events are processed.
        QTRY_VERIFY((editor = view->viewport()->findChild<Editor *>()) != nullptr);
        change(*editor);
        // QPointer turns null when the editor is deleted, which makes closing visible without
        // touching a dead widget.
        const QPointer<Editor> open(editor);
        QTest::keyClick(editor, Qt::Key_Return);
        if (refused) {
            QVERIFY(!open.isNull());
            // Escape drops the refused text and closes the editor, so that the wait below can end
            // for refused values too.
            QTest::keyClick(editor, Qt::Key_Escape);
        }
        // The view commits and closes from the event loop; the window stays open (Enter is the
        // cell's, not the Close button's).
        QTRY_VERIFY(open.isNull());
        QVERIFY(dlg.isVisible());
    }

private slots:
    void theTabsHoldATableAFilterAndAPlayerEach()
    {
        auto doc = opened();
        QVERIFY(doc);
        CTablesDlg dlg(*doc, QString());
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Tables"));
        QStringList tabs;
        for (int t = 0; t < dlg.tabs()->count(); ++t)
            tabs << dlg.tabs()->tabText(t);
        QCOMPARE(tabs, (QStringList{"Systems", "Planets", "Colonies", "Ships", "Leaders", "Players"}));
        const SaveImage &image = doc->GetImage();
        QStringList players{QStringLiteral("All players")};
        // The drop-down must list the players in use in record order after the entry for all of
        // them, and must be the same on each tab.
        for (int p = 0; p < image.playersInUse(); ++p)
            players << QString::fromLatin1(image.player(p).name());
        for (int t = 0; t < dlg.tabCount(); ++t) {
            QWidget *page = dlg.tabs()->widget(t);
            QCOMPARE(dlg.view(t)->accessibleName(), tabs[t]);
            QVERIFY(buddy<QLineEdit>(page, QStringLiteral("F&ilter")));
            auto *player = buddy<QComboBox>(page, QStringLiteral("&Player"));
            QVERIFY(player);
            QCOMPARE(ItemTexts(player), players);
            QVERIFY(findButton(page, QStringLiteral("Set &Selected...")));
            QVERIFY(findButton(page, QStringLiteral("Export &CSV...")));
            // One row is expected for each record in use, counted straight from the image and not
            // through the model.
            QCOMPARE(dlg.model(t).rowCount(), static_cast<int>(RecordsInUse(image, *dlg.model(t).table().layout).size()));
            QCOMPARE(dlg.model(t).headerData(0, Qt::Horizontal).toString(),
                     QString::fromStdString(dlg.model(t).table().columns[0].title));
            // Alt and a letter reach one control of the page or the window's own buttons.
            QStringList texts;
            for (QLabel *label : page->findChildren<QLabel *>())
                texts << label->text();
            for (QPushButton *button : dlg.findChildren<QPushButton *>())
                if (button->parentWidget() == &dlg || page->isAncestorOf(button))
                    texts << button->text();
            // Starts empty for each tab, so letters need to be unique only within one page
            // together with the window's own buttons.
            QSet<QChar> letters;
            for (QString text : texts) {
                // A doubled ampersand stands for a literal one in Qt and marks no shortcut, so it
                // is removed before the search. "F&ilter" then gives i, and "Set &Selected..."
                // gives s.
                text.replace(QLatin1String("&&"), QString());
                const qsizetype at = text.indexOf(QLatin1Char('&'));
                if (at < 0 || at + 1 >= text.size())
                    continue;
                const QChar letter = text.at(at + 1).toLower();
                QVERIFY2(!letters.contains(letter), qPrintable(texts.join(QStringLiteral(", "))));
                letters.insert(letter);
            }
        }
        QCOMPARE(dlg.tabOf("ships"), 3);
    }

    void aCellEditIsTheBytesOfSetAndOneStep()
    {
        auto doc = opened();
        QVERIFY(doc);
        CTablesDlg dlg(*doc, QString());
        dlg.show();
        const int tab = dlg.tabOf("colonies");
        const RecordTable &colonies = dlg.model(tab).table();
        const int population = ColumnOf(colonies, "population");
        const int record = dlg.model(tab).record(0);
        const int now = doc->GetImage().colony(record).population();
        // The new value must differ from the old one and still fit in a byte: 7 becomes 8, while
        // 255 becomes 1 and not 256.
        const int next = now == 255 ? 1 : now + 1;
        // The expected image has to be made before the edit, while the document still holds the
        // old bytes. For record 0 and a new value of 4 the assignment reads
        // colonies[0].population=4.
        const auto expected =
            AsToolSets(doc->GetImage(), {"colonies[" + std::to_string(record) + "].population=" + std::to_string(next)});
        QVERIFY(expected);
        const auto before = CopyOf(doc->GetImage());
        editCell<QDoubleSpinBox>(dlg, tab, record, population, [next](QDoubleSpinBox &box) { box.setValue(next); });
        COMPARE_IMAGES(doc->GetImage(), *expected);
        QCOMPARE(doc->GetUndoStack().count(), 1);
        QCOMPARE(doc->GetUndoStack().text(0), QStringLiteral("Set colony %1 population").arg(record));
        QCOMPARE(dlg.model(tab).data(dlg.model(tab).index(0, population)).toString(), QString::number(next));
        // The undone step stays on the stack until another edit is pushed, which matters for the
        // count checked further down.
        doc->Undo();
        COMPARE_IMAGES(doc->GetImage(), *before);
        QCOMPARE(dlg.model(tab).data(dlg.model(tab).index(0, population)).toString(), QString::number(now));

        // A name, and a drop-down's code.
        const int shipsTab = dlg.tabOf("ships");
        const int ship = dlg.model(shipsTab).record(0);
        const int crew = ColumnOf(dlg.model(shipsTab).table(), "crewLevel");
        const auto crewExpected = AsToolSets(doc->GetImage(), {"ships[" + std::to_string(ship) + "].crewLevel=2"});
        // The entry is found by its stored code, not by its place in the list, so the test still
        // holds if the entries are reordered.
        editCell<QComboBox>(dlg, shipsTab, ship, crew, [](QComboBox &box) { box.setCurrentIndex(box.findData(2)); });
        COMPARE_IMAGES(doc->GetImage(), *crewExpected);
        const int systemsTab = dlg.tabOf("systems");
        // The assignment path calls these records stars, while the tab is looked up as systems.
        const auto named = AsToolSets(doc->GetImage(), {"stars[0].name=Nazin"});
        editCell<QLineEdit>(dlg, systemsTab, 0, ColumnOf(dlg.model(systemsTab).table(), "name"),
                            [](QLineEdit &line) { line.setText(QStringLiteral("Nazin")); });
        COMPARE_IMAGES(doc->GetImage(), *named);
        // Three edits were made but two steps remain: the crew edit replaced the undone population
        // step, and the rename came on top of it.
        QCOMPARE(doc->GetUndoStack().count(), 2);
        // The colonies named after the system follow the rename at once.
        const TableRows &rows = dlg.model(tab).rows();
        bool followed = false;
        for (int r = 0; r < rows.rowCount(); ++r)
            followed = followed || rows.cell(r, 2) == "Nazin";
        // If no cell shows the new name, the colony in row 0 must lie outside system 0. The loop
        // below then compares each row with the system its planet belongs to.
        QCOMPARE(followed, doc->GetImage().planet(doc->GetImage().colony(rows.record(0)).planet()).system() == 0 || followed);
        for (int r = 0; r < rows.rowCount(); ++r) {
            const int planet = doc->GetImage().colony(rows.record(r)).planet();
            QCOMPARE(rows.cell(r, 2), doc->GetImage().star(doc->GetImage().planet(planet).system()).name());
        }
    }

    void aRefusedCellValueNamesTheFieldAndStoresNothing()
    {
        auto doc = opened();
        QVERIFY(doc);
        CTablesDlg dlg(*doc, QString());
        dlg.show();
        const int tab = dlg.tabOf("colonies");
        const int record = dlg.model(tab).record(0);
        const auto before = CopyOf(doc->GetImage());
        // Has to exist before the edit, because the refusal puts up its message while the editor
        // is being committed.
        MessageBoxRecorder boxes;
        editCell<QDoubleSpinBox>(
            dlg, tab, record, ColumnOf(dlg.model(tab).table(), "population"),
            [](QDoubleSpinBox &box) { box.findChild<QLineEdit *>()->setText(QStringLiteral("300")); }, true);
        QTRY_COMPARE(boxes.boxes().size(), std::size_t{1});
        const QString text = boxes.texts().front();
        // The message must name the full path of the field and the largest value allowed, so that
        // the player can see what to correct.
        QVERIFY2(text.contains(QStringLiteral("colonies[%1].population").arg(record)) && text.contains(QStringLiteral("255")),
                 qPrintable(text));
        QCOMPARE(boxes.boxes().front().style & MessageStyle::IconMask, MessageStyle::IconError);
        COMPARE_IMAGES(doc->GetImage(), *before);
        // A refused value must leave no empty step behind, or Undo would seem to do nothing.
        QCOMPARE(doc->GetUndoStack().count(), 0);
    }

    void aBulkSetIsTheBytesOfSetAndOneStep()
    {
        auto doc = opened(nuvask::testing::BuildFullGalaxy);
        QVERIFY(doc);
        CTablesDlg dlg(*doc, QString());
        dlg.show();
        const int tab = dlg.tabOf("ships");
        const int experience = ColumnOf(dlg.model(tab).table(), "experience");
        SelectRows(dlg.view(tab), 0, 6);
        // Selected rows come back as record numbers, which are what the assignments below need.
        const std::vector<int> records = dlg.selectedRecords(tab);
        QCOMPARE(records.size(), std::size_t{6});
        // One assignment for each record lets the tool build the same result that the window must
        // reach in a single step.
        std::vector<std::string> sets;
        for (int s : records)
            sets.push_back("ships[" + std::to_string(s) + "].experience=100");
        const auto expected = AsToolSets(doc->GetImage(), sets);
        QVERIFY(expected);
        const auto before = CopyOf(doc->GetImage());

        // Through the button and its dialog, as a player does it.
        whenModalOpens([experience](QWidget *w) {
            auto *field = buddy<QComboBox>(w, QStringLiteral("&Field"));
            QVERIFY(field);
            // The entries carry the column number as their data, so the same number picks the
            // field here and the cells checked afterwards.
            field->setCurrentIndex(field->findData(experience));
            auto *value = buddy<QDoubleSpinBox>(w, QStringLiteral("&Value"));
            QVERIFY(value);
            // The field's new editor comes next with Tab, not after the buttons.
            QTRY_VERIFY(value->isVisible());
            QCOMPARE(NextByTab(field), value);
            value->setValue(100);
            static_cast<QDialog *>(w)->accept();
        });
        findButton(dlg.tabs()->widget(tab), QStringLiteral("Set &Selected..."))->click();
        COMPARE_IMAGES(doc->GetImage(), *expected);
        QCOMPARE(doc->GetUndoStack().count(), 1);
        QCOMPARE(doc->GetUndoStack().text(0), QStringLiteral("Set experience of 6 ships"));
        for (int r = 0; r < 6; ++r)
            QCOMPARE(dlg.proxy(tab).index(r, experience).data().toString(), QStringLiteral("100"));
        doc->Undo();
        COMPARE_IMAGES(doc->GetImage(), *before);
        // Puts the bulk edit back, so the refused set below starts from a document with one step
        // applied, and the count of 1 at the end shows that nothing was added.
        doc->Redo();
        COMPARE_IMAGES(doc->GetImage(), *expected);

        // A value one row cannot hold stores nothing and names that row.
        const auto now = CopyOf(doc->GetImage());
        // 65536 is one more than an unsigned 16-bit field can hold. The bulk set must be refused
        // as a whole, with the error naming the first selected record.
        const Result refused = dlg.setSelected(tab, experience, "65536");
        QVERIFY(!refused);
        QVERIFY2(QString::fromStdString(refused.error())
                     .startsWith(QString::fromLatin1(RecordTitle(doc->GetImage(), *FindTable("ships"), records.front())) + ": "),
                 refused.error().c_str());
        COMPARE_IMAGES(doc->GetImage(), *now);
        QCOMPARE(doc->GetUndoStack().count(), 1);
    }

    void theRowsFollowUndoAndOtherEditors()
    {
        auto doc = opened();
        QVERIFY(doc);
        CTablesDlg dlg(*doc, QString());
        const int colonies = dlg.tabOf("colonies");
        const int players = dlg.tabOf("players");
        const int record = dlg.model(colonies).record(0);
        const int owner = doc->GetImage().colony(record).owner();
        // Another editor renames the colony's owner: the colony's Player cell follows.
        doc->Edit(QStringLiteral("Edit Players"), [owner](SaveImage &image) { image.player(owner).setName("Zorg"); });
        QCOMPARE(dlg.model(colonies).data(dlg.model(colonies).index(0, 1)).toString(), QStringLiteral("Zorg"));
        // The player's row is looked up from the record number, because the two need not be equal.
        QCOMPARE(dlg.model(players).data(dlg.model(players).index(dlg.model(players).rows().rowOf(owner), 1)).toString(),
                 QStringLiteral("Zorg"));
        QVERIFY(ItemTexts(buddy<QComboBox>(dlg.tabs()->widget(colonies), QStringLiteral("&Player"))).contains(QStringLiteral("Zorg")));
        const int rows = dlg.model(colonies).rowCount();
        // A colony freed leaves the table, and comes back with the undo.
        doc->Edit(QStringLiteral("Edit Systems"),
                  [record](SaveImage &image) { image.colony(record).setOwner(ColonyRecord::kFree); });
        QCOMPARE(dlg.model(colonies).rowCount(), rows - 1);
        doc->Undo();
        QCOMPARE(dlg.model(colonies).rowCount(), rows);
        // The first undo brought the colony back; this second one takes back the rename, and the
        // Player cell must show the old name again.
        doc->Undo();
        QCOMPARE(dlg.model(colonies).data(dlg.model(colonies).index(0, 1)).toString(),
                 QString::fromLatin1(doc->GetImage().player(owner).name()));
    }

    void sortFilterAndPlayerChooseTheRowsAndTheCsvFollowsThem()
    {
        auto doc = opened(nuvask::testing::BuildFullGalaxy);
        QVERIFY(doc);
        CTablesDlg dlg(*doc, QString());
        dlg.show();
        const int tab = dlg.tabOf("colonies");
        const RecordTable &table = dlg.model(tab).table();
        const TableRows &rows = dlg.model(tab).rows();
        // Holds the model rows 0 to n - 1, which is the table in its unsorted and unfiltered
        // order.
        std::vector<int> all(static_cast<std::size_t>(rows.rowCount()));
        std::iota(all.begin(), all.end(), 0);
        // Unsorted and unfiltered, the export is the tool's.
        QCOMPARE(dlg.csv(tab), TableCsv(rows, all));

        const int population = ColumnOf(table, "population");
        dlg.view(tab)->horizontalHeader()->setSortIndicator(population, Qt::AscendingOrder);
        QTest::mouseClick(dlg.view(tab)->horizontalHeader()->viewport(), Qt::LeftButton, {},
                          QPoint(dlg.view(tab)->horizontalHeader()->sectionViewportPosition(0) + 3, 5));
        // The click above lands on the first column's header, 3 pixels from its left edge, so the
        // population order is set again here before the rows are read.
        dlg.view(tab)->sortByColumn(population, Qt::AscendingOrder);
        const QStringList sorted = ColumnTexts(dlg, tab, population);
        // Compared as numbers, since as text "10" would come before "9". Equal neighbours are
        // allowed because colonies may share a population.
        for (int r = 1; r < sorted.size(); ++r)
            QVERIFY2(sorted[r - 1].toInt() <= sorted[r].toInt(), qPrintable(sorted[r - 1] + " " + sorted[r]));
        const std::string csv = dlg.csv(tab);
        QVERIFY(csv != TableCsv(rows, all) || std::is_sorted(all.begin(), all.end()));
        // The proxy's shown rows are model rows in the order on screen, so the export must follow
        // both the sort and the filter.
        QCOMPARE(csv, TableCsv(rows, dlg.proxy(tab).shownRows()));

        const QString name = QString::fromLatin1(doc->GetImage().player(2).name());
        auto *filter = buddy<QLineEdit>(dlg.tabs()->widget(tab), QStringLiteral("F&ilter"));
        // The name is typed in capitals to show that the filter ignores case. The next two checks
        // make sure that it keeps some rows and hides others.
        filter->setText(name.toUpper());
        QVERIFY(dlg.proxy(tab).rowCount() > 0);
        QVERIFY(dlg.proxy(tab).rowCount() < rows.rowCount());
        for (int r : dlg.proxy(tab).shownRows())
            QVERIFY(rows.shown(r, FilterWords(name.toStdString()), -1));
        // The text filter has to go first, so that the rows below are limited by the chosen player
        // alone.
        filter->clear();
        auto *player = buddy<QComboBox>(dlg.tabs()->widget(tab), QStringLiteral("&Player"));
        player->setCurrentIndex(player->findData(3));
        // Qt sends activated only when a user picks an entry, not when the index is set from code,
        // so the signal is sent by hand.
        emit player->activated(player->currentIndex());
        QVERIFY(dlg.proxy(tab).rowCount() > 0);
        for (int r : dlg.proxy(tab).shownRows())
            QCOMPARE(doc->GetImage().colony(rows.record(r)).owner(), 3);

        // Export CSV writes what csv gives, through the file chooser.
        FileDialogAnswerer files;
        const QString path = m_dir.filePath(QStringLiteral("colonies.csv"));
        // The answer must be ready before the click, because the export asks for its file name
        // during it.
        files.answer(path);
        findButton(dlg.tabs()->widget(tab), QStringLiteral("Export &CSV..."))->click();
        QFile written(path);
        QVERIFY(written.open(QIODevice::ReadOnly));
        // The player choice is still in force here, so the file must hold only the rows shown and
        // not the whole table.
        QCOMPARE(written.readAll().toStdString(), dlg.csv(tab));
        QCOMPARE(files.requests().front().defaultSuffix, QStringLiteral("csv"));
    }

    void theSortAndWidthsAreKeptInTheProfile()
    {
        auto doc = opened();
        QVERIFY(doc);
        const QString ini = m_dir.filePath(QStringLiteral("nuvask.ini"));
        const int tab = 2;
        {
            CTablesDlg dlg(*doc, ini);
            dlg.view(tab)->sortByColumn(7, Qt::DescendingOrder);
            dlg.view(tab)->setColumnWidth(1, 123);
            // Closes the window as a player would, and the block's end destroys it, so the second
            // window can only learn the layout from the file.
            dlg.done(QDialog::Accepted);
        }
        QFile file(ini);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromLatin1(file.readAll());
        // Checks the section and key as written, since a renamed key would still pass the round
        // trip below but lose layouts that players have already kept.
        QVERIFY2(text.contains(QStringLiteral("[Tables]")) && text.contains(QStringLiteral("coloniesSortColumn=7")),
                 qPrintable(text));
        CTablesDlg again(*doc, ini);
        QCOMPARE(again.view(tab)->horizontalHeader()->sortIndicatorSection(), 7);
        QCOMPARE(again.view(tab)->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
        QCOMPARE(again.view(tab)->columnWidth(1), 123);
    }

    void theRealGameAsAPlayerUsesIt()
    {
        SaveTail tail;
        auto real = LoadRealGame(&tail);
        if (!real)
            QSKIP("the shared real game is not there");
        const QString path = m_dir.filePath(QStringLiteral("real.GAM"));
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(reinterpret_cast<const char *>(real->data()), SaveImage::kSize);
            // The bytes that follow the image in the real file are written back after it, so the
            // document opens the game at its full length.
            file.write(reinterpret_cast<const char *>(tail.data()), static_cast<qint64>(tail.size()));
        }
        // Declared before the window that refers to it, so it is destroyed after that window.
        CNuvaskDoc doc;
        QVERIFY(doc.OnOpenDocument(path));
        CTablesDlg dlg(doc, QString());
        dlg.show();
        const int colonies = dlg.tabOf("colonies");
        dlg.view(colonies)->sortByColumn(ColumnOf(dlg.model(colonies).table(), "population"), Qt::AscendingOrder);
        const std::string owner = doc.GetImage().player(1).name();
        buddy<QLineEdit>(dlg.tabs()->widget(colonies), QStringLiteral("F&ilter"))->setText(QString::fromLatin1(owner));
        QVERIFY(dlg.proxy(colonies).rowCount() > 0);
        for (int r = 0; r < dlg.proxy(colonies).rowCount(); ++r)
            QCOMPARE(dlg.proxy(colonies).index(r, 1).data().toString(), QString::fromLatin1(owner));

        const int ships = dlg.tabOf("ships");
        // The first player with a ship, or all players when only monsters have ships.
        int owner2 = -1;
        for (int s : RecordsInUse(doc.GetImage(), *FindTable("ships")))
            if (owner2 < 0 && doc.GetImage().ship(s).owner() <= Owner::kLastPlayer)
                owner2 = doc.GetImage().ship(s).owner();
        auto *player = buddy<QComboBox>(dlg.tabs()->widget(ships), QStringLiteral("&Player"));
        player->setCurrentIndex(player->findData(owner2));
        emit player->activated(player->currentIndex());
        // Selects only the rows the proxy shows, so the chosen player decides which ships the bulk
        // set changes.
        dlg.view(ships)->selectAll();
        const std::vector<int> records = dlg.selectedRecords(ships);
        QVERIFY(!records.empty());
        std::vector<std::string> sets;
        for (int s : records)
            sets.push_back("ships[" + std::to_string(s) + "].experience=100");
        const auto expected = AsToolSets(doc.GetImage(), sets);
        const auto before = CopyOf(doc.GetImage());
        QVERIFY(dlg.setSelected(ships, ColumnOf(dlg.model(ships).table(), "experience"), "100"));
        COMPARE_IMAGES(doc.GetImage(), *expected);
        // However many ships were selected, the whole change must be one step, so that a single
        // Undo restores the image.
        QCOMPARE(doc.GetUndoStack().count(), 1);
        doc.Undo();
        COMPARE_IMAGES(doc.GetImage(), *before);
        // Unfiltered, the export is the tool's CSV.
        buddy<QLineEdit>(dlg.tabs()->widget(colonies), QStringLiteral("F&ilter"))->clear();
        // Column -1 turns sorting off in Qt and brings back the model's own order, which the
        // comparison below relies on.
        dlg.view(colonies)->sortByColumn(-1, Qt::AscendingOrder);
        // Built afresh from the document, so the export is compared with rows that owe nothing to
        // the window's own model.
        const TableRows rows(*FindRecordTable("colonies"), doc.GetImage());
        std::vector<int> all(static_cast<std::size_t>(rows.rowCount()));
        std::iota(all.begin(), all.end(), 0);
        QCOMPARE(dlg.csv(colonies), TableCsv(rows, all));
    }
};

// Provides a main with a QApplication, which the widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TablesDlgTest)
#include "TablesDlgTest.moc"
