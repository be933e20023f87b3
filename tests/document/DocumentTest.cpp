// The document's file operations: what Open, New and Save do to the image, the tail, the
// flags, the path and the modified flag, on success and on each failure.
#include "FileFaults.h"
#include "FilePath.h"
#include "GameFiles.h"
#include "NuvaskDoc.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <filesystem>
#include <system_error>

using namespace nuvask;
using namespace nuvask::testing;

namespace {

// The ways a save is made to fail. The data rows pair each with the cause the user is told, and
// the test's switch sets the fault up, so a new value needs a row and a case.
enum class SaveFault {
    ReadOnlyFolder,
    ReadOnlyFile,
    FullInImage,
    FullInTail,
    FullAtLastByte,
    FolderDeleted,
    FolderAtPath,
    ReplaceRefused,
};

// A deep copy, so a snapshot taken before an operation does not change with the document's image.
// The length is fixed at SaveImage::kSize.
QByteArray imageBytes(CNuvaskDoc &doc)
{
    return QByteArray(reinterpret_cast<const char *>(doc.GetImage().data()), static_cast<qsizetype>(SaveImage::kSize));
}

// A copy like imageBytes, but with the length the document holds at the time, which may be 0.
QByteArray tailBytes(const CNuvaskDoc &doc)
{
    return QByteArray(reinterpret_cast<const char *>(doc.GetTail().data()), static_cast<qsizetype>(doc.GetTail().size()));
}

// Everything a failed operation must leave as it was.
struct DocState
{
    // The seven values that make up the state: contents, flags and names. A value added here must
    // also be added to of() and to the comparison, or a change in it would go unnoticed.
    QByteArray image, tail;
    bool loaded, mapReady, modified;
    QString path, title;

    // Fills the fields in the order of their declaration; the three flags would swap without a
    // compiler error if that order changed.
    static DocState of(CNuvaskDoc &doc)
    {
        return {imageBytes(doc),  tailBytes(doc),    doc.IsGameLoaded(), doc.IsMapReady(),
                doc.IsModified(), doc.GetPathName(), doc.GetTitle()};
    }
    // Compares the contents byte for byte, so a single changed byte in the image or tail makes two
    // states differ.
    bool operator==(const DocState &o) const
    {
        return image == o.image && tail == o.tail && loaded == o.loaded && mapReady == o.mapReady
               && modified == o.modified && path == o.path && title == o.title;
    }
};

} // namespace

// The tests write game files with GameBytes, pass them through a CNuvaskDoc and compare the files
// and the document with the bytes expected. The failure tests take a DocState snapshot, bring
// about one fault, try the operation, and then check the message, the snapshot and what lies in
// the folder. Guards that change permissions or limits live in narrow scopes, so that their effect
// ends with the operation or the test.
class DocumentTest : public QObject
{
    Q_OBJECT

private:
    // One folder for the whole run, shared by the tests that call file(), so their file names must
    // not get in each other's way. Tests that list a whole folder or change its permissions make
    // one of their own.
    QTemporaryDir m_dir;

    QString file(const QString &name) const { return m_dir.filePath(name); }

    // A document that holds game 1 with a tail, marked modified by an edit.
    void openEditedGame(CNuvaskDoc &doc)
    {
        QVERIFY(WriteBytes(file(QStringLiteral("before.GAM")), GameBytes(1, 300)));
        QVERIFY(doc.OnOpenDocument(file(QStringLiteral("before.GAM"))).ok());
        // Flipping all eight bits surely changes the byte, whatever it held. The write goes
        // straight into the image, so the modified flag is set by hand on the next line.
        doc.GetImage().data()[100] ^= 0xFF;
        doc.SetModified(true);
    }

private slots:
    // Qt Test calls this first and runs none of the tests if it fails, so they can rely on the
    // folder.
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void startsEmpty()
    {
        CNuvaskDoc doc;
        QVERIFY(!doc.IsGameLoaded());
        QVERIFY(!doc.IsMapReady());
        QVERIFY(!doc.IsModified());
        QCOMPARE(doc.GetTitle(), QStringLiteral("Untitled"));
        // Before any game is opened the image is already there at full size, all zeros.
        QCOMPARE(imageBytes(doc), QByteArray(static_cast<qsizetype>(SaveImage::kSize), '\0'));
    }

    // The edges of the tail's length: none, the shortest there can be, and one long enough to need
    // several pieces.
    void openAndSaveKeepEveryByte_data()
    {
        QTest::addColumn<int>("tailSize");
        QTest::newRow("image only") << 0;
        QTest::newRow("one-byte tail") << 1;
        QTest::newRow("tail of several pieces") << 2500;
    }

