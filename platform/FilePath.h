// Qt's side of the file layer: a QString path as the path the files library takes, and whole
// files written through that library's writer.
#pragma once

#include <Result.h>

#include <QByteArray>
#include <QString>

#include <filesystem>

namespace nuvask {

// UTF-16 goes over whole on every system: wide on Windows, UTF-8 elsewhere.
std::filesystem::path NativePath(const QString &path);

// Replaces the file at path with bytes: through a temporary file beside it, a link written
// through to its file, a folder, pipe, device or read-only file refused before anything is
// written, the permissions of the file replaced kept, and the old file intact on failure.
// On failure the cause in the system's words.
Result ReplaceFileWith(const QString &path, const QByteArray &bytes);

// The backup's name for path: "<name>.bak" beside it.
QString BackupPathFor(const QString &path);

} // namespace nuvask
