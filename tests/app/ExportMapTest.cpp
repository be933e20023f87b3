// nuvask --export-map as a process: the map of a game in a PNG, with no display, and the
// errors it reports.
#include "FilePath.h"
#include "GameFiles.h"
#include "NuvaskDoc.h"
#include "NuvaskView.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace nuvask;
using namespace nuvask::testing;

namespace {

// Starts the nuvask executable as a child process and judges it from outside, by its exit code,
// its two output streams and the files it leaves. Every start goes through runNuvask, which hands
// back one Run. The picture tests then open the same game in a CNuvaskDoc and CNuvaskView inside
// the test process and compare pixels. Tests share the folder m_dir under file names of their own,
// while those that list a folder's contents make a separate one. A slot ending in _data supplies
// the rows for the slot of the same name.
struct Run
{
    // Stays -1 when the child timed out, crashed or never started, so checks for 0 or 2 both fail
    // then.
    int exitCode = -1;
    QString errors;
    QString output;
};

// The editor with no display at all, and a platform named that would need one; limits is
// shell text run before it (a file-size limit), when given.
Run runNuvask(const QStringList &arguments, const QString &limits = QString())
{
    QProcess process;
    // Works on a copy of the test's environment: only the child loses its display, while the views
    // built in this process keep theirs.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    process.setProcessEnvironment(env);
    // exec puts the editor in the shell's place, so the limits bind the editor and the exit code
    // is its own. The first word after the script becomes $0, the rest "$@". The limits text may
    // also change those arguments, as namesThatAreNotUtf8AreTakenByteForByte does with set -- to
    // append two names.
    if (limits.isEmpty()) {
        process.start(QStringLiteral(NUVASK_EXECUTABLE), arguments);
    } else {
        // sh -c 'LIMITS; exec "$0" "$@"' NUVASK ARGUMENTS...
        process.start(QStringLiteral("sh"), QStringList{QStringLiteral("-c"), limits + QStringLiteral("; exec \"$0\" \"$@\""),
                                                        QStringLiteral(NUVASK_EXECUTABLE)}
                                                + arguments);
    }
    Run run;
    // waitForFinished is also false when the program could not be started. The exit status is
    // asked separately because a crashed process has no meaningful exit code.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit) {
        process.kill();
        run.errors = QStringLiteral("did not finish normally");
        return run;
    }
    run.exitCode = process.exitCode();
    // The two streams are kept apart, so a test that looks for a message in errors is not
    // satisfied by the same text on standard output.
    run.errors = QString::fromLocal8Bit(process.readAllStandardError());
    run.output = QString::fromLocal8Bit(process.readAllStandardOutput());
    return run;
}

} // namespace

