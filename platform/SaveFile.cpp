#include "SaveFile.h"

#include <FileWriter.h>

#include <QIODevice>

#include <filesystem>

namespace nuvask {

namespace {

std::filesystem::path NativePath(const QString &path)
{
    // UTF-16 goes over whole on every system: wide on Windows, UTF-8 elsewhere.
    return std::filesystem::path(path.toStdU16String());
}

// The writer's output as the device that the callers write to. Unbuffered, so that every
// failed write shows at once.
class OutputDevice final : public QIODevice
{
public:
    explicit OutputDevice(files::Output &out) : m_out(out) { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override
    {
        return m_out.write(data, static_cast<std::size_t>(size)) ? size : -1;
    }

private:
    files::Output &m_out;
};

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
    const std::string why = files::ReplaceWhole(NativePath(path), [&](files::Output &out) {
        OutputDevice device(out);
        return write(device);
    });
    return QString::fromStdString(why);
}

QString CopyFileForBackup(const QString &path, const QString &backup)
{
    const std::filesystem::path from = NativePath(path);
    if (!files::CheckReplaceable(from).empty() || !files::IsRegularFile(from))
        return QString();
    return QString::fromStdString(files::CopyWhole(from, NativePath(backup)));
}

QString BackupPathFor(const QString &path)
{
    return QString::fromStdU16String(files::BackupPathFor(NativePath(path)).u16string());
}

} // namespace nuvask
