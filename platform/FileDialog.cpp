#include "FileDialog.h"

#include "FilePath.h"
#include "GameFileType.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace nuvask {

// The pattern stays the one the model names; only the name before it is translated.
static_assert(std::string_view(kGameFileFilter) == "MOO2 Files (*.gam *.GAM)");

QString GameFileFilter()
{
    return QCoreApplication::translate("FileDialog", "MOO2 Files (*.gam *.GAM)");
}

namespace {

FileDialogHandler &handler()
{
    static FileDialogHandler h;
    return h;
}

FilesDialogHandler &filesHandler()
{
    static FilesDialogHandler h;
    return h;
}

// The dialog as a request asks for it; several selects more than one existing file.
std::optional<QStringList> runQFileDialog(const FileDialogRequest &request, bool several)
{
    QFileDialog dialog(request.parent, request.title);
    dialog.setOption(QFileDialog::DontUseNativeDialog, !UsesSystemFileDialog());
    dialog.setNameFilter(request.filter);
    dialog.setDefaultSuffix(request.defaultSuffix);
    const bool save = request.mode == FileDialogRequest::Mode::Save;
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : several ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.overwritePrompt);
    if (!request.initialPath.isEmpty()) {
        const QFileInfo info(request.initialPath);
        if (info.isDir()) {
            dialog.setDirectory(request.initialPath);
        } else {
            if (!info.path().isEmpty() && info.path() != QLatin1String("."))
                dialog.setDirectory(info.path());
            dialog.selectFile(info.fileName());
        }
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles();
}

} // namespace

std::optional<QString> RunFileDialog(const FileDialogRequest &request)
{
    std::optional<QString> path;
    if (handler()) {
        path = handler()(request);
    } else if (const std::optional<QStringList> chosen = runQFileDialog(request, false)) {
        path = chosen->constFirst();
    }
    // A folder keeps its name, so that the caller reports the folder that was chosen rather
    // than open or make a file beside it.
    if (path && !path->isEmpty())
        *path = WithDefaultSuffix(*path, request.defaultSuffix, QFileInfo(*path).isDir());
    return path;
}

std::optional<QStringList> RunFilesDialog(const FileDialogRequest &request)
{
    return filesHandler() ? filesHandler()(request) : runQFileDialog(request, true);
}

QString WithDefaultSuffix(const QString &chosen, const QString &suffix, bool isFolder)
{
    if (chosen.isEmpty() || suffix.isEmpty() || isFolder)
        return chosen;
    const QString end = QLatin1Char('.') + suffix;
    if (chosen.endsWith(end, Qt::CaseInsensitive)) {
        const QString before = chosen.left(chosen.size() - end.size());
        // The dialog's own addition after the name's suffix in another case.
        if (before.endsWith(end, Qt::CaseInsensitive) && before.right(end.size()) != chosen.right(end.size()))
            return before;
        return chosen;
    }
    if (QFileInfo(chosen).suffix().isEmpty())
        return chosen + end;
    return chosen;
}

void ChooseBrowserFile(const QString &filter, std::function<void(const QString &, const QByteArray &)> opened)
{
    // The callback moves into the lambda because this call returns before a file is chosen, when
    // the caller's locals may be gone.
    QFileDialog::getOpenFileContent(filter, [opened = std::move(opened)](const QString &name, const QByteArray &bytes) {
        // An empty name is the chooser cancelled.
        if (!name.isEmpty())
            opened(name, bytes);
    });
}

void OfferDownload(const QByteArray &bytes, const QString &name)
{
    QFileDialog::saveFileContent(bytes, name);
}

Expected<QString> KeepBrowserFile(const QString &use, const QString &name, const QByteArray &bytes)
{
    const QString folder = QDir::tempPath() + QLatin1Char('/') + use;
    if (!QDir().mkpath(folder))
        return Result::failure(QCoreApplication::translate("FileDialog", "Cannot make the folder %1.").arg(folder).toStdString());
    // Only the name: a chooser's name is not a path to follow.
    const QString path = folder + QLatin1Char('/') + QFileInfo(name).fileName();
    if (const Result kept = ReplaceFileWith(path, bytes); !kept)
        return Result::failure(kept.error());
    return path;
}

void SetFileDialogHandler(FileDialogHandler h)
{
    handler() = std::move(h);
}

void SetFilesDialogHandler(FilesDialogHandler h)
{
    filesHandler() = std::move(h);
}

} // namespace nuvask
