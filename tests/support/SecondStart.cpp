/*
 * Wraps one blocking hand-over in a worker thread and returns its result to the caller.
 */
#include "SecondStart.h"

#include "SingleInstance.h"

#include <QEventLoop>
#include <QThread>

#include <atomic>
#include <memory>

namespace nuvask::testing {

bool SendFromSecondStart(const QString &serverName, const QString &absolutePath, int timeoutMs)
{
    std::atomic<bool> taken{false};
    std::unique_ptr<QThread> sender(
        QThread::create([&] { taken = CSingleInstance(serverName).SendToRunning(absolutePath, timeoutMs); }));
    QEventLoop loop;
    // The signal comes from the worker, so quit is queued here and still ends the loop if the send
    // finishes before exec.
    QObject::connect(sender.get(), &QThread::finished, &loop, &QEventLoop::quit);
    sender->start();
    loop.exec();
    sender->wait();
    return taken;
}

} // namespace nuvask::testing
