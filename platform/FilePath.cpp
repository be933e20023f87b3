/*
 * Converts QString paths to std::filesystem paths and back through UTF-16, so that Qt callers can
 * have the files library write whole files and name backups.
 */
#include "FilePath.h"

#include <FileWriter.h>

namespace nuvask {

std::filesystem::path NativePath(const QString &path)
{
    return std::filesystem::path(path.toStdU16String());
}

Result ReplaceFileWith(const QString &path, const QByteArray &bytes)
{
    return files::WriteWhole(NativePath(path), bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

QString BackupPathFor(const QString &path)
{
    return QString::fromStdU16String(files::BackupPathFor(NativePath(path)).u16string());
}

} // namespace nuvask
