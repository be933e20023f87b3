// Qt's side of the file layer: a QString path as the path the files library takes, and whole
// files written through that library's writer.
#pragma once

#include <Result.h>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <filesystem>

namespace nuvask {

// The name the system opens for path: wide on Windows; elsewhere the bytes of
// EncodedFileName(path), so that a name taken from the system names the same file again.
std::filesystem::path NativePath(const QString &path);
// The name a path from the files library has as a QString: the inverse of NativePath.
QString PathFromNative(const std::filesystem::path &path);

// A file name's bytes as the system hands them over (the command line, another start) and
// back. On Windows UTF-8; elsewhere a name is any bytes: those of valid UTF-8 become their
// characters, every other byte b the lone surrogate U+DC00 + b, which EncodedFileName turns
// back into b, so that every name read round-trips byte for byte.
QString DecodedFileName(const QByteArray &bytes);
QByteArray EncodedFileName(const QString &path);

// Whether path is a name this system can hold as it is (it comes back from EncodedFileName
// and DecodedFileName unchanged); a name that cannot be is refused rather than changed.
bool IsRepresentableFileName(const QString &path);

// path made absolute against the current folder and cleaned, by its text alone: Qt's own
// QFileInfo::absoluteFilePath goes through the system's encoding and would change a name
// that is not UTF-8.
QString AbsoluteFilePath(const QString &path);

// The program's arguments after QApplication took its own: on Windows from the wide command
// line, elsewhere decoded from argv byte for byte (DecodedFileName).
QStringList CommandLineArguments(int argc, char **argv);

// Replaces the file at path with bytes: through a temporary file beside it, a link written
// through to its file, a folder, pipe, device or read-only file refused before anything is
// written, the permissions of the file replaced kept, and the old file intact on failure.
// On failure the cause in the system's words.
Result ReplaceFileWith(const QString &path, const QByteArray &bytes);

// The backup's name for path: files::BackupPathFor.
QString BackupPathFor(const QString &path);

} // namespace nuvask