    void openAndSaveKeepEveryByte()
    {
        QFETCH(int, tailSize);
        const QByteArray game = GameBytes(2, tailSize);
        const QString in = file(QStringLiteral("in.GAM"));
        const QString out = file(QStringLiteral("out.GAM"));
        QVERIFY(WriteBytes(in, game));

        CNuvaskDoc doc;
        // The spies are made before the open, so the counts below say that one open gives one
        // title change and one reset.
        QSignalSpy titles(&doc, &CNuvaskDoc::titleChanged);
        QSignalSpy resets(&doc, &CNuvaskDoc::documentReset);
        // FailureOf gives nullopt on success and the message otherwise, so a failed comparison
        // prints the reason.
        QCOMPARE(FailureOf(doc.OnOpenDocument(in)), std::nullopt);
        QVERIFY(doc.IsGameLoaded());
        QVERIFY(doc.IsMapReady());
        QVERIFY(!doc.IsModified());
        QCOMPARE(doc.GetPathName(), QFileInfo(in).absoluteFilePath());
        QCOMPARE(doc.GetTitle(), QStringLiteral("in.GAM"));
        QCOMPARE(titles.count(), 1);
        QCOMPARE(resets.count(), 1);
        // What follows the fixed-size image in the file is the tail: a tailSize of 1 must leave
        // one byte, not be dropped or padded.
        QCOMPARE(doc.GetTail().size(), static_cast<std::size_t>(tailSize));

        doc.SetModified(true);
        QFile::remove(out); // left by the row before; a new file gets no backup
        QCOMPARE(FailureOf(doc.OnSaveDocument(out)), std::nullopt);
        QVERIFY(!doc.IsModified());
        // Saving under another name moves the document to that name, as Save As does.
        QCOMPARE(doc.GetTitle(), QStringLiteral("out.GAM"));
        // Image and tail come back in one comparison, so a lost, added or moved byte fails it.
        QCOMPARE(ReadBytes(out), game);
        // Nothing of the temporary file is left beside the game.
        QCOMPARE(QDir(m_dir.path()).entryList({QStringLiteral("out*")}, QDir::Files), QStringList{QStringLiteral("out.GAM")});
    }

    void saveRecomputesLaneMasks()
    {
        CNuvaskDoc doc;
        SaveImage &image = doc.GetImage();
        // A black hole in the middle of a route between two systems.
        image.setStarCount(3);
        const struct
        {
            // Stars 0 and 1 lie at x 100 and 300 on the line y = 100; star 2, the black hole, is
            // at x 200, exactly halfway between them.
            int x, y, color;
        } stars[] = {{100, 100, 1}, {300, 100, 1}, {200, 100, StarRecord::kBlackHole}};
        for (int i = 0; i < 3; ++i) {
            // s is not stored back after the setters, so they must reach the image itself through
            // it.
            StarRecord s = image.star(i);
            s.setName("S");
            s.setX(static_cast<std::uint16_t>(stars[i].x));
            s.setY(static_cast<std::uint16_t>(stars[i].y));
            s.setColor(static_cast<std::uint8_t>(stars[i].color));
        }
        const QString out = file(QStringLiteral("lanes.GAM"));
        QCOMPARE(FailureOf(doc.OnSaveDocument(out)), std::nullopt);
        // The result is checked in a second document, which knows only what went into the file.
        CNuvaskDoc back;
        QCOMPARE(FailureOf(back.OnOpenDocument(out)), std::nullopt);
        // The block is recorded at both ends: star 0 has it for star 1, and star 1 for star 0.
        QVERIFY(back.GetImage().star(0).laneBlocked(1));
        QVERIFY(back.GetImage().star(1).laneBlocked(0));
    }

