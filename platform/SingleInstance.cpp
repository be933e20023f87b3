#include "SingleInstance.h"

#include "FilePath.h"
#include "UserId.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>

namespace nuvask {

namespace {

// A message is the path in UTF-8 ended by a line feed; the editor that takes it answers
// with kAnswer, and only then has the file changed hands.
constexpr char kEnd = '\n';
constexpr char kAnswer[] = "OK\n";

// How long a start waits for another that is between its probe and its listen.
constexpr int kLockWaitMs = 5000;
// How long a probe waits for a live editor to take the connection.
constexpr int kProbeMs = 500;

// Without a private runtime folder the name lives in the shared temporary folder, so it
// carries the user's id.
QString perUserServerName()
{
    return QStringLiteral("nuvask-%1").arg(CurrentUserId());
}

// The socket's waits take an int of milliseconds; a deadline's rest never exceeds the int it
// was made from, and -1 (forever) stays -1.
int RemainingMs(const QDeadlineTimer &deadline)
{
    return static_cast<int>(deadline.remainingTime());
}

bool someoneAnswers(const QString &serverName)
{
    QLocalSocket probe;
    probe.connectToServer(serverName);
    return probe.waitForConnected(kProbeMs);
}

} // namespace

QString CSingleInstance::DefaultServerName()
{
    // The user's runtime folder is private to the user; the shared temporary folder is not.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime) && QFileInfo(runtime).isDir())
        return QDir(runtime).filePath(QStringLiteral("nuvask.socket"));
    return perUserServerName();
}

QString CSingleInstance::LockFilePath(const QString &serverName)
{
    // A bare name's socket is made in the temporary folder.
    const QString socketPath = QDir::isAbsolutePath(serverName) ? serverName : QDir(QDir::tempPath()).filePath(serverName);
    return socketPath + QStringLiteral(".lock");
}

CSingleInstance::CSingleInstance(QString serverName, QObject *parent)
    : QObject(parent)
    , m_serverName(std::move(serverName))
{
}

CSingleInstance::~CSingleInstance() = default;

bool CSingleInstance::SendToRunning(const QString &absolutePath, int timeoutMs) const
{
    // The name's own bytes, so that a name that is not UTF-8 reaches the same file.
    const QByteArray message = EncodedFileName(absolutePath);
    if (message.isEmpty() || message.size() > kMaxPathBytes || message.contains(kEnd) || message.contains('\0'))
        return false;
    const QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    socket.connectToServer(m_serverName);
    if (!socket.waitForConnected(RemainingMs(deadline)))
        return false;
    socket.write(message + kEnd);
    if (!socket.waitForBytesWritten(RemainingMs(deadline)))
        return false;
    // Written is not taken: an editor about to exit may never read it. Only its answer counts.
    const QByteArray answer(kAnswer);
    while (!socket.canReadLine() && socket.bytesAvailable() < answer.size()) {
        if (!socket.waitForReadyRead(RemainingMs(deadline)))
            break;
    }
    const bool taken = socket.readLine(answer.size() + 1) == answer;
    socket.abort();
    return taken;
}

bool CSingleInstance::Listen()
{
    if (IsListening())
        return true;
    // The probe, the removal of a dead socket and the listen are one step: without the lock
    // two starts can both find no answer, and the second removes the first one's socket.
    QLockFile lock(LockFilePath(m_serverName));
    if (!lock.tryLock(kLockWaitMs))
        return false;
    // Qt would replace a live editor's socket rather than fail: ask first whether one answers.
    if (someoneAnswers(m_serverName))
        return false;
    m_server = new QLocalServer(this);
    connect(m_server, &QLocalServer::newConnection, this, &CSingleInstance::OnNewConnection);
    if (m_server->listen(m_serverName))
        return true;
    // A socket left behind by an editor that crashed answers nobody: take its place.
    if (m_server->serverError() == QAbstractSocket::AddressInUseError) {
        QLocalServer::removeServer(m_serverName);
        if (m_server->listen(m_serverName))
            return true;
    }
    delete m_server;
    m_server = nullptr;
    return false;
}

bool CSingleInstance::IsListening() const
{
    return m_server && m_server->isListening();
}

void CSingleInstance::OnNewConnection()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { OnReadyRead(socket); });
        socket->setReadBufferSize(kMaxPathBytes + 1);
        if (socket->bytesAvailable() > 0)
            OnReadyRead(socket);
    }
}

void CSingleInstance::OnReadyRead(QLocalSocket *socket)
{
    // The peer is another program: one bounded line, then the connection is done with.
    if (socket->property("nuvaskDone").toBool()) {
        socket->readAll();
        return;
    }
    if (!socket->canReadLine()) {
        if (socket->bytesAvailable() > kMaxPathBytes) {
            socket->setProperty("nuvaskDone", true);
            socket->abort();
        }
        return;
    }
    QByteArray line = socket->readLine(kMaxPathBytes + 2);
    socket->setProperty("nuvaskDone", true);
    const auto refuse = [socket] { socket->disconnectFromServer(); };
    if (!line.endsWith(kEnd))
        return refuse();
    line.chop(1);
    if (line.isEmpty() || line.contains('\0'))
        return refuse();
    const QString path = DecodedFileName(line);
    if (!QDir::isAbsolutePath(path) || !m_taking)
        return refuse();
    emit openRequested(QDir::cleanPath(path));
    // The request is queued now; the answer goes out before the connection closes.
    socket->write(kAnswer);
    socket->disconnectFromServer();
}

} // namespace nuvask
