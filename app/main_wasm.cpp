// The editor in a browser page. The page has no command line, no other starts and no desktop
// to register with; with no game of the visitor's yet it opens the demo galaxy, so that the
// page shows at once what it does.
#include "Artwork.h"
#include "CommandTable.h"
#include "DeferredInput.h"
#include "DialogsFitScreen.h"
#include "DemoGalaxy.h"
#include "FileWriter.h"
#include "KeyBindings.h"
#include "LaneMasks.h"
#include "MainFrame.h"
#include "NuvaskApp.h"
#include "RecentFileList.h"
#include "SaveImage.h"
#include "Translations.h"
#include "Version.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QKeySequence>
#include <QTimer>

#include <emscripten.h>
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <memory>

using namespace nuvask;

namespace {

// The name is the title: "Demo galaxy - nuvask".
QString DemoName()
{
    return QCoreApplication::translate("Page", "Demo galaxy");
}

// The visitor's choice in Help > Language, else the browser's language ("de-DE").
QString PageLanguage()
{
    const QString chosen = ChosenLanguage(CRecentFileList::DefaultIniPath());
    if (!chosen.isEmpty())
        return chosen;
    const emscripten::val language = emscripten::val::global("navigator")["language"];
    return language.isString() ? QString::fromStdString(language.as<std::string>()) : QString();
}

// Writes the demo galaxy into the page's in-memory file system, as `nuvask-tool demo` writes it.
// Empty on failure.
QString WriteDemoGalaxy()
{
    auto image = std::make_unique<SaveImage>();
    BuildDemoGalaxy(*image);
    RecomputeLaneMasks(*image);
    const QString path = QDir::tempPath() + QLatin1Char('/') + DemoName();
    const Result written = files::ReplaceWhole(path.toStdString(), [&](files::Output &out) {
        return out.write(image->data(), SaveImage::kSize);
    });
    return written.ok() ? path : QString();
}

// While the game has changes, the browser asks before the page is reloaded or closed.
// The bodies of EM_JS are JavaScript, which clang-format would lay out as C++.
// clang-format off
EM_JS(void, AskBeforeLeaving, (int ask), {
    if (!Module.nuvaskBeforeUnload)
        Module.nuvaskBeforeUnload = (event) => { event.preventDefault(); event.returnValue = true; };
    if (ask)
        addEventListener('beforeunload', Module.nuvaskBeforeUnload);
    else
        removeEventListener('beforeunload', Module.nuvaskBeforeUnload);
});
// clang-format on

// The tab's title follows the main window's, and the question before leaving its changes.
class PageTitle : public QObject
{
public:
    explicit PageTitle(QWidget &window) : QObject(&window)
    {
        window.installEventFilter(this);
        Show(window);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::WindowTitleChange || event->type() == QEvent::ModifiedChange)
            Show(*static_cast<QWidget *>(watched));
        return false;
    }

private:
    static void Show(const QWidget &window)
    {
        // The placeholder as a desktop's title bar shows it: a star while the game has changes.
        QString title = window.windowTitle();
        title.replace(QLatin1String("[*]"), window.isWindowModified() ? QStringLiteral("*") : QString());
        emscripten::val::global("document").set("title", title.toStdString());
        AskBeforeLeaving(window.isWindowModified() ? 1 : 0);
    }
};

// The settings folder lives in the browser's IndexedDB, so that the settings survive a reload.
// The stored files are read in before the editor reads its settings (the page waits for them);
// what changes is written back a moment later and when the visitor leaves the page.
// clang-format off
EM_ASYNC_JS(void, KeepFolderInBrowser, (const char *folderText), {
    const folder = UTF8ToString(folderText);
    try {
        FS.mkdirTree(folder);
        FS.mount(IDBFS, {}, folder);
        await new Promise((done) => FS.syncfs(true, (error) => {
            if (error)
                console.warn('nuvask: the stored settings could not be read: ' + error);
            done();
        }));
    } catch (error) {
        console.warn('nuvask: the settings are not stored in this browser: ' + error);
        return;
    }
    let writing = false;
    const store = () => {
        if (writing)
            return;
        writing = true;
        FS.syncfs(false, () => { writing = false; });
    };
    // IDBFS writes only the files that changed since the last sync.
    setInterval(store, 500);
    addEventListener('pagehide', store);
});
// clang-format on

