// The editor in a browser page. The page has no command line, no other starts and no desktop
// to register with; with no game of the visitor's yet it opens the demo galaxy, so that the
// page shows at once what it does.
#include "Artwork.h"
#include "CommandTable.h"
#include "DeferredInput.h"
#include "DemoGalaxy.h"
#include "FileWriter.h"
#include "LaneMasks.h"
#include "MainFrame.h"
#include "NuvaskApp.h"
#include "SaveImage.h"
#include "Version.h"

#include <QApplication>
#include <QDir>
#include <QEvent>

#include <emscripten/val.h>

#include <memory>

using namespace nuvask;

namespace {

// The name is the title: "Demo galaxy - nuvask".
const char *const kDemoName = "Demo galaxy";

// Writes the demo galaxy into the page's in-memory file system, as `nuvask-tool demo` writes it.
// Empty on failure.
QString WriteDemoGalaxy()
{
    auto image = std::make_unique<SaveImage>();
    BuildDemoGalaxy(*image);
    RecomputeLaneMasks(*image);
    const QString path = QDir::tempPath() + QLatin1Char('/') + QLatin1String(kDemoName);
    const Result written = files::ReplaceWhole(path.toStdString(), [&](files::Output &out) {
        return out.write(image->data(), SaveImage::kSize);
    });
    return written.ok() ? path : QString();
}

// The tab's title follows the main window's.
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
    // As the window shows it: its "[*]" is the modified mark.
    static void Show(const QWidget &window)
    {
        QString title = window.windowTitle();
        title.replace(QLatin1String("[*]"), window.isWindowModified() ? QStringLiteral("*") : QString());
        emscripten::val::global("document").set("title", title.toStdString());
    }
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("nuvask"));
    QApplication::setApplicationVersion(QLatin1String(kVersionText));
    QApplication::setWindowIcon(AppIcon());

    AppOptions options;
    // The visitor sees the map first; About stays in the Help menu.
    options.showAboutBox = false;
    options.registerShellFileTypes = false;
    options.answerOpenRequests = false;
    // Modal dialogs start from the event loop only.
    CommandTable::setQueuedDispatch(true);
    DeferredInput deferred;
    CNuvaskApp app(options);
    const QString demo = WriteDemoGalaxy();
    if (!app.InitInstance(demo.isEmpty() ? QStringList() : QStringList{demo}))
        return 1;
    new PageTitle(*app.GetMainFrame());
    return QApplication::exec();
}
