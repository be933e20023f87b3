#include "NuvaskDoc.h"

#include "ErrorCause.h"
#include "ImageDelta.h"
#include "SaveFile.h"
#include "StrandedShips.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUndoCommand>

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

// The bytes of one edit. The edit has happened when the step is pushed, so its first redo
// writes nothing.
class ImageStep final : public QUndoCommand
{
public:
    ImageStep(CNuvaskDoc &doc, const QString &label, ImageDelta delta)
        : QUndoCommand(label)
        , m_doc(doc)
        , m_delta(std::move(delta))
    {
    }

    void undo() override { m_doc.RestoreStep(m_delta, false); }
    void redo() override
    {
        if (m_done) {
            m_done = false;
            return;
        }
        m_doc.RestoreStep(m_delta, true);
    }

    std::size_t heldBytes() const
    {
        return sizeof(*this) - sizeof(m_delta) + m_delta.heldBytes()
               + static_cast<std::size_t>(text().capacity()) * sizeof(QChar);
    }

private:
    CNuvaskDoc &m_doc;
    ImageDelta m_delta;
    bool m_done = true;
};

CNuvaskDoc::CNuvaskDoc(QObject *parent)
    : QObject(parent)
{
    m_undo.setUndoLimit(kUndoLimit);
    // Back at the state last saved or opened the game is as on disk; away from it, it is not.
    connect(&m_undo, &QUndoStack::cleanChanged, this, [this](bool clean) { emit modifiedChanged(!clean); });
}

CNuvaskDoc::~CNuvaskDoc() = default;

void CNuvaskDoc::SetMapReady()
{
    m_bMapReady = true;
    PutBackShips();
}

void CNuvaskDoc::PutBackShips()
{
    if (const int ships = PutBackStrandedShips(m_image))
        emit shipsPutBack(ships);
}

bool CNuvaskDoc::Edit(const QString &label, const std::function<void(SaveImage &)> &action)
{
    // An action inside another belongs to the outer one's step.
    if (!m_bGameLoaded || m_inEdit) {
        action(m_image);
        return false;
    }
    if (!m_before)
        m_before = std::make_unique<SaveImage>();
    m_before->copyFrom(m_image);
    SetEditing(true);
    action(m_image);
    if (m_bMapReady)
        PutBackShips();
    SetEditing(false);

    ImageDelta delta = ImageDelta::Between(*m_before, m_image);
    if (delta.empty())
        return false;
    m_undo.push(new ImageStep(*this, label, std::move(delta)));
    return true;
}

void CNuvaskDoc::SetEditing(bool editing)
{
    m_inEdit = editing;
    emit editingChanged(editing);
}

void CNuvaskDoc::Undo()
{
    if (!m_inEdit)
        m_undo.undo();
}

void CNuvaskDoc::Redo()
{
    if (!m_inEdit)
        m_undo.redo();
}

std::size_t CNuvaskDoc::UndoBytes() const
{
    std::size_t bytes = 0;
    for (int i = 0; i < m_undo.count(); ++i) {
        if (const auto *step = dynamic_cast<const ImageStep *>(m_undo.command(i)))
            bytes += step->heldBytes();
    }
    return bytes;
}

void CNuvaskDoc::RestoreStep(const ImageDelta &delta, bool after)
{
    if (after)
        delta.ApplyAfter(m_image);
    else
        delta.ApplyBefore(m_image);
    emit imageRestored();
}

void CNuvaskDoc::SetModified(bool modified)
{
    // Both emit cleanChanged, and with it modifiedChanged, only when the flag changes.
    if (modified)
        m_undo.resetClean();
    else
        m_undo.setClean();
}

QString CNuvaskDoc::GetTitle() const
{
    return m_path.isEmpty() ? QStringLiteral("Untitled") : QFileInfo(m_path).fileName();
}

QString CNuvaskDoc::GetWindowTitle() const
{
    return GetTitle() + QStringLiteral("[*] - nuvask");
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
    m_undo.clear();
    m_savedThisSession.clear();
    SetModified(false);
    SetPathName(QString());
    emit documentReset();
}

std::optional<QString> CNuvaskDoc::OnOpenDocument(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("Cannot open %1:\n%2.").arg(shown(path), ErrorCause(file.errorString()));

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
        return QStringLiteral("Cannot read %1:\n%2.").arg(shown(path), ErrorCause(file.errorString()));
    case LoadResult::TooLarge:
        return QStringLiteral("Cannot open %1:\n%2").arg(shown(path), QString::fromLatin1(kFileTooLarge));
    }

    m_image.copyFrom(*scratch);
    m_tail = std::move(tail);
    m_bGameLoaded = true;
    // The put-back belongs to the state that the steps start from.
    m_bMapReady = true;
    const int putBack = PutBackStrandedShips(m_image);
    m_undo.clear();
    m_savedThisSession.clear();
    SetModified(false);
    SetPathName(path);
    emit documentReset();
    if (putBack)
        emit shipsPutBack(putBack);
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
        return QStringLiteral("Cannot save %1:\n%2.").arg(shown(path), ErrorCause(why));
    m_undo.setClean();
    m_savedThisSession.insert(absolute);
    SetModified(false);
    SetPathName(path);
    return std::nullopt;
}

} // namespace nuvask
