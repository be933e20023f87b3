// The document's file operations: what Open, New and Save do to the image, the tail, the
// flags, the path and the modified flag, on success and on each failure.
#include "GameFiles.h"
#include "NuvaskDoc.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

using namespace nuvask;
using namespace nuvask::testing;

namespace {

// A deep copy, so it stays as a snapshot when the document changes later.
QByteArray imageBytes(CNuvaskDoc &doc)
{
    return QByteArray(reinterpret_cast<const char *>(doc.GetImage().data()), static_cast<qsizetype>(SaveImage::kSize));
}

// Copies the bytes that follow the image in the file. The document keeps them apart from the
// image, and without any the result is empty.
QByteArray tailBytes(const CNuvaskDoc &doc)
{
    return QByteArray(reinterpret_cast<const char *>(doc.GetTail().data()), static_cast<qsizetype>(doc.GetTail().size()));
}

// Everything a failed operation must leave as it was.
struct DocState
{
    QByteArray image, tail;
    bool loaded, mapReady, modified;
    QString path, title;

    // The values follow the order of the members. The three flags are all bool, so swapping two of
    // them would still compile and spoil the comparison.
    static DocState of(CNuvaskDoc &doc)
    {
        return {imageBytes(doc), tailBytes(doc), doc.IsGameLoaded(), doc.IsMapReady(), doc.IsModified(),
                doc.GetPathName(), doc.GetTitle()};
    }
    // A new member has to be added here as well, or a failed operation could change it unnoticed.
    bool operator==(const DocState &o) const
    {
        return image == o.image && tail == o.tail && loaded == o.loaded && mapReady == o.mapReady
               && modified == o.modified && path == o.path && title == o.title;
    }
};

} // namespace

class DocumentTest : public QObject
{
    Q_OBJECT

private:
    // Shared by the tests of this class and removed with it. A file written under a name used
    // before replaces the earlier one.
    QTemporaryDir m_dir;

    QString file(const QString &name) const { return m_dir.filePath(name); }

    // A document that holds game 1 with a tail, marked modified by an edit.
    void openEditedGame(CNuvaskDoc &doc)
    {
        QVERIFY(WriteBytes(file(QStringLiteral("before.GAM")), GameBytes(1, 300)));
        // OnOpenDocument returns an error text or nothing, so an empty result means success.
        QVERIFY(!doc.OnOpenDocument(file(QStringLiteral("before.GAM"))));
        // XOR with 0xFF changes the byte whatever it was, so the image now differs from its file.
        // The write goes through the raw bytes, so the flag is set by hand.
        doc.GetImage().data()[100] ^= 0xFF;
        doc.SetModified(true);
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void startsEmpty()
    {
        CNuvaskDoc doc;
        QVERIFY(!doc.IsGameLoaded());
        QVERIFY(!doc.IsMapReady());
        QVERIFY(!doc.IsModified());
        QCOMPARE(doc.GetTitle(), QStringLiteral("Untitled"));
        QCOMPARE(imageBytes(doc), QByteArray(static_cast<qsizetype>(SaveImage::kSize), '\0'));
    }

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
        // Attached before the open, so that they catch its signals: one change of title and one
        // reset.
        QSignalSpy titles(&doc, &CNuvaskDoc::titleChanged);
        QSignalSpy resets(&doc, &CNuvaskDoc::documentReset);
        QCOMPARE(doc.OnOpenDocument(in), std::nullopt);
        QVERIFY(doc.IsGameLoaded());
        QVERIFY(doc.IsMapReady());
        QVERIFY(!doc.IsModified());
        // The document keeps the absolute path, while its title is the file name alone.
        QCOMPARE(doc.GetPathName(), QFileInfo(in).absoluteFilePath());
        QCOMPARE(doc.GetTitle(), QStringLiteral("in.GAM"));
        QCOMPARE(titles.count(), 1);
        QCOMPARE(resets.count(), 1);
        QCOMPARE(doc.GetTail().size(), static_cast<std::size_t>(tailSize));

        // Set without any edit, just to see the save clear it.
        doc.SetModified(true);
        QCOMPARE(doc.OnSaveDocument(out), std::nullopt);
        QVERIFY(!doc.IsModified());
        QCOMPARE(doc.GetTitle(), QStringLiteral("out.GAM"));
        // Byte for byte, tail included. Saving recomputes the lane masks, so this also needs the
        // game's masks to be right to begin with.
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
        // Stars 0 and 1 stand at x 100 and 300 on the same height; star 2, the black hole, is
        // exactly halfway at x 200, so it lies on their route.
        const struct { int x, y, color; } stars[] = {{100, 100, 1}, {300, 100, 1}, {200, 100, StarRecord::kBlackHole}};
        for (int i = 0; i < 3; ++i) {
            StarRecord s = image.star(i);
            s.setName("S");
            s.setX(static_cast<std::uint16_t>(stars[i].x));
            s.setY(static_cast<std::uint16_t>(stars[i].y));
            s.setColor(static_cast<std::uint8_t>(stars[i].color));
        }
        const QString out = file(QStringLiteral("lanes.GAM"));
        // No mask has been set in this test, so any that the file holds comes from the save.
        QCOMPARE(doc.OnSaveDocument(out), std::nullopt);
        // A second document reads the file back, which checks what was written and not what the
        // first one has in memory.
        CNuvaskDoc back;
        QCOMPARE(back.OnOpenDocument(out), std::nullopt);
        // The block holds both ways: star 0 marks 1, and star 1 marks 0.
        QVERIFY(back.GetImage().star(0).laneBlocked(1));
        QVERIFY(back.GetImage().star(1).laneBlocked(0));
    }

