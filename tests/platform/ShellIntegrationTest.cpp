// Desktop registration: the Exec quoting, what is written where, and that an unchanged
// registration is neither rewritten nor refreshed.
#include "ShellIntegration.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMimeDatabase>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>
#include <utility>
#include <vector>

using namespace nuvask;

namespace {

// How a desktop reads an Exec argument: the string escapes first, then the quoting, then
// "%%". Nothing when the text is not one well-formed quoted argument.
std::optional<QString> readExecArgument(const QString &value)
{
    // First pass: undo the string escapes of the desktop file. The written text "/a\\"b" with its
    // outer quotes becomes "/a\"b", and the second pass makes /a"b of it.
    QString unescaped;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] != QLatin1Char('\\')) {
            unescaped += value[i];
            continue;
        }
        // Steps on to the character after the backslash. A backslash at the very end has nothing
        // to escape, so the text is malformed.
        if (++i == value.size())
            return std::nullopt;
        switch (value[i].unicode()) {
        case '\\':
            unescaped += QLatin1Char('\\');
            break;
        case 's':
            unescaped += QLatin1Char(' ');
            break;
        case 'n':
            unescaped += QLatin1Char('\n');
            break;
        case 't':
            unescaped += QLatin1Char('\t');
            break;
        case 'r':
            unescaped += QLatin1Char('\r');
            break;
        default:
            return std::nullopt; // not a string escape: a desktop refuses the file
        }
    }
    // The length is checked because a single quote character would both start and end the text.
    if (unescaped.size() < 2 || !unescaped.startsWith(QLatin1Char('"')) || !unescaped.endsWith(QLatin1Char('"')))
        return std::nullopt;
    QString arg;
    // Second pass: undo the quoting. It runs from 1 to the last but one character, leaving out the
    // enclosing quotes.
    for (qsizetype i = 1; i + 1 < unescaped.size(); ++i) {
        const QChar c = unescaped[i];
        if (c == QLatin1Char('"'))
            return std::nullopt; // an unescaped quote would end the argument early
        if (c == QLatin1Char('\\')) {
            // The closing quote does not count as an escaped character. When the backslash is the
            // last one inside, `next` stays null and the check below refuses it.
            const QChar next = i + 2 < unescaped.size() ? unescaped[i + 1] : QChar();
            if (next != QLatin1Char('"') && next != QLatin1Char('`') && next != QLatin1Char('$') && next != QLatin1Char('\\'))
                return std::nullopt;
            arg += next;
            // With the loop's own step this passes both the backslash and the character it
            // protects.
            ++i;
            continue;
        }
        if (c == QLatin1Char('%')) {
            // A percent sign needs a second one before the closing quote; the pair yields one
            // sign.
            if (i + 2 >= unescaped.size() || unescaped[i + 1] != QLatin1Char('%'))
                return std::nullopt; // a field code inside the path
            arg += c;
            ++i;
            continue;
        }
        arg += c;
    }
    return arg;
}

// Gives the value of the first Exec line, without its five-character key, or an empty string when
// there is none. The key has to begin the line, so TryExec would not match.
QString execLine(const QString &entry)
{
    for (const QString &line : entry.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("Exec=")))
            return line.mid(5);
    }
    return QString();
}

// Sets a variable for one scope and puts back what was there.
class EnvironmentOverride
{
public:
    // The old value is read in the initialisers, before the body overwrites it. Only the pointer
    // to the name is kept, so the name must outlive the object, as a string literal does.
    EnvironmentOverride(const char *name, const QString &value)
        : m_name(name)
        , m_saved(qgetenv(name))
        , m_wasSet(qEnvironmentVariableIsSet(name))
    {
        qputenv(name, value.toLocal8Bit());
    }
    // Objects in one scope are undone in reverse order, so two overrides of the same variable
    // would still end with the first value.
    ~EnvironmentOverride()
    {
        if (m_wasSet)
            qputenv(m_name, m_saved);
        else
            qunsetenv(m_name);
    }
    // A copy would put the variable back a second time, perhaps after someone else had set it.
    EnvironmentOverride(const EnvironmentOverride &) = delete;
    EnvironmentOverride &operator=(const EnvironmentOverride &) = delete;

private:
    const char *m_name;
    QByteArray m_saved;
    // Tells a variable that was set but empty from one that was not set; `m_saved` is empty for
    // both.
    bool m_wasSet;
};

