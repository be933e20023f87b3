// Open and Save As dialogs go through RunFileDialog, so that tests can answer them.
#pragma once

#include "Result.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QWidget;

namespace nuvask {

struct FileDialogRequest
{
    enum class Mode { Open, Save };
    QWidget *parent = nullptr;
    Mode mode = Mode::Open;
    QString title;
    QString filter;        // in Qt's notation, such as "MOO2 Files (*.gam)"
    QString defaultSuffix; // without the dot; added to a chosen name that has no suffix,
                           // unless it names a folder
    QString initialPath;   // folder and proposed file name
    bool overwritePrompt = true;
};

// The filter of saved games (kGameFileFilter) with its name in the user's language.
QString GameFileFilter();

// The chosen path, or nothing when the dialog was cancelled.
std::optional<QString> RunFileDialog(const FileDialogRequest &request);
// An Open dialog in which several existing files can be chosen at once: their paths, or
// nothing when it was cancelled.
std::optional<QStringList> RunFilesDialog(const FileDialogRequest &request);

// The name a dialog's chosen path stands for, with suffix (without the dot) as the default:
// a name that ends in ".suffix" in any letter case is kept as it is, and so is a folder or a
// name with another suffix; a name without a suffix gets ".suffix". A dialog that added its
// own suffix to one already there in another case ("Kopie.GAM.gam") has that addition taken
// back.
QString WithDefaultSuffix(const QString &chosen, const QString &suffix, bool isFolder);

// Whether the dialogs are the system's own (on Windows, whose dialog matches "*.gam" without
// regard to case, and shows the user's Desktop and Documents) or Qt's, which matches the
// filter's patterns without regard to case where a desktop's dialog may not.
bool UsesSystemFileDialog();

// Whether the visitor's files come through the browser's chooser and leave as downloads (the
// page) rather than by path: backups and the recent-file list by path do not exist there.
bool UsesBrowserFiles();
// The browser's chooser; opened gets the chosen file's name and bytes, and is not called when
// the visitor cancels. It returns at once: the chooser does not block the page.
void ChooseBrowserFile(const QString &filter, std::function<void(const QString &name, const QByteArray &bytes)> opened);
// A file as the browser's chooser hands it over.
struct BrowserFile
{
    QString name;
    QByteArray bytes;
};
// The browser's chooser with several files selectable; opened gets every chosen file once all
// are read, and is not called when the visitor cancels. It returns at once.
void ChooseBrowserFiles(const QString &filter, std::function<void(const QList<BrowserFile> &files)> opened);
// Hands bytes to the browser as a download named name.
void OfferDownload(const QByteArray &bytes, const QString &name);
// Keeps a chosen file's bytes in the page's memory, under the file's own name in a folder of
// the page's own per use (so that a file compared with the open game does not replace it), and
// gives its path, which the readers by path then read as on the desktop.
Expected<QString> KeepBrowserFile(const QString &use, const QString &name, const QByteArray &bytes);

using FileDialogHandler = std::function<std::optional<QString>(const FileDialogRequest &)>;
void SetFileDialogHandler(FileDialogHandler handler);
using FilesDialogHandler = std::function<std::optional<QStringList>(const FileDialogRequest &)>;
void SetFilesDialogHandler(FilesDialogHandler handler);

} // namespace nuvask
