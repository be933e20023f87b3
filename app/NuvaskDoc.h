// The one open saved game: the save image and tail of the model, with the document's
// flags, path, title and modified flag.
#pragma once

#include "GameFile.h"
#include "SaveImage.h"

#include <QObject>
#include <QString>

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

signals:
    void modifiedChanged(bool modified);
    void titleChanged(const QString &title);
    // The image was replaced as a whole (New, Open): views redraw.
    void documentReset();

protected:
    SaveImage m_image;
    SaveTail m_tail;
    bool m_bGameLoaded = false;
    bool m_bMapReady = false;
    bool m_bModified = false;
    QString m_path;
};

} // namespace nuvask