// An unreadable or missing file gives an empty array, not an error.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class ShellIntegrationTest : public QObject
{
    Q_OBJECT

private slots:
    void execArgumentSurvivesTheDesktopsReading_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("written");
        QTest::newRow("plain") << "/usr/bin/nuvask"
                               << "\"/usr/bin/nuvask\"";
        QTest::newRow("spaces") << "/opt/my games/nuvask"
                                << "\"/opt/my games/nuvask\"";
        QTest::newRow("quote") << "/a\"b/nuvask"
                               << "\"/a\\\\\"b/nuvask\"";
        // Each dollar sign and backtick gets one backslash for the quoting, and that backslash is
        // doubled by the string escape: two in the written text.
        QTest::newRow("dollar and backtick") << "/a$HOME`x`/nuvask"
                                             << "\"/a\\\\$HOME\\\\`x\\\\`/nuvask\"";
        // A backslash is doubled twice, once by the quoting and once by the string escape, so one
        // becomes four.
        QTest::newRow("backslash") << "/a\\b/nuvask"
                                   << "\"/a\\\\\\\\b/nuvask\"";
        QTest::newRow("field code") << "/a%f %u/nuvask"
                                    << "\"/a%%f %%u/nuvask\"";
        // These need no escape of their own; the enclosing quotes are enough.
        QTest::newRow("shell characters") << "/a;b|c&d>e'f/nuvask"
                                          << "\"/a;b|c&d>e'f/nuvask\"";
    }

    void execArgumentSurvivesTheDesktopsReading()
    {
        QFETCH(QString, path);
        QFETCH(QString, written);
        const QString quoted = QuoteExecArgument(path);
        QCOMPARE(quoted, written);
        // `readExecArgument` shares no code with the quoting, so an error in the escapes shows
        // even if the expected text had it too.
        QCOMPARE(readExecArgument(quoted), std::optional<QString>(path));
        // The file's field code stays outside the quotes, with a single percent sign. Inside, it
        // would be read as part of the path.
        QCOMPARE(execLine(DesktopEntryText(path)), quoted + QStringLiteral(" %f"));
    }

    void controlCharactersCannotBeRegistered()
    {
        // A line break in the path would start a second Exec line in the entry. An empty result
        // stands for a path that cannot be written.
        QCOMPARE(QuoteExecArgument(QStringLiteral("/a\nExec=/bin/evil")), QString());
        QTemporaryDir home;
        int runs = 0;
        // The last argument is what starts the refresh tools. Here it only counts, so the test
        // runs no program.
        const ShellRegistration r = RegisterShellFileTypes(QStringLiteral("/a\nb/nuvask"), home.path(),
                                                           [&runs](const QString &, const QStringList &) { ++runs; });
        QVERIFY(!r.desktopEntryWritten);
        QVERIFY(!r.outcome.ok());
        QVERIFY(!QFile::exists(home.filePath(QStringLiteral("applications/nuvask.desktop"))));
        // The file type is still registered; only the program entry is left out.
        QVERIFY(r.mimeInfoWritten);
        // One refresh instead of the two of a full registration, as no entry was written.
        QCOMPARE(runs, 1);
    }

    void mimeTypeNamesTheDocumentAndTheProgram()
    {
        const QString xml = MimeInfoText();
        QVERIFY(xml.contains(QLatin1String("<comment>MOO2 Document</comment>")));
        QVERIFY(DesktopEntryText(QStringLiteral("/x/nuvask")).contains(QStringLiteral("MimeType=%1;\n").arg(QLatin1String(kMimeType))));
        QVERIFY(xml.contains(QStringLiteral("<mime-type type=\"%1\">").arg(QLatin1String(kMimeType))));
    }

    // The desktop's own reading of the registered type, through Qt's reader of the same
    // files: every spelling of the extension is ours, and no pattern repeats another.
    void registeredTypeMatchesTheExtensionInAnyCase()
    {
        // Two folders: one takes the registration, the other stays empty and stands in for the
        // system's data folders, so that no type installed on the machine can answer.
        QTemporaryDir home;
        QTemporaryDir noSystemTypes;
        QVERIFY(RegisterShellFileTypes(QStringLiteral("/usr/bin/nuvask"), home.path(), {}).mimeInfoWritten);
        // Set before the database is made and first asked, so that its search finds these folders.
        const EnvironmentOverride dataHome("XDG_DATA_HOME", home.path());
        const EnvironmentOverride dataDirs("XDG_DATA_DIRS", noSystemTypes.path());

        const QMimeDatabase db;
        // Matching by extension does not look into the file, so the names need not exist.
        for (const char *name : {"A.GAM", "b.gam", "Mixed.Gam"})
            QCOMPARE(db.mimeTypeForFile(QString::fromLatin1(name), QMimeDatabase::MatchExtension).name(), QLatin1String(kMimeType));
        const QMimeType type = db.mimeTypeForName(QLatin1String(kMimeType));
        QVERIFY(type.isValid());
        QCOMPARE(type.comment(), QStringLiteral("MOO2 Document"));
        {
            // The desktop names the type in the user's language.
            const QLocale kept;
            QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
            // The same type object answers in the locale that is the default at the time of the
            // call.
            const QString german = type.comment();
            // Put back before the comparison, because a failed `QCOMPARE` leaves the function at
            // once and the later tests would run in German.
            QLocale::setDefault(kept);
            QCOMPARE(german, QStringLiteral("MOO2-Dokument"));
        }
        QCOMPARE(type.iconName(), QStringLiteral("nuvask"));
        // Patterns that differ only in case count as the same one here, so a pair such as *.GAM
        // and *.gam would fail.
        QStringList folded;
        for (const QString &glob : type.globPatterns())
            folded << glob.toLower();
        QCOMPARE(folded.removeDuplicates(), qsizetype(0));
    }

    void installedMimeFileIsTheOneWrittenAtStart()
    {
        // `NUVASK_RESOURCES` is a string literal, joined to the file name at compile time. The two
        // texts must agree byte for byte, so a change to one needs the same change to the other.
        QCOMPARE(readAll(QStringLiteral(NUVASK_RESOURCES "/nuvask.xml")), MimeInfoText().toUtf8());
        const QString installed = QString::fromUtf8(readAll(QStringLiteral(NUVASK_RESOURCES "/nuvask.desktop")));
        QVERIFY(installed.contains(QStringLiteral("MimeType=%1;\n").arg(QLatin1String(kMimeType))));
        // The installed entry speaks the languages of the one written at start.
        const QString written = DesktopEntryText(QStringLiteral("/usr/bin/nuvask"));
        for (const char *key : {"Name[de]=", "GenericName[de]=", "Comment[de]="}) {
            const qsizetype at = written.indexOf(QLatin1String(key));
            QVERIFY2(at >= 0, key);
            // The line is taken with its line break, so an installed value that merely begins with
            // the same words does not pass.
            const QString line = written.mid(at, written.indexOf(QLatin1Char('\n'), at) - at + 1);
            QVERIFY2(installed.contains(line), qPrintable(line));
        }
    }

    void writtenOnceRefreshedOnlyForWhatChanged()
    {
        QTemporaryDir home;
        // The space in the path takes the registration through the quoting as well.
        const QString exe = QStringLiteral("/opt/nu vask/bin/nuvask");
        const QString desktop = home.filePath(QStringLiteral("applications/nuvask.desktop"));
        const QString mime = home.filePath(QStringLiteral("mime/packages/nuvask.xml"));
        const QString icon = home.filePath(QStringLiteral("icons/hicolor/scalable/apps/nuvask.svg"));
        std::vector<std::pair<QString, QStringList>> runs;
        // Notes each program and its arguments in the order of the calls instead of starting it.
        const auto record = [&runs](const QString &program, const QStringList &args) {
            runs.emplace_back(program, args);
        };

        ShellRegistration r = RegisterShellFileTypes(exe, home.path(), record);
        QVERIFY(r.desktopEntryWritten);
        QVERIFY(r.mimeInfoWritten);
        QVERIFY(r.outcome.ok());
        QCOMPARE(readAll(desktop), DesktopEntryText(exe).toUtf8());
        QCOMPARE(readAll(mime), MimeInfoText().toUtf8());
        QVERIFY(r.iconWritten);
        QCOMPARE(readAll(icon), readAll(QStringLiteral(NUVASK_RESOURCES "/nuvask.svg")));
        // One run for each database; the icon brings none of its own. The MIME database comes
        // first.
        QCOMPARE(runs.size(), std::size_t(2));
        QCOMPARE(runs[0].first, QStringLiteral("update-mime-database"));
        // The tool gets the mime folder, not the packages folder in it where the file was written.
        QCOMPARE(runs[0].second, QStringList{home.filePath(QStringLiteral("mime"))});
        QCOMPARE(runs[1].first, QStringLiteral("update-desktop-database"));
        QCOMPARE(runs[1].second, QStringList{home.filePath(QStringLiteral("applications"))});

        // Equal files stay untouched: same inode, no refresh.
        const QDateTime stamp = QFileInfo(desktop).lastModified();
        // Cleared so that the next check sees only the runs of the second registration.
        runs.clear();
        r = RegisterShellFileTypes(exe, home.path(), record);
        QVERIFY(!r.desktopEntryWritten);
        QVERIFY(!r.mimeInfoWritten);
        QVERIFY(!r.iconWritten);
        QVERIFY(runs.empty());
        QCOMPARE(QFileInfo(desktop).lastModified(), stamp);

        // Another executable changes the entry alone.
        r = RegisterShellFileTypes(QStringLiteral("/usr/bin/nuvask"), home.path(), record);
        QVERIFY(r.desktopEntryWritten);
        QVERIFY(!r.mimeInfoWritten);
        // The list was still empty after the registration that changed nothing, so this one run
        // belongs to the new executable. Its path stands in the entry but not in the MIME file.
        QCOMPARE(runs.size(), std::size_t(1));
        QCOMPARE(runs[0].first, QStringLiteral("update-desktop-database"));
        QCOMPARE(readAll(desktop), DesktopEntryText(QStringLiteral("/usr/bin/nuvask")).toUtf8());

        // An icon removed by hand comes back at the next start.
        QVERIFY(QFile::remove(icon));
        // Uses the executable of the last registration, so the entry is already up to date and
        // only the icon is missing.
        r = RegisterShellFileTypes(QStringLiteral("/usr/bin/nuvask"), home.path(), record);
        QVERIFY(r.iconWritten);
        QVERIFY(!r.desktopEntryWritten);
        QCOMPARE(readAll(icon), IconSvg());
    }

    // The desktop looks the icon up by the name that the entry and the type give.
    void iconIsWrittenUnderTheNameBothGive()
    {
        const QString entry = DesktopEntryText(QStringLiteral("/usr/bin/nuvask"));
        // The line break in the search text ties the key to the start of a line. It also makes the
        // match six characters long, which is the 6 below.
        const qsizetype at = entry.indexOf(QLatin1String("\nIcon="));
        QVERIFY(at >= 0);
        // The search for the end starts one further on, or it would find the line break just
        // matched. With `at` 0 and the next break at 12, the name has 12 - 0 - 6 = 6 characters.
        const QString name = entry.mid(at + 6, entry.indexOf(QLatin1Char('\n'), at + 1) - at - 6);
        // Without folder and .svg the path has to give the same name, as a desktop finds a theme
        // icon by its base name.
        QCOMPARE(QFileInfo(QLatin1String(kIconPath)).completeBaseName(), name);
        QVERIFY(MimeInfoText().contains(QStringLiteral("<icon name=\"%1\"/>").arg(name)));
        QVERIFY(QLatin1String(kIconPath).startsWith(QLatin1String("icons/hicolor/")));
    }

    void dataHomeFollowsXdg()
    {
        const QByteArray saved = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", "/tmp/some/where/");
        // The slash at the end is dropped, so paths can be joined to it with one of their own.
        QCOMPARE(UserDataHome(), QStringLiteral("/tmp/some/where"));
        // A relative value is invalid and ignored.
        qputenv("XDG_DATA_HOME", "relative/dir");
        QCOMPARE(UserDataHome(), QDir::homePath() + QStringLiteral("/.local/share"));
        qunsetenv("XDG_DATA_HOME");
        // Without the variable the same default applies as for a relative value.
        QCOMPARE(UserDataHome(), QDir::homePath() + QStringLiteral("/.local/share"));
        // The variable is unset at this point, so only a value that was there before has to be put
        // back.
        if (!saved.isNull())
            qputenv("XDG_DATA_HOME", saved);
    }

    // Tests that turn on Qt's test mode must not register into the user's real folder.
    void dataHomeFollowsQtsTestMode()
    {
        // The variable holds a valid absolute path, so the result below shows that the test mode
        // goes before it.
        const EnvironmentOverride dataHome("XDG_DATA_HOME", QStringLiteral("/tmp/some/where"));
        QStandardPaths::setTestModeEnabled(true);
        const QString home = UserDataHome();
        // The mode holds for the whole process, so it is switched off before the comparison can
        // leave the function.
        QStandardPaths::setTestModeEnabled(false);
        QCOMPARE(home, QDir::homePath() + QStringLiteral("/.qttest/share"));
    }
};

QTEST_GUILESS_MAIN(ShellIntegrationTest)
#include "ShellIntegrationTest.moc"
