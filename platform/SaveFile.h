// Files replaced whole: the bytes go to a temporary file beside the target, which takes the
// target's place only once every byte is written, so that a failure leaves the old file as
// it was.
#pragma once

#include <QString>

#include <functional>

class QIODevice;

namespace nuvask {

// Writes all size bytes. Goes on after a short write, so that a failure shows its cause in
// the device's error.
bool WriteAll(QIODevice &device, const char *data, qint64 size);

// Replaces the file at path with what write puts into the device it is handed; write
// returns false when a write failed. An empty text on success, otherwise the cause. An
// existing file that may not be written is refused, as a write in place would be.
QString ReplaceFile(const QString &path, const std::function<bool(QIODevice &)> &write);

} // namespace nuvask
