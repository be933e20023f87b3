// The hand-over of a file to the running editor, and what the running editor accepts.
#include "SecondStart.h"
#include "SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QLocalServer>
#include <QLockFile>
#include <QSemaphore>
#include <QSignalSpy>
#include <QThread>
#include <QUuid>
#include <QtTest>

#include <atomic>
#include <memory>

using namespace nuvask;
using namespace nuvask::testing;

namespace {

QString uniqueName()
{
    return QStringLiteral("nuvask-test-") + QUuid::createUuid().toString(QUuid::Id128);
}

// Sends raw bytes the way a foreign program might and returns what the editor answered.
// When the editor is to end the connection, waits until it has, so that it has dealt with
// the bytes.
QByteArray sendRaw(const QString &server, const QByteArray &bytes, bool serverCloses)
{
    QLocalSocket socket;
    socket.connectToServer(server);
    if (!socket.waitForConnected(2000)) {
        QTest::qFail("cannot connect", __FILE__, __LINE__);
        return QByteArray();
    }
    socket.write(bytes);
    QByteArray answer;
    QObject::connect(&socket, &QLocalSocket::readyRead, [&] { answer += socket.readAll(); });
    if (serverCloses) {
        [&] { QTRY_COMPARE(socket.state(), QLocalSocket::UnconnectedState); }();
        return answer + socket.readAll();
    }
    [&] { QTRY_COMPARE(socket.bytesToWrite(), qint64(0)); }();
    socket.disconnectFromServer();
    return answer + socket.readAll();
}

// What a crashed editor leaves: a name that nobody answers on.
void leaveStaleSocket(const QString &name)
{
    QFile stale(QDir::tempPath() + QLatin1Char('/') + name);
    QVERIFY(stale.open(QIODevice::WriteOnly));
}

// Two editors that start at the same moment, each in its own thread, try to listen at once.
// Returns how many believed they were the one.
int listenTwiceAtOnce(const QString &name)
{
    std::atomic<int> listening{0};
    QSemaphore ready;
    QSemaphore go;
    QSemaphore tried;
    QSemaphore done;
    const auto start = [&] {
        CSingleInstance instance(name);
        ready.release();
        go.acquire();
        if (instance.Listen())
            ++listening;
        tried.release();
        // Both stay up until both have tried, as two running editors would.
        done.acquire();
    };
    std::unique_ptr<QThread> a(QThread::create(start));
    std::unique_ptr<QThread> b(QThread::create(start));
    a->start();
    b->start();
    ready.acquire(2);
    go.release(2);
    tried.acquire(2);
    done.release(2);
    a->wait();
    b->wait();
    return listening;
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

        QVERIFY(SendFromSecondStart(name, QStringLiteral("/games/My Game ä.GAM")));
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
        leaveStaleSocket(name);
        CSingleInstance running(name);
        QVERIFY(running.Listen());
        QSignalSpy requests(&running, &CSingleInstance::openRequested);
        QVERIFY(SendFromSecondStart(name, QStringLiteral("/g/a.GAM")));
        QTRY_COMPARE(requests.count(), 1);
    }

    void twoStartsAtOnceOverAStaleSocket()
    {
        // Only a dead socket lets both go past the probe, so every round has one.
        for (int round = 0; round < 200; ++round) {
            const QString name = uniqueName();
            leaveStaleSocket(name);
            const int listening = listenTwiceAtOnce(name);
            QVERIFY2(listening == 1, qPrintable(QStringLiteral("round %1: %2 listening").arg(round).arg(listening)));
            QFile::remove(QDir::tempPath() + QLatin1Char('/') + name);
        }
    }

