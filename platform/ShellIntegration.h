// Registers saved games with the desktop at every start. On Linux: a desktop entry that opens
// them with this executable, a MIME type for *.GAM in any case and the icon both name, all
// under the user's data folder, written only where they differ from what is there. On
// Windows: the per-user file association in the registry (ShellIntegration_win.h).
#pragma once

#include <QString>
#include <QStringList>

#include <Result.h>

#include <functional>

namespace nuvask {

inline const char *const kMimeType = "application/x-nuvask-document";
inline const char *const kShellTypeName = "MOO2 Document";

// Where the icon goes, under the data folder: the place `cmake --install` uses too.
inline const char *const kIconPath = "icons/hicolor/scalable/apps/nuvask.svg";

// The user's data folder as Qt finds it ($XDG_DATA_HOME when it is an absolute path, else
// ~/.local/share; in Qt's test mode a folder of its own).
QString UserDataHome();

// The executable as one argument of a desktop entry's Exec key, quoted and escaped so that
// no character of the path can end the argument or start a field code. Empty when the path
// holds a control character, which no Exec line can carry.
QString QuoteExecArgument(const QString &path);

QString DesktopEntryText(const QString &executable);
QString MimeInfoText();
// The program's icon, the same picture that is installed beside the desktop entry.
QByteArray IconSvg();

struct ShellRegistration
{
    bool desktopEntryWritten = false;
    bool mimeInfoWritten = false;
    bool iconWritten = false;
    Result outcome = Result::success(); // the first file that differed and could not be written
};

// Runs a helper program with fixed arguments, without a shell.
using ShellToolRunner = std::function<void(const QString &program, const QStringList &arguments)>;
// Starts the program detached when it is installed; does nothing when it is not.
void RunShellToolIfPresent(const QString &program, const QStringList &arguments);

// Writes dataHome/applications/nuvask.desktop, dataHome/mime/packages/nuvask.xml and the icon
// where they differ, and refreshes the desktop's caches for what was written.
ShellRegistration RegisterShellFileTypes(const QString &executable, const QString &dataHome,
                                         const ShellToolRunner &runTool = RunShellToolIfPresent);

// What each start runs: this system's registration for the current user, with dataHome
// (empty: UserDataHome()) as the XDG data folder; Windows has none and ignores it. Fails with
// the first thing that differed and could not be written.
Result RegisterWithShell(const QString &executable, const QString &dataHome);

} // namespace nuvask