// Whether this version runs for the first time in this browser after another one did: the
// version last started is kept in the page's local storage.
// clang-format off
EM_JS(int, IsNewVersion, (const char *versionText), {
    const version = UTF8ToString(versionText);
    try {
        const last = localStorage.getItem('nuvask-version');
        localStorage.setItem('nuvask-version', version);
        return last !== null && last !== version ? 1 : 0;
    } catch (error) {
        return 0;
    }
});
// clang-format on

// The canvas is a picture to a screen reader: the status bar's first words go to the page's
// live region as well.
// clang-format off
EM_JS(void, SayOnPage, (const char *text), {
    const region = document.getElementById('page-status');
    if (region)
        region.textContent = UTF8ToString(text);
});
// clang-format on

void Say(CMainFrame &frame, const QString &text)
{
    frame.ShowStartHint(text);
    SayOnPage(text.toUtf8().constData());
}

// The status bar's first words: an update taken at this load, then how to start.
void ShowFirstWords(CMainFrame &frame)
{
    // As the menus print it: "⌘O" on a Mac.
    const QString openKey = KeyLabel(frame.GetAction(CommandId::FileOpen)->shortcut(), CurrentKeyHost());
    const QString hint =
        QCoreApplication::translate("Page", "Open a saved game (%1) or drop one here", "%1 is the key of File > Open").arg(openKey);
    if (!IsNewVersion(kVersionText)) {
        Say(frame, hint);
        return;
    }
    Say(frame, QCoreApplication::translate("Page", "Updated to %1", "%1 is the version, 1.2.0").arg(QLatin1String(kVersionText)));
    QTimer::singleShot(8000, &frame, [&frame, hint] { Say(frame, hint); });
}

CNuvaskApp *g_app = nullptr;

// A file dropped on the page: the page's script hands over its name and bytes (Qt's own drop
// in a page carries the bytes without the name), and the game opens from the event loop, where
// the "Save changes?" question can wait for its answer, once no dialog is open.
void OpenDroppedFile(const std::string &name, const std::string &bytes)
{
    if (!g_app)
        return;
    const QString fileName = QString::fromStdString(name);
    const QByteArray content(bytes.data(), static_cast<qsizetype>(bytes.size()));
    g_app->QueueOpen([fileName, content] {
        if (g_app)
            g_app->OpenBrowserFile(fileName, content);
    });
}

} // namespace

EMSCRIPTEN_BINDINGS(nuvask_page)
{
    emscripten::function("nuvaskOpenDroppedFile", &OpenDroppedFile);
}

int main(int argc, char *argv[])
{
    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("nuvask"));
    QApplication::setApplicationVersion(QLatin1String(kVersionText));
    QApplication::setWindowIcon(AppIcon());

    KeepFolderInBrowser(QFileInfo(CRecentFileList::DefaultIniPath()).path().toUtf8().constData());
    InstallTranslations(PageLanguage());

    AppOptions options;
    // The visitor sees the map first; About stays in the Help menu.
    options.showAboutBox = false;
    options.registerShellFileTypes = false;
    options.answerOpenRequests = false;
    // Ending the program would leave a dead page; the tab closes it.
    options.offersExit = false;
    // Modal dialogs start from the event loop only.
    CommandTable::setQueuedDispatch(true);
    DeferredInput deferred;
    // The browser's window may be smaller than the desktop the dialogs were laid out for.
    DialogsFitScreen fitted;
    CNuvaskApp app(options);
    const QString demo = WriteDemoGalaxy();
    if (!app.InitInstance(demo.isEmpty() ? QStringList() : QStringList{demo}))
        return 1;
    g_app = &app;
    new PageTitle(*app.GetMainFrame());
    ShowFirstWords(*app.GetMainFrame());
    return QApplication::exec();
}
