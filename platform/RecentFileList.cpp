/*
 * Keeps the most recent paths in memory, at most m_size after an Add, and carries them to and from
 * the profile. ReadList replaces what is in memory with the file's entries, so an Add made before
 * it is lost unless written; Add and Remove change memory alone until WriteList stores the result.
 */
#include "RecentFileList.h"

#include "FilePath.h"
#include "ProfileIni.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>

namespace nuvask {

namespace {

const char *const kSection = "Recent File List";

// The profile's key of entry i, with its section.
QString entryKey(int i)
{
    // Entries count from 0 and keys from 1: entry 0 is "Recent File List/File1".
    return QLatin1String(kSection) + QStringLiteral("/File%1").arg(i + 1);
}

QString normalised(const QString &path)
{
    return AbsoluteFilePath(path);
}

} // namespace

CRecentFileList::CRecentFileList(QString iniPath, int size) : m_iniPath(std::move(iniPath)), m_size(size) {}

void CRecentFileList::Add(const QString &path)
{
    if (path.isEmpty())
        return;
    const QString entry = normalised(path);
    // Taken out first so that a path stands once: adding B to A, B, C gives B, A, C.
    m_entries.removeAll(entry);
    m_entries.prepend(entry);
    while (m_entries.size() > m_size)
        m_entries.removeLast();
}

void CRecentFileList::Remove(int index)
{
    if (index >= 0 && index < m_entries.size())
        m_entries.removeAt(index);
}

void CRecentFileList::Remove(const QString &path)
{
    m_entries.removeAll(normalised(path));
}

void CRecentFileList::ReadList()
{
    m_entries.clear();
    const QSettings::SettingsMap ini = ReadProfile(m_iniPath);
    for (int i = 0; i < m_size; ++i) {
        const QString entry = ini.value(entryKey(i)).toString();
        // A hand-edited file may repeat an entry or leave gaps: keep each file once.
        if (!entry.isEmpty() && !m_entries.contains(entry))
            m_entries.append(entry);
    }
}

Result CRecentFileList::WriteList() const
{
    const Result written = UpdateProfile(m_iniPath, [this](QSettings::SettingsMap &ini) {
        // Runs to m_size rather than to the number of entries, so that keys of a longer list go:
        // with 2 entries of 4, File3 and File4 are removed.
        for (int i = 0; i < m_size; ++i) {
            if (i < m_entries.size())
                ini.insert(entryKey(i), m_entries.at(i));
            else
                ini.remove(entryKey(i));
        }
    });
    if (written)
        return Result::success();
    //: %1 is the path of nuvask.ini
    return Result::failure(QCoreApplication::translate("RecentFileList", "Cannot write the recent-file list to %1.")
                               .arg(QDir::toNativeSeparators(m_iniPath))
                               .toStdString());
}

} // namespace nuvask
