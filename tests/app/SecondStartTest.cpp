// A second start of the real program with a file: it hands the file to the running editor
// and ends, as the shell's open request does.
#include "DialogTestSupport.h"
#include "FilePath.h"
#include "GameFiles.h"
#include "NuvaskApp.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <filesystem>
#include <fstream>
#include <string>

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
        QTest::addColumn<bool>("latin1");
        QTest::newRow("absolute path") << false << false;
        QTest::newRow("relative to the start's folder") << true << false;
        QTest::newRow("a name that is not UTF-8") << true << true;
    }

    void fileGoesToTheRunningEditor()
    {
        QFETCH(bool, relative);
        QFETCH(bool, latin1);
        if (latin1 && QSysInfo::kernelType() == QLatin1String("winnt"))
            QSKIP("names are bytes, and a POSIX shell makes them, only on POSIX systems");
        QTemporaryDir runtime;
        QVERIFY(runtime.isValid());
        const QString first = m_dir.filePath(QStringLiteral("first.GAM"));
        const QString second = m_dir.filePath(QStringLiteral("second game.GAM"));
        QVERIFY(WriteBytes(first, GameBytes(1)));
        QVERIFY(WriteBytes(second, GameBytes(2)));
        // "latin\xE9.GAM": Latin-1 from an older system, not UTF-8.
        const std::string latin1Name = "latin\xe9.GAM";
        const std::filesystem::path latin1Path = NativePath(m_dir.path()) / latin1Name;
        if (latin1) {
            std::ofstream file(latin1Path, std::ios::binary);
            const QByteArray bytes = GameBytes(3);
            file.write(bytes.constData(), bytes.size());
            QVERIFY(file.good());
        }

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
        if (latin1) {
            // The shell makes the name from an octal escape: no decoding on the way.
            start.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("exec \"$0\" \"$(printf 'latin\\351.GAM')\""),
                                               QStringLiteral(NUVASK_EXECUTABLE)});
        } else {
            start.start(QStringLiteral(NUVASK_EXECUTABLE), {relative ? QFileInfo(second).fileName() : second});
        }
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
        if (latin1) {
            // The running editor opened the file of exactly these bytes.
            QTRY_COMPARE(NativePath(app.GetDocument().GetPathName()).native(), latin1Path.native());
            const QByteArray image(reinterpret_cast<const char *>(app.GetDocument().GetImage().data()),
                                   static_cast<qsizetype>(SaveImage::kSize));
            QCOMPARE(image, GameBytes(3));
        } else {
            QTRY_COMPARE(app.GetDocument().GetPathName(), QFileInfo(second).absoluteFilePath());
        }
    }
};

QTEST_MAIN(SecondStartTest)
#include "SecondStartTest.moc"
