// File Compare With: No Game without a game, else the tool's list of changes from the chosen
// file to the open game, read-only, selectable and copied with Ctrl+C or Copy.
#include "CommandTable.h"
#include "CompareDlg.h"
#include "DialogTestSupport.h"
#include "GameFiles.h"
#include "MainFrame.h"
#include "NuvaskApp.h"
#include "TestAppOptions.h"

#include <DemoGalaxy.h>
#include <DiffView.h>
#include <FieldCatalogue.h>
#include <LaneMasks.h>

#include <QClipboard>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace nuvask;
using namespace nuvask::testing;

namespace {

// Drives Compare With through the main frame and holds the dialog's lines against those the
// command-line tool prints for the same files. The games are demo galaxies, changed at chosen
// offsets or through the open document, and written to one temporary folder that the slots share.
// compare() triggers the command, answers the file dialog and copies the dialog's texts into a
// Shown for the slot to check. The answers must be in place before the trigger, because the
// dialogs open while it runs. Copying is tested on a dialog built directly from a list of lines.
QByteArray DemoBytes()
{
    auto image = std::make_unique<SaveImage>();
    BuildDemoGalaxy(*image);
    RecomputeLaneMasks(*image);
    // QByteArray copies the bytes here, so the result stays valid after the image is freed on
    // return.
    return QByteArray(reinterpret_cast<const char *>(image->data()), static_cast<qsizetype>(SaveImage::kSize));
}

QStringList Items(QListWidget *list)
{
    QStringList items;
    for (int row = 0; row < list->count(); ++row)
        items << list->item(row)->text();
    return items;
}

// Texts copied while the dialog is open, because its widgets can't be read once it has closed. The
// fields stay empty if the dialog is never read.
struct Shown
{
    QString count;     // over the player's view
    QStringList items; // the player's view, shown first
    QString allCount;
    QStringList all; // with "Show all changes" checked
    QString title;
    // After Swap: from the open game to the file, the player's view and then all.
    QString swappedCount;
    QStringList swappedItems;
    QStringList swappedAll;
};

} // namespace

class CompareWithTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    std::unique_ptr<CNuvaskApp> start() { return StartEditor(TestAppOptions(m_dir)); }

    // A failed write only prints a warning, and the path is returned all the same, so the failure
    // shows where the file is next used. QVERIFY can't be used here, since it returns without a
    // value.
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        if (!WriteBytes(path, bytes))
            qWarning("cannot write %s", qPrintable(path));
        return path;
    }

    // Triggers Compare With, answers the file dialog with path and reads the dialog it opens.
    static Shown compare(CNuvaskApp &app, const QString &path)
    {
        Shown shown;
        FileDialogAnswerer files;
        files.answer(path);
        // Runs while trigger() below is still waiting on the modal dialog, so capturing shown by
        // reference is sound.
        whenModalOpens([&shown](QWidget *w) {
            shown.title = w->windowTitle();
            auto *list = w->findChild<QListWidget *>();
            auto *label = w->findChild<QLabel *>();
            QAbstractButton *all = findButton(w, QStringLiteral("Show all changes"));
            QAbstractButton *swap = findButton(w, QStringLiteral("S&wap"));
            QVERIFY(list && label && all && swap);
            shown.items = Items(list);
            shown.count = label->text();
            all->click();
            shown.all = Items(list);
            shown.allCount = label->text();
            // Unchecks the box again, so that the first reading after Swap is of the player's
            // view; the click after that reading checks it for the full list. The order of clicks
            // and readings decides which field gets which list.
            all->click();
            swap->click();
            shown.swappedItems = Items(list);
            shown.swappedCount = label->text();
            all->click();
            shown.swappedAll = Items(list);
            // Ends the modal dialog, which lets trigger() return.
            w->close();
        });
        app.GetMainFrame()->GetAction(CommandId::FileCompareWith)->trigger();
        return shown;
    }

