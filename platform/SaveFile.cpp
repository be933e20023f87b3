#include "SaveFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace nuvask {

namespace {

QString causeOf(const QFileDevice &file, const char *fallback)
{
    if (file.error() != QFileDevice::NoError && !file.errorString().isEmpty())
        return file.errorString();
    return QString::fromLatin1(fallback);
}

} // namespace

bool WriteAll(QIODevice &device, const char *data, qint64 size)
{
    while (size > 0) {
        const qint64 n = device.write(data, size);
        if (n <= 0)
            return false;
        data += n;
        size -= n;
    }
    return true;
}

QString ReplaceFile(const QString &path, const std::function<bool(QIODevice &)> &write)
{
    // The rename at the end would replace a read-only file without asking its permissions.
    if (QFileInfo(path).isFile()) {
        QFile probe(path);
        if (!probe.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::ExistingOnly))
            return causeOf(probe, "The file cannot be written.");
    }
    QSaveFile file(path);
    // Unbuffered, so that every failed write shows here: a write that fails in the flush at
    // commit is not always reported by commit.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return causeOf(file, "The file cannot be created.");
    if (!write(file)) {
        const QString why = causeOf(file, "Not every byte could be written.");
        file.cancelWriting();
        return why;
    }
    if (!file.commit())
        return causeOf(file, "The file could not be replaced.");
    return QString();
}

} // namespace nuvask
