// The recent-file list of the File menu, kept in an INI file as the framework keeps it:
// section "Recent File List", keys "File1" to "FileN", most recent first.
#pragma once

#include "Result.h"

#include <QString>
#include <QStringList>

namespace nuvask {

class CRecentFileList
{
public:
    static constexpr int kDefaultSize = 4;

    CRecentFileList(QString iniPath, int size = kDefaultSize);

    // Where the program keeps it: nuvask.ini in the user's configuration folder (~/.config),
    // on Windows in the user's application-data folder (%APPDATA%).
    static QString DefaultIniPath();
    const QString &IniPath() const { return m_iniPath; }

    const QStringList &Entries() const { return m_entries; }
    int GetSize() const { return m_size; }

    // Puts path (made absolute) at the top; an entry already there moves up instead.
    void Add(const QString &path);
    void Remove(int index);
    void Remove(const QString &path);

    void ReadList();
    // Fails, naming the file, when it could not be written.
    Result WriteList() const;

private:
    QString m_iniPath;
    int m_size;
    QStringList m_entries;
};

} // namespace nuvask
