// A second start of the real program with a file: it hands the file to the running editor
// and ends, as the shell's open request does.
#include "DialogTestSupport.h"
#include "GameFiles.h"
#include "NuvaskApp.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace nuvask;
using namespace nuvask::testing;

class SecondStartTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(m_dir.isValid());
    }

    void fileGoesToTheRunningEditor_data()
    {
        QTest::addColumn<bool>("relative");
        QTest::newRow("absolute path") << false;
        QTest::newRow("relative to the start's folder") << true;
    }

    void fileGoesToTheRunningEditor()
    {
        QFETCH(bool, relative);
        QTemporaryDir runtime;
        QVERIFY(runtime.isValid());
        const QString first = m_dir.filePath(QStringLiteral("first.GAM"));
        const QString second = m_dir.filePath(QStringLiteral("second game.GAM"));
        QVERIFY(WriteBytes(first, GameBytes(1)));
        QVERIFY(WriteBytes(second, GameBytes(2)));

        // The running editor listens where this user's next start looks for it.
        AppOptions o;
        o.showAboutBox = false;
        o.registerShellFileTypes = false;
        o.iniPath = m_dir.filePath(QStringLiteral("second-start.ini"));
        o.serverName = QDir(runtime.path()).filePath(QStringLiteral("nuvask.socket"));
        CNuvaskApp app(o);
        QVERIFY(app.InitInstance({first}));

        QProcess start;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        start.setProcessEnvironment(env);
        start.setWorkingDirectory(m_dir.path());
        start.start(QStringLiteral(NUVASK_EXECUTABLE),
                    {relative ? QFileInfo(second).fileName() : second});
        QVERIFY(start.waitForStarted(10000));
        // A start that did not hand over shows its own editor and would never end.
        const auto stop = qScopeGuard([&start] {
            if (start.state() != QProcess::NotRunning) {
                start.kill();
                start.waitForFinished();
            }
        });
        // The running editor answers from its event loop while the start waits.
        QTRY_COMPARE_WITH_TIMEOUT(start.state(), QProcess::NotRunning, 20000);
        QCOMPARE(start.exitStatus(), QProcess::NormalExit);
        QCOMPARE(start.exitCode(), 0);
        QTRY_COMPARE(app.GetDocument().GetPathName(), QFileInfo(second).absoluteFilePath());
    }
};

QTEST_MAIN(SecondStartTest)
#include "SecondStartTest.moc"