// QtTest calls the private slots in the order they are declared, with initTestCase ahead of the
// tests. m_dir lives as long as the object and takes its files with it at the end.
class ExportMapTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    // A failure here keeps QtTest from running the tests, which would otherwise write to paths in
    // a folder that does not exist.
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // Options that only print answer without a display, as a package's test runs them.
    void printingOptionsNeedNoDisplay_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("expected");
        // Adjacent string literals are joined at compile time, so the expected text follows the
        // version the build defines.
        QTest::newRow("--version") << QStringLiteral("--version") << QStringLiteral("nuvask " NUVASK_PROJECT_VERSION);
        QTest::newRow("-v") << QStringLiteral("-v") << QStringLiteral("nuvask " NUVASK_PROJECT_VERSION);
        QTest::newRow("--help") << QStringLiteral("--help") << QStringLiteral("--export-map");
    }

    void printingOptionsNeedNoDisplay()
    {
        QFETCH(QString, option);
        QFETCH(QString, expected);
        const Run run = runNuvask({option});
        QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
        // Looks for a part of the output only: --help prints more than the one option named in its
        // row.
        QVERIFY2(run.output.contains(expected), qPrintable(run.output));
    }

    void realGameIsTheViewsSquare()
    {
        const QString fixture = QStringLiteral(NUVASK_SHARED_FIXTURES "/real-2player.GAM");
        // The fixture may be missing from a checkout, which is reported as a skip and not as a
        // failure.
        if (!QFileInfo::exists(fixture))
            QSKIP("the shared fixture is absent");
        const QString out = m_dir.filePath(QStringLiteral("real.png"));
        const Run run = runNuvask({QStringLiteral("--export-map"), out, fixture});
        QVERIFY2(run.exitCode == 0, qPrintable(run.errors));

        QImage exported(out);
        // A null image means the file is missing or cannot be read as a picture, which an exit
        // code of 0 alone would not show.
        QVERIFY(!exported.isNull());
        QCOMPARE(exported.size(), QSize(550, 550));

        CNuvaskDoc doc;
        // FailureOf yields an empty optional when the open succeeded.
        QCOMPARE(FailureOf(doc.OnOpenDocument(fixture)), std::nullopt);
        CNuvaskView view(doc);
        // QImage equality includes the pixel format, and the one a PNG is loaded with need not be
        // the one the view paints in. Both sides are brought to RGB32 so that only the colours
        // decide.
        QCOMPARE(exported.convertToFormat(QImage::Format_RGB32), view.MapSquare().convertToFormat(QImage::Format_RGB32));
    }

    // --names and --owners add what the window draws with them; without them the export is
    // the window's map at 100 %, pixel for pixel.
    void overlaysOnlyWhenAskedFor_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<bool>("names");
        QTest::addColumn<bool>("owners");
        QTest::newRow("neither") << QStringList() << false << false;
        QTest::newRow("names") << QStringList{"--names"} << true << false;
        QTest::newRow("owners") << QStringList{"--owners"} << false << true;
        // Gives the two options in the opposite order to the columns, so their order on the
        // command line is shown not to matter.
        QTest::newRow("both") << QStringList{"--owners", "--names"} << true << true;
    }

    void overlaysOnlyWhenAskedFor()
    {
        QFETCH(QStringList, options);
        QFETCH(bool, names);
        QFETCH(bool, owners);
        const QString fixture = QStringLiteral(NUVASK_SHARED_FIXTURES "/real-2player.GAM");
        if (!QFileInfo::exists(fixture))
            QSKIP("the shared fixture is absent");
        const QString out = m_dir.filePath(QStringLiteral("overlays.png"));
        const Run run = runNuvask(options + QStringList{QStringLiteral("--export-map"), out, fixture});
        QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
        const QImage exported = QImage(out).convertToFormat(QImage::Format_RGB32);

        CNuvaskDoc doc;
        QCOMPARE(FailureOf(doc.OnOpenDocument(fixture)), std::nullopt);
        CNuvaskView view(doc);
        // The map is cut out below from (5, 5) with 550 pixels a side, so the window must be at
        // least 555 by 555; 600 leaves room.
        view.resize(600, 600);
        view.setOverlays({names, owners});
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // Nothing hovered or selected: the window shows what the export holds.
        const QImage shown = view.grab().toImage().convertToFormat(QImage::Format_RGB32).copy(5, 5, 550, 550);
        QCOMPARE(exported, shown);
        // MapSquare is taken with the overlays off, as the plain map to compare against.
        view.setOverlays({});
        const QImage plain = view.MapSquare().convertToFormat(QImage::Format_RGB32);
        // Guards against both sides ignoring the options, which the comparison above would not
        // notice. For the names row !true && !false is false, so the export must differ from the
        // plain map; only the row without options must equal it.
        QCOMPARE(exported == plain, !names && !owners);
    }

    void failures_data()
    {
        QTest::addColumn<QString>("game"); // file name; written with `size` bytes unless size < 0
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("output"); // relative to the temporary folder
        QTest::addColumn<QString>("message");
        QTest::newRow("short file") << "short.GAM" << 1000 << "short.png"
                                    << "Unexpected file format.";
        QTest::newRow("empty file") << "empty.GAM" << 0 << "empty.png"
                                    << "Unexpected file format.";
        QTest::newRow("missing file") << "missing.GAM" << -1 << "missing.png" << CauseText(SystemError::NoSuchFile);
        // The game is complete here, so the missing output folder is the only thing wrong. The
        // size is cast because the column holds int, and QtTest requires the exact type. The
        // message stops before the path, which changes with the temporary folder.
        QTest::newRow("unwritable picture") << "fine.GAM" << int(SaveImage::kSize) << "no/such/folder/out.png"
                                            << "Cannot write ";
    }

    void failures()
    {
        QFETCH(QString, game);
        QFETCH(int, size);
        QFETCH(QString, output);
        QFETCH(QString, message);
        const QString path = m_dir.filePath(game);
        // -1 writes no file at all, while 0 writes an empty one: left(0) gives no bytes.
        if (size >= 0)
            QVERIFY(WriteBytes(path, GameBytes(40).left(size)));
        const QString out = m_dir.filePath(output);
        const Run run = runNuvask({QStringLiteral("--export-map"), out, path});
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.errors.contains(message), qPrintable(run.errors));
        // A failed export must not leave a picture behind, not even an empty one.
        QVERIFY(!QFileInfo::exists(out));
    }

    // Names are bytes: a game and an output whose names are not UTF-8 (an older system's
    // Latin-1) are read and written under exactly the names given, and under no other.
    void namesThatAreNotUtf8AreTakenByteForByte()
    {
        if (QSysInfo::kernelType() == QLatin1String("winnt"))
            QSKIP("names are bytes, and a POSIX shell makes them, only on POSIX systems");
        // A folder of its own, because the test ends by listing it and expects exactly two names.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const std::filesystem::path folder = NativePath(dir.path());
        // The escape \xe9 ends at the dot, which is no hexadecimal digit. The shell text writes
        // the same byte in octal: \351 is 3*64 + 5*8 + 1 = 233 = 0xE9. A lone 0xE9 is not valid
        // UTF-8, so the names stay std::string and are opened through std::filesystem, not through
        // QString.
        const std::string game = "latin\xe9.GAM", out = "map\xe9.png";
        const QByteArray bytes = GameBytes(42);
        {
            // The inner block destroys the stream, which flushes and closes the game before the
            // editor reads it.
            std::ofstream file(folder / game, std::ios::binary);
            file.write(bytes.constData(), bytes.size());
            QVERIFY(file.good());
        }
        // The shell makes the names from octal escapes: no decoding on the way to the editor.
        const Run run = runNuvask({QStringLiteral("--export-map")}, QStringLiteral("cd '%1' && set -- \"$@\" \"$(printf 'map\\351.png')\" "
                                                                                   "\"$(printf 'latin\\351.GAM')\"")
                                                                        .arg(dir.path()));
        QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
        std::vector<std::string> names;
        for (const auto &entry : std::filesystem::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        // directory_iterator promises no order. After sorting, "latin" comes before "map", as in
        // the expected list.
        std::sort(names.begin(), names.end());
        QCOMPARE(names, (std::vector<std::string>{game, out}));
        std::ifstream png(folder / out, std::ios::binary);
        // The extra parentheses keep this from being parsed as a function declaration. The picture
        // is decoded from memory because loading it by path would take the name through a QString.
        const std::string written((std::istreambuf_iterator<char>(png)), std::istreambuf_iterator<char>());
        const QImage image = QImage::fromData(QByteArray::fromStdString(written), "PNG");
        QCOMPARE(image.size(), QSize(550, 550));
    }

    // Outputs that must not be written: the game itself by its name or a link, a pipe, a device
    // that is full, and a file past the size limit. Each exits 2 with the game as it was, an
    // old picture kept, and nothing left beside them.
    void refusedOutputsLeaveEverythingAsItWas_data()
    {
        QTest::addColumn<QString>("output"); // in the folder; "@game" is the game itself
        QTest::addColumn<QString>("game");   // in the folder
        QTest::addColumn<QString>("limits");
        QTest::addColumn<QString>("message"); // %1: the output as given, %2: the game
        QTest::newRow("the game itself") << "@game"
                                         << "g.GAM"
                                         << ""
                                         << "%1 is the game being read";
        QTest::newRow("a link to the game") << "soft.png"
                                            << "g.GAM"
                                            << ""
                                            << "%1 is the game being read";
        // A hard link is a second name of the same file with no target to follow, so comparing or
        // resolving paths would not reveal the game.
        QTest::newRow("a hard link to the game") << "hard.png"
                                                 << "g.GAM"
                                                 << ""
                                                 << "%1 is the game being read";
        // Opening a pipe for writing blocks until somebody reads it. An editor that tried would
        // run into the 30 seconds of runNuvask and come back with -1 instead of 2.
        QTest::newRow("a pipe as output") << "fifo.png"
                                          << "g.GAM"
                                          << ""
                                          << "Cannot write %1:\nIs a named pipe, not a regular file.";
        QTest::newRow("a full device") << "/dev/full"
                                       << "g.GAM"
                                       << ""
                                       << "Cannot write %1:\nIs a device, not a regular file.";
        // POSIX counts ulimit -f in blocks of 512 bytes, so 2 allows 1024 bytes; the row relies on
        // the picture being larger.
        QTest::newRow("a size limit") << "old.png"
                                      << "g.GAM"
                                      << "ulimit -f 2"
                                      << "Cannot write %1:\n" + CauseText(SystemError::FileTooLarge) + ".";
        QTest::newRow("a pipe as the game") << "new.png"
                                            << "fifo.png"
                                            << ""
                                            << "Cannot open %2:\nIs a named pipe, not a regular file.";
    }

    void refusedOutputsLeaveEverythingAsItWas()
    {
        QFETCH(QString, output);
        QFETCH(QString, game);
        QFETCH(QString, limits);
        QFETCH(QString, message);
        // WhyNoFileSizeLimit returns the reason for skipping, or null where a limit can be set.
        if (!limits.isEmpty() && WhyNoFileSizeLimit())
            QSKIP(WhyNoFileSizeLimit());
        if (output.startsWith(QLatin1Char('/')) && !QFileInfo::exists(output))
            QSKIP("the system has no such device");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // The pipe is made for every row, not only for the two that name it, so each row also
        // checks that it survives.
        if (!MakeNamedPipe(dir.filePath(QStringLiteral("fifo.png"))))
            QSKIP("the system has no named pipes among its files");
        const QString gamePath = dir.filePath(game);
        const QByteArray bytes = GameBytes(41);
        // In the last row the game path is the pipe itself. No game is written and no hard link
        // made then, and the soft link points at the pipe.
        const bool gameIsAFile = game != QLatin1String("fifo.png");
        if (gameIsAFile) {
            QVERIFY(WriteBytes(gamePath, bytes));
            std::filesystem::create_hard_link(NativePath(gamePath), NativePath(dir.filePath(QStringLiteral("hard.png"))));
        }
        QVERIFY(QFile::link(gamePath, dir.filePath(QStringLiteral("soft.png"))));
        QVERIFY(WriteBytes(dir.filePath(QStringLiteral("old.png")), QByteArrayLiteral("old")));
        // "@game" becomes the path of g.GAM, "/dev/full" is used as it stands, and a plain name
        // such as "soft.png" is placed in the folder.
        const QString out = output == QLatin1String("@game")      ? gamePath
                            : output.startsWith(QLatin1Char('/')) ? output
                                                                  : dir.filePath(output);
        // Hidden brings in names that start with a dot, such as a leftover temporary file, and
        // System brings in pipes and broken links. Without them the comparison at the end could
        // miss a change.
        const QStringList before =
            QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);

        const Run run = runNuvask({QStringLiteral("--export-map"), out, gamePath}, limits);
        QCOMPARE(run.exitCode, 2);
        // replace() is used because arg() fills the lowest number present: in the row that has
        // only %2, the output's path would land in the game's place.
        const QString expected =
            QString(message).replace(QLatin1String("%1"), QDir::toNativeSeparators(out)).replace(QLatin1String("%2"), QDir::toNativeSeparators(gamePath));
        // The errors may start with Qt's own notes about the environment.
        QVERIFY2(run.errors.endsWith(expected + QLatin1Char('\n')), qPrintable(run.errors));
        // Left out for the pipe, since opening it for reading would wait for a writer.
        if (gameIsAFile)
            QCOMPARE(ReadBytes(gamePath), bytes);
        QCOMPARE(ReadBytes(dir.filePath(QStringLiteral("old.png"))), QByteArrayLiteral("old"));
        // The pipe is still a pipe, not a file put in its place.
        QVERIFY(!QFileInfo(dir.filePath(QStringLiteral("fifo.png"))).isFile());
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System), before);
    }

    void missingGameArgument()
    {
        const Run run = runNuvask({QStringLiteral("--export-map"), m_dir.filePath(QStringLiteral("x.png"))});
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.errors.contains(QStringLiteral("Usage: nuvask --export-map OUT.png GAME.GAM")), qPrintable(run.errors));
    }
};

// QTEST_MAIN supplies main() with the application object that the views need. The moc output is
// included below because a Q_OBJECT class is defined in this source file.
QTEST_MAIN(ExportMapTest)
#include "ExportMapTest.moc"
