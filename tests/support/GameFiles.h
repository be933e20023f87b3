// Small saved games for the shell's tests: a patterned image that loads and saves back byte
// for byte, with a tail of any length.
#pragma once

#include "FileFaults.h"
#include "Result.h"
#include "SaveImage.h"
#include "StarRecord.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <optional>

namespace nuvask::testing {

// The message of a failed file step, or nothing when it succeeded: what the checks compare.
inline std::optional<QString> FailureOf(const Result &result)
{
    if (result)
        return std::nullopt;
    return QString::fromStdString(result.error());
}

// seed tells games apart. The star count is 0, so a save recomputes no lane mask and every
// byte comes back as written.
inline QByteArray GameBytes(int seed, int tailSize = 0)
{
    QByteArray bytes(static_cast<qsizetype>(SaveImage::kSize) + tailSize, '\0');
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>((i * 7 + seed * 13 + i / 251) & 0xFF);
    bytes[static_cast<qsizetype>(StarRecord::kCountOffset)] = 0;
    return bytes;
}

inline bool WriteBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.flush();
}

// A copy of a game that may be saved over: the shared games come read-only, and a copy keeps
// that (which only root's saves would ignore).
inline bool CopyWritable(const QString &from, const QString &to)
{
    return QFile::copy(from, to)
           && QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
}

inline QByteArray ReadBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace nuvask::testing
