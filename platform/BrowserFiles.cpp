// The desktop has no browser's chooser: Qt's stand-in for it takes one file at a time.
#include "FileDialog.h"

#include <QFileDialog>

namespace nuvask {

void ChooseBrowserFiles(const QString &filter, std::function<void(const QList<BrowserFile> &)> opened)
{
    ChooseBrowserFile(filter, [opened = std::move(opened)](const QString &name, const QByteArray &bytes) {
        opened({BrowserFile{name, bytes}});
    });
}

} // namespace nuvask
