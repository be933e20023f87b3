/*
 * Builds the command that picks saved games and hands them to the frame's history window. The
 * handler takes one of two routes: browser files arrive later through a callback, while the
 * desktop dialog returns its paths directly. Both routes end in ShownWindow, which finds or makes
 * the window and brings it forward.
 */
#include "HistoryCommand.h"

#include <FileDialog.h>
#include <GameFileType.h>
#include <HistoryWindow.h>
#include <NuvaskDoc.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>

namespace nuvask {

namespace {

HistoryWindow *ShownWindow(QWidget *frame, CNuvaskDoc &doc)
{
    // The frame's direct children are the only record of the window, so a hidden one is found and
    // reused.
    auto *window = frame->findChild<HistoryWindow *>(QString(), Qt::FindDirectChildrenOnly);
    if (!window)
        window = new HistoryWindow(doc, frame);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

void OnFileHistory(QWidget *frame, CNuvaskDoc &doc)
{
    if (UsesBrowserFiles()) {
        // The chooser answers later; the frame and the document outlive it.
        ChooseBrowserFiles(GameFileFilter(), [frame = QPointer<QWidget>(frame), &doc](const QList<BrowserFile> &files) {
            // QPointer reads null once the frame is destroyed.
            if (frame)
                ShownWindow(frame, doc)->addBrowserFiles(files);
        });
        return;
    }
    FileDialogRequest request;
    request.parent = frame;
    request.mode = FileDialogRequest::Mode::Open;
    request.title = QCoreApplication::translate("HistoryCommand", "History");
    request.filter = GameFileFilter();
    request.defaultSuffix = QString::fromLatin1(kGameFileSuffix);
    // With /games/a.sav open, the dialog starts in /games.
    if (!doc.GetPathName().isEmpty())
        request.initialPath = QFileInfo(doc.GetPathName()).path();
    const std::optional<QStringList> paths = RunFilesDialog(request);
    // Checked before ShownWindow, so a cancelled dialog neither makes nor raises a window.
    if (!paths || paths->isEmpty())
        return;
    ShownWindow(frame, doc)->addFiles(*paths);
}

} // namespace

std::vector<Command> HistoryCommands(QWidget *frame, CNuvaskDoc &doc)
{
    Command c;
    c.menu = MenuId::File;
    c.id = CommandId::FileHistory;
    c.text = QCoreApplication::translate("HistoryCommand", "&History...");
    c.statusTip = QCoreApplication::translate("HistoryCommand", "Chart several saves of one game, player by player");
    c.handler = [frame, &doc](bool) { OnFileHistory(frame, doc); };
    return {c};
}

} // namespace nuvask
