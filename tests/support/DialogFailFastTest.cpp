// whenModalOpens after a failed check inside its callback: the dialog closes and the test
// fails at once, instead of holding its exec() until the suite's timeout.
#include "DialogTestSupport.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace nuvask::testing;

class DialogFailFastTest : public QObject
{
    Q_OBJECT

private slots:
    // The probe itself: fails inside the callback. Run only as the child of the test below.
    void probeFailsInsideTheCallback()
    {
        if (qEnvironmentVariable("NUVASK_DIALOG_PROBE") != QLatin1String("fail-inside"))
            QSKIP("run by aFailedCheckInACallbackEndsTheTestAtOnce");
        QDialog dialog;
        whenModalOpens([](QWidget *) { QVERIFY2(false, "the planted failure"); });
        dialog.exec();
    }

    void probeLeavesTheDialogOpen()
    {
        if (qEnvironmentVariable("NUVASK_DIALOG_PROBE") != QLatin1String("left-open"))
            QSKIP("run by aFailedCheckInACallbackEndsTheTestAtOnce");
        QDialog dialog;
        whenModalOpens([](QWidget *) {}, 200);
        dialog.exec();
    }

    void aFailedCheckInACallbackEndsTheTestAtOnce_data()
    {
        QTest::addColumn<QString>("probe");
        QTest::addColumn<QString>("function");
        QTest::addColumn<QString>("message");
        QTest::newRow("failed check") << "fail-inside"
                                      << "probeFailsInsideTheCallback"
                                      << "the planted failure";
        QTest::newRow("left open") << "left-open"
                                   << "probeLeavesTheDialogOpen"
                                   << "the dialog was still open 200 ms after its callback";
    }

    void aFailedCheckInACallbackEndsTheTestAtOnce()
    {
        QFETCH(QString, probe);
        QFETCH(QString, function);
        QFETCH(QString, message);
        // The probe's report goes to a file: on Windows, in a process without a console (as
        // under Wine here), QtTest sends a report meant for standard output to the debugger.
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString report = folder.filePath(QStringLiteral("report.txt"));
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("NUVASK_DIALOG_PROBE"), probe);
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {function, QStringLiteral("-o"), report + QStringLiteral(",txt")});
        // Far below the suite's 600 s: a hang shows as a failure here, not as a timeout.
        QVERIFY2(child.waitForFinished(60000), "the probe did not end");
        QFile file(report);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(QString::fromLocal8Bit(child.readAll())));
        const QString output = QString::fromUtf8(file.readAll()) + QString::fromLocal8Bit(child.readAll());
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QVERIFY2(child.exitCode() != 0, qPrintable(output));
        QVERIFY2(output.contains(QStringLiteral("FAIL!  : DialogFailFastTest::") + function), qPrintable(output));
        QVERIFY2(output.contains(message), qPrintable(output));
    }
};

QTEST_MAIN(DialogFailFastTest)
#include "DialogFailFastTest.moc"
