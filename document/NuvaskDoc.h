// The one open saved game: the save image and tail of the model, with the document's
// flags, path, title and modified flag.
#pragma once

#include "GameFile.h"
#include "Result.h"
#include "SaveImage.h"
#include "TouchedRecords.h"

#include <QByteArray>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUndoStack>

#include <cstddef>
#include <functional>
#include <memory>

namespace nuvask {

class ImageDelta;
class ImageStep;

class CNuvaskDoc : public QObject
{
    Q_OBJECT

public:
    // The steps kept for undo; older ones are dropped.
    static constexpr int kUndoLimit = 1000;

    explicit CNuvaskDoc(QObject *parent = nullptr);
    ~CNuvaskDoc() override;

    SaveImage &GetImage() { return m_image; }
    const SaveImage &GetImage() const { return m_image; }
    const SaveTail &GetTail() const { return m_tail; }

    bool IsGameLoaded() const { return m_bGameLoaded; }
    bool IsMapReady() const { return m_bMapReady; }
    // Also puts the stranded ships back at a system.
    void SetMapReady();

    // One user action on the image (a drop, an editor's run from its opening to its close):
    // runs it, puts back the ships it may have stranded, and keeps the bytes it changed as one
    // step named label. An action that changed no byte leaves no step; nor does any action
    // while no game is loaded. Returns whether a step was kept.
    bool Edit(const QString &label, const std::function<void(SaveImage &)> &action);
    QUndoStack &GetUndoStack() { return m_undo; }
    // While an edit runs (its dialog is open) undo and redo wait: they would change the image
    // under the edit's snapshot.
    bool IsEditing() const { return m_inEdit; }
    void Undo();
    void Redo();
    // What the steps of the stack hold in memory: the step objects, their runs and names.
    std::size_t UndoBytes() const;

    // Modified exactly while the undo stack is away from its clean state, the state last
    // opened, saved or made new: an editor closed without a change, a drop back in place or
    // undoing back to that state leave the game unmodified. SetModified(true) leaves the
    // clean state for good (until the next save), SetModified(false) makes this state clean.
    void SetModified(bool modified);
    bool IsModified() const { return !m_undo.isClean(); }

    QString GetPathName() const { return m_path; }
    // "Untitled", or the file name of the path.
    QString GetTitle() const;
    // The main window's title with the placeholder that setWindowModified turns into "*":
    // "SAVE1.GAM[*] - nuvask".
    QString GetWindowTitle() const;

    // New: no path, not modified, a zeroed image, no tail and neither flag, as at start-up,
    // so that a save can never put the old game's tail behind a blank image.
    void OnNewDocument();

    // Reads the file into scratch storage and takes it over only when the whole image was
    // read; on failure the document is exactly as before, and the failure holds the message
    // to report. A pipe or a device is refused at once, and so is a file too long to be a game.
    Result OnOpenDocument(const QString &path);
    // Reads the file into image and tail as Open does, without taking it over: for a game that
    // is only looked at. The failure holds Open's message.
    static Result ReadGame(const QString &path, SaveImage &image, SaveTail &tail);
    // The same for a game already in memory (a file handed over by a browser), which then has
    // the name path.
    Result OnOpenDocument(const QString &path, const QByteArray &bytes);

    // Writes the image (lane masks recomputed) and the tail to path through a temporary file
    // that replaces the old one only once everything is written; a read-only file is not
    // replaced. While backups are kept, the first save to a path in this session (since New
    // or Open) first keeps the file there as its backup (files::KeepBackup); a backup that
    // cannot be written, or that would be the game itself, stops the save. On failure the old file is intact and the document stays modified.
    // The failure holds the message to report.
    Result OnSaveDocument(const QString &path);

    // Whether a save keeps the file it replaces as a backup (on unless turned off).
    void SetKeepBackup(bool keep) { m_bKeepBackup = keep; }
    bool KeepsBackup() const { return m_bKeepBackup; }

signals:
    void modifiedChanged(bool modified);
    void titleChanged(const QString &title);
    // The image was replaced as a whole (New, Open): views redraw.
    void documentReset();
    // Undo or redo wrote a step's bytes: views rebuild what they know of the image and redraw.
    void imageRestored();
    // A step changed these records: kept by Edit, or written back by undo or redo. Views read
    // only these again (a full galaxy is not formatted anew per step).
    void recordsChanged(const nuvask::TouchedRecords &touched);
    // Ships recorded as travelling with no turns left were put back at a system.
    void shipsPutBack(int count);
    void editingChanged(bool editing);

protected:
    void SetPathName(const QString &path);
    void PutBackShips();
    // Takes over a game read whole: the document's state after a successful open.
    void TakeOver(const QString &path, const SaveImage &image, SaveTail tail);
    Result KeepBackup(const QString &path);

    SaveImage m_image;
    SaveTail m_tail;
    bool m_bGameLoaded = false;
    bool m_bMapReady = false;
    QString m_path;
    bool m_bKeepBackup = true;
    // The files this session wrote: a later save to one of them leaves its backup alone, so
    // that the backup keeps the file as it was before the session.
    QSet<QString> m_savedThisSession;

private:
    friend class ImageStep;
    void RestoreStep(const ImageDelta &delta, bool after);
    void SetEditing(bool editing);

    // After the image, so that its steps go before the image does.
    QUndoStack m_undo;
    std::unique_ptr<SaveImage> m_before; // the image as an edit found it
    bool m_inEdit = false;
};

} // namespace nuvask
