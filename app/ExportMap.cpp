#include "ExportMap.h"

#include "ErrorCause.h"

#include "NuvaskDoc.h"
#include "NuvaskView.h"

#include <QDir>
#include <QImage>
#include <QImageWriter>
#include <QTextStream>

namespace nuvask {

int ExportMap(const QString &out, const QString &game, QTextStream &err, const MapOverlays &overlays)
{
    CNuvaskDoc doc;
    if (const std::optional<QString> error = doc.OnOpenDocument(game)) {
        err << *error << Qt::endl;
        return 2;
    }
    CNuvaskView view(doc);
    view.setOverlays(overlays);
    const QImage square = view.MapSquare();
    QImageWriter writer(out, "png");
    if (!writer.write(square)) {
        err << QStringLiteral("Cannot write %1:\n%2.").arg(QDir::toNativeSeparators(out), ErrorCause(writer.errorString()))
            << Qt::endl;
        return 2;
    }
    return 0;
}

} // namespace nuvask
