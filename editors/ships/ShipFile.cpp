/*
 * Reads and writes single ship designs as files and holds the Open Ship and Save Ship handlers of
 * the ship editor. Both handlers work on m_work, whose first bytes are the design, and both split
 * by platform: in the browser a file is chosen or offered as a download, elsewhere a file dialog
 * supplies the path. Opening changes just the working copy, while saving first stores the ship in
 * the image through OnModifyShip.
 */
#include "ShipFile.h"

#include "EditShipsDlg.h"
#include "ErrorCause.h"
#include "FileDialog.h"
#include "GameText.h"
#include "FilePath.h"
#include "MessageBox.h"

#include <FileWriter.h>

#include <QCoreApplication>
#include <QDir>
#include <QPointer>

#include <algorithm>
#include <array>

namespace nuvask {

// Collects the bytes in a local buffer and copies them at the end, so design is untouched when
// opening or reading fails. design must have room for ShipDesign::kSize bytes.
Expected<qint64> ReadShipFile(const QString &path, std::uint8_t *design)
{
    // Read as every file is: a pipe or a device is refused at once.
    Expected<std::unique_ptr<files::Input>> in = files::OpenInput(NativePath(path));
    if (!in)
        return Result::failure(in.error());
    std::array<char, ShipDesign::kSize> buffer;
    std::size_t n = 0;
    // One read may deliver fewer bytes than asked for, so it repeats until the buffer is full or
    // nothing more comes.
    while (n < buffer.size()) {
        const std::size_t piece = (*in)->read(buffer.data() + n, buffer.size() - n);
        if (piece == 0)
            break;
        n += piece;
    }
    // A read of 0 bytes can mean the end or an error; this tells them apart.
    if (!(*in)->failure().empty())
        return Result::failure((*in)->failure());
    // A file of 40 bytes replaces bytes 0 to 39, and bytes 40 to 98 keep what the caller had
    // there.
    std::copy_n(buffer.begin(), n, design);
    return static_cast<qint64>(n);
}

Result WriteShipFile(const QString &path, const std::uint8_t *design)
{
    return files::WriteWhole(NativePath(path), design, ShipDesign::kSize);
}

std::optional<QString> CEditShipsDlg::runShipFileDialog(bool save)
{
    FileDialogRequest request;
    request.parent = this;
    request.mode = save ? FileDialogRequest::Mode::Save : FileDialogRequest::Mode::Open;
    request.filter = QCoreApplication::translate("ShipFile", kShipFileFilter);
    request.defaultSuffix = QString::fromLatin1(kShipFileSuffix);
    const QString folder = m_shipFolder.StartFolder();
    const QString name = FromGameText(workDesign().name());
    // With either part empty, the sum is simply the other part; filePath joins them when both
    // exist.
    request.initialPath = folder.isEmpty() || name.isEmpty() ? folder + name : QDir(folder).filePath(name);
    request.overwritePrompt = true;
    std::optional<QString> path = RunFileDialog(request);
    if (!path)
        return path;
    // The file is still read or written: only the next dialog's start folder is lost.
    if (const Result kept = m_shipFolder.Remember(*path); !kept)
        ShowMessageBox(this, QString::fromStdString(kept.error()), tr("Error"), MessageStyle::IconExclamation);
    return path;
}

void CEditShipsDlg::OpenShipFile(const QString &path)
{
    if (!ReadShipFile(path, m_work.data())) {
        ShowMessageBox(this, tr("%1\nDoes not exists").arg(path), tr("Error"), MessageStyle::IconError);
        return;
    }
    // Only the design part is replaced; whether Modify Ship may write stays as it was.
    ShowShip();
    UpdateData(false);
}

void CEditShipsDlg::OnOpenShip()
{
    if (UsesBrowserFiles()) {
        // The chooser answers later, perhaps after the dialog has closed.
        QPointer<CEditShipsDlg> self(this);
        ChooseBrowserFile(QCoreApplication::translate("ShipFile", kShipFileFilter), [self](const QString &name, const QByteArray &bytes) {
            // QPointer turns null when the dialog is destroyed, so this test must come before self
            // is used.
            if (!self)
                return;
            const Expected<QString> kept = KeepBrowserFile(QStringLiteral("ships"), name, bytes);
            if (!kept) {
                ShowMessageBox(self, QString::fromStdString(kept.error()), tr("Error"), MessageStyle::IconError);
                return;
            }
            // The chosen bytes now have a path and take the same way as a file from the dialog.
            self->OpenShipFile(*kept);
        });
        return;
    }
    const std::optional<QString> path = runShipFileDialog(false);
    if (path)
        OpenShipFile(*path);
}

// After a successful OnModifyShip, m_work has been loaded again from the image, so the file gets
// the design as stored there. A later cancel or write failure does not take that change back.
void CEditShipsDlg::OnSaveShip()
{
    // Modify Ship refuses when nothing is shown; the working copy is saved all the same.
    OnModifyShip();
    if (UsesBrowserFiles()) {
        // A name that is empty or just spaces would leave no file name before the suffix, so the
        // download becomes ship.csh.
        const QString name = FromGameText(workDesign().name()).trimmed();
        OfferDownload(QByteArray(reinterpret_cast<const char *>(m_work.data()), ShipDesign::kSize),
                      (name.isEmpty() ? QStringLiteral("ship") : name) + QLatin1Char('.') + QString::fromLatin1(kShipFileSuffix));
        return;
    }
    const std::optional<QString> path = runShipFileDialog(true);
    if (!path)
        return;
    if (const Result written = WriteShipFile(*path, m_work.data()); !written) {
        ShowMessageBox(this,
                       tr("Cannot save the ship file %1:\n%2").arg(*path, ErrorCause(QString::fromStdString(written.error()))),
                       tr("Error"), MessageStyle::IconError);
    }
}

} // namespace nuvask
