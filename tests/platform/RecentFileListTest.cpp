// The recent-file list: order, repeats, its four places, and the INI file that keeps it.
#include "ProfileIni.h"
#include "RecentFileList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

using namespace nuvask;

// Exercises `CRecentFileList` in memory and through its INI file, together with the profile
// functions that guard against an oversized file. The tests share one temporary folder, and `init`
// removes the INI file before each of them, so a test starts with no stored list. A list changes
// in memory through `Add` and `Remove`; `WriteList` and `ReadList` carry it to and from the file.
// Many tests therefore compare the raw text of the file, or read it back through a second list.
class RecentFileListTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QString ini() const { return m_dir.filePath(QStringLiteral("nuvask.ini")); }
    QString game(const QString &name) const { return m_dir.filePath(name); }

    // Gives an empty string when the file cannot be opened, so a missing file and an empty one
    // look the same here.
    QString text() const
    {
        QFile f(ini());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    void writeText(const QByteArray &bytes) const
    {
        QFile f(ini());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

private slots:
    // Qt Test calls this before each test function. Only the INI file goes; other files and
    // folders made in `m_dir` stay until the whole class is done.
    void init() { QFile::remove(ini()); }

    void mostRecentFirstRepeatsMoveUpFourKept()
    {
        CRecentFileList list(ini());
        // Five names for four places: a.GAM, the oldest, drops out.
        for (const char *name : {"a.GAM", "b.GAM", "c.GAM", "d.GAM", "e.GAM"})
            list.Add(game(QString::fromLatin1(name)));
        QCOMPARE(list.Entries(), QStringList({game("e.GAM"), game("d.GAM"), game("c.GAM"), game("b.GAM")}));

        // A repeat moves from third place to the front and takes no new place, so nothing drops
        // out.
        list.Add(game("c.GAM"));
        QCOMPARE(list.Entries(), QStringList({game("c.GAM"), game("e.GAM"), game("d.GAM"), game("b.GAM")}));

        // The same file named another way is the same entry.
        list.Add(m_dir.path() + QStringLiteral("/sub/../b.GAM"));
        // Neither the folder "sub" nor b.GAM exists on disk, so the match has to come from the
        // path's text and not from looking the file up.
        QCOMPARE(list.Entries(), QStringList({game("b.GAM"), game("c.GAM"), game("e.GAM"), game("d.GAM")}));

        list.Remove(game("e.GAM"));
        // There is no eighth entry; an index past the end changes nothing.
        list.Remove(7);
        QCOMPARE(list.Entries(), QStringList({game("b.GAM"), game("c.GAM"), game("d.GAM")}));
    }

    void relativePathsAreStoredAbsolute()
    {
        CRecentFileList list(ini());
        list.Add(QStringLiteral("relative.GAM"));
        QCOMPARE(list.Entries(), QStringList{QDir::current().absoluteFilePath(QStringLiteral("relative.GAM"))});
    }

    void iniHoldsTheSectionAndKeys()
    {
        CRecentFileList list(ini());
        list.Add(game("one.GAM"));
        list.Add(game("two & three, a;b.GAM"));
        // The second name has spaces, an ampersand, a comma and a semicolon, which would show any
        // quoting or escaping in the stored value.
        QVERIFY(list.WriteList());
        // The section and the paths stand as they are, as in a Windows profile.
        QCOMPARE(text(), QStringLiteral("[Recent File List]\nFile1=%1\nFile2=%2\n").arg(game("two & three, a;b.GAM"), game("one.GAM")));

        // A shorter list leaves no stale key behind.
        list.Remove(0);
        QVERIFY(list.WriteList());
        QCOMPARE(text(), QStringLiteral("[Recent File List]\nFile1=%1\n").arg(game("one.GAM")));
    }

    void otherSectionsOfTheFileSurvive()
    {
        writeText("[Settings]\nZoom=2\n\n[Recent File List]\nFile1=/old.GAM\n");
        CRecentFileList list(ini());
        // Reading first puts /old.GAM in the list, so the new name pushes it to `File2` instead of
        // replacing it.
        list.ReadList();
        list.Add(game("new.GAM"));
        QVERIFY(list.WriteList());
        // The list's section now stands before [Settings], though it came second in the file. The
        // foreign section keeps its key and value.
        QCOMPARE(text(), QStringLiteral("[Recent File List]\nFile1=%1\nFile2=/old.GAM\n\n[Settings]\nZoom=2\n").arg(game("new.GAM")));
    }

    void readsBackWhatWasWritten()
    {
        CRecentFileList list(ini());
        for (const char *name : {"w.GAM", "x.GAM", "y.GAM"})
            list.Add(game(QString::fromLatin1(name)));
        QVERIFY(list.WriteList());
        CRecentFileList back(ini());
        back.ReadList();
        QCOMPARE(back.Entries(), list.Entries());
    }

    void handEditedFileWithGapsAndRepeats()
    {
        // p.GAM is in `File1` and again in `File4`, `File2` is missing, and `File9` lies beyond
        // the four places. What remains is p and q, closed up without a gap. The comment line and
        // the spaces around the first key do no harm.
        writeText(QStringLiteral("; kept by hand\n[Recent File List]\n File1 = %1\nFile3=%2\nFile4=%1\nFile9=%3\n")
                      .arg(game("p.GAM"), game("q.GAM"), game("r.GAM"))
                      .toUtf8());
        CRecentFileList list(ini());
        list.ReadList();
        QCOMPARE(list.Entries(), QStringList({game("p.GAM"), game("q.GAM")}));
    }

    void keptInTheUsersConfigurationFolder()
    {
#ifdef Q_OS_WIN
        // Windows names the folder in the environment too, independently of the shell call.
        QCOMPARE(CRecentFileList::DefaultIniPath(),
                 QDir::fromNativeSeparators(qEnvironmentVariable("APPDATA")) + QStringLiteral("/nuvask.ini"));
        return;
#endif
        // A null array means the variable was not set, which differs from set but empty; the
        // restoring below depends on it.
        const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", m_dir.path().toUtf8());
        QCOMPARE(CRecentFileList::DefaultIniPath(), m_dir.filePath(QStringLiteral("nuvask.ini")));
        if (saved.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", saved);
    }

    void aProfileOverOneMebibyteIsSetAsideAndTheDefaultsApply()
    {
        // The closing semicolon makes all the padding that follows one comment line, so the file
        // is a valid profile at either size and only its length decides.
        const QByteArray head = "[Recent File List]\nFile1=" + game("p.GAM").toUtf8() + "\n;";
        // The limit itself is still accepted; one byte more is too much.
        for (const std::size_t size : {kMaxProfileSize, kMaxProfileSize + 1}) {
            QByteArray bytes = head;
            // The 1 taken off leaves room for the final line break, so head, padding and line
            // break add up to exactly `size`.
            bytes += QByteArray(static_cast<qsizetype>(size) - head.size() - 1, 'x') + '\n';
            QCOMPARE(static_cast<std::size_t>(bytes.size()), size);
            writeText(bytes);
            const bool tooLarge = size > kMaxProfileSize;
            // `File1` stands at the very start, yet an oversized file yields nothing at all, not
            // even the part below the limit.
            QCOMPARE(ReadProfile(ini()).value(QStringLiteral("Recent File List/File1")).toString(),
                     tooLarge ? QString() : game("p.GAM"));
            const std::optional<QString> notice = SetAsideLargeProfile(ini());
            QCOMPARE(notice.has_value(), tooLarge);
            if (!tooLarge) {
                // Within the limit the call gives no notice and leaves the file as it was.
                QCOMPARE(text().toUtf8(), bytes);
                continue;
            }
            const QString aside = ini() + QStringLiteral(".too-large");
            QCOMPARE(*notice, QStringLiteral("The settings file %1 is larger than 1 MiB. It was set aside as %2, and "
                                             "the default settings are used.")
                                  .arg(QDir::toNativeSeparators(ini()), QDir::toNativeSeparators(aside)));
            // The profile is moved, not copied: the old name is gone and the new one holds every
            // byte.
            QVERIFY(!QFile::exists(ini()));
            QFile kept(aside);
            QVERIFY(kept.open(QIODevice::ReadOnly));
            QCOMPARE(kept.readAll(), bytes);
            CRecentFileList list(ini());
            list.ReadList();
            QVERIFY(list.Entries().isEmpty());
        }
    }

    // A fresh account: neither the configuration folder nor the one above it exists yet.
    void missingFoldersAreMadeForTheOwnerAlone()
    {
        // Three levels are missing: home, home/.config and its nuvask folder. `WriteList` has to
        // make them all.
        const QString top = m_dir.filePath(QStringLiteral("home/.config"));
        const QString ini = top + QStringLiteral("/nuvask/nuvask.ini");
        CRecentFileList list(ini);
        list.Add(game("a.GAM"));
        const Result written = list.WriteList();
        // The error text is asked for only when the write failed.
        QVERIFY2(written, written ? "" : written.error().c_str());
        CRecentFileList kept(ini);
        kept.ReadList();
        QCOMPARE(kept.Entries(), QStringList{game("a.GAM")});
#ifndef Q_OS_WIN
        const QFile::Permissions owner = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
        for (const QString &folder : {m_dir.filePath(QStringLiteral("home")), top, top + QStringLiteral("/nuvask")}) {
            // Qt also reports the current user's own rights in separate User flags. The mask
            // leaves only owner, group and others, so the comparison means mode 0700.
            const QFile::Permissions all = QFileInfo(folder).permissions()
                                           & (owner | QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
                                              | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther);
            QCOMPARE(all, owner);
        }
#endif
    }

    void unwritableIniIsReported()
    {
        // A file where the folder should be: not even root can write below it.
        QFile plain(m_dir.filePath(QStringLiteral("plain")));
        // Creates an empty regular file, so the path below it can never become a folder.
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        const QString ini = m_dir.filePath(QStringLiteral("plain/nuvask.ini"));
        CRecentFileList list(ini);
        list.Add(game("a.GAM"));
        const Result written = list.WriteList();
        QVERIFY(!written);
        QCOMPARE(QString::fromStdString(written.error()),
                 QStringLiteral("Cannot write the recent-file list to %1.").arg(QDir::toNativeSeparators(ini)));
    }
};

QTEST_GUILESS_MAIN(RecentFileListTest)
#include "RecentFileListTest.moc"
