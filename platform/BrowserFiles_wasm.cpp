// The browser's chooser with several files: Qt 6.4's QFileDialog::getOpenFileContent takes one
// file only, the local-file access beneath it several.
#include "FileDialog.h"

#include <GameFile.h>
#include <SaveImage.h>

#include <QtGui/private/qwasmlocalfileaccess_p.h>

#include <QRegularExpression>

#include <memory>
#include <string>

namespace nuvask {

namespace {

// "MOO2 Files (*.gam)" -> ".gam": what an input element's accept attribute takes.
std::string AcceptList(const QString &filter)
{
    QStringList suffixes;
    static const QRegularExpression pattern(QStringLiteral("\\*(\\.[^ )]+)"));
    for (auto match = pattern.globalMatch(filter); match.hasNext();)
        suffixes << match.next().captured(1);
    return suffixes.join(QLatin1Char(',')).toStdString();
}

// A file longer than any game the readers take is not read into the page's memory at all.
constexpr std::uint64_t kLongestRead = SaveImage::kSize + kMaxTailSize + 1;

struct PendingFiles
{
    std::function<void(const QList<BrowserFile> &)> opened;
    QList<BrowserFile> files;
    int chosen = 0;
    int done = 0;

    void finishOne()
    {
        if (++done == chosen)
            opened(files);
    }
};

} // namespace

void ChooseBrowserFiles(const QString &filter, std::function<void(const QList<BrowserFile> &)> opened)
{
    auto pending = std::make_shared<PendingFiles>();
    pending->opened = std::move(opened);
    QWasmLocalFileAccess::openFiles(
        AcceptList(filter), QWasmLocalFileAccess::MultipleFiles, [pending](int count) { pending->chosen = count; },
        [pending](std::uint64_t size, const std::string name) -> char * {
            if (size >= kLongestRead) {
                // Not read: handed over with no bytes, it is refused as holding no game.
                pending->files.push_back({QString::fromStdString(name), QByteArray()});
                pending->finishOne();
                return nullptr;
            }
            pending->files.push_back({QString::fromStdString(name), QByteArray(static_cast<qsizetype>(size), Qt::Uninitialized)});
            return pending->files.back().bytes.data();
        },
        [pending]() { pending->finishOne(); });
}

} // namespace nuvask