    // The same race, made certain: another start holds the lock between its probe and its
    // listen. This one must wait for it and then find it answering.
    void startWaitsForAnotherBetweenProbeAndListen()
    {
        const QString name = uniqueName();
        leaveStaleSocket(name);
        QLockFile other(CSingleInstance::LockFilePath(name));
        QVERIFY(other.tryLock(0));

        std::atomic<bool> listened{false};
        QSemaphore tried;
        QSemaphore release;
        std::unique_ptr<QThread> start(QThread::create([&] {
            CSingleInstance instance(name);
            listened = instance.Listen();
            tried.release();
            release.acquire();
        }));
        start->start();
        // While the lock is held the start gets nowhere.
        const bool triedWhileLocked = tried.tryAcquire(1, 300);
        if (triedWhileLocked) {
            release.release();
            start->wait();
        }
        QVERIFY(!triedWhileLocked);

        QLocalServer::removeServer(name);
        QLocalServer otherServer;
        QVERIFY(otherServer.listen(name));
        other.unlock();
        QVERIFY(tried.tryAcquire(1, 10000));
        release.release();
        QVERIFY(start->wait(10000));
        QVERIFY(!listened);
        QVERIFY(otherServer.isListening());
        QLocalSocket probe;
        probe.connectToServer(name);
        QVERIFY(probe.waitForConnected(2000));
        QVERIFY(otherServer.waitForNewConnection(2000));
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
        QTest::newRow("longest accepted")
            << (QByteArray("/") + QByteArray(CSingleInstance::kMaxPathBytes - 1, 'a') + '\n')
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
        // The sender hears back exactly when its request was taken.
        QCOMPARE(sendRaw(name, bytes, serverCloses), expected.isEmpty() ? QByteArray() : QByteArray("OK\n"));
        // A well-formed request afterwards shows the server still answers and that the
        // message before it produced nothing more than expected.
        QVERIFY(SendFromSecondStart(name, QStringLiteral("/g/marker.GAM")));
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
        QSignalSpy requests(&running, &CSingleInstance::openRequested);
        // Sent as it stands, the first would open "/g/a" and count as handed over.
        QVERIFY(!SendFromSecondStart(name, QStringLiteral("/g/a\nb.GAM")));
        QVERIFY(!SendFromSecondStart(name, QString(QLatin1Char('/') + QString(CSingleInstance::kMaxPathBytes, QLatin1Char('a')))));
        QCoreApplication::processEvents();
        QVERIFY(requests.isEmpty());
    }

    // A running editor that does not answer (about to exit, hung, or not an editor at all)
    // has not taken the file: the second start must then open it itself.
    void handOverCountsOnlyOnTheAnswer_data()
    {
        QTest::addColumn<bool>("reads");
        QTest::addColumn<QByteArray>("reply"); // empty: closes without a word
        QTest::addColumn<bool>("taken");
        QTest::newRow("never reads") << false << QByteArray() << false;
        QTest::newRow("reads and closes") << true << QByteArray() << false;
        QTest::newRow("another answer") << true << QByteArray("NO\n") << false;
        QTest::newRow("answer cut short") << true << QByteArray("OK") << false;
        QTest::newRow("the answer") << true << QByteArray("OK\n") << true;
    }

    void handOverCountsOnlyOnTheAnswer()
    {
        QFETCH(bool, reads);
        QFETCH(QByteArray, reply);
        QFETCH(bool, taken);
        const QString name = uniqueName();
        QLocalServer standIn;
        QVERIFY(standIn.listen(name));
        QByteArray received;
        connect(&standIn, &QLocalServer::newConnection, this, [&] {
            QLocalSocket *socket = standIn.nextPendingConnection();
            if (!reads)
                return;
            connect(socket, &QLocalSocket::readyRead, socket, [&received, &reply, socket] {
                if (!socket->canReadLine())
                    return;
                received = socket->readLine();
                socket->write(reply);
                socket->disconnectFromServer();
            });
        });
        QCOMPARE(SendFromSecondStart(name, QStringLiteral("/g/a.GAM"), 500), taken);
        QCOMPARE(received, reads ? QByteArray("/g/a.GAM\n") : QByteArray());
    }
};

QTEST_GUILESS_MAIN(SingleInstanceTest)
#include "SingleInstanceTest.moc"
