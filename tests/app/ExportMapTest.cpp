// nuvask --export-map as a process: the map of a game in a PNG, with no display, and the
// errors it reports.
#include "GameFiles.h"
#include "NuvaskDoc.h"
#include "NuvaskView.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace nuvask;
using namespace nuvask::testing;

namespace {

struct Run
{
    int exitCode = -1;
    QString errors;
    QString output;
};

// The editor with no display at all, and a platform named that would need one.
Run runNuvask(const QStringList &arguments)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(NUVASK_EXECUTABLE), arguments);
    Run run;
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit) {
        process.kill();
        run.errors = QStringLiteral("did not finish normally");
        return run;
    }
    run.exitCode = process.exitCode();
    run.errors = QString::fromLocal8Bit(process.readAllStandardError());
    run.output = QString::fromLocal8Bit(process.readAllStandardOutput());
    return run;
}

} // namespace

class ExportMapTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // Options that only print answer without a display, as a package's test runs them.
    void printingOptionsNeedNoDisplay_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("expected");
        QTest::newRow("--version") << QStringLiteral("--version") << QStringLiteral("nuvask " NUVASK_PROJECT_VERSION);
        QTest::newRow("-v") << QStringLiteral("-v") << QStringLiteral("nuvask " NUVASK_PROJECT_VERSION);
        QTest::newRow("--help") << QStringLiteral("--help") << QStringLiteral("--export-map");
    }

    void printingOptionsNeedNoDisplay()
    {
        QFETCH(QString, option);
        QFETCH(QString, expected);
        const Run run = runNuvask({option});
        QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
        QVERIFY2(run.output.contains(expected), qPrintable(run.output));
    }

    void realGameIsTheViewsSquare()
    {
        const QString fixture = QStringLiteral(NUVASK_SHARED_FIXTURES "/real-2player.GAM");
        if (!QFileInfo::exists(fixture))
            QSKIP("the shared fixture is absent");
        const QString out = m_dir.filePath(QStringLiteral("real.png"));
        const Run run = runNuvask({QStringLiteral("--export-map"), out, fixture});
        QVERIFY2(run.exitCode == 0, qPrintable(run.errors));

        QImage exported(out);
        QVERIFY(!exported.isNull());
        QCOMPARE(exported.size(), QSize(550, 550));

        CNuvaskDoc doc;
        QCOMPARE(FailureOf(doc.OnOpenDocument(fixture)), std::nullopt);
        CNuvaskView view(doc);
        QCOMPARE(exported.convertToFormat(QImage::Format_RGB32), view.MapSquare().convertToFormat(QImage::Format_RGB32));
    }

    void failures_data()
    {
        QTest::addColumn<QString>("game");   // file name; written with `size` bytes unless size < 0
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("output"); // relative to the temporary folder
        QTest::addColumn<QString>("message");
        QTest::newRow("short file") << "short.GAM" << 1000 << "short.png" << "Unexpected file format.";
        QTest::newRow("empty file") << "empty.GAM" << 0 << "empty.png" << "Unexpected file format.";
        QTest::newRow("missing file") << "missing.GAM" << -1 << "missing.png" << CauseText(SystemError::NoSuchFile);
        QTest::newRow("unwritable picture") << "fine.GAM" << int(SaveImage::kSize) << "no/such/folder/out.png"
                                            << "Cannot write ";
    }

    void failures()
    {
        QFETCH(QString, game);
        QFETCH(int, size);
        QFETCH(QString, output);
        QFETCH(QString, message);
        const QString path = m_dir.filePath(game);
        if (size >= 0)
            QVERIFY(WriteBytes(path, GameBytes(40).left(size)));
        const QString out = m_dir.filePath(output);
        const Run run = runNuvask({QStringLiteral("--export-map"), out, path});
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.errors.contains(message), qPrintable(run.errors));
        QVERIFY(!QFileInfo::exists(out));
    }

    void missingGameArgument()
    {
        const Run run = runNuvask({QStringLiteral("--export-map"), m_dir.filePath(QStringLiteral("x.png"))});
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.errors.contains(QStringLiteral("Usage: nuvask --export-map OUT.png GAME.GAM")), qPrintable(run.errors));
    }
};

QTEST_MAIN(ExportMapTest)
#include "ExportMapTest.moc"
