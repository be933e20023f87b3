/*
 * Hands CSV bytes to the user, either as a browser download or through a Save dialog and
 * ReplaceFileWith. The download branch returns at once, so only the dialog's path reports a failed
 * write.
 */
#include "ExportFile.h"

#include "FileDialog.h"
#include "FilePath.h"
#include "MessageBox.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace nuvask {

void ExportCsv(QWidget *parent, const QByteArray &bytes, const QString &name, const QString &gamePath)
{
    if (UsesBrowserFiles()) {
        OfferDownload(bytes, name);
        return;
    }
    FileDialogRequest request;
    request.parent = parent;
    request.mode = FileDialogRequest::Mode::Save;
    request.title = QCoreApplication::translate("ExportFile", "Export CSV");
    request.filter = QCoreApplication::translate("ExportFile", "CSV Files (*.csv)");
    request.defaultSuffix = QStringLiteral("csv");
    // A game at /games/a.gam and the name list.csv propose /games/list.csv.
    const QString folder = gamePath.isEmpty() ? QDir::homePath() : QFileInfo(gamePath).absolutePath();
    request.initialPath = QDir(folder).filePath(name);
    const std::optional<QString> path = RunFileDialog(request);
    // Cancelling gives no path; that and an empty path both end the export without a message.
    if (!path || path->isEmpty())
        return;
    if (const Result written = ReplaceFileWith(*path, bytes); !written)
        ShowMessageBox(parent,
                       QCoreApplication::translate("ExportFile", "Cannot save %1:\n%2.", "%1 is the file, %2 the system's reason")
                           .arg(QDir::toNativeSeparators(*path), QString::fromStdString(written.error())),
                       request.title, MessageStyle::IconError);
}

} // namespace nuvask