    void failedOpenKeepsTheGame_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("size"); // -1: no file, -2: a folder
        QTest::addColumn<QString>("message");
        QTest::newRow("empty file") << "empty.GAM" << 0 << "Unexpected file format.";
        QTest::newRow("one byte short") << "short.GAM" << 207999 << "Unexpected file format.";
        QTest::newRow("missing file") << "missing.GAM" << -1 << "Cannot open %1:\nNo such file or directory.";
        QTest::newRow("a folder") << "folder.GAM" << -2 << "Cannot open %1:\n";
    }

    void failedOpenKeepsTheGame()
    {
        QFETCH(QString, name);
        QFETCH(int, size);
        QFETCH(QString, message);
        const QString path = file(name);
        // Cuts a good game down to the size wanted. Size 0 writes an empty file, and -1 falls
        // through both branches, leaving the path without a file.
        if (size >= 0)
            QVERIFY(WriteBytes(path, GameBytes(3).left(size)));
        else if (size == -2)
            QVERIFY(QDir().mkpath(path));

        CNuvaskDoc doc;
        openEditedGame(doc);
        // Taken after the edit, with the flag set, so a failed open that reloaded the old file or
        // cleared the flag would show.
        const DocState before = DocState::of(doc);
        // Attached after the first open, whose own reset must not count.
        QSignalSpy resets(&doc, &CNuvaskDoc::documentReset);
        const std::optional<QString> error = doc.OnOpenDocument(path);
        QVERIFY(error);
        // Messages with a path are checked by their beginning only, because the reason at the end
        // comes from the system and the folder's row leaves it open.
        if (message.contains(QLatin1String("%1")))
            QVERIFY2(error->startsWith(message.arg(QDir::toNativeSeparators(path))), qPrintable(*error));
        else
            QCOMPARE(*error, message);
        QVERIFY(DocState::of(doc) == before);
        QCOMPARE(resets.count(), 0);
    }

    void newLeavesNothingOfTheOldGame()
    {
        CNuvaskDoc doc;
        openEditedGame(doc);
        // Attached after the old game was opened, so only the signals of New are counted.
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
        // The signal carries the new title as its first argument.
        QCOMPARE(titles.at(0).at(0).toString(), QStringLiteral("Untitled"));
        QCOMPARE(resets.count(), 1);

        // So a save after New is a blank image, never the old game's tail behind it.
        const QString out = file(QStringLiteral("new.GAM"));
        // Saving works without a loaded game, and computing the lane masks of a blank image leaves
        // it all zero.
        QCOMPARE(doc.OnSaveDocument(out), std::nullopt);
        QCOMPARE(ReadBytes(out), QByteArray(static_cast<qsizetype>(SaveImage::kSize), '\0'));
    }

    void failedSaveKeepsTheOldFile_data()
    {
        // Two ways to fail: true stops the save before it can create a file, false stops it in the
        // middle of writing.
        QTest::addColumn<bool>("readOnlyFolder");
        QTest::newRow("read-only folder") << true;
        QTest::newRow("write cut short") << false;
    }

    void failedSaveKeepsTheOldFile()
    {
        QFETCH(bool, readOnlyFolder);
        // Permission bits do not hold root back, so the save would succeed and the test would fail
        // for no good reason.
        if (readOnlyFolder && ::geteuid() == 0)
            QSKIP("root writes into read-only folders");
        // A folder of its own, since making the shared one read-only would touch the other tests'
        // files.
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("game.GAM"));
        const QByteArray old = GameBytes(4, 10);
        QVERIFY(WriteBytes(target, old));

        CNuvaskDoc doc;
        QCOMPARE(doc.OnOpenDocument(target), std::nullopt);
        // Makes the document differ from the file, so that even a partly finished save would show
        // in the comparison with `old`.
        doc.GetImage().data()[5] ^= 0xFF;
        doc.SetModified(true);

        std::optional<QString> error;
        if (readOnlyFolder) {
            // Without write permission on the folder no file can be created or renamed in it. The
            // permission comes back right after the save, before any check can leave the test, so
            // that the folder can be removed at the end.
            QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
            error = doc.OnSaveDocument(target);
            QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        } else {
            // The limit of 100000 bytes is less than half an image, so the write breaks off
            // partway. It ends with this block, before the files are read back.
            const FileSizeLimit limit(100000);
            error = doc.OnSaveDocument(target);
        }
        QVERIFY(error);
        QVERIFY2(error->startsWith(QStringLiteral("Cannot save %1:\n").arg(QDir::toNativeSeparators(target))),
                 qPrintable(*error));
        // After a failed save the edit still counts as unsaved, and the path stays that of the
        // opened file.
        QVERIFY(doc.IsModified());
        QCOMPARE(doc.GetPathName(), QFileInfo(target).absoluteFilePath());
        QCOMPARE(ReadBytes(target), old);
        // The game is the only file left: a temporary one must not stay behind on failure either.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("game.GAM")});
    }
};

// The document needs no window, so these tests run without a GUI application.
QTEST_GUILESS_MAIN(DocumentTest)
#include "DocumentTest.moc"
