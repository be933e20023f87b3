// The hand-over of a file to the running editor, and what the running editor accepts.
#include "SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QUuid>
#include <QtTest>

using namespace nuvask;

namespace {

QString uniqueName()
{
    return QStringLiteral("nuvask-test-") + QUuid::createUuid().toString(QUuid::Id128);
}

// Sends raw bytes the way a foreign program might. When the editor is to end the
// connection, waits until it has, so that it has dealt with the bytes.
void sendRaw(const QString &server, const QByteArray &bytes, bool serverCloses)
{
    QLocalSocket socket;
    socket.connectToServer(server);
    QVERIFY(socket.waitForConnected(2000));
    socket.write(bytes);
    if (serverCloses) {
        QTRY_COMPARE(socket.state(), QLocalSocket::UnconnectedState);
        return;
    }
    QTRY_COMPARE(socket.bytesToWrite(), qint64(0));
    socket.disconnectFromServer();
}

} // namespace

class SingleInstanceTest : public QObject
{
    Q_OBJECT

private slots:
    void pathReachesTheRunningEditor()
    {
        const QString name = uniqueName();
        CSingleInstance running(name);
        QVERIFY(running.Listen());
        QSignalSpy requests(&running, &CSingleInstance::openRequested);

        const CSingleInstance second(name);
        QVERIFY(second.SendToRunning(QStringLiteral("/games/My Game ä.GAM")));
        QTRY_COMPARE(requests.count(), 1);
        QCOMPARE(requests.at(0).at(0).toString(), QStringLiteral("/games/My Game ä.GAM"));
    }

    void nobodyListening()
    {
        const CSingleInstance second(uniqueName());
        QVERIFY(!second.SendToRunning(QStringLiteral("/games/a.GAM"), 200));
    }

    void secondListenerStandsBack()
    {
        const QString name = uniqueName();
        CSingleInstance first(name);
        QVERIFY(first.Listen());
        CSingleInstance second(name);
        QVERIFY(!second.Listen());
        QVERIFY(first.IsListening());
    }

    void socketLeftByACrashIsTakenOver()
    {
        const QString name = uniqueName();
        const QString path = QDir::tempPath() + QLatin1Char('/') + name;
        QFile stale(path);
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.close();
        CSingleInstance running(name);
        QVERIFY(running.Listen());
        QSignalSpy requests(&running, &CSingleInstance::openRequested);
        QVERIFY(CSingleInstance(name).SendToRunning(QStringLiteral("/g/a.GAM")));
        QTRY_COMPARE(requests.count(), 1);
    }

    void foreignMessages_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("expected"); // empty: nothing is opened
        QTest::addColumn<bool>("serverCloses");
        QTest::newRow("one line") << QByteArray("/g/a.GAM\n") << "/g/a.GAM" << true;
        QTest::newRow("first line only") << QByteArray("/g/a.GAM\n/g/b.GAM\n") << "/g/a.GAM" << true;
        QTest::newRow("cleaned") << QByteArray("/g/x/../a.GAM\n") << "/g/a.GAM" << true;
        QTest::newRow("relative") << QByteArray("a.GAM\n") << "" << true;
        QTest::newRow("empty") << QByteArray("\n") << "" << true;
        QTest::newRow("no end of line") << QByteArray("/g/a.GAM") << "" << false;
        QTest::newRow("embedded zero") << QByteArray("/g/a\0b.GAM\n", 11) << "" << true;
        QTest::newRow("longest accepted") << (QByteArray("/") + QByteArray(CSingleInstance::kMaxPathBytes - 1, 'a') + '\n')
                                          << QString(QLatin1Char('/') + QString(CSingleInstance::kMaxPathBytes - 1, QLatin1Char('a'))) << true;
        QTest::newRow("too long") << (QByteArray("/") + QByteArray(CSingleInstance::kMaxPathBytes, 'a') + '\n') << "" << true;
        QTest::newRow("flood") << (QByteArray("/") + QByteArray(200000, 'a')) << "" << true;
    }

    void foreignMessages()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, expected);
        QFETCH(bool, serverCloses);
        const QString name = uniqueName();
        CSingleInstance running(name);
        QVERIFY(running.Listen());
        QSignalSpy requests(&running, &CSingleInstance::openRequested);
        sendRaw(name, bytes, serverCloses);
        // A well-formed request afterwards shows the server still answers and that the
        // message before it produced nothing more than expected.
        QVERIFY(CSingleInstance(name).SendToRunning(QStringLiteral("/g/marker.GAM")));
        QTRY_VERIFY(!requests.isEmpty() && requests.last().at(0).toString() == QStringLiteral("/g/marker.GAM"));
        QStringList got;
        for (const QList<QVariant> &r : requests)
            got << r.at(0).toString();
        got.removeLast();
        QCOMPARE(got, expected.isEmpty() ? QStringList() : QStringList{expected});
    }

    void senderRefusesWhatTheEditorWouldDrop()
    {
        const QString name = uniqueName();
        CSingleInstance running(name);
        QVERIFY(running.Listen());
        const CSingleInstance second(name);
        QVERIFY(!second.SendToRunning(QStringLiteral("/g/a\nb.GAM")));
        QVERIFY(!second.SendToRunning(QString(QLatin1Char('/') + QString(CSingleInstance::kMaxPathBytes, QLatin1Char('a')))));
    }
};

QTEST_GUILESS_MAIN(SingleInstanceTest)
#include "SingleInstanceTest.moc"
