// A browser tab is its own editor: every page runs one, and no other start can hand it a
// file, so there is no server to answer and none to ask.
#include "SingleInstance.h"

#include <QDir>

namespace nuvask {

QString CSingleInstance::DefaultServerName()
{
    return QStringLiteral("nuvask");
}

QString CSingleInstance::LockFilePath(const QString &serverName)
{
    return QDir::tempPath() + QLatin1Char('/') + serverName + QStringLiteral(".lock");
}

CSingleInstance::CSingleInstance(QString serverName, QObject *parent)
    : QObject(parent)
    , m_serverName(std::move(serverName))
{
}

CSingleInstance::~CSingleInstance() = default;

bool CSingleInstance::SendToRunning(const QString &, int) const
{
    return false;
}

bool CSingleInstance::Listen()
{
    return false;
}

bool CSingleInstance::IsListening() const
{
    return false;
}

} // namespace nuvask
