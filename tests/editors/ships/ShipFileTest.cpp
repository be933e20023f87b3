// Ship files: Save Ship and Open Ship of Edit Ships, checked on the file and on the image.
#include "EditShipsDlg.h"
#include "FileFaults.h"
#include "ShipTestGame.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>

using namespace nuvask;
using namespace nuvask::testing;

namespace {

// The fault a data row asks for, shared by the save and the open failure tests. In the open rows
// NoSuchFolder stands for a plain missing file: nothing is prepared for it, and its folder does
// exist.
enum class ShipFault { NoSuchFolder, ReadOnlyFolder, ReadOnlyFile, AFolder, FullDisk, Unreadable };

// Both ships belong to player 0, in slots 0 and 1, so choosing player 1 in the dialog gives a
// selection with no ship. Tests of the empty selection depend on that.
std::unique_ptr<SaveImage> FileGame()
{
    auto image = SmallGame();
    AddShip(*image, 0, "New Ship", 0);
    AddShip(*image, 1, "Colony", 0, 200, 50, ShipStatus::kTravellingPlayer);
    return image;
}

// The length is passed because a design may hold zero bytes, which would end a C string early. The
// bytes are copied, so the result does not follow later changes of the image.
QByteArray DesignBytes(const std::uint8_t *design)
{
    return QByteArray(reinterpret_cast<const char *>(design), static_cast<qsizetype>(ShipDesign::kSize));
}

// A file that cannot be opened and an empty one both give an empty array, so callers compare the
// result with content or a size that is not empty.
QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Opening with WriteOnly creates the file or cuts an existing one to nothing. The file is closed
// on return, so the dialog then reads complete content.
void WriteAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A design file whose every byte is distinct from the ships of FileGame, named "Imported".
QByteArray ImportedDesign(qsizetype size = ShipDesign::kSize)
{
    QByteArray bytes(size, '\0');
    // The pattern starts at 0x80 and keeps the low byte: byte 16, the first after the name, is
    // 0x90, byte 98 is 0xE2, and in a 200-byte file byte 128 wraps to 0.
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(0x80 + i);
    // The name takes 16 bytes, padded with zeros. The smaller length keeps short files in bounds:
    // a 10-byte file gets "Imported" and two zeros, an empty one gets nothing.
    std::memcpy(bytes.data(), "Imported\0\0\0\0\0\0\0\0", static_cast<std::size_t>(std::min<qsizetype>(size, 16)));
    return bytes;
}

} // namespace

// Each test builds a game, queues the answers to the file dialogs, and then clicks buttons of a
// real dialog found by their labels. The answer has to be queued before the click, because the
// click runs the file dialog. Results are checked on the bytes of the file, on the recorded
// requests and boxes, and on the whole image against a copy, so a stray write anywhere in the game
// shows.
class ShipFileTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<MessageBoxRecorder> m_boxes;
    // Answers are used in the order queued: a path is a chosen file, std::nullopt a cancelled
    // dialog. The requests are kept for checking.
    std::unique_ptr<FileDialogAnswerer> m_files;
    std::unique_ptr<QTemporaryDir> m_dir;

    // Only builds the path. Tests create the folders and files they need, and some rely on a path
    // that does not exist.
    QString path(const QString &name) const { return m_dir->filePath(name); }

