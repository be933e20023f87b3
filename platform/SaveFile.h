// Files replaced whole, through the writer that the tool uses too: the bytes go to a
// temporary file beside the target, which takes the target's place only once every byte is
// written and synced, so that a failure leaves the old file as it was.
#pragma once

#include <QString>

#include <functional>

class QIODevice;

namespace nuvask {

// Writes all size bytes. Goes on after a short write, so that a failure shows its cause in
// the device's error.
bool WriteAll(QIODevice &device, const char *data, qint64 size);

// Replaces the file at path with what write puts into the device it is handed; write
// returns false when a write failed. An empty text on success, otherwise the cause. A link
// is written through to its file; a folder, pipe, device or read-only file is refused before
// anything is written; the permissions of the file replaced are kept.
QString ReplaceFile(const QString &path, const std::function<bool(QIODevice &)> &write);

// Keeps the bytes of the existing file at path as backup before a save replaces it. Nothing
// to do when there is no file at path that a save could replace. An empty text on success,
// otherwise the cause.
QString CopyFileForBackup(const QString &path, const QString &backup);

// The backup's name for path: "<name>.bak" beside it.
QString BackupPathFor(const QString &path);

} // namespace nuvask
