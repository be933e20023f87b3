// Open and Save As dialogs go through RunFileDialog, so that tests can answer them.
#pragma once

#include <QString>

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
    QString filter;          // in Qt's notation, such as "MOO2 Files (*.gam)"
    QString defaultSuffix;   // without the dot; added to a chosen name that has no suffix,
                             // unless it names a folder
    QString initialPath;     // folder and proposed file name
    bool overwritePrompt = true;
};

// The chosen path, or nothing when the dialog was cancelled.
std::optional<QString> RunFileDialog(const FileDialogRequest &request);

// Whether the dialogs are the system's own (on Windows, whose dialog matches "*.gam" without
// regard to case, and shows the user's Desktop and Documents) or Qt's, which matches the
// filter's patterns without regard to case where a desktop's dialog may not.
bool UsesSystemFileDialog();

using FileDialogHandler = std::function<std::optional<QString>(const FileDialogRequest &)>;
void SetFileDialogHandler(FileDialogHandler handler);

} // namespace nuvask