private slots:
    // Qt Test runs this before each test function and again for each data row, so every row starts
    // with an empty folder, no recorded boxes and no queued answers.
    void init()
    {
        m_boxes = std::make_unique<MessageBoxRecorder>();
        m_files = std::make_unique<FileDialogAnswerer>();
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }
    void cleanup()
    {
        // A test that expects boxes checks and clears them.
        if (!QTest::currentTestFailed())
            QCOMPARE(m_boxes->texts(), QStringList());
        // Destroying the QTemporaryDir deletes the folder with all that the test wrote, so nothing
        // carries over to the next row.
        m_boxes.reset();
        m_files.reset();
        m_dir.reset();
    }

    // The new price is typed but Modify Ship is not clicked. Save Ship has to apply the edit to
    // the image itself, and the file has to hold the edited design.
    void saveShipModifiesThenWritesTheDesign()
    {
        auto image = FileGame();
        CEditShipsDlg d(*image);
        EditShipsControls c(&d);
        c.price->setText(QStringLiteral("321"));
        // The answer has no suffix, while the file is read back below as "New Ship.csh": the
        // default suffix of the request has to be added on the way.
        m_files->answer(path(QStringLiteral("New Ship")));
        click(&d, QStringLiteral("&Save Ship"));

        QCOMPARE(m_files->requests().size(), std::size_t{1});
        const FileDialogRequest &request = m_files->requests()[0];
        QCOMPARE(request.mode, FileDialogRequest::Mode::Save);
        QCOMPARE(request.filter, QStringLiteral("Ship Files (*.csh)"));
        QCOMPARE(request.defaultSuffix, QStringLiteral("csh"));
        QCOMPARE(request.initialPath, QStringLiteral("New Ship"));
        QVERIFY(request.overwritePrompt);

        QCOMPARE(image->ship(0).design().price(), 321);
        const QByteArray file = ReadAll(path(QStringLiteral("New Ship.csh")));
        // The size is a literal, so a change of ShipDesign::kSize fails here instead of quietly
        // changing the file format.
        QCOMPARE(file.size(), qsizetype(99));
        // Every byte of the design goes into the file, those not interpreted included.
        QCOMPARE(file, DesignBytes(image->ship(0).data()));
    }

    // The old file has 200 bytes and a design 99. Writing over it without cutting it first would
    // leave 101 old bytes at the end, and the comparison would fail.
    void saveShipReplacesALongerFile()
    {
        auto image = FileGame();
        WriteAll(path(QStringLiteral("old.csh")), QByteArray(200, 'x'));
        CEditShipsDlg d(*image);
        m_files->answer(path(QStringLiteral("old.csh")));
        click(&d, QStringLiteral("&Save Ship"));
        QCOMPARE(ReadAll(path(QStringLiteral("old.csh"))), DesignBytes(image->ship(0).data()));
    }

    // Player 1 owns no ship, so the modify step fails with its box. Save Ship goes on all the
    // same: the file dialog opens with no proposed name, and 99 bytes are written while the game
    // stays as it was.
    void saveShipWithNothingShownStillWritesTheWorkingCopy()
    {
        auto image = FileGame();
        const auto before = CopyOf(*image);
        CEditShipsDlg d(*image);
        EditShipsControls c(&d);
        choose(c.player, 1);
        m_files->answer(path(QStringLiteral("empty.csh")));
        click(&d, QStringLiteral("&Save Ship"));
        QCOMPARE(m_boxes->texts(), QStringList{QStringLiteral("Can't Write that Ship")});
        m_boxes->clear();
        QCOMPARE(m_files->requests().size(), std::size_t{1});
        QCOMPARE(m_files->requests()[0].initialPath, QString());
        QCOMPARE(ReadAll(path(QStringLiteral("empty.csh"))).size(), qsizetype(99));
        QCOMPARE(ImageDifferences(*before, *image), QString());
    }

    void saveShipReportsAFileThatCannotBeWritten_data()
    {
        QTest::addColumn<ShipFault>("fault");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("cause");
        const QString folder = CauseText(SystemError::IsAFolder);
        QTest::newRow("no such folder") << ShipFault::NoSuchFolder << "no such folder/ship.csh"
                                        << CauseText(SystemError::NoSuchFolder);
        QTest::newRow("read-only folder") << ShipFault::ReadOnlyFolder << "locked/ship.csh" << CauseText(SystemError::AccessDenied);
        QTest::newRow("read-only file") << ShipFault::ReadOnlyFile << "ship.csh" << CauseText(SystemError::ReadOnlyFile);
        // The message is expected to name "ships" as chosen, with no suffix added. The next row
        // repeats the case with a name that already ends in .csh.
        QTest::newRow("a folder") << ShipFault::AFolder << "ships" << folder;
        QTest::newRow("a folder named like a ship file") << ShipFault::AFolder << "ships.csh" << folder;
        QTest::newRow("full disk") << ShipFault::FullDisk << "ship.csh" << CauseText(SystemError::FileTooLarge);
    }

    // Sets up one fault, saves into it, and checks three things: the box names the file and the
    // cause, the disk is as before, and the dialog can still save elsewhere afterwards.
    void saveShipReportsAFileThatCannotBeWritten()
    {
        QFETCH(ShipFault, fault);
        QFETCH(QString, name);
        QFETCH(QString, cause);
        const QString target = path(name);
        const QString folder = QFileInfo(target).path();
        // The old content is longer than a design and differs from it, so a file that was cut,
        // partly written or replaced is told apart from an untouched one.
        const QByteArray old(120, 'o');
        if (fault == ShipFault::AFolder) {
            QVERIFY(QDir().mkpath(target));
        } else if (fault != ShipFault::NoSuchFolder) {
            // Every fault but the missing folder and the folder target starts with an old file in
            // place, since the test must show that a failed save keeps it.
            QVERIFY(QDir().mkpath(folder));
            WriteAll(target, old);
        }

        // What Modify Ship alone makes of the game: Save Ship runs it before the file dialog.
        auto image = FileGame();
        // A second, equal game gets the same edit through Modify Ship only. It is the expected
        // state of the image after the failed save: the price is changed there even though no file
        // was written.
        auto modified = FileGame();
        {
            CEditShipsDlg twin(*modified);
            EditShipsControls(&twin).price->setText(QStringLiteral("321"));
            click(&twin, QStringLiteral("&Modify Ship"));
        }
        CEditShipsDlg d(*image);
        EditShipsControls c(&d);
        c.price->setText(QStringLiteral("321"));
        m_files->answer(target);
        {
            // The optionals hold the fault for this scope only. It has to be over before the
            // checks below, which read the folder and save a second time into the test folder.
            std::optional<PathPermissions> readOnly;
            std::optional<FileSizeLimit> full;
            if (fault == ShipFault::ReadOnlyFolder) {
                if (const char *why = WhyNoReadOnlyFolder())
                    QSKIP(why);
                readOnly.emplace(folder, kReadOnlyFolder);
                QVERIFY(readOnly->ok());
                // Confirms that the permission really takes effect for the current user. Without
                // this, a save that succeeds could be blamed on the dialog.
                QVERIFY(!CanCreateFileIn(folder));
            } else if (fault == ShipFault::ReadOnlyFile) {
                readOnly.emplace(target, kReadOnlyFile);
                QVERIFY(readOnly->ok());
                QVERIFY(!CanWriteFile(target));
            } else if (fault == ShipFault::FullDisk) {
                if (const char *why = WhyNoFileSizeLimit())
                    QSKIP(why);
                // The limit of 50 bytes lies below the 99 of a design, so the file can be created
                // but not written in full.
                full.emplace(50);
            }
            click(&d, QStringLiteral("&Save Ship"));
        }
        QCOMPARE(m_boxes->boxes().size(), std::size_t{1});
        const MessageRequest &box = m_boxes->boxes()[0];
        // Both values go into one arg() call, which fills the markers in a single pass. A percent
        // sign in the path is therefore not taken for a marker.
        QCOMPARE(box.text, QStringLiteral("Cannot save the ship file %1:\n%2").arg(target, cause));
        QCOMPARE(box.caption, QStringLiteral("Error"));
        QCOMPARE(box.style, MessageStyle::IconError);
        m_boxes->clear();

        // Nothing lost, nothing left beside it, and the game as Modify Ship left it.
        const QDir::Filters all = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
        // The save must not create the missing folder on its own.
        if (fault == ShipFault::NoSuchFolder) {
            QVERIFY(!QFileInfo::exists(folder));
        } else if (fault == ShipFault::AFolder) {
            // The target folder is still empty and is the only entry in its parent. Hidden and
            // system entries are listed too, so a leftover temporary file would show.
            QCOMPARE(QDir(target).entryList(all), QStringList());
            QCOMPARE(QDir(folder).entryList(all), QStringList{name});
        } else {
            QCOMPARE(ReadAll(target), old);
            QCOMPARE(QDir(folder).entryList(all), QStringList{QStringLiteral("ship.csh")});
        }
        QCOMPARE(ImageDifferences(*modified, *image), QString());
        // The typed price is still shown, so the user can try again without entering it anew.
        QCOMPARE(c.price->text(), QStringLiteral("321"));

        // The working copy is whole: saved to a good place, it is the ship's design.
        m_files->answer(path(QStringLiteral("good.csh")));
        click(&d, QStringLiteral("&Save Ship"));
        QCOMPARE(ReadAll(path(QStringLiteral("good.csh"))), DesignBytes(modified->ship(0).data()));
    }

    // One cancelled answer is queued for each of the two dialogs. Save Ship has already run its
    // modify step by then, but with nothing edited it writes back the same values, so the image
    // still equals the copy.
    void cancelledFileDialogsDoNothing()
    {
        auto image = FileGame();
        const auto before = CopyOf(*image);
        CEditShipsDlg d(*image);
        EditShipsControls c(&d);
        m_files->answer(std::nullopt).answer(std::nullopt);
        click(&d, QStringLiteral("&Open Ship"));
        click(&d, QStringLiteral("&Save Ship"));
        QCOMPARE(m_files->requests().size(), std::size_t{2});
        QCOMPARE(m_files->requests()[0].mode, FileDialogRequest::Mode::Open);
        QCOMPARE(m_files->requests()[0].filter, QStringLiteral("Ship Files (*.csh)"));
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList());
        QCOMPARE(ImageDifferences(*before, *image), QString());
        QCOMPARE(c.name->text(), QStringLiteral("New Ship"));
    }

    // Open Ship fills only the controls and the working copy; the image changes when Modify Ship
    // is clicked. The test compares the image at both points.
    void openShipReplacesOnlyTheDesignPart()
    {
        auto image = FileGame();
        auto expected = CopyOf(*image);
        WriteAll(path(QStringLiteral("in.csh")), ImportedDesign());
        CEditShipsDlg d(*image);
        EditShipsControls c(&d);
        // Ship 1 is chosen instead of the first one, so a write that ignored the selection would
        // land in slot 0 and show.
        choose(c.ship, 1);
        m_files->answer(path(QStringLiteral("in.csh")));
        click(&d, QStringLiteral("&Open Ship"));
        QCOMPARE(c.name->text(), QStringLiteral("Imported"));
        QCOMPARE(ImageDifferences(*expected, *image), QString());

        click(&d, QStringLiteral("&Modify Ship"));
        const QByteArray design = ImportedDesign();
        // The design lies at the start of the ship record. Only those bytes are replaced in the
        // expected image; owner, status and position beyond them must survive the import.
        std::memcpy(expected->ship(1).data(), design.constData(), ShipDesign::kSize);
        QCOMPARE(ImageDifferences(*expected, *image), QString());
    }

    void openShipReadsAtMostTheDesign_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("longer file") << 200;
        QTest::newRow("shorter file") << 10;
        QTest::newRow("empty file") << 0; // read, not missing: nothing of the design changes
        QTest::newRow("the design exactly") << 99;
    }

    // The file overwrites the design from its first byte for as far as it reaches. Bytes past the
    // end of a short file keep the ship's old values, and bytes past the design in a long one are
    // ignored.
    void openShipReadsAtMostTheDesign()
    {
        QFETCH(int, size);
        auto image = FileGame();
        auto expected = CopyOf(*image);
        const QByteArray file = ImportedDesign(size);
        WriteAll(path(QStringLiteral("in.csh")), file);
        CEditShipsDlg d(*image);
        m_files->answer(path(QStringLiteral("in.csh")));
        click(&d, QStringLiteral("&Open Ship"));
        click(&d, QStringLiteral("&Modify Ship"));
        // Gives 99 for the 200-byte file, 10 for the short one and 0 for the empty one, so the
        // expected image changes by just that many bytes.
        std::memcpy(expected->ship(0).data(), file.constData(), std::min<std::size_t>(size, ShipDesign::kSize));
        QCOMPARE(ImageDifferences(*expected, *image), QString());
    }

    void shipFileDialogsStartInTheShipFolder_data()
    {
        QTest::addColumn<QString>("game");  // folder of the open game, under the test folder
        QTest::addColumn<QString>("kept");  // folder kept in the profile
        QTest::addColumn<QString>("start"); // folder the dialogs start in
        QTest::newRow("the game's folder") << "games"
                                           << ""
                                           << "games";
        QTest::newRow("the folder last used") << "games"
                                              << "ships"
                                              << "ships";
        QTest::newRow("a kept folder that is gone") << "games"
                                                    << "gone"
                                                    << "games";
        QTest::newRow("no game, nothing kept") << ""
                                               << ""
                                               << "";
    }

    // The kept folder wins while it exists, then the folder of the game; with neither, the dialog
    // gets the ship's name alone. Open and Save are expected to start at the same path.
    void shipFileDialogsStartInTheShipFolder()
    {
        QFETCH(QString, game);
        QFETCH(QString, kept);
        QFETCH(QString, start);
        // "gone" is left out here on purpose of its row: the profile names it, but it is not on
        // the disk.
        for (const char *folder : {"games", "ships"})
            QVERIFY(QDir().mkpath(path(QString::fromLatin1(folder))));
        const QString ini = path(QStringLiteral("nuvask.ini"));
        // For rows that keep nothing the profile is not written at all, so a missing file is
        // covered as well.
        if (!kept.isEmpty())
            WriteAll(ini, QStringLiteral("[Settings]\nShipFolder=%1\n").arg(path(kept)).toUtf8());
        auto image = FileGame();
        CEditShipsDlg d(*image);
        d.SetShipFolder(CShipFolder(ini, game.isEmpty() ? QString() : path(game + QStringLiteral("/GAME1.GAM"))));
        m_files->answer(std::nullopt).answer(std::nullopt);
        click(&d, QStringLiteral("&Open Ship"));
        click(&d, QStringLiteral("&Save Ship"));
        // With start "ships" this is the ships folder followed by "/New Ship"; with an empty start
        // it is just "New Ship".
        const QString expected = start.isEmpty() ? QStringLiteral("New Ship") : path(start + QStringLiteral("/New Ship"));
        QCOMPARE(m_files->requests().size(), std::size_t{2});
        QCOMPARE(m_files->requests()[0].initialPath, expected);
        QCOMPARE(m_files->requests()[1].initialPath, expected);
    }

    // The folder of a chosen ship file is kept beside the recent files, for the next dialog.
    void theFolderOfAChosenShipFileIsKept()
    {
        QVERIFY(QDir().mkpath(path(QStringLiteral("games"))));
        QVERIFY(QDir().mkpath(path(QStringLiteral("ships"))));
        const QString ini = path(QStringLiteral("nuvask.ini"));
        // The profile starts with another section only. Keeping the ship folder has to add its own
        // section and leave this one as it is.
        WriteAll(ini, QStringLiteral("[Recent File List]\nFile1=%1\n").arg(path(QStringLiteral("games/GAME1.GAM"))).toUtf8());
        WriteAll(path(QStringLiteral("ships/in.csh")), ImportedDesign());
        const QString game = path(QStringLiteral("games/GAME1.GAM"));
        auto image = FileGame();
        {
            CEditShipsDlg d(*image);
            d.SetShipFolder(CShipFolder(ini, game));
            m_files->answer(path(QStringLiteral("ships/in.csh")));
            click(&d, QStringLiteral("&Open Ship"));
        }
        const QString profile = QString::fromUtf8(ReadAll(ini));
        QVERIFY2(profile.contains(QStringLiteral("[Recent File List]\nFile1=%1\n").arg(game)), qPrintable(profile));
        QVERIFY2(profile.contains(QStringLiteral("[Settings]\nShipFolder=%1\n").arg(path(QStringLiteral("ships")))),
                 qPrintable(profile));

        // A new dialog with a new CShipFolder can know the folder only from the profile. The game
        // lies in "games", so a start in "ships" proves that the kept value was read.
        CEditShipsDlg next(*image);
        next.SetShipFolder(CShipFolder(ini, game));
        m_files->answer(std::nullopt);
        click(&next, QStringLiteral("&Save Ship"));
        // The name is still "New Ship" because the opened design was never put into the game with
        // Modify Ship.
        QCOMPARE(m_files->requests().back().initialPath, path(QStringLiteral("ships/New Ship")));
    }

    // A name of 16 characters fills its field and leaves no room for a terminating zero. Reading
    // on to the next zero would take in the hull size byte, so the reader has to stop at 16.
    void openShipReadsASixteenCharacterName()
    {
        auto image = FileGame();
        QByteArray file = ImportedDesign();
        std::memcpy(file.data(), "ABCDEFGHIJKLMNOP", 16);
        file[16] = 2; // the hull size follows the name directly
        WriteAll(path(QStringLiteral("long.csh")), file);
        CEditShipsDlg d(*image);
        EditShipsControls c(&d);
        m_files->answer(path(QStringLiteral("long.csh")));
        click(&d, QStringLiteral("&Open Ship"));
        QCOMPARE(c.name->text(), QStringLiteral("ABCDEFGHIJKLMNOP"));
        QCOMPARE(c.size->currentText(), QStringLiteral("Cruiser"));
    }

    void openShipReportsAFileThatCannotBeOpened_data()
    {
        QTest::addColumn<ShipFault>("fault");
        QTest::addColumn<QString>("name");
        QTest::newRow("missing file") << ShipFault::NoSuchFolder << "missing.csh";
        QTest::newRow("unreadable file") << ShipFault::Unreadable << "locked.csh";
        QTest::newRow("a folder") << ShipFault::AFolder << "ships";
        QTest::newRow("a folder named like a ship file") << ShipFault::AFolder << "ships.csh";
    }

    // A missing file, an unreadable one and a folder all give the same message, unlike saving,
    // where the cause is named. The working copy has to come through the failure unchanged.
    void openShipReportsAFileThatCannotBeOpened()
    {
        QFETCH(ShipFault, fault);
        QFETCH(QString, name);
        const QString chosen = path(name);
        if (fault == ShipFault::AFolder)
            QVERIFY(QDir().mkpath(chosen));
        else if (fault == ShipFault::Unreadable)
            WriteAll(chosen, ImportedDesign());
        auto image = FileGame();
        const auto before = CopyOf(*image);
        CEditShipsDlg d(*image);
        EditShipsControls c(&d);
        m_files->answer(chosen);
        {
            // The lock lasts for this scope, around the click alone, and is checked to be
            // effective before the dialog is tried.
            std::optional<PathPermissions> locked;
            if (fault == ShipFault::Unreadable) {
                if (const char *why = WhyNoUnreadableFile())
                    QSKIP(why);
                locked.emplace(chosen, kNoAccess);
                QVERIFY(locked->ok());
                QVERIFY(!CanReadFile(chosen));
            }
            click(&d, QStringLiteral("&Open Ship"));
        }
        QCOMPARE(m_boxes->texts(), QStringList{chosen + QStringLiteral("\nDoes not exists")});
        QCOMPARE(m_boxes->boxes()[0].caption, QStringLiteral("Error"));
        QCOMPARE(m_boxes->boxes()[0].style, MessageStyle::IconError);
        m_boxes->clear();
        // The working copy is untouched: Modify Ship writes back what was there.
        click(&d, QStringLiteral("&Modify Ship"));
        QCOMPARE(ImageDifferences(*before, *image), QString());
        QCOMPARE(c.name->text(), QStringLiteral("New Ship"));
    }

    // Opening a file fills the controls even when the player has no ship. That must not give
    // Modify Ship a target: it still refuses, and the image stays the same.
    void openShipDoesNotMakeAnEmptySelectionWritable()
    {
        auto image = FileGame();
        const auto before = CopyOf(*image);
        WriteAll(path(QStringLiteral("in.csh")), ImportedDesign());
        CEditShipsDlg d(*image);
        EditShipsControls c(&d);
        choose(c.player, 1);
        m_files->answer(path(QStringLiteral("in.csh")));
        click(&d, QStringLiteral("&Open Ship"));
        QCOMPARE(c.name->text(), QStringLiteral("Imported"));
        click(&d, QStringLiteral("&Modify Ship"));
        QCOMPARE(m_boxes->texts(), QStringList{QStringLiteral("Can't Write that Ship")});
        m_boxes->clear();
        QCOMPARE(ImageDifferences(*before, *image), QString());
    }

    void aDesignTravelsBetweenTwoGames()
    {
        auto first = LoadRealGame();
        if (!first)
            QSKIP("the real game fixture is absent");
        // A second load gives an independent image, so the change can be made in one game and the
        // other stays the source.
        auto second = LoadRealGame();
        auto expected = CopyOf(*second);

        // Karaaw Hrik's Dreadwing II goes to a file...
        {
            CEditShipsDlg d(*first);
            EditShipsControls c(&d);
            c.definitions->click();
            choose(c.ship, 4);
            QCOMPARE(c.name->text(), QStringLiteral("Dreadwing II"));
            m_files->answer(path(QStringLiteral("dreadwing")));
            click(&d, QStringLiteral("&Save Ship"));
        }
        const QByteArray file = ReadAll(path(QStringLiteral("dreadwing.csh")));
        QCOMPARE(file, DesignBytes(first->design(0, 4).data()));

        // ...and from it over Psiros's Corvette IV in the other game.
        {
            CEditShipsDlg d(*second);
            EditShipsControls c(&d);
            c.definitions->click();
            // The player comes before the ship, because the ship index counts within the list of
            // the chosen player.
            choose(c.player, 1);
            choose(c.ship, 2);
            QCOMPARE(c.name->text(), QStringLiteral("Corvette IV"));
            m_files->answer(path(QStringLiteral("dreadwing.csh")));
            click(&d, QStringLiteral("&Open Ship"));
            click(&d, QStringLiteral("&Modify Ship"));
            // The list has to show the new name in the third place at once after Modify Ship, with
            // its neighbours unchanged.
            QCOMPARE(itemTexts(c.ship), (QStringList{"Scout", "Courier V", "Dreadwing II", "Fighter IV", "War Ship VI"}));
        }

        // Saved and opened again, the game holds exactly that change.
        std::vector<std::uint8_t> saved = SavedBytes(*second);
        auto reopened = NewImage();
        SaveTail tail;
        MemorySource source(saved.data(), saved.size());
        QCOMPARE(LoadGame(source, *reopened, tail), LoadResult::Ok);
        // Design 2 of player 1 takes the bytes of the file itself, so this also checks that the
        // export, the import and the saved game agree on all 99 bytes.
        std::memcpy(expected->design(1, 2).data(), file.constData(), ShipDesign::kSize);
        SavedBytes(*expected); // recomputes its lane masks as saving the other one did
        QCOMPARE(ImageDifferences(*expected, *reopened), QString());
    }
};

// Supplies main() with the application object that the widgets need. The moc file is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(ShipFileTest)
#include "ShipFileTest.moc"
