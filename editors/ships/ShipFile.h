// Ship files (.csh): one 99-byte design and nothing else.
#pragma once

#include <Result.h>

#include <QString>

#include <cstdint>

namespace nuvask {

inline const char *const kShipFileFilter = QT_TRANSLATE_NOOP("ShipFile", "Ship Files (*.csh)");
inline const char *const kShipFileSuffix = "csh";

// Reads at most the 99 bytes of a design into design, from its first byte on; a shorter file
// replaces only as many bytes as it holds. The number read, or the cause when the file cannot
// be opened or read (a pipe or a device is refused).
Expected<qint64> ReadShipFile(const QString &path, std::uint8_t *design);

// Replaces the file with the 99 bytes, atomically; a read-only file is refused. On failure
// the cause.
Result WriteShipFile(const QString &path, const std::uint8_t *design);

} // namespace nuvask
