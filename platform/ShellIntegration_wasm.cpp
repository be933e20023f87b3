// A page has no desktop to register with: the browser opens files through its own chooser
// and the page, and it runs no helper programs.
#include "ShellIntegration.h"

#include <QFile>
#include <QStandardPaths>

namespace nuvask {

QString UserDataHome()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

QByteArray IconSvg()
{
    QFile icon(QStringLiteral(":/nuvask/nuvask.svg"));
    return icon.open(QIODevice::ReadOnly) ? icon.readAll() : QByteArray();
}

void RunShellToolIfPresent(const QString &, const QStringList &) {}

ShellRegistration RegisterShellFileTypes(const QString &, const QString &, const ShellToolRunner &)
{
    return {};
}

Result RegisterWithShell(const QString &, const QString &)
{
    return Result::success();
}

} // namespace nuvask