    // A game handed over in memory (by a browser) is read by the same rules as a file.
    void openFromMemoryReadsAsAFileIs()
    {
        const QByteArray game = GameBytes(5, 2500);
        CNuvaskDoc doc;
        QCOMPARE(FailureOf(doc.OnOpenDocument(QStringLiteral("given.GAM"), game)), std::nullopt);
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(doc.GetImage().data()), SaveImage::kSize), game.left(SaveImage::kSize));
        // The split is the same as for a file: the first SaveImage::kSize bytes are the image and
        // the other 2500 are the tail.
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(doc.GetTail().data()), static_cast<qsizetype>(doc.GetTail().size())),
                 game.mid(SaveImage::kSize));
        QCOMPARE(doc.GetTitle(), QStringLiteral("given.GAM"));
        QVERIFY(doc.IsGameLoaded());

        const DocState before = DocState::of(doc);
        // One byte less than an image is refused, and the document goes on holding given.GAM.
        QCOMPARE(FailureOf(doc.OnOpenDocument(QStringLiteral("short.GAM"), game.left(SaveImage::kSize - 1))),
                 QStringLiteral("Unexpected file format."));
        QVERIFY(DocState::of(doc) == before);
    }

    void failedOpenKeepsTheGame_data()
    {
        QTest::addColumn<QString>("name");
        // -1: no file, -2: a folder, -3: a game nobody may read, -4: a game with too long a tail,
        // -5: a named pipe that nobody writes to (refused at once, not read as an empty file)
        QTest::addColumn<int>("size");
        // A message with %1 gets the path filled in and is compared by its beginning only; that
        // lets the folder row leave out the cause. One without %1 must match whole.
        QTest::addColumn<QString>("message");
        QTest::newRow("empty file") << "empty.GAM" << 0 << "Unexpected file format.";
        QTest::newRow("one byte short") << "short.GAM" << 207999 << "Unexpected file format.";
        QTest::newRow("missing file") << "missing.GAM" << -1
                                      << QStringLiteral("Cannot open %1:\n") + CauseText(SystemError::NoSuchFile)
                                             + QStringLiteral(".");
        QTest::newRow("a folder") << "folder.GAM" << -2 << "Cannot open %1:\n";
        QTest::newRow("unreadable file") << "locked.GAM" << -3 << "Cannot open %1:\n" + CauseText(SystemError::AccessDenied) + ".";
        QTest::newRow("tail above the limit") << "huge.GAM" << -4 << "Cannot open %1:\nThe file is too large to be a saved game.";
        QTest::newRow("named pipe") << "pipe.GAM" << -5 << "Cannot open %1:\nIs a named pipe, not a regular file.";
    }

    void failedOpenKeepsTheGame()
    {
        QFETCH(QString, name);
        QFETCH(int, size);
        QFETCH(QString, message);
        const QString path = file(name);
        // Sizes from 0 up cut a good game to that length, so 0 gives an empty file. For -1 nothing
        // is made, and the file is missing.
        if (size >= 0 || size == -3 || size == -4)
            QVERIFY(WriteBytes(path, size >= 0 ? GameBytes(3).left(size) : GameBytes(3)));
        else if (size == -2)
            QVERIFY(QDir().mkpath(path));
        else if (size == -5 && !MakeNamedPipe(path))
            QSKIP("the system has no named pipes among its files");
        // One byte more than the largest image and tail together, so the limit itself is what is
        // tested.
        if (size == -4) // sparse: the zeros take no room on the disk
            QVERIFY(QFile::resize(path, static_cast<qint64>(SaveImage::kSize + kMaxTailSize + 1)));

        CNuvaskDoc doc;
        // The document holds an edited game before the failing open; with an empty one there would
        // be nothing to lose.
        openEditedGame(doc);
        const DocState before = DocState::of(doc);
        // Made after the game was opened, so that open's own reset is not counted.
        QSignalSpy resets(&doc, &CNuvaskDoc::documentReset);
        // Declared outside the if, so the lock lasts through the open below. Rows other than -3
        // leave it empty.
        std::optional<PathPermissions> locked;
        if (size == -3) {
            if (const char *why = WhyNoUnreadableFile())
                QSKIP(why);
            locked.emplace(path, kNoAccess);
            QVERIFY(locked->ok());
            // Shows that the lock really bars reading; otherwise an open that succeeds could be
            // blamed on the document.
            QVERIFY(!CanReadFile(path));
        }
        const std::optional<QString> error = FailureOf(doc.OnOpenDocument(path));
        // Gives the access back right after the attempt, before the checks, any of which may end
        // the test.
        locked.reset();
        QVERIFY(error);
        if (message.contains(QLatin1String("%1")))
            QVERIFY2(error->startsWith(message.arg(QDir::toNativeSeparators(path))), qPrintable(*error));
        else
            QCOMPARE(*error, message);
        QVERIFY(DocState::of(doc) == before);
        // Views are not told to start over when nothing was replaced.
        QCOMPARE(resets.count(), 0);
    }

    void newLeavesNothingOfTheOldGame()
    {
        CNuvaskDoc doc;
        // Gives New something to clear: an edited image, a tail of 300 bytes, a path and the
        // modified flag.
        openEditedGame(doc);
        QSignalSpy titles(&doc, &CNuvaskDoc::titleChanged);
        QSignalSpy resets(&doc, &CNuvaskDoc::documentReset);
        doc.OnNewDocument();
        QCOMPARE(imageBytes(doc), QByteArray(static_cast<qsizetype>(SaveImage::kSize), '\0'));
        QVERIFY(doc.GetTail().empty());
        QVERIFY(!doc.IsGameLoaded());
        QVERIFY(!doc.IsMapReady());
        QVERIFY(!doc.IsModified());
        QVERIFY(doc.GetPathName().isEmpty());
        QCOMPARE(titles.count(), 1);
        QCOMPARE(titles.at(0).at(0).toString(), QStringLiteral("Untitled"));
        QCOMPARE(resets.count(), 1);

        // So a save after New is a blank image, never the old game's tail behind it.
        const QString out = file(QStringLiteral("new.GAM"));
        QCOMPARE(FailureOf(doc.OnSaveDocument(out)), std::nullopt);
        // The length shows that no tail was written. The image stays all zeros too: with no stars
        // there are no lanes to mark when the save works them out.
        QCOMPARE(ReadBytes(out), QByteArray(static_cast<qsizetype>(SaveImage::kSize), '\0'));
    }

    void failedSaveKeepsTheGameAndTheOldFile_data()
    {
        QTest::addColumn<SaveFault>("fault");
        QTest::addColumn<QString>("cause");
        QTest::newRow("read-only folder") << SaveFault::ReadOnlyFolder << CauseText(SystemError::AccessDenied);
        QTest::newRow("read-only file") << SaveFault::ReadOnlyFile << CauseText(SystemError::ReadOnlyFile);
        // The full disk is imitated by a limit on file size, so the system's cause is a file too
        // large in all three rows.
        QTest::newRow("disk full in the image") << SaveFault::FullInImage << CauseText(SystemError::FileTooLarge);
        QTest::newRow("disk full in the tail") << SaveFault::FullInTail << CauseText(SystemError::FileTooLarge);
        QTest::newRow("disk full at the last byte") << SaveFault::FullAtLastByte << CauseText(SystemError::FileTooLarge);
        QTest::newRow("folder deleted") << SaveFault::FolderDeleted << CauseText(SystemError::NoSuchFolder);
        QTest::newRow("a folder at the path") << SaveFault::FolderAtPath << CauseText(SystemError::IsAFolder);
        QTest::newRow("final replace refused") << SaveFault::ReplaceRefused << CauseText(SystemError::NotPermitted);
    }

    void failedSaveKeepsTheGameAndTheOldFile()
    {
        QFETCH(SaveFault, fault);
        QFETCH(QString, cause);
        // Each row has its own folder, since the faults delete it, lock it or hand it to another
        // user.
        QTemporaryDir parent;
        const QString folder = parent.filePath(QStringLiteral("games"));
        QVERIFY(QDir().mkpath(folder));
        const QString target = QDir(folder).filePath(QStringLiteral("game.GAM"));
        constexpr int kTail = 300;
        const QByteArray old = GameBytes(4, kTail);
        QVERIFY(WriteBytes(target, old));

        CNuvaskDoc doc;
        QCOMPARE(FailureOf(doc.OnOpenDocument(target)), std::nullopt);
        // The faults of the save itself; a backup that fails has a test of its own.
        doc.SetKeepBackup(false);
        // The same byte is flipped in the document and in the expected game below. That makes the
        // game to be saved differ from the old file, so neither can pass for the other.
        doc.GetImage().data()[5] ^= 0xFF;
        doc.SetModified(true);
        QByteArray game = old;
        game[5] = static_cast<char>(game[5] ^ 0xFF);
        const DocState before = DocState::of(doc);

        // Kept outside the switch because the guards inside the cases end with their blocks: the
        // fault is over before the results are checked and the folder is cleaned up.
        std::optional<QString> error;
        switch (fault) {
        case SaveFault::ReadOnlyFolder: {
            if (const char *why = WhyNoReadOnlyFolder())
                QSKIP(why);
            const PathPermissions readOnly(folder, kReadOnlyFolder);
            QVERIFY(readOnly.ok());
            // Tries the fault out first, since some users and systems are not held back by a
            // read-only folder.
            QVERIFY(!CanCreateFileIn(folder));
            error = FailureOf(doc.OnSaveDocument(target));
            break;
        }
        case SaveFault::ReadOnlyFile: {
            // On POSIX systems a rename over a read-only file succeeds if the folder can be
            // written. The refusal must therefore come from looking at the target itself.
            const PathPermissions readOnly(target, kReadOnlyFile);
            QVERIFY(readOnly.ok());
            QVERIFY(!CanWriteFile(target));
            error = FailureOf(doc.OnSaveDocument(target));
            break;
        }
        case SaveFault::FullInImage:
        case SaveFault::FullInTail:
        case SaveFault::FullAtLastByte: {
            if (const char *why = WhyNoFileSizeLimit())
                QSKIP(why);
            // The room runs out at three places: at byte 100000, inside the image; 10 bytes into
            // the 300-byte tail; and after 299 bytes of the tail, with a single byte still to
            // write.
            const std::uint64_t room = fault == SaveFault::FullInImage  ? 100000
                                       : fault == SaveFault::FullInTail ? SaveImage::kSize + 10
                                                                        : SaveImage::kSize + kTail - 1;
            // In force only until the end of this case. The later save to a good place must not
            // meet it.
            const FileSizeLimit limit(room);
            error = FailureOf(doc.OnSaveDocument(target));
            break;
        }
        case SaveFault::FolderDeleted:
            // Takes the old game with it, so this row checks afterwards that the save did not make
            // the folder again.
            QVERIFY(QDir(folder).removeRecursively());
            error = FailureOf(doc.OnSaveDocument(target));
            break;
        case SaveFault::FolderAtPath:
            // The game gives way to an empty folder of the same name, which the save must neither
            // replace nor write into.
            QVERIFY(QFile::remove(target));
            QVERIFY(QDir().mkpath(target));
            error = FailureOf(doc.OnSaveDocument(target));
            break;
        case SaveFault::ReplaceRefused: {
            // Every byte can be written beside the game, but the rename over it is refused:
            // the game and its sticky folder belong to another user.
            if (!HandToAnotherUserInStickyFolder(folder, target))
                QSKIP("needs root, to hand the game and its folder to another user");
            // Root is not normally held to file permissions. The guard makes them count while the
            // save runs.
            const FilePermissionsEnforced enforced;
            QVERIFY(enforced.ok());
            // These two checks rule out the earlier causes: files can be made in the folder and
            // the game can be written, which leaves the final rename to be refused.
            QVERIFY(CanCreateFileIn(folder));
            QVERIFY(CanWriteFile(target));
            error = FailureOf(doc.OnSaveDocument(target));
            break;
        }
        }

        QVERIFY(error);
        // One form for all the faults: the path in the system's own notation, then the cause from
        // the data row.
        QCOMPARE(*error, QStringLiteral("Cannot save %1:\n%2.").arg(QDir::toNativeSeparators(target), cause));
        QVERIFY(DocState::of(doc) == before);
        QVERIFY(doc.IsModified());

        // Nothing lost and nothing left: the old file as it was, no temporary file beside it.
        const QDir::Filters all = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
        // What must be left depends on the fault: no folder at all, an empty folder in the game's
        // place, or the old game alone.
        switch (fault) {
        case SaveFault::FolderDeleted:
            QVERIFY(!QFileInfo::exists(folder));
            break;
        case SaveFault::FolderAtPath:
            QCOMPARE(QDir(folder).entryList(all), QStringList{QStringLiteral("game.GAM")});
            QVERIFY(QFileInfo(target).isDir());
            QCOMPARE(QDir(target).entryList(all), QStringList());
            break;
        default:
            QCOMPARE(ReadBytes(target), old);
            QCOMPARE(QDir(folder).entryList(all), QStringList{QStringLiteral("game.GAM")});
            break;
        }

        // A save to a good place then writes exactly the game.
        const QString good = parent.filePath(QStringLiteral("good.GAM"));
        // A failed save must not spoil the next one. This path lies outside the folder with the
        // fault, and the file must hold the edited game with its full tail.
        QCOMPARE(FailureOf(doc.OnSaveDocument(good)), std::nullopt);
        QCOMPARE(ReadBytes(good), game);
        QVERIFY(!doc.IsModified());
        QCOMPARE(doc.GetTitle(), QStringLiteral("good.GAM"));
    }

    // The first save of a session keeps the file as it was before the session; later saves of
    // the session leave that backup alone.
    void backupKeepsTheFileAsItWasBeforeTheSession()
    {
        QTemporaryDir dir;
        const QString a = dir.filePath(QStringLiteral("SAVE1.GAM"));
        const QString b = dir.filePath(QStringLiteral("SAVE2.GAM"));
        const QString made = dir.filePath(QStringLiteral("NEW.GAM"));
        const QByteArray old = GameBytes(3, 40), other = GameBytes(5, 7);
        QVERIFY(WriteBytes(a, old));
        // Left from an earlier time. The session's first save must replace it, because it is not
        // the file as this session found it.
        QVERIFY(WriteBytes(a + QStringLiteral(".bak"), GameBytes(4))); // an older backup
        QVERIFY(WriteBytes(b, other));
        CNuvaskDoc doc;
        QVERIFY(doc.KeepsBackup());
        QCOMPARE(FailureOf(doc.OnOpenDocument(a)), std::nullopt);
        // Flips one byte and saves. The calls use different offsets, 10 to 17, since flipping the
        // same byte twice would bring back the old contents.
        const auto editAndSave = [&](const QString &path, int at) {
            doc.GetImage().data()[at] ^= 0xFF;
            doc.SetModified(true);
            QCOMPARE(FailureOf(doc.OnSaveDocument(path)), std::nullopt);
            QVERIFY(!doc.IsModified());
        };

        editAndSave(a, 10);
        QCOMPARE(ReadBytes(a + QStringLiteral(".bak")), old);
        // The game after the first save. The second save must change the file but not put these
        // bytes in the backup.
        const QByteArray first = ReadBytes(a);
        QVERIFY(first != old);
        editAndSave(a, 11);
        QCOMPARE(ReadBytes(a + QStringLiteral(".bak")), old);
        QVERIFY(ReadBytes(a) != first);

        // Save As over another file of the session: that file's own backup, once.
        editAndSave(b, 12);
        // SAVE2.GAM was never opened here, yet it gets a backup: what counts is the first time the
        // session writes to a path.
        QCOMPARE(ReadBytes(b + QStringLiteral(".bak")), other);
        editAndSave(b, 13);
        QCOMPARE(ReadBytes(b + QStringLiteral(".bak")), other);
        // A file the session made had nothing before it to keep.
        editAndSave(made, 14);
        // By the second save the file exists, but the session itself wrote it, so there is still
        // nothing to back up.
        editAndSave(made, 15);
        QVERIFY(!QFileInfo::exists(made + QStringLiteral(".bak")));

        // Open and New start new sessions: their first saves keep the files as they were.
        const QByteArray reopened = ReadBytes(a), bBefore = ReadBytes(b);
        QCOMPARE(FailureOf(doc.OnOpenDocument(a)), std::nullopt);
        editAndSave(a, 16);
        QCOMPARE(ReadBytes(a + QStringLiteral(".bak")), reopened);
        // New begins a session without opening a file, and the save over SAVE2.GAM still backs it
        // up first.
        doc.OnNewDocument();
        editAndSave(b, 17);
        QCOMPARE(ReadBytes(b + QStringLiteral(".bak")), bBefore);

        const QDir::Filters all = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
        // The full list also proves what is absent: no NEW.GAM.bak and no temporary file.
        QCOMPARE(QDir(dir.path()).entryList(all),
                 QStringList({"NEW.GAM", "SAVE1.GAM", "SAVE1.GAM.bak", "SAVE2.GAM", "SAVE2.GAM.bak"}));
    }

    void noBackupWhileTurnedOff()
    {
        QTemporaryDir dir;
        const QString a = dir.filePath(QStringLiteral("SAVE1.GAM"));
        QVERIFY(WriteBytes(a, GameBytes(6)));
        CNuvaskDoc doc;
        QCOMPARE(FailureOf(doc.OnOpenDocument(a)), std::nullopt);
        // Turned off after the open and before the first save, the one that would have made the
        // backup.
        doc.SetKeepBackup(false);
        doc.GetImage().data()[10] ^= 0xFF;
        QCOMPARE(FailureOf(doc.OnSaveDocument(a)), std::nullopt);
        QVERIFY(!QFileInfo::exists(a + QStringLiteral(".bak")));
    }

    // Two obstacles: no file can be made in the folder at all, or the backup's name alone is taken
    // by a folder.
    void backupThatCannotBeWrittenStopsTheSave_data()
    {
        QTest::addColumn<bool>("readOnlyFolder");
        QTest::addColumn<QString>("cause");
        QTest::newRow("read-only folder") << true << CauseText(SystemError::AccessDenied);
        QTest::newRow("a folder at the backup's name") << false << CauseText(SystemError::IsAFolder);
    }

    void backupThatCannotBeWrittenStopsTheSave()
    {
        QFETCH(bool, readOnlyFolder);
        QFETCH(QString, cause);
        QTemporaryDir parent;
        const QString folder = parent.filePath(QStringLiteral("games"));
        QVERIFY(QDir().mkpath(folder));
        const QString target = QDir(folder).filePath(QStringLiteral("game.GAM"));
        const QString backup = target + QStringLiteral(".bak");
        const QByteArray old = GameBytes(7, 30);
        QVERIFY(WriteBytes(target, old));
        CNuvaskDoc doc;
        QCOMPARE(FailureOf(doc.OnOpenDocument(target)), std::nullopt);
        doc.GetImage().data()[5] ^= 0xFF;
        doc.SetModified(true);
        const DocState before = DocState::of(doc);

        std::optional<QString> error;
        if (readOnlyFolder) {
            if (const char *why = WhyNoReadOnlyFolder())
                QSKIP(why);
            // Lives until the end of this block, so the folder can be written again when its
            // contents are checked and removed.
            const PathPermissions readOnly(folder, kReadOnlyFolder);
            QVERIFY(readOnly.ok());
            QVERIFY(!CanCreateFileIn(folder));
            error = FailureOf(doc.OnSaveDocument(target));
        } else {
            QVERIFY(QDir().mkpath(backup));
            error = FailureOf(doc.OnSaveDocument(target));
        }
        QVERIFY(error);
        // The message names the backup and not the game, even where the read-only folder would
        // stop both: the backup is made first, so it is the first to fail.
        QCOMPARE(*error, QStringLiteral("The backup %1 could not be written: %2. The game was not saved.")
                             .arg(QDir::toNativeSeparators(backup), cause));
        QVERIFY(DocState::of(doc) == before);
        QCOMPARE(ReadBytes(target), old);
        const QDir::Filters all = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
        if (readOnlyFolder) {
            QCOMPARE(QDir(folder).entryList(all), QStringList{QStringLiteral("game.GAM")});
        } else {
            QCOMPARE(QDir(folder).entryList(all), QStringList({"game.GAM", "game.GAM.bak"}));
            // The folder in the way is still there and still empty: it was neither replaced nor
            // written into.
            QCOMPARE(QDir(backup).entryList(all), QStringList());
        }
    }

    // A read-only game is refused by the save before any backup is made: no backup appears,
    // and an older one keeps its bytes.
    void readOnlyGameGetsNoBackup_data()
    {
        QTest::addColumn<bool>("olderBackup");
        QTest::newRow("no backup yet") << false;
        QTest::newRow("an older backup") << true;
    }

    void readOnlyGameGetsNoBackup()
    {
        QFETCH(bool, olderBackup);
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("game.GAM"));
        const QString backup = target + QStringLiteral(".bak");
        const QByteArray old = GameBytes(7, 30), older = GameBytes(8);
        QVERIFY(WriteBytes(target, old));
        if (olderBackup)
            QVERIFY(WriteBytes(backup, older));
        CNuvaskDoc doc;
        QCOMPARE(FailureOf(doc.OnOpenDocument(target)), std::nullopt);
        QVERIFY(doc.KeepsBackup());
        doc.GetImage().data()[5] ^= 0xFF;
        doc.SetModified(true);
        // Set after the open and kept to the end of the test. It bars writing only, so the game
        // can still be read for the comparison below.
        const PathPermissions readOnly(target, kReadOnlyFile);
        QVERIFY(readOnly.ok());
        const std::optional<QString> error = FailureOf(doc.OnSaveDocument(target));
        QVERIFY(error);
        // The wording for the game, not the one for a backup, shows which check refused the save.
        QCOMPARE(*error, QStringLiteral("Cannot save %1:\n%2.").arg(QDir::toNativeSeparators(target), CauseText(SystemError::ReadOnlyFile)));
        QCOMPARE(ReadBytes(target), old);
        // exists() follows links and would miss one that points nowhere, so isSymLink() is asked
        // as well.
        if (olderBackup)
            QCOMPARE(ReadBytes(backup), older);
        else
            QVERIFY(!QFileInfo(backup).exists() && !QFileInfo(backup).isSymLink());
    }

    // A backup that would be the game itself would keep no old version: the save is refused
    // before anything is written, the game and the document left as they were.
    void backupThatIsTheGameStopsTheSave_data()
    {
        QTest::addColumn<QString>("link");
        QTest::newRow("symbolic link") << QStringLiteral("symbolic");
        QTest::newRow("hard link") << QStringLiteral("hard");
    }

    void backupThatIsTheGameStopsTheSave()
    {
        QFETCH(QString, link);
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("game.GAM"));
        const QString backup = target + QStringLiteral(".bak");
        const QByteArray old = GameBytes(7, 30);
        QVERIFY(WriteBytes(target, old));
        // With an error_code the link calls report a failure here instead of throwing, and the
        // test can then skip.
        std::error_code failed;
        // Paths in the system's own form, as std::filesystem takes them.
        const std::filesystem::path game = NativePath(target), kept = NativePath(backup);
        if (link == QLatin1String("symbolic"))
            std::filesystem::create_symlink(game, kept, failed);
        else
            std::filesystem::create_hard_link(game, kept, failed);
        if (failed)
            QSKIP("this system cannot make the link");
        CNuvaskDoc doc;
        QCOMPARE(FailureOf(doc.OnOpenDocument(target)), std::nullopt);
        doc.GetImage().data()[5] ^= 0xFF;
        doc.SetModified(true);
        // Taken after the edit, so the refused save must keep both the changed byte and the
        // modified flag.
        const DocState before = DocState::of(doc);
        const std::optional<QString> error = FailureOf(doc.OnSaveDocument(target));
        QVERIFY(error);
        QCOMPARE(*error, QStringLiteral("The backup %1 would be the game itself, so it cannot keep the old game. "
                                        "The game was not saved.")
                             .arg(QDir::toNativeSeparators(backup)));
        QVERIFY(DocState::of(doc) == before);
        QCOMPARE(ReadBytes(target), old);
        // Both names lead to the same file, so this reads the untouched game through the link.
        QCOMPARE(ReadBytes(backup), old);
        const QDir::Filters all = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
        // The link is left in place: the save does not clear it away to make room for a real
        // backup.
        QCOMPARE(QDir(dir.path()).entryList(all), QStringList({"game.GAM", "game.GAM.bak"}));
    }

    // A game whose name leaves no room for ".bak" gets a backup with its name cut to fit, as
    // the temporary file's is, and saves with Keep Backup on.
    void longNameGetsAFittedBackup()
    {
        QTemporaryDir dir;
        const QString name = QString(248, QLatin1Char('a')) + QStringLiteral(".GAM"); // 252 characters
        const QString target = dir.filePath(name);
        // The full name with ".bak" would have 256 characters, one over the usual limit of 255.
        // Cutting one letter from the end of the game's name gives 248 + 3 + 4 = 255.
        const QString backup = dir.filePath(QString(248, QLatin1Char('a')) + QStringLiteral(".GA.bak"));
        const QByteArray old = GameBytes(7, 30);
        if (!WriteBytes(target, old))
            QSKIP("this system cannot make a file of a 252-character name here");
        CNuvaskDoc doc;
        QCOMPARE(FailureOf(doc.OnOpenDocument(target)), std::nullopt);
        QVERIFY(doc.KeepsBackup());
        doc.GetImage().data()[5] ^= 0xFF;
        QCOMPARE(FailureOf(doc.OnSaveDocument(target)), std::nullopt);
        QCOMPARE(BackupPathFor(target), backup);
        // The fitted name must not cost any contents: the backup has the game as it was before the
        // save.
        QCOMPARE(ReadBytes(backup), old);
        const QDir::Filters all = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
        // The game and its backup, with no temporary file under another shortened name.
        QCOMPARE(QDir(dir.path()).entryList(all).size(), 2);
    }

    // Save means this game to this path, whatever another program did to the file since Open.
    void saveWritesTheGameWhateverBecameOfTheFile_data()
    {
        // Either way the file on the disk no longer matches what was opened, so the save has only
        // the document to go by.
        QTest::addColumn<bool>("deleted");
        QTest::newRow("file deleted") << true;
        QTest::newRow("file replaced") << false;
    }

    void saveWritesTheGameWhateverBecameOfTheFile()
    {
        QFETCH(bool, deleted);
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("game.GAM"));
        const QByteArray game = GameBytes(5, 20);
        QVERIFY(WriteBytes(target, game));
        CNuvaskDoc doc;
        QCOMPARE(FailureOf(doc.OnOpenDocument(target)), std::nullopt);
        // No byte is edited, so the file after the save must equal the game first written.
        doc.SetModified(true);
        if (deleted)
            QVERIFY(QFile::remove(target));
        else
            QVERIFY(WriteBytes(target, GameBytes(6, 5000)));

        QCOMPARE(FailureOf(doc.OnSaveDocument(target)), std::nullopt);
        // The replacement had a tail of 5000 bytes against 20 here. An exact match shows that
        // nothing of the longer file is left at the end.
        QCOMPARE(ReadBytes(target), game);
        QVERIFY(!doc.IsModified());
        QCOMPARE(doc.GetPathName(), QFileInfo(target).absoluteFilePath());
    }

    void gameUnderAFolderWithLettersBeyondAsciiOpensAndSaves()
    {
        // Windows takes such names only through its wide-character calls.
        const QString folder = file(QStringLiteral("Spiele von Zoë Ångström 星"));
        QVERIFY(QDir().mkpath(folder));
        const QString target = QDir(folder).filePath(QStringLiteral("Sauvegarde é.GAM"));
        QVERIFY(WriteBytes(target, GameBytes(9, 40)));

        CNuvaskDoc doc;
        QCOMPARE(FailureOf(doc.OnOpenDocument(target)), std::nullopt);
        doc.GetImage().data()[77] ^= 0x5A;
        // Built again from GameBytes and not taken from the document, so the comparison does not
        // lean on what is being tested.
        QByteArray expected = GameBytes(9, 40);
        expected[77] = static_cast<char>(expected[77] ^ 0x5A);
        QCOMPARE(FailureOf(doc.OnSaveDocument(target)), std::nullopt);
        QCOMPARE(ReadBytes(target), expected);
        // The path comes back letter for letter; a detour through a narrower character set would
        // have changed it.
        QCOMPARE(doc.GetPathName(), target);
    }
};

// The document needs no window, so a QCoreApplication is enough and the tests run without a
// display.
QTEST_GUILESS_MAIN(DocumentTest)
#include "DocumentTest.moc"
