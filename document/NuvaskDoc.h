// The one open saved game: the save image and tail of the model, with the document's
// flags, path, title and modified flag.
#pragma once

#include "GameFile.h"
#include "SaveImage.h"

#include <QObject>
#include <QSet>
#include <QString>

#include <optional>

namespace nuvask {

class CNuvaskDoc : public QObject
{
    Q_OBJECT

public:
    explicit CNuvaskDoc(QObject *parent = nullptr);

    SaveImage &GetImage() { return m_image; }
    const SaveTail &GetTail() const { return m_tail; }

    bool IsGameLoaded() const { return m_bGameLoaded; }
    bool IsMapReady() const { return m_bMapReady; }
    void SetMapReady();

    void SetModified(bool modified);
    bool IsModified() const { return m_bModified; }

    QString GetPathName() const { return m_path; }
    // "Untitled", or the file name of the path.
    QString GetTitle() const;

    // New: no path, not modified, a zeroed image, no tail and neither flag, as at start-up,
    // so that a save can never put the old game's tail behind a blank image.
    void OnNewDocument();

    // Reads the file into scratch storage and takes it over only when the whole image was
    // read; on failure the document is exactly as before. Returns the message to report.
    std::optional<QString> OnOpenDocument(const QString &path);

    // Writes the image (lane masks recomputed) and the tail to path through a temporary file
    // that replaces the old one only once everything is written; a read-only file is not
    // replaced. While backups are kept, the first save to a path in this session (since New
    // or Open) first keeps the file there as "<path>.bak"; a backup that cannot be written
    // stops the save. On failure the old file is intact and the document stays modified.
    // Returns the message to report.
    std::optional<QString> OnSaveDocument(const QString &path);

    // Whether a save keeps the file it replaces as a backup (on unless turned off).
    void SetKeepBackup(bool keep) { m_bKeepBackup = keep; }
    bool KeepsBackup() const { return m_bKeepBackup; }

signals:
    void modifiedChanged(bool modified);
    void titleChanged(const QString &title);
    // The image was replaced as a whole (New, Open): views redraw.
    void documentReset();

protected:
    void SetPathName(const QString &path);

    SaveImage m_image;
    SaveTail m_tail;
    bool m_bGameLoaded = false;
    bool m_bMapReady = false;
    bool m_bModified = false;
    QString m_path;
    bool m_bKeepBackup = true;
    // The files this session wrote: a later save to one of them leaves its backup alone, so
    // that the backup keeps the file as it was before the session.
    QSet<QString> m_savedThisSession;
};

} // namespace nuvask
