// The real Open dialog behind RunFileDialog: games named *.GAM show under "(*.gam)"; and the
// suffix Save As adds to the name a dialog gives back.
#include "DialogTestSupport.h"
#include "FileDialog.h"

#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QTemporaryDir>
#include <QtTest>

using namespace nuvask;
using namespace nuvask::testing;

// Checks the file dialog from two sides. A table of chosen names goes through `WithDefaultSuffix`,
// which settles the final name. The other test runs `RunFileDialog` on a temporary folder: a
// callback set up beforehand looks into the open dialog, collects what it lists and rejects it.
// What the callback collects is compared only after `RunFileDialog` has returned.
class FileDialogTest : public QObject
{
    Q_OBJECT

private slots:
    // What Save As makes of the name a dialog gives back.
    void defaultSuffixOnlyWhereNoneIs_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<bool>("folder");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no suffix") << "C:/g/Kopie" << false << "C:/g/Kopie.GAM";
        QTest::newRow("upper case") << "C:/g/Kopie.GAM" << false << "C:/g/Kopie.GAM";
        QTest::newRow("lower case") << "C:/g/kopie.gam" << false << "C:/g/kopie.gam";
        QTest::newRow("mixed case") << "C:/g/Kopie.Gam" << false << "C:/g/Kopie.Gam";
        // A second suffix goes only when it differs in case from the one before it: Kopie.GAM.gam
        // becomes Kopie.GAM, but Kopie.gam.gam below stays whole.
        QTest::newRow("the dialog's addition to .GAM") << "C:/g/Kopie.GAM.gam" << false << "C:/g/Kopie.GAM";
        QTest::newRow("the dialog's addition to .Gam") << "C:/g/Kopie.Gam.GAM" << false << "C:/g/Kopie.Gam";
        QTest::newRow("typed twice in one case") << "C:/g/Kopie.gam.gam" << false << "C:/g/Kopie.gam.gam";
        QTest::newRow("another suffix") << "C:/g/Kopie.bin" << false << "C:/g/Kopie.bin";
        QTest::newRow("a dot in the folder only") << "C:/g.d/Kopie" << false << "C:/g.d/Kopie.GAM";
        QTest::newRow("ends in gam without a dot") << "C:/g/Programm" << false << "C:/g/Programm.GAM";
        QTest::newRow("a folder") << "C:/g/Spiele" << true << "C:/g/Spiele";
        QTest::newRow("nothing chosen") << "" << false << "";
    }

    void defaultSuffixOnlyWhereNoneIs()
    {
        QFETCH(QString, chosen);
        QFETCH(bool, folder);
        QFETCH(QString, expected);
        QCOMPARE(WithDefaultSuffix(chosen, QStringLiteral("GAM"), folder), expected);
    }

    void gamesShowWhateverTheirCase()
    {
        QTemporaryDir dir;
        for (const char *name : {"UPPER.GAM", "lower.gam", "Mixed.Gam", "other.txt"}) {
            QFile f(dir.filePath(QString::fromLatin1(name)));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }

        // Both live outside the callback because they are read after the dialog has closed.
        QStringList shown;
        bool qtOwn = false;
        // Has to be set up before `RunFileDialog`, which does not return until this callback
        // rejects the dialog.
        whenModalOpens([&](QWidget *modal) {
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            QVERIFY(dialog);
            qtOwn = dialog->testOption(QFileDialog::DontUseNativeDialog);
            auto *model = dialog->findChild<QFileSystemModel *>();
            QVERIFY(model);
            const QModelIndex root = model->index(dir.path());
            // `QFileSystemModel` fills in the background, so the count is polled. Three of the
            // four files remain, as the filter leaves out other.txt.
            QTRY_COMPARE(model->rowCount(root), 3);
            for (int i = 0; i < model->rowCount(root); ++i)
                shown << model->index(i, 0, root).data().toString();
            dialog->reject();
        });
        FileDialogRequest request;
        request.filter = QStringLiteral("MOO2 Files (*.gam)");
        request.defaultSuffix = QStringLiteral("GAM");
        request.initialPath = dir.path();
        QCOMPARE(RunFileDialog(request), std::nullopt);
        // The system's own dialog where it is asked for (this platform has none to show).
        QCOMPARE(qtOwn, !UsesSystemFileDialog());
        // The order of the model does not matter here. Sorting goes by character code, so capitals
        // come first: M, U, then l.
        shown.sort();
        QCOMPARE(shown, QStringList({QStringLiteral("Mixed.Gam"), QStringLiteral("UPPER.GAM"), QStringLiteral("lower.gam")}));
    }
};

QTEST_MAIN(FileDialogTest)
#include "FileDialogTest.moc"
