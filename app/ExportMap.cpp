#include "ExportMap.h"

#include "ErrorCause.h"
#include "FilePath.h"

#include "NuvaskDoc.h"
#include "NuvaskView.h"

#include <FileWriter.h>

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QImageWriter>
#include <QTextStream>

namespace nuvask {

int ExportMap(const QString &out, const QString &game, QTextStream &err, const MapOverlays &overlays)
{
    // Refused before anything is read or drawn: the picture would replace the game.
    if (const Result refused = files::RefuseGameAsOutput(NativePath(out), NativePath(game)); !refused) {
        err << QDir::toNativeSeparators(out) << " is the game being read" << Qt::endl;
        return 2;
    }
    CNuvaskDoc doc;
    if (const Result opened = doc.OnOpenDocument(game); !opened) {
        err << QString::fromStdString(opened.error()) << Qt::endl;
        return 2;
    }
    CNuvaskView view(doc);
    view.setOverlays(overlays);
    const QImage square = view.MapSquare();
    // Encoded whole in memory first, so that the file is replaced by the one writer of every
    // file: a failed write leaves the old file and no part of a picture.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    const auto cannotWrite = [&](const QString &cause) {
        err << QStringLiteral("Cannot write %1:\n%2.").arg(QDir::toNativeSeparators(out), ErrorCause(cause)) << Qt::endl;
        return 2;
    };
    if (!writer.write(square))
        return cannotWrite(writer.errorString());
    if (const Result written = ReplaceFileWith(out, png); !written)
        return cannotWrite(QString::fromStdString(written.error()));
    return 0;
}

} // namespace nuvask
