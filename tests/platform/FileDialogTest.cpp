// The real Open dialog behind RunFileDialog: games named *.GAM show under "(*.gam)".
#include "DialogTestSupport.h"
#include "FileDialog.h"

#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QTemporaryDir>
#include <QtTest>

using namespace nuvask;
using namespace nuvask::testing;

// Opens the real file dialog through RunFileDialog on a temporary folder and reads, from inside
// the modal loop, which files its model lists. The callback is set up first, because RunFileDialog
// returns only once the dialog has closed; it then rejects the dialog, which gives an empty
// result.
class FileDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void gamesShowWhateverTheirCase()
    {
        QTemporaryDir dir;
        for (const char *name : {"UPPER.GAM", "lower.gam", "Mixed.Gam", "other.txt"}) {
            QFile f(dir.filePath(QString::fromLatin1(name)));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }

        QStringList shown;
        bool qtOwn = false;
        whenModalOpens([&](QWidget *modal) {
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            QVERIFY(dialog);
            qtOwn = dialog->testOption(QFileDialog::DontUseNativeDialog);
            auto *model = dialog->findChild<QFileSystemModel *>();
            QVERIFY(model);
            const QModelIndex root = model->index(dir.path());
            // QFileSystemModel fills in the background, so the rows are waited for. Three of the
            // four files remain, as other.txt does not match the filter.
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
        // This sort is case-sensitive and puts capitals first, so lower.gam comes last.
        shown.sort();
        QCOMPARE(shown, QStringList({QStringLiteral("Mixed.Gam"), QStringLiteral("UPPER.GAM"), QStringLiteral("lower.gam")}));
    }
};

QTEST_MAIN(FileDialogTest)
#include "FileDialogTest.moc"
