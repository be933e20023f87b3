#include "NuvaskDoc.h"

#include "SaveFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>

namespace nuvask {

namespace {

class DeviceSource final : public ByteSource
{
public:
    explicit DeviceSource(QIODevice &device) : m_device(device) {}

    std::size_t read(std::uint8_t *buffer, std::size_t size) override
    {
        const qint64 n = m_device.read(reinterpret_cast<char *>(buffer), static_cast<qint64>(size));
        if (n < 0) {
            m_failed = true;
            return 0;
        }
        return static_cast<std::size_t>(n);
    }
    bool failed() const override { return m_failed; }

private:
    QIODevice &m_device;
    bool m_failed = false;
};

class DeviceSink final : public ByteSink
{
public:
    explicit DeviceSink(QIODevice &device) : m_device(device) {}

    bool write(const std::uint8_t *data, std::size_t size) override
    {
        return WriteAll(m_device, reinterpret_cast<const char *>(data), static_cast<qint64>(size));
    }

private:
    QIODevice &m_device;
};

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

CNuvaskDoc::CNuvaskDoc(QObject *parent)
    : QObject(parent)
{
}

void CNuvaskDoc::SetMapReady()
{
    m_bMapReady = true;
}

void CNuvaskDoc::SetModified(bool modified)
{
    if (m_bModified == modified)
        return;
    m_bModified = modified;
    emit modifiedChanged(modified);
}

QString CNuvaskDoc::GetTitle() const
{
    return m_path.isEmpty() ? QStringLiteral("Untitled") : QFileInfo(m_path).fileName();
}

void CNuvaskDoc::SetPathName(const QString &path)
{
    m_path = path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
    emit titleChanged(GetTitle());
}

void CNuvaskDoc::OnNewDocument()
{
    m_image.clear();
    m_tail.clear();
    m_bGameLoaded = false;
    m_bMapReady = false;
    m_savedThisSession.clear();
    SetModified(false);
    SetPathName(QString());
    emit documentReset();
}

std::optional<QString> CNuvaskDoc::OnOpenDocument(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("Cannot open %1:\n%2.").arg(shown(path), file.errorString());

    // 208 KB is too much for the stack, and the image must not be half-overwritten.
    auto scratch = std::make_unique<SaveImage>();
    SaveTail tail;
    DeviceSource source(file);
    switch (LoadGame(source, *scratch, tail)) {
    case LoadResult::Ok:
        break;
    case LoadResult::UnexpectedEnd:
        // An empty file lands here too: it holds no game, so it is refused like a short one.
        return QString::fromLatin1(kUnexpectedFileFormat);
    case LoadResult::ReadError:
        return QStringLiteral("Cannot read %1:\n%2.").arg(shown(path), file.errorString());
    case LoadResult::TooLarge:
        return QStringLiteral("Cannot open %1:\n%2").arg(shown(path), QString::fromLatin1(kFileTooLarge));
    }

    m_image.copyFrom(*scratch);
    m_tail = std::move(tail);
    m_bGameLoaded = true;
    m_bMapReady = true;
    m_savedThisSession.clear();
    SetModified(false);
    SetPathName(path);
    emit documentReset();
    return std::nullopt;
}

std::optional<QString> CNuvaskDoc::OnSaveDocument(const QString &path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (m_bKeepBackup && !m_savedThisSession.contains(absolute)) {
        const QString backup = BackupPathFor(path);
        const QString failed = CopyFileForBackup(path, backup);
        if (!failed.isEmpty()) {
            return QStringLiteral("The backup %1 could not be written: %2. The game was not saved.")
                .arg(shown(backup), failed);
        }
    }
    const QString why = ReplaceFile(path, [this](QIODevice &device) {
        DeviceSink sink(device);
        return StoreGame(sink, m_image, m_tail);
    });
    if (!why.isEmpty())
        return QStringLiteral("Cannot save %1:\n%2.").arg(shown(path), why);
    m_savedThisSession.insert(absolute);
    SetModified(false);
    SetPathName(path);
    return std::nullopt;
}

} // namespace nuvask
