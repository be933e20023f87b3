#include "ProfileIni.h"

#include "FilePath.h"

#include <FileWriter.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QStringList>

namespace nuvask {

namespace {

bool readProfile(QIODevice &device, QSettings::SettingsMap &map)
{
    QString section;
    while (!device.atEnd()) {
        const QString line = QString::fromUtf8(device.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            section = line.mid(1, line.size() - 2).trimmed();
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // Drops lines without "=" (-1) and lines with nothing before it (0). The first "="
        // divides, so a value may hold more of them: "File1=/a=b.gam" gives "/a=b.gam".
        if (equals <= 0)
            continue;
        const QString key = line.left(equals).trimmed();
        const QString value = line.mid(equals + 1).trimmed();
        map.insert(section.isEmpty() ? key : section + QLatin1Char('/') + key, value);
    }
    return true;
}

bool writeProfile(QIODevice &device, const QSettings::SettingsMap &map)
{
    QByteArray out;
    QString section;
    bool first = true;
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        const QString value = it.value().toString();
        // A line break cannot be kept in a profile line; such a value is left out.
        if (value.contains(QLatin1Char('\n')) || value.contains(QLatin1Char('\r')))
            continue;
        // Undoes readProfile's join at the last slash: "A/B/c" gives section "A/B" and key "c".
        // Without a slash the index is -1, so mid(0) takes the whole key.
        const qsizetype slash = it.key().lastIndexOf(QLatin1Char('/'));
        const QString keySection = slash < 0 ? QString() : it.key().left(slash);
        const QString key = it.key().mid(slash + 1);
        if (first || keySection != section) {
            if (!first)
                out += '\n';
            if (!keySection.isEmpty())
                out += '[' + keySection.toUtf8() + "]\n";
            section = keySection;
            first = false;
        }
        out += key.toUtf8() + '=' + value.toUtf8() + '\n';
    }
    return device.write(out) == out.size();
}

// A fresh account has no configuration folder yet: it is made, and every folder missing above
// it, readable by its owner alone, as a configuration folder should be.
void MakeFolderOf(const QString &path)
{
    QStringList missing;
    for (QDir dir = QFileInfo(path).absoluteDir(); !dir.exists(); dir = QFileInfo(dir.absolutePath()).absoluteDir()) {
        missing.prepend(dir.absolutePath());
        if (dir.isRoot())
            break;
    }
    for (const QString &folder : missing) {
        if (!QDir().mkdir(folder))
            return; // the write that follows says what went wrong
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
}

} // namespace

QSettings::Format ProfileIniFormat()
{
    // Case-sensitive: Qt folds the keys of a case-blind format to lower case on Windows, which
    // would write "[recent file list]" and "file1".
    static const QSettings::Format format =
        QSettings::registerFormat(QStringLiteral("ini"), readProfile, writeProfile, Qt::CaseSensitive);
    return format;
}

QSettings::SettingsMap ReadProfile(const QString &path)
{
    QSettings::SettingsMap map;
    Expected<std::unique_ptr<files::Input>> in = files::OpenInput(NativePath(path));
    if (!in)
        return map;
    QByteArray bytes;
    char piece[4096];
    // One byte past the limit tells a profile that is too large from one that just fits.
    while (const std::size_t n = (*in)->read(piece, sizeof piece)) {
        bytes.append(piece, static_cast<qsizetype>(n));
        if (static_cast<std::size_t>(bytes.size()) > kMaxProfileSize)
            return map;
    }
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    readProfile(buffer, map);
    return map;
}

std::optional<QString> SetAsideLargeProfile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile() || static_cast<std::size_t>(info.size()) <= kMaxProfileSize)
        return std::nullopt;
    const QString aside = path + QStringLiteral(".too-large");
    QFile::remove(aside);
    QFile profile(path);
    if (!profile.rename(aside))
        return QCoreApplication::translate("Profile", "The settings file %1 is larger than 1 MiB and could not be set aside: %2. "
                                                      "The default settings are used.")
            .arg(QDir::toNativeSeparators(path), profile.errorString());
    return QCoreApplication::translate("Profile", "The settings file %1 is larger than 1 MiB. It was set aside as %2, and the "
                                                  "default settings are used.")
        .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(aside));
}

Result UpdateProfile(const QString &path, const std::function<void(QSettings::SettingsMap &)> &change)
{
    QSettings::SettingsMap map = ReadProfile(path);
    change(map);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    writeProfile(buffer, map);
    MakeFolderOf(path);
    return ReplaceFileWith(path, bytes);
}

} // namespace nuvask