private slots:
    void initTestCase()
    {
        // Points the standard locations at test folders, so that a run keeps away from the user's
        // own settings and data.
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(m_dir.isValid());
    }

    void withoutAGameItSaysNoGame()
    {
        auto app = start();
        QVERIFY(app);
        MessageBoxRecorder boxes;
        FileDialogAnswerer files;
        app->GetMainFrame()->GetAction(CommandId::FileCompareWith)->trigger();
        // Checked before boxes()[0] is read, which needs at least one box.
        QCOMPARE(boxes.boxes().size(), std::size_t(1));
        QCOMPARE(boxes.boxes()[0].text, QStringLiteral("No Game"));
        QCOMPARE(boxes.boxes()[0].caption, QStringLiteral("Error"));
        QCOMPARE(boxes.boxes()[0].style, MessageStyle::IconError);
        // The check for an open game comes first: the user isn't asked for a file that couldn't be
        // compared.
        QVERIFY(files.requests().empty());
    }

    void theListIsTheToolsDiffFromTheFileToTheOpenGame()
    {
        QByteArray edited = DemoBytes();
        // The x of star 3, a named field, and so the one edit of the three that the player's view
        // lists.
        edited[static_cast<qsizetype>(StarRecord::kTableOffset + 3 * StarRecord::kSize + StarRecord::kX)] = char(140);
        // One kSize past the start of the table is the player record at index 1. No named field
        // covers offset 0x530 in it, so the change counts as a byte outside named fields.
        edited[static_cast<qsizetype>(PlayerRecord::kTableOffset + PlayerRecord::kSize + 0x530)] = 0x21;
        edited.append("tail");
        const QString before = write(QStringLiteral("before.GAM"), DemoBytes());
        const QString after = write(QStringLiteral("after.GAM"), edited);

        const auto diff = [&](const QStringList &options) {
            QProcess tool;
            tool.start(QStringLiteral(NUVASK_TOOL), QStringList{QStringLiteral("diff")} + options + QStringList{before, after});
            // Only exit code 1 counts as a run that found differences. A timeout after 30 seconds
            // or another exit code gives an empty list, which then fails the comparisons below.
            if (!tool.waitForFinished(30000) || tool.exitCode() != 1)
                return QStringList();
            // On Windows the tool's standard output ends its lines with CR LF.
            return QString::fromUtf8(tool.readAllStandardOutput()).remove(QLatin1Char('\r')).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        };
        const QStringList expected = diff({});
        // One line for each of the three edits: the star, the player record and the tail.
        QCOMPARE(expected.size(), 3);
        const QStringList brief = diff({QStringLiteral("--brief")});
        // The star's x; the run in the player record and the tail only as the closing lines.
        QCOMPARE(brief, QStringList({QStringLiteral("Stars (1)"), expected[0],
                                     QStringLiteral("and 1 changed byte outside named fields; `nuvask-tool diff` lists it"),
                                     QStringLiteral("and the bytes after the first 208000 changed; `nuvask-tool diff` lists them")}));

        auto app = start();
        QVERIFY(app);
        // The edited file is the open game and the untouched one is chosen in the dialog, so "from
        // the file to the open game" matches the tool's order of before, then after.
        QVERIFY(app->OpenDocumentFile(after));
        const Shown shown = compare(*app, before);
        QCOMPARE(shown.title, QStringLiteral("Compare With"));
        // The first two lines of the brief output are the heading and the star's line; mid(0, 2)
        // leaves out the two closing lines.
        QCOMPARE(shown.items, brief.mid(0, 2));
        QCOMPARE(shown.all, expected);
        // The heading "Stars (1)" isn't counted as a change: one star line out of three changes
        // gives "1 of 3".
        QCOMPARE(shown.count, QStringLiteral("From before.GAM to the open game: 1 of 3 changes shown"));
        QCOMPARE(shown.allCount, QStringLiteral("From before.GAM to the open game: 3 of 3 changes shown"));
        // Swapped: what the tool's diff says from the open game to the file.
        const auto swappedDiff = [&](const QStringList &options) {
            QProcess tool;
            // The same call with the paths the other way round, since after holds what the open
            // game holds.
            tool.start(QStringLiteral(NUVASK_TOOL), QStringList{QStringLiteral("diff")} + options + QStringList{after, before});
            if (!tool.waitForFinished(30000) || tool.exitCode() != 1)
                return QStringList();
            return QString::fromUtf8(tool.readAllStandardOutput()).remove(QLatin1Char('\r')).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        };
        // The dialog counts what it leaves out in its own line; the tool's closing lines are its own.
        QCOMPARE(shown.swappedItems, swappedDiff({QStringLiteral("--brief")}).mid(0, 2));
        QCOMPARE(shown.swappedAll, swappedDiff({}));
        QCOMPARE(shown.swappedCount, QStringLiteral("From the open game to before.GAM: 1 of 3 changes shown"));

        // The open game as it is in memory, unsaved edits included.
        app->GetDocument().GetImage().star(3).setY(9);
        // The file and the open game now share the star's x, the player byte and the tail, so only
        // the y set in memory differs: 505 in the file, 9 in the game.
        const Shown again = compare(*app, after);
        QCOMPARE(again.items, QStringList({QStringLiteral("Stars (1)"), QStringLiteral("star 3 Meklon: y 505 -> 9")}));
        QCOMPARE(again.all, QStringList({QStringLiteral("star 3 Meklon: y 505 -> 9")}));
        QCOMPARE(again.count, QStringLiteral("From after.GAM to the open game: 1 of 1 change shown"));
        QCOMPARE(again.swappedAll, QStringList({QStringLiteral("star 3 Meklon: y 9 -> 505")}));
        // Putting the old value back makes the game equal to its file again, which brings up the
        // separate wording for no changes.
        app->GetDocument().GetImage().star(3).setY(505);
        const Shown none = compare(*app, after);
        QCOMPARE(none.count, QStringLiteral("No changes from after.GAM to the open game"));
        QCOMPARE(none.swappedCount, QStringLiteral("No changes from the open game to after.GAM"));
    }

    // Every line of a colony names its planet and owner, in the player's view and under
    // "Show all changes" alike.
    void coloniesKeepTheirPlanetAndOwnerInEveryLine()
    {
        auto image = std::make_unique<SaveImage>();
        BuildDemoGalaxy(*image);
        RecomputeLaneMasks(*image);
        // Picks a colony that the demo galaxy really uses; the files below are built the same way,
        // so its index and label hold for them too.
        const std::vector<int> used = RecordsInUse(*image, *FindTable("colonies"));
        QVERIFY(!used.empty());
        const int colony = used.front();
        const QString label = QString::fromStdString(ColonyLabel(*image, colony));
        // Guards the prefix checks below: with a label lacking its bracketed part they could pass
        // on less than the full name.
        QVERIFY2(label.contains(QLatin1Char('(')), qPrintable(label));
        const QString before = write(QStringLiteral("colony-before.GAM"), DemoBytes());
        auto app = start();
        QVERIFY(app);
        QVERIFY(app->OpenDocumentFile(write(QStringLiteral("colony-after.GAM"), DemoBytes())));
        // The record is a view into the document's image, so setting the population through it
        // changes the open game. Both files have the same bytes, which leaves this as the only
        // difference.
        ColonyRecord c = app->GetDocument().GetImage().colony(colony);
        c.setPopulation(static_cast<std::uint8_t>(c.population() + 1));
        const Shown shown = compare(*app, before);
        QCOMPARE(shown.all.size(), 1);
        QVERIFY2(shown.all[0].startsWith(label + QStringLiteral(": ")), qPrintable(shown.all[0]));
        // Row 0 is the group's heading, so the colony's line is at 1. value() gives an empty
        // string when the row is missing, so the check fails instead of reading out of range.
        QCOMPARE(shown.items.value(1), shown.all[0]);
        QVERIFY2(shown.swappedAll.value(0).startsWith(label + QStringLiteral(": ")), qPrintable(shown.swappedAll.value(0)));
    }

    void selectedLinesAreCopied()
    {
        const QStringList lines = {QStringLiteral("star 3 Meklon: x 110 -> 140"), QStringLiteral("global: galaxySize 1 -> 2"),
                                   QStringLiteral("tail: bytes +0x0: (none) -> 7F")};
        CCompareDlg dlg(QStringLiteral("/games/other.GAM"), lines);
        dlg.show();
        auto *list = dlg.findChild<QListWidget *>();
        QVERIFY(list);
        QCOMPARE(list->accessibleName(), QStringLiteral("Changes"));
        QCOMPARE(list->editTriggers(), QAbstractItemView::NoEditTriggers);

        QApplication::clipboard()->clear();
        list->item(0)->setSelected(true);
        // Rows 0 and 2 leave a gap, which shows that the copy takes just the selected lines and
        // not the range between them.
        list->item(2)->setSelected(true);
        list->setFocus();
        QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
        // Every copied line ends with a newline, the last one included.
        QCOMPARE(QApplication::clipboard()->text(), lines[0] + "\n" + lines[2] + "\n");

        // With nothing selected, Copy takes the whole list.
        list->clearSelection();
        QAbstractButton *copy = findButton(&dlg, QStringLiteral("C&opy"));
        QVERIFY(copy);
        copy->click();
        QCOMPARE(QApplication::clipboard()->text(), lines.join(QLatin1Char('\n')) + "\n");

        QAbstractButton *close = findButton(&dlg, QStringLiteral("&Close"));
        QVERIFY(close);
        close->click();
        // Waits through the event loop, so the dialog need not be hidden the moment the click
        // returns.
        QTRY_VERIFY(!dlg.isVisible());
    }

    void aFileThatHoldsNoGameIsReported()
    {
        auto app = start();
        QVERIFY(app);
        QVERIFY(app->OpenDocumentFile(write(QStringLiteral("game.GAM"), DemoBytes())));
        // 100 bytes are far fewer than the 208000 of a game, so the file can't be read as one.
        const QString shortFile = write(QStringLiteral("short.GAM"), QByteArray(100, 'x'));
        MessageBoxRecorder boxes;
        FileDialogAnswerer files;
        files.answer(shortFile);
        app->GetMainFrame()->GetAction(CommandId::FileCompareWith)->trigger();
        QCOMPARE(boxes.texts(), QStringList({QStringLiteral("Unexpected file format.")}));

        // Cancelling the file dialog does nothing more.
        boxes.clear();
        // An empty optional stands for the user cancelling the file dialog.
        files.answer(std::nullopt);
        app->GetMainFrame()->GetAction(CommandId::FileCompareWith)->trigger();
        QVERIFY(boxes.boxes().empty());
        // Neither the refused file nor the cancelled dialog may mark the open game as changed.
        QVERIFY(!app->GetDocument().IsModified());
    }
};

QTEST_MAIN(CompareWithTest)
#include "CompareWithTest.moc"
