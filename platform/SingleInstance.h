// One editor per user: a second start hands its file to the running editor over a local
// socket and ends, as the shell's open request does on the framework's own platform.
#pragma once

#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;

namespace nuvask {

class CSingleInstance : public QObject
{
    Q_OBJECT

public:
    // Longest path accepted in one message, in bytes of UTF-8.
    static constexpr int kMaxPathBytes = 4096;

    // The server's name for this user.
    static QString DefaultServerName();
    // The lock that a start holds from its probe to its listen, beside the socket.
    static QString LockFilePath(const QString &serverName);

    explicit CSingleInstance(QString serverName = DefaultServerName(), QObject *parent = nullptr);
    ~CSingleInstance() override;

    // Sends the absolute path to a running editor. True only when it answered that it took
    // the path; false when none did in time.
    bool SendToRunning(const QString &absolutePath, int timeoutMs = 2000) const;

    // Starts answering open requests. False when another live editor already listens.
    bool Listen();
    bool IsListening() const;

    // While not taking, requests are refused without an answer, so that their senders open
    // the files themselves: for an editor that may be about to exit.
    void SetTakingRequests(bool taking) { m_taking = taking; }

signals:
    // One request: an absolute path that arrived from another start.
    void openRequested(const QString &absolutePath);

private:
    void OnNewConnection();
    void OnReadyRead(QLocalSocket *socket);

    QString m_serverName;
    QLocalServer *m_server = nullptr;
    bool m_taking = true;
};

} // namespace nuvask
