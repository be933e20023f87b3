#include "SingleInstance.h"

#include "UserId.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>

namespace nuvask {

namespace {

// A message is the path in UTF-8 ended by a line feed.
constexpr char kEnd = '\n';

} // namespace

QString CSingleInstance::DefaultServerName()
{
    // The user's runtime folder is private to the user; the shared temporary folder is not,
    // so there the name at least carries the user's id.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime) && QFileInfo(runtime).isDir())
        return QDir(runtime).filePath(QStringLiteral("nuvask.socket"));
    return QStringLiteral("nuvask-%1").arg(CurrentUserId());
}

CSingleInstance::CSingleInstance(QString serverName, QObject *parent)
    : QObject(parent)
    , m_serverName(std::move(serverName))
{
}

CSingleInstance::~CSingleInstance() = default;

bool CSingleInstance::SendToRunning(const QString &absolutePath, int timeoutMs) const
{
    const QByteArray message = absolutePath.toUtf8();
    if (message.isEmpty() || message.size() > kMaxPathBytes || message.contains(kEnd) || message.contains('\0'))
        return false;
    QLocalSocket socket;
    socket.connectToServer(m_serverName);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(message + kEnd);
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(timeoutMs);
    return true;
}

bool CSingleInstance::Listen()
{
    if (IsListening())
        return true;
    // Qt would replace a live editor's socket rather than fail: ask first whether one answers.
    {
        QLocalSocket probe;
        probe.connectToServer(m_serverName);
        if (probe.waitForConnected(500))
            return false;
    }
    m_server = new QLocalServer(this);
    connect(m_server, &QLocalServer::newConnection, this, &CSingleInstance::OnNewConnection);
    if (m_server->listen(m_serverName))
        return true;
    // A socket left behind by an editor that crashed answers nobody: take its place.
    if (m_server->serverError() == QAbstractSocket::AddressInUseError) {
        QLocalSocket probe;
        probe.connectToServer(m_serverName);
        if (!probe.waitForConnected(500)) {
            QLocalServer::removeServer(m_serverName);
            if (m_server->listen(m_serverName))
                return true;
        }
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
    socket->disconnectFromServer();
    if (!line.endsWith(kEnd))
        return;
    line.chop(1);
    if (line.isEmpty() || line.contains('\0'))
        return;
    const QString path = QString::fromUtf8(line);
    if (!QDir::isAbsolutePath(path))
        return;
    emit openRequested(QDir::cleanPath(path));
}

} // namespace nuvask
