#include "NuvaskDoc.h"

#include "ErrorCause.h"
#include "FilePath.h"
#include "ImageDelta.h"
#include "StrandedShips.h"

#include <FileWriter.h>
#include <GameFileIO.h>

#include <QDir>
#include <QFileInfo>
#include <QUndoCommand>

#include <memory>

namespace nuvask {

namespace {

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// The model's own causes in the user's language; the system's come in its language already.
QString cause(const Result &result)
{
    const std::string &text = result.error();
    if (text == kFileTooLarge)
        return ErrorCause(CNuvaskDoc::tr("The file is too large to be a saved game."));
    return ErrorCause(QString::fromStdString(text));
}

// The message for a game that could not be read, naming the step that failed.
Result readFailure(const QString &path, const Result &read, files::ReadStep step)
{
    switch (step) {
    case files::ReadStep::Content:
        return Result::failure(CNuvaskDoc::tr("Unexpected file format.").toStdString());
    case files::ReadStep::Read:
        //: %1 is the file's path, %2 the cause the system gives
        return Result::failure(CNuvaskDoc::tr("Cannot read %1:\n%2.").arg(shown(path), cause(read)).toStdString());
    case files::ReadStep::Open:
        break;
    }
    //: %1 is the file's path, %2 the cause the system gives
    return Result::failure(CNuvaskDoc::tr("Cannot open %1:\n%2.").arg(shown(path), cause(read)).toStdString());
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
        // QUndoStack::push calls redo itself. Without this skip the new step would write bytes
        // that the image already holds and emit imageRestored for them.
        if (m_done) {
            m_done = false;
            return;
        }
        m_doc.RestoreStep(m_delta, true);
    }

    std::size_t heldBytes() const
    {
        return sizeof(*this) - sizeof(m_delta) + m_delta.heldBytes() + static_cast<std::size_t>(text().capacity()) * sizeof(QChar);
    }

private:
    CNuvaskDoc &m_doc;
    ImageDelta m_delta;
    bool m_done = true;
};

CNuvaskDoc::CNuvaskDoc(QObject *parent) : QObject(parent)
{
    m_undo.setUndoLimit(kUndoLimit);
    // Back at the state last saved or opened the game is as on disk; away from it, it is not.
    connect(&m_undo, &QUndoStack::cleanChanged, this, [this](bool clean) { emit modifiedChanged(!clean); });
}

CNuvaskDoc::~CNuvaskDoc() = default;

void CNuvaskDoc::SetMapReady()
{
    // From here on Edit also puts back stranded ships at its end. The flag is set by an open too,
    // in TakeOver.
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
    const TouchedRecords touched = TouchedRecords::Of(delta);
    m_undo.push(new ImageStep(*this, label, std::move(delta)));
    emit recordsChanged(touched);
    return true;
}

void CNuvaskDoc::SetEditing(bool editing)
{
    // The flag changes before the signal, so that a slot asking IsEditing gets the new answer.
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
        // GetUndoStack hands the stack out, so a command of another type is possible; it is passed
        // over.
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
    emit recordsChanged(TouchedRecords::Of(delta));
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
    return m_path.isEmpty() ? tr("Untitled") : QFileInfo(m_path).fileName();
}

QString CNuvaskDoc::GetWindowTitle() const
{
    return GetTitle() + QStringLiteral("[*] - nuvask");
}

void CNuvaskDoc::SetPathName(const QString &path)
{
    m_path = path.isEmpty() ? QString() : AbsoluteFilePath(path);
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
    // Last, so that listeners find the blank image, the cleared flags and the empty path together.
    emit documentReset();
}

Result CNuvaskDoc::ReadGame(const QString &path, SaveImage &image, SaveTail &tail)
{
    // The starting value decides the message if the reader fails without naming a step: it is then
    // reported as a failure to open.
    files::ReadStep step = files::ReadStep::Open;
    if (const Result read = files::ReadGame(NativePath(path), image, tail, &step); !read)
        return readFailure(path, read, step);
    return Result::success();
}

Result CNuvaskDoc::OnOpenDocument(const QString &path)
{
    // 208 KB is too much for the stack, and the image must not be half-overwritten.
    auto scratch = std::make_unique<SaveImage>();
    SaveTail tail;
    if (Result read = ReadGame(path, *scratch, tail); !read)
        return read;
    TakeOver(path, *scratch, std::move(tail));
    return Result::success();
}

Result CNuvaskDoc::OnOpenDocument(const QString &path, const QByteArray &bytes)
{
    auto scratch = std::make_unique<SaveImage>();
    SaveTail tail;
    files::ReadStep step = files::ReadStep::Open;
    const Result read = files::ReadGame(reinterpret_cast<const std::uint8_t *>(bytes.constData()),
                                        static_cast<std::size_t>(bytes.size()), *scratch, tail, &step);
    if (!read)
        return readFailure(path, read, step);
    TakeOver(path, *scratch, std::move(tail));
    return Result::success();
}

void CNuvaskDoc::TakeOver(const QString &path, const SaveImage &image, SaveTail tail)
{
    m_image.copyFrom(image);
    m_tail = std::move(tail);
    m_bGameLoaded = true;
    // The put-back belongs to the state that the steps start from.
    m_bMapReady = true;
    // Done before the stack is cleared and marked clean, so the moved ships make no undo step and
    // the game starts unmodified. The count is announced only after documentReset, when views
    // already know the new game.
    const int putBack = PutBackStrandedShips(m_image);
    m_undo.clear();
    m_savedThisSession.clear();
    SetModified(false);
    SetPathName(path);
    emit documentReset();
    if (putBack)
        emit shipsPutBack(putBack);
}

Result CNuvaskDoc::OnSaveDocument(const QString &path)
{
    const QString absolute = AbsoluteFilePath(path);
    if (m_bKeepBackup && !m_savedThisSession.contains(absolute)) {
        if (const Result kept = KeepBackup(path); !kept)
            return kept;
    }
    if (const Result written = files::WriteGame(NativePath(path), m_image, m_tail); !written)
        return Result::failure(tr("Cannot save %1:\n%2.").arg(shown(path), cause(written)).toStdString());
    m_undo.setClean();
    m_savedThisSession.insert(absolute);
    SetModified(false);
    SetPathName(path);
    return Result::success();
}

Result CNuvaskDoc::KeepBackup(const QString &path)
{
    files::BackupStep step = files::BackupStep::Write;
    const Result kept = files::KeepBackup(NativePath(path), step);
    if (kept)
        return kept;
    const QString backup = BackupPathFor(path);
    QString text;
    switch (step) {
    case files::BackupStep::Read:
        //: %1 is the game's path, %2 the cause the system gives
        text = tr("%1 could not be read for its backup: %2. The game was not saved.").arg(shown(path), cause(kept));
        break;
    case files::BackupStep::IsTheGame:
        text = tr("The backup %1 would be the game itself, so it cannot keep the old game. "
                  "The game was not saved.")
                   .arg(shown(backup));
        break;
    case files::BackupStep::Write:
        //: %1 is the backup's path, %2 the cause the system gives
        text = tr("The backup %1 could not be written: %2. The game was not saved.").arg(shown(backup), cause(kept));
        break;
    }
    return Result::failure(text.toStdString());
}

} // namespace nuvask
