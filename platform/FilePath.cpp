/*
 * Writes whole files, names backups and makes paths absolute through NativePath or by text.
 */
#include "FilePath.h"

#include <FileWriter.h>

#include <QDir>

namespace nuvask {

Result ReplaceFileWith(const QString &path, const QByteArray &bytes)
{
    return files::WriteWhole(NativePath(path), bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

QString BackupPathFor(const QString &path)
{
    return PathFromNative(files::BackupPathFor(NativePath(path)));
}

QString AbsoluteFilePath(const QString &path)
{
    // By text alone: in /home/u, "a/../b.gam" becomes "/home/u/b.gam", whether or not "a" exists
    // or is a link.
    return QDir::cleanPath(QDir::isAbsolutePath(path) ? path : QDir::currentPath() + QLatin1Char('/') + path);
}

bool IsRepresentableFileName(const QString &path)
{
    return DecodedFileName(EncodedFileName(path)) == path;
}

} // namespace nuvask
