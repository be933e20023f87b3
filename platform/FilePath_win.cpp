// Windows names are UTF-16 throughout: the wide command line, the wide file calls.
#include "FilePath.h"

#include <QCoreApplication>

namespace nuvask {

std::filesystem::path NativePath(const QString &path)
{
    return std::filesystem::path(path.toStdWString());
}

QString PathFromNative(const std::filesystem::path &path)
{
    return QString::fromStdWString(path.native());
}

QString DecodedFileName(const QByteArray &bytes)
{
    return QString::fromUtf8(bytes);
}

QByteArray EncodedFileName(const QString &path)
{
    return path.toUtf8();
}

QStringList CommandLineArguments(int, char **)
{
    return QCoreApplication::arguments();
}

} // namespace nuvask
