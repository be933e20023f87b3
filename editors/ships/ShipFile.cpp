#include "ShipFile.h"

#include "EditShipsDlg.h"
#include "ErrorCause.h"
#include "FileDialog.h"
#include "GameText.h"
#include "MessageBox.h"
#include "SaveFile.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <array>

namespace nuvask {

std::optional<qint64> ReadShipFile(const QString &path, std::uint8_t *design)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    std::array<char, ShipDesign::kSize> buffer;
    const qint64 n = file.read(buffer.data(), static_cast<qint64>(buffer.size()));
    if (n < 0)
        return std::nullopt;
    std::copy_n(buffer.begin(), n, design);
    return n;
}

QString WriteShipFile(const QString &path, const std::uint8_t *design)
{
    return ReplaceFile(path, [design](QIODevice &file) {
        return WriteAll(file, reinterpret_cast<const char *>(design), static_cast<qint64>(ShipDesign::kSize));
    });
}

std::optional<QString> CEditShipsDlg::runShipFileDialog(bool save)
{
    FileDialogRequest request;
    request.parent = this;
    request.mode = save ? FileDialogRequest::Mode::Save : FileDialogRequest::Mode::Open;
    request.filter = QString::fromLatin1(kShipFileFilter);
    request.defaultSuffix = QString::fromLatin1(kShipFileSuffix);
    const QString folder = m_shipFolder.StartFolder();
    const QString name = FromGameText(workDesign().name());
    request.initialPath = folder.isEmpty() || name.isEmpty() ? folder + name : QDir(folder).filePath(name);
    request.overwritePrompt = true;
    std::optional<QString> path = RunFileDialog(request);
    if (path)
        m_shipFolder.Remember(*path);
    return path;
}

void CEditShipsDlg::OnOpenShip()
{
    const std::optional<QString> path = runShipFileDialog(false);
    if (!path)
        return;
    if (!ReadShipFile(*path, m_work.data())) {
        ShowMessageBox(this, *path + QStringLiteral("\nDoes not exists"), QStringLiteral("Error"),
                       MessageStyle::IconError);
        return;
    }
    // Only the design part is replaced; whether Modify Ship may write stays as it was.
    ShowShip();
    UpdateData(false);
}

void CEditShipsDlg::OnSaveShip()
{
    // Modify Ship refuses when nothing is shown; the working copy is saved all the same.
    OnModifyShip();
    const std::optional<QString> path = runShipFileDialog(true);
    if (!path)
        return;
    const QString why = WriteShipFile(*path, m_work.data());
    if (!why.isEmpty()) {
        ShowMessageBox(this, QStringLiteral("Cannot save the ship file %1:\n%2").arg(*path, ErrorCause(why)),
                       QStringLiteral("Error"), MessageStyle::IconError);
    }
}

} // namespace nuvask
