// The document template's behaviour in the running shell: the save question before New,
// Open, a drop, an open request from another start and closing; failed opens and saves;
// the recent-file list in the menu and in its INI file; registration at start.
#include "CommandTable.h"
#include "DialogTestSupport.h"
#include "FileFaults.h"
#include "GameFiles.h"
#include "MainFrame.h"
#include "NuvaskApp.h"
#include "ProfileIni.h"
#include "SecondStart.h"
#include "SingleInstance.h"
#include "ShownTitle.h"
#include "TestAppOptions.h"

#include <QDialog>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QUuid>
#include <QtTest>

#include <cerrno>
#include <memory>

using namespace nuvask;
using namespace nuvask::testing;

namespace {

// Runs whole editors inside the test process, triggers their menu actions, drops and open
// requests, and checks the message boxes, the document, the title, the recent files and the bytes
// on disk. start() builds an editor and records its profile and server name in m_ini and m_server,
// which later steps read to inspect the profile or to act as a second start. MessageBoxRecorder
// and FileDialogAnswerer take the place of the user, so they must exist, with their answers
// queued, before the action that brings up a box or dialog. An edit is one flipped byte plus the
// modified flag, which lets saved and unsaved contents be told apart.
enum class Action { New, Open, Drop, OpenRequest, Close };
// The ways failedSaveKeepsTheGameForASaveAsElsewhere makes a plain Save fail; the fault is put in
// place only after the game was opened and edited.
enum class SaveFault { ReadOnlyFolder, ReadOnlyFile, FolderDeleted };

// The form in which messages, menu items and tooltips show a path. The document and the
// recent-file list are compared with the plain absolute path instead, which differs where the
// system's separator is not a slash.
QString native(const QString &path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

// Plays a drag as the window system would: the drop is sent only if the drag was accepted on
// entering. sendEvent returns after delivery, so the mime data on the stack outlives both events.
// The open itself may still be pending on return, which is why callers wait with QTRY_COMPARE.
void dropFiles(QWidget *target, const QList<QUrl> &urls, bool *accepted = nullptr)
{
    QMimeData mime;
    mime.setUrls(urls);
    const QPoint at(100, 100);
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    // Reported before the early return, so that a refusal also reaches the caller.
    if (accepted)
        *accepted = enter.isAccepted();
    if (!enter.isAccepted())
        return;
    QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
}

// Reads through a new QSettings and so sees what was stored in the profile, not what the editor
// holds in memory. Key and value are joined, as in "File1=/path/a.GAM", so one comparison covers
// both the numbering and the paths.
QStringList iniEntries(const QString &ini)
{
    QSettings settings(ini, ProfileIniFormat());
    settings.beginGroup(QStringLiteral("Recent File List"));
    QStringList entries;
    for (const QString &key : settings.childKeys())
        entries << key + QLatin1Char('=') + settings.value(key).toString();
    return entries;
}

} // namespace

class FileCommandsTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Profile of the editor started last; start(true) uses it again, and tests open it to see what
    // was written.
    QString m_ini;
    // Name the latest editor listens under. SendFromSecondStart needs it, so start() has to come
    // first.
    QString m_server;

    // Writes a complete game to the shared folder, replacing one of that name from an earlier test
    // or row. The seed selects the contents; tail appends that many bytes after the image, which
    // the document must carry through a save. A failed write only warns, because QVERIFY cannot be
    // used in a function that returns a value.
    QString game(const QString &name, int seed, int tail = 0)
    {
        const QString path = m_dir.filePath(name);
        if (!WriteBytes(path, GameBytes(seed, tail)))
            qWarning("cannot write %s", qPrintable(path));
        return path;
    }

    // An editor with a profile of its own; keepIni starts it on the profile of the one before.
    std::unique_ptr<CNuvaskApp> start(bool keepIni = false)
    {
        AppOptions o;
        // An About box at start would be modal and wait for somebody to close it.
        o.showAboutBox = false;
        // Keeps the tests from changing the file associations of the account they run in;
        // startRegistersTheFileType covers that part with a folder of its own.
        o.registerShellFileTypes = false;
        const QString unique = QUuid::createUuid().toString(QUuid::Id128);
        // Asking to keep the profile has no effect before the first start, when there is none to
        // keep.
        if (!keepIni || m_ini.isEmpty())
            m_ini = m_dir.filePath(unique + QStringLiteral(".ini"));
        // A new name for each start, even with the profile kept, so requests cannot reach an
        // editor the user has running or one left by another test.
        m_server = QStringLiteral("nuvask-test-") + unique;
        o.iniPath = m_ini;
        o.serverName = m_server;
        return StartEditor(o);
    }

    // Game a, opened and edited.
    static void editOpenGame(CNuvaskApp &app, const QString &path)
    {
        // A failed check here returns from this helper only; the calling test goes on, although it
        // is marked as failed.
        QVERIFY(app.OpenDocumentFile(path));
        // XOR with a nonzero value changes the byte whatever the game holds there, and tests apply
        // the same XOR to their copy to get the expected file. The write goes through the raw
        // pointer, so the modified flag is set by hand.
        app.GetDocument().GetImage().data()[1000] ^= 0x5A;
        app.GetDocument().SetModified(true);
    }

    // Performs one way of leaving the open game. Only Open, Drop and OpenRequest use other; New
    // and Close ignore it. On return a drop or an open request may not have been carried out yet,
    // so callers must wait for the result.
    void run(CNuvaskApp &app, Action action, const QString &other)
    {
        switch (action) {
        case Action::New:
            app.GetMainFrame()->GetAction(CommandId::FileNew)->trigger();
            break;
        case Action::Open: {
            FileDialogAnswerer files;
            // Queued before the trigger, because the dialog is asked for and answered while
            // trigger() runs.
            files.answer(other);
            app.GetMainFrame()->GetAction(CommandId::FileOpen)->trigger();
            QCOMPARE(files.requests().size(), std::size_t(1));
            QCOMPARE(files.requests()[0].filter, QStringLiteral("MOO2 Files (*.gam *.GAM)"));
            QCOMPARE(files.requests()[0].defaultSuffix, QStringLiteral("GAM"));
            QCOMPARE(files.requests()[0].mode, FileDialogRequest::Mode::Open);
            break;
        }
        case Action::Drop:
            dropFiles(app.GetMainFrame(), {QUrl::fromLocalFile(other)});
            break;
        case Action::OpenRequest:
            QVERIFY(SendFromSecondStart(m_server, other));
            break;
        case Action::Close:
            app.GetMainFrame()->close();
            break;
        }
    }

private slots:
    void initTestCase()
    {
        // Moves Qt's standard locations to test folders, away from the user's own configuration
        // and data.
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(m_dir.isValid());
    }

    void saveQuestionBeforeLeavingAModifiedGame_data()
    {
        QTest::addColumn<Action>("action");
        QTest::addColumn<MessageAnswer>("answer");
        const struct
        {
            Action a;
            const char *name;
        } actions[] = {{Action::New, "New"},
                       {Action::Open, "Open"},
                       {Action::Drop, "drop"},
                       {Action::OpenRequest, "open request"},
                       {Action::Close, "close"}};
        const struct
        {
            MessageAnswer m;
            const char *name;
        } answers[] = {{MessageAnswer::Yes, "Yes"}, {MessageAnswer::No, "No"}, {MessageAnswer::Cancel, "Cancel"}};
        // Five actions times three answers make 15 rows, named like "open request, Cancel".
        for (const auto &a : actions)
            for (const auto &m : answers)
                QTest::addRow("%s, %s", a.name, m.name) << a.a << m.m;
    }

    void saveQuestionBeforeLeavingAModifiedGame()
    {
        QFETCH(Action, action);
        QFETCH(MessageAnswer, answer);
        // The 40 bytes after the image make the comparison at the end also cover whether Yes
        // writes the tail back.
        const QString a = game(QStringLiteral("a.GAM"), 10, 40);
        const QString b = game(QStringLiteral("b.GAM"), 11);
        const QByteArray onDisk = ReadBytes(a);
        auto app = start();
        QVERIFY(app);
        editOpenGame(*app, a);
        // What the file must hold after Yes: the original bytes with the change of editOpenGame
        // applied once.
        QByteArray edited = onDisk;
        edited[1000] = static_cast<char>(edited[1000] ^ 0x5A);

        MessageBoxRecorder boxes;
        boxes.answer(answer);
        run(*app, action, b);
        // Waits, because a drop or an open request may raise the question only when the event loop
        // runs.
        QTRY_COMPARE(boxes.boxes().size(), std::size_t(1));
        const MessageRequest &box = boxes.boxes()[0];
        QCOMPARE(box.text, QStringLiteral("Save changes to %1?").arg(native(a)));
        QCOMPARE(box.caption, QStringLiteral("nuvask"));
        QCOMPARE(box.style, MessageStyle::YesNoCancel | MessageStyle::IconQuestion);

        CNuvaskDoc &doc = app->GetDocument();
        CMainFrame *frame = app->GetMainFrame();
        // These three end with the other game open, New with an empty document, and Close with a
        // hidden window.
        const bool opens = action == Action::Open || action == Action::Drop || action == Action::OpenRequest;
        // Cancel calls off the action whatever it was: same game, still modified, window still
        // there.
        if (answer == MessageAnswer::Cancel) {
            QCOMPARE(doc.GetPathName(), QFileInfo(a).absoluteFilePath());
            QVERIFY(doc.IsModified());
            QVERIFY(frame->isVisible());
        } else if (opens) {
            QTRY_COMPARE(doc.GetPathName(), QFileInfo(b).absoluteFilePath());
            QVERIFY(!doc.IsModified());
        } else if (action == Action::New) {
            QVERIFY(doc.GetPathName().isEmpty());
            QVERIFY(!doc.IsGameLoaded());
        } else {
            QVERIFY(!frame->isVisible());
        }
        // Only Yes may touch the file; after No and Cancel it must be byte for byte what was there
        // before.
        QCOMPARE(ReadBytes(a), answer == MessageAnswer::Yes ? edited : onDisk);
        // Counted again at the end: a failed save or open would have added a second box after the
        // question.
        QCOMPARE(boxes.boxes().size(), std::size_t(1));
    }

    // While the save question of a close is up the editor may be about to end: another
    // start's file is refused then, so that start opens it itself, and taken again only
    // when the close is called off.
    void noFileIsTakenWhileTheEditorMayEnd_data()
    {
        QTest::addColumn<MessageAnswer>("answer");
        QTest::addColumn<bool>("stays");
        QTest::newRow("No: the editor ends") << MessageAnswer::No << false;
        QTest::newRow("Cancel: it stays") << MessageAnswer::Cancel << true;
    }

    void noFileIsTakenWhileTheEditorMayEnd()
    {
        QFETCH(MessageAnswer, answer);
        QFETCH(bool, stays);
        const QString a = game(QStringLiteral("a.GAM"), 10);
        const QString b = game(QStringLiteral("b.GAM"), 11);
        auto app = start();
        QVERIFY(app);
        editOpenGame(*app, a);
        QSignalSpy requests(app->GetInstanceServer(), &CSingleInstance::openRequested);

        MessageBoxRecorder boxes;
        boxes.answer(answer);
        // Starts as true so that the check below fails if the callback never ran, instead of
        // passing by accident.
        bool takenDuringQuestion = true;
        // Called while the question is up, so the second start asks in the very moment when the
        // answer is still open.
        boxes.onNext([&](const MessageRequest &) { takenDuringQuestion = SendFromSecondStart(m_server, b, 1000); });
        // QWidget::close() returns whether the window closed: true after No, false after Cancel.
        QCOMPARE(app->GetMainFrame()->close(), !stays);
        QCOMPARE(boxes.boxes().size(), std::size_t(1));
        QVERIFY(!takenDuringQuestion);
        QVERIFY(requests.isEmpty());

        // The same request once the question is settled: still refused by an editor that is
        // ending, taken by one that stays.
        QCOMPARE(SendFromSecondStart(m_server, b, 1000), stays);
        QCOMPARE(requests.size(), stays ? 1 : 0);
        // Holds for both rows: the refused file never arrives, and the accepted one has only been
        // announced by the signal at this point, not opened.
        QCOMPARE(app->GetDocument().GetPathName(), QFileInfo(a).absoluteFilePath());
    }

    void noQuestionWhileUnmodified()
    {
        auto app = start();
        QVERIFY(app);
        QVERIFY(app->OpenDocumentFile(game(QStringLiteral("c.GAM"), 12)));
        // No answer is queued, since no box is expected; one that came up would be recorded and
        // fail the last check.
        MessageBoxRecorder boxes;
        app->OnFileNew();
        QVERIFY(app->GetMainFrame()->close());
        QVERIFY(boxes.boxes().empty());
    }

    void yesOnAnUntitledGameAsksForAName()
    {
        auto app = start();
        QVERIFY(app);
        // A document that was neither opened nor saved has no path, so answering Yes has to go
        // through the Save dialog first.
        app->GetDocument().SetModified(true);
        MessageBoxRecorder boxes(MessageAnswer::Yes);
        {
            FileDialogAnswerer files; // cancelled: New must not go on
            app->OnFileNew();
            QCOMPARE(files.requests().size(), std::size_t(1));
            QCOMPARE(files.requests()[0].mode, FileDialogRequest::Mode::Save);
            QCOMPARE(files.requests()[0].initialPath, QStringLiteral("Untitled.GAM"));
        }
        // The question shows the bare "Untitled", while the dialog proposes it with the suffix.
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Save changes to Untitled?")});
        // Cancelling the dialog counts as not saved: New is called off and the changes are still
        // marked.
        QVERIFY(app->GetDocument().IsModified());

        const QString named = m_dir.filePath(QStringLiteral("named.GAM"));
        // Closing asks again and the recorder answers Yes again, but this time the dialog gets a
        // name, so the save succeeds and the window may close.
        FileDialogAnswerer files;
        files.answer(named);
        QVERIFY(app->GetMainFrame()->close());
        // An untitled game has no tail, so the file is exactly one image long.
        QCOMPARE(ReadBytes(named).size(), qsizetype(SaveImage::kSize));
    }

    void aFailedSaveStopsTheAction()
    {
        // A subfolder of its own, since the test deletes it together with everything in it.
        QDir(m_dir.path()).mkpath(QStringLiteral("gone"));
        const QString a = game(QStringLiteral("gone/a.GAM"), 13);
        auto app = start();
        QVERIFY(app);
        editOpenGame(*app, a);
        // The game's folder is replaced by a file: nobody can save there now.
        QVERIFY(QDir(m_dir.filePath(QStringLiteral("gone"))).removeRecursively());
        QVERIFY(WriteBytes(m_dir.filePath(QStringLiteral("gone")), "x"));

        MessageBoxRecorder boxes(MessageAnswer::Yes);
        QVERIFY(!app->GetMainFrame()->close());
        // The question comes first, then the report of the failed save that Yes led to.
        QCOMPARE(boxes.boxes().size(), std::size_t(2));
        // Only the start is compared, because the cause on the second line depends on how the
        // system reports a file in the folder's place.
        QVERIFY(boxes.texts().at(1).startsWith(QStringLiteral("Cannot save %1:\n").arg(native(a))));
        QCOMPARE(boxes.boxes()[1].style, MessageStyle::IconExclamation);
        QVERIFY(app->GetMainFrame()->isVisible());
        QVERIFY(app->GetDocument().IsModified());
    }

    void failedSaveKeepsTheOldFileAndTheModifiedFlag()
    {
        const QString a = game(QStringLiteral("keep.GAM"), 14, 5);
        const QByteArray old = ReadBytes(a);
        auto app = start();
        QVERIFY(app);
        // The save's own failure: a backup stopped by the full disk has a test of its own.
        app->SetKeepBackup(false);
        editOpenGame(*app, a);
        MessageBoxRecorder boxes;
        // Asked before the limit is set: where the system offers none, the save would succeed and
        // the checks would say nothing.
        if (const char *why = WhyNoFileSizeLimit())
            QSKIP(why);
        {
            // failedOpenKeepsTheGame treats 207999 bytes as too short for a game, so a whole one
            // cannot be written under this limit. The block keeps it to the one save; the second
            // save further down has to run without it.
            const FileSizeLimit limit(100000);
            app->GetMainFrame()->GetAction(CommandId::FileSave)->trigger();
        }
        QCOMPARE(boxes.boxes().size(), std::size_t(1));
        QVERIFY(boxes.texts().at(0).startsWith(QStringLiteral("Cannot save %1:\n").arg(native(a))));
        QVERIFY(app->GetDocument().IsModified());
        // The old contents survive in full, which a save that truncated the file before writing
        // could not achieve.
        QCOMPARE(ReadBytes(a), old);
        QCOMPARE(ShownTitle(app->GetMainFrame()), QStringLiteral("keep.GAM* - nuvask"));

        // Once the disk takes it again, Save works and clears the flag.
        app->GetMainFrame()->GetAction(CommandId::FileSave)->trigger();
        QVERIFY(!app->GetDocument().IsModified());
        // A cleared flag alone would not prove a write, so the bytes are compared as well.
        QVERIFY(ReadBytes(a) != old);
    }

    void failedSaveKeepsTheGameForASaveAsElsewhere_data()
    {
        QTest::addColumn<SaveFault>("fault");
        QTest::addColumn<QString>("cause");
        QTest::newRow("read-only folder") << SaveFault::ReadOnlyFolder << CauseText(SystemError::AccessDenied);
        QTest::newRow("read-only file") << SaveFault::ReadOnlyFile << CauseText(SystemError::ReadOnlyFile);
        QTest::newRow("folder deleted") << SaveFault::FolderDeleted << CauseText(SystemError::NoSuchFolder);
    }

    void failedSaveKeepsTheGameForASaveAsElsewhere()
    {
        QFETCH(SaveFault, fault);
        QFETCH(QString, cause);
        // A parent folder for each row, because the rows change permissions or delete the folder.
        // The rescued copy goes beside "games", where none of the faults reach.
        QTemporaryDir parent;
        const QString folder = parent.filePath(QStringLiteral("games"));
        QVERIFY(QDir().mkpath(folder));
        const QString a = QDir(folder).filePath(QStringLiteral("held.GAM"));
        QVERIFY(WriteBytes(a, GameBytes(40, 9)));
        QByteArray edited = ReadBytes(a);
        edited[1000] = static_cast<char>(edited[1000] ^ 0x5A);
        auto app = start();
        QVERIFY(app);
        // With a backup the first failure would be the backup's, and the message a different one.
        app->SetKeepBackup(false); // the save's own failures
        editOpenGame(*app, a);
        // Noted before the save, to show that a failed one leaves the list alone.
        const QStringList recent = app->GetRecentFileList().Entries();
        CMainFrame *frame = app->GetMainFrame();

        MessageBoxRecorder boxes;
        {
            // Only two of the faults need a guard, hence the optional. It lives to the end of the
            // block, so the permissions are held through the failing save and no longer.
            std::optional<PathPermissions> readOnly;
            if (fault == SaveFault::ReadOnlyFolder) {
                if (const char *why = WhyNoReadOnlyFolder())
                    QSKIP(why);
                readOnly.emplace(folder, kReadOnlyFolder);
                QVERIFY(readOnly->ok());
                // Tries the fault out: a privileged account can write in spite of the permission
                // bits, and the save would then not fail.
                QVERIFY(!CanCreateFileIn(folder));
            } else if (fault == SaveFault::ReadOnlyFile) {
                readOnly.emplace(a, kReadOnlyFile);
                QVERIFY(readOnly->ok());
                QVERIFY(!CanWriteFile(a));
            } else {
                QVERIFY(QDir(folder).removeRecursively());
            }
            frame->GetAction(CommandId::FileSave)->trigger();
        }
        // The whole list is compared, so the failure is the only box: Save from the menu asks no
        // question.
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Cannot save %1:\n%2.").arg(native(a), cause)});
        QCOMPARE(boxes.boxes()[0].style, MessageStyle::IconExclamation);
        CNuvaskDoc &doc = app->GetDocument();
        QVERIFY(doc.IsModified());
        QCOMPARE(doc.GetPathName(), QFileInfo(a).absoluteFilePath());
        QCOMPARE(ShownTitle(frame), QStringLiteral("held.GAM* - nuvask"));
        QCOMPARE(app->GetRecentFileList().Entries(), recent);
        // After FolderDeleted there is no file left to compare.
        if (fault != SaveFault::FolderDeleted)
            QCOMPARE(ReadBytes(a), GameBytes(40, 9));

        // The game is all there: Save As elsewhere writes it and makes that its place.
        const QString good = parent.filePath(QStringLiteral("rescued.GAM"));
        FileDialogAnswerer files;
        files.answer(good);
        frame->GetAction(CommandId::FileSaveAs)->trigger();
        // Still the one box from the failed Save, so Save As went through without a message.
        QCOMPARE(boxes.boxes().size(), std::size_t(1));
        // edited includes the 9 bytes of the tail, so the complete game has survived the failure
        // in memory.
        QCOMPARE(ReadBytes(good), edited);
        QVERIFY(!doc.IsModified());
        QCOMPARE(ShownTitle(frame), QStringLiteral("rescued.GAM - nuvask"));
        // The new place goes to the front of the recent files as well.
        QCOMPARE(app->GetRecentFileList().Entries().value(0), QFileInfo(good).absoluteFilePath());
    }

    // File, Keep Backup: on at first, above Exit, kept in the profile, and what Save does.
    void keepBackupItemAndItsSetting()
    {
        const QString a = game(QStringLiteral("kept.GAM"), 21, 3);
        const QString b = game(QStringLiteral("unkept.GAM"), 22, 3);
        const QByteArray oldA = ReadBytes(a);
        auto app = start();
        QVERIFY(app);
        QAction *item = app->GetMainFrame()->GetAction(CommandId::FileKeepBackup);
        QVERIFY(item);
        QCOMPARE(item->text(), QStringLiteral("Keep &Backup"));
        QVERIFY(item->isCheckable());
        QVERIFY(item->isChecked());
        // Takes the first menu of the bar to be File.
        QMenu *file = app->GetMainFrame()->menuBar()->actions().constFirst()->menu();
        QVERIFY(file);
        QList<QAction *> items;
        // Separators are left out so that the positions below count real items: Keep Backup second
        // from the end, Exit last.
        for (QAction *action : file->actions()) {
            if (!action->isSeparator())
                items << action;
        }
        QVERIFY(items.size() >= 2);
        QCOMPARE(items.at(items.size() - 2), item);
        QCOMPARE(items.constLast(), app->GetMainFrame()->GetAction(CommandId::AppExit));

        editOpenGame(*app, a);
        app->GetMainFrame()->GetAction(CommandId::FileSave)->trigger();
        // The backup holds the file as it was before this save, under the full name with .bak
        // added: kept.GAM.bak.
        QCOMPARE(ReadBytes(a + QStringLiteral(".bak")), oldA);

        // Off: written to the profile at once, and Save keeps nothing.
        item->trigger();
        QVERIFY(!item->isChecked());
        // Read from the profile while the editor is still running, so waiting until exit to write
        // the setting would fail here.
        QCOMPARE(QSettings(m_ini, ProfileIniFormat()).value(QStringLiteral("Settings/KeepBackup")).toString(), QStringLiteral("0"));
        editOpenGame(*app, b);
        app->GetMainFrame()->GetAction(CommandId::FileSave)->trigger();
        QVERIFY(!app->GetDocument().IsModified());
        QVERIFY(!QFileInfo::exists(b + QStringLiteral(".bak")));
        // The old editor must be gone before the next start. Assigning start(true) directly would
        // build the new one first, with both using the same profile.
        app.reset();

        // The next start reads it; turned on again, it is written again.
        app = start(true);
        QVERIFY(app);
        // Fetched again, because the earlier pointer belonged to the window that was just
        // destroyed.
        item = app->GetMainFrame()->GetAction(CommandId::FileKeepBackup);
        QVERIFY(!item->isChecked());
        // The setting must reach the document, which does the saving, and not only the check mark
        // in the menu.
        QVERIFY(!app->GetDocument().KeepsBackup());
        item->trigger();
        QVERIFY(app->GetDocument().KeepsBackup());
        QCOMPARE(QSettings(m_ini, ProfileIniFormat()).value(QStringLiteral("Settings/KeepBackup")).toString(), QStringLiteral("1"));
    }

    void backupThatCannotBeWrittenStopsTheSave()
    {
        QTemporaryDir parent;
        const QString folder = parent.filePath(QStringLiteral("games"));
        QVERIFY(QDir().mkpath(folder));
        const QString a = QDir(folder).filePath(QStringLiteral("SAVE1.GAM"));
        QVERIFY(WriteBytes(a, GameBytes(41, 9)));
        auto app = start();
        QVERIFY(app);
        // Keep Backup is left as it is at first, switched on, so Save begins with the backup.
        editOpenGame(*app, a);
        MessageBoxRecorder boxes;
        if (const char *why = WhyNoReadOnlyFolder())
            QSKIP(why);
        {
            // A read-only folder blocks the creation of the .bak file. The guard is limited to the
            // block, as the checks after it need no restriction.
            const PathPermissions readOnly(folder, kReadOnlyFolder);
            QVERIFY(readOnly.ok());
            QVERIFY(!CanCreateFileIn(folder));
            app->GetMainFrame()->GetAction(CommandId::FileSave)->trigger();
        }
        // One box only: the save is given up after the backup fails, instead of being tried and
        // reported separately.
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("The backup %1.bak could not be written: %2. The game was not saved.")
                                                .arg(native(a), CauseText(SystemError::AccessDenied))});
        QCOMPARE(boxes.boxes()[0].style, MessageStyle::IconExclamation);
        QVERIFY(app->GetDocument().IsModified());
        QCOMPARE(ShownTitle(app->GetMainFrame()), QStringLiteral("SAVE1.GAM* - nuvask"));
        // With no backup made, the original must be untouched too.
        QCOMPARE(ReadBytes(a), GameBytes(41, 9));
        QVERIFY(!QFileInfo::exists(a + QStringLiteral(".bak")));
    }

    // What a file dialog may answer with a folder: a message that names it, and nothing else.
    void aFolderChosenAsTheFileChangesNothing_data()
    {
        QTest::addColumn<bool>("save");
        QTest::addColumn<QString>("name");
        QTest::newRow("Save As, a folder") << true << "chosen";
        QTest::newRow("Save As, a folder named like a game") << true << "chosen.GAM";
        QTest::newRow("Open, a folder") << false << "chosen";
        QTest::newRow("Open, a folder named like a game") << false << "chosen.GAM";
    }

    void aFolderChosenAsTheFileChangesNothing()
    {
        QFETCH(bool, save);
        QFETCH(QString, name);
        QTemporaryDir parent;
        const QString a = parent.filePath(QStringLiteral("mine.GAM"));
        QVERIFY(WriteBytes(a, GameBytes(41, 3)));
        const QString chosen = parent.filePath(name);
        QVERIFY(QDir().mkpath(chosen));
        auto app = start();
        QVERIFY(app);
        editOpenGame(*app, a);
        CNuvaskDoc &doc = app->GetDocument();
        // Given a pointer and a size, QByteArray makes a copy, so it keeps the image from before
        // the attempt for the comparison below.
        const QByteArray image(reinterpret_cast<const char *>(doc.GetImage().data()), qsizetype(SaveImage::kSize));
        const QStringList recent = app->GetRecentFileList().Entries();

        // No lets Open get past the save question and reach the folder; Save As does not ask it.
        MessageBoxRecorder boxes(MessageAnswer::No);
        FileDialogAnswerer files;
        files.answer(chosen);
        app->GetMainFrame()->GetAction(save ? CommandId::FileSaveAs : CommandId::FileOpen)->trigger();
        QCOMPARE(files.requests().size(), std::size_t(1));
        // Open asks about the edited game first.
        QCOMPARE(boxes.boxes().size(), std::size_t(save ? 1 : 2));
        const QString text = boxes.texts().constLast();
        const QString prefix = QStringLiteral("%1 %2:\n").arg(save ? "Cannot save" : "Cannot open", native(chosen));
        QVERIFY2(text.startsWith(prefix), qPrintable(text));
        // Demands a real cause after the prefix. A text that ended in a lone full stop would be
        // just one character longer than the prefix and fail.
        QVERIFY2(text.size() > prefix.size() + 1 && !text.contains(QLatin1String("Unknown error")), qPrintable(text));
        QCOMPARE(boxes.boxes().back().style, MessageStyle::IconExclamation);

        QCOMPARE(QByteArray(reinterpret_cast<const char *>(doc.GetImage().data()), qsizetype(SaveImage::kSize)), image);
        // The tail is held apart from the image, so it is checked separately.
        QCOMPARE(doc.GetTail().size(), std::size_t(3));
        QVERIFY(doc.IsModified());
        QCOMPARE(doc.GetPathName(), QFileInfo(a).absoluteFilePath());
        QCOMPARE(ShownTitle(app->GetMainFrame()), QStringLiteral("mine.GAM* - nuvask"));
        QCOMPARE(app->GetRecentFileList().Entries(), recent);
        const QDir::Filters all = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
        QCOMPARE(QDir(chosen).entryList(all), QStringList());
        // The listing is sorted by name, which puts "chosen" before "mine.GAM". It also shows that
        // no backup or temporary file was left behind.
        QCOMPARE(QDir(parent.path()).entryList(all), (QStringList{name, QStringLiteral("mine.GAM")}));
    }

    void failedOpenKeepsTheGame_data()
    {
        QTest::addColumn<int>("size"); // -1: no such file
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << 0 << "Unexpected file format.";
        // One byte below the smallest accepted size would be the sharpest test of the limit; here
        // the file is cut to 207999 bytes and must be refused.
        QTest::newRow("short") << 207999 << "Unexpected file format.";
        QTest::newRow("missing") << -1 << QStringLiteral("Cannot open %1:\n") + CauseText(SystemError::NoSuchFile) + QStringLiteral(".");
    }

    void failedOpenKeepsTheGame()
    {
        QFETCH(int, size);
        QFETCH(QString, message);
        const QString a = game(QStringLiteral("kept.GAM"), 15, 7);
        const QString bad = m_dir.filePath(QStringLiteral("bad.GAM"));
        // Rows share the folder, so bad.GAM of the row before must go, or the "missing" row would
        // find it.
        QFile::remove(bad);
        if (size >= 0)
            QVERIFY(WriteBytes(bad, GameBytes(16).left(size)));
        auto app = start();
        QVERIFY(app);
        editOpenGame(*app, a);
        const QByteArray image(reinterpret_cast<const char *>(app->GetDocument().GetImage().data()), qsizetype(SaveImage::kSize));

        MessageBoxRecorder boxes;
        boxes.answer(MessageAnswer::No);
        QVERIFY(!app->OpenDocumentFile(bad));
        // The order matters: the question about the edited game comes first, the report on the new
        // file second. No has not discarded anything, as the checks below show.
        QCOMPARE(boxes.boxes().size(), std::size_t(2));
        // Only the "missing" row names the file. Calling arg() on a text without a place marker
        // would make Qt print a warning.
        const QString expected = message.contains(QLatin1String("%1")) ? message.arg(native(bad)) : message;
        QCOMPARE(boxes.texts().at(1), expected);
        QCOMPARE(boxes.boxes()[1].style, MessageStyle::IconExclamation);
        QCOMPARE(boxes.boxes()[1].caption, QStringLiteral("nuvask"));

        CNuvaskDoc &doc = app->GetDocument();
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(doc.GetImage().data()), qsizetype(SaveImage::kSize)), image);
        // The 7 bytes belong to kept.GAM; any other number would mean that part of the failed file
        // had replaced them.
        QCOMPARE(doc.GetTail().size(), std::size_t(7));
        QVERIFY(doc.IsModified());
        QVERIFY(doc.IsGameLoaded());
        QCOMPARE(ShownTitle(app->GetMainFrame()), QStringLiteral("kept.GAM* - nuvask"));
    }

    void dropOpensLocalFilesOnly()
    {
        auto app = start();
        QVERIFY(app);
        // Starts as the opposite of what is expected, so that the refusal has to be reported for
        // the check to pass.
        bool accepted = true;
        dropFiles(app->GetMainFrame(), {QUrl(QStringLiteral("https://example.org/a.GAM"))}, &accepted);
        QVERIFY(!accepted);
        const QString d = game(QStringLiteral("dropped.GAM"), 17);
        dropFiles(app->GetMainFrame(), {QUrl::fromLocalFile(d)}, &accepted);
        QVERIFY(accepted);
        // The drop is accepted at once but the game is opened later, from the event loop.
        QTRY_COMPARE(app->GetDocument().GetPathName(), QFileInfo(d).absoluteFilePath());
        QCOMPARE(app->GetRecentFileList().Entries().value(0), QFileInfo(d).absoluteFilePath());
    }

    // A drop or another start's file while a dialog is open waits until it is closed (the
    // dialog works on the open game), and the save question comes after it.
    void anOpenWaitsForAnOpenDialog_data()
    {
        QTest::addColumn<Action>("action");
        QTest::addColumn<bool>("modified");
        QTest::newRow("open request") << Action::OpenRequest << false;
        QTest::newRow("open request, modified") << Action::OpenRequest << true;
        QTest::newRow("drop") << Action::Drop << false;
        QTest::newRow("drop, modified") << Action::Drop << true;
    }

    void anOpenWaitsForAnOpenDialog()
    {
        QFETCH(Action, action);
        QFETCH(bool, modified);
        const QString a = game(QStringLiteral("first.GAM"), 18);
        const QString b = game(QStringLiteral("second.GAM"), 19);
        auto app = start();
        QVERIFY(app);
        if (modified)
            editOpenGame(*app, a);
        else
            QVERIFY(app->OpenDocumentFile(a));
        QSignalSpy requests(app->GetInstanceServer(), &CSingleInstance::openRequested);
        // No lets the waiting file replace the edited game; the rows without changes must not use
        // this answer at all.
        MessageBoxRecorder boxes(MessageAnswer::No);
        bool sent = false;
        qsizetype requestsWhileOpen = 0;
        QString pathWhileOpen;
        std::size_t questionsWhileOpen = 0;
        // Only notes what it sees: a check failing in here would leave the box open and the
        // test waiting for it until ctest gives up. The checks follow once it is closed.
        whenModalOpens([&](QWidget *about) {
            // A second start has to be seen arriving, so after sending it waits for the signal. A
            // drop is delivered directly and reports through sent whether it was accepted.
            if (action == Action::OpenRequest) {
                sent = SendFromSecondStart(m_server, b);
                if (sent)
                    (void)QTest::qWaitFor([&] { return requests.count() == 1; }); // checked below
            } else {
                dropFiles(app->GetMainFrame(), {QUrl::fromLocalFile(b)}, &sent);
            }
            // Noted to prove that the request had really come in while the dialog was up;
            // otherwise an unchanged document would prove nothing.
            requestsWhileOpen = requests.count();
            // Long enough for an open taken at once to have run.
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
            pathWhileOpen = app->GetDocument().GetPathName();
            questionsWhileOpen = boxes.boxes().size();
            // Ends the modal loop, which lets OnAppAbout return and the checks begin.
            about->close();
        });
        // Blocks until the box is closed, so the callback must be registered beforehand.
        app->OnAppAbout();
        QVERIFY(sent);
        // A drop does not go through the instance server, so its count stays 0.
        QCOMPARE(requestsWhileOpen, qsizetype(action == Action::OpenRequest ? 1 : 0));
        QCOMPARE(pathWhileOpen, QFileInfo(a).absoluteFilePath());
        QCOMPARE(questionsWhileOpen, std::size_t(0));
        // With the dialog gone the postponed open must take place by itself, without being sent
        // again.
        QTRY_COMPARE(app->GetDocument().GetPathName(), QFileInfo(b).absoluteFilePath());
        QCOMPARE(boxes.texts(), modified ? QStringList{QStringLiteral("Save changes to %1?").arg(native(a))} : QStringList{});
        QVERIFY(app->GetMainFrame()->isVisible());
    }

    // Opens that come together run one after the other, in their order.
    void opensRunInTheirOrder()
    {
        const QString a = game(QStringLiteral("one.GAM"), 20);
        const QString b = game(QStringLiteral("two.GAM"), 21);
        auto app = start();
        QVERIFY(app);
        QStringList opened;
        // Notes the file name at each change of title. The exact comparison at the end therefore
        // catches a wrong order as well as a skipped or repeated open.
        connect(&app->GetDocument(), &CNuvaskDoc::titleChanged, this,
                [&] { opened << QFileInfo(app->GetDocument().GetPathName()).fileName(); });
        dropFiles(app->GetMainFrame(), {QUrl::fromLocalFile(a), QUrl::fromLocalFile(b)});
        QTRY_COMPARE(app->GetDocument().GetPathName(), QFileInfo(b).absoluteFilePath());
        QCOMPARE(opened, (QStringList{QStringLiteral("one.GAM"), QStringLiteral("two.GAM")}));
    }

    // A profile that cannot be written is said once a session: the list still works in the menu.
    void anUnwritableRecentFileListIsReportedOnce()
    {
        const QString a = game(QStringLiteral("unlisted1.GAM"), 31);
        const QString b = game(QStringLiteral("unlisted2.GAM"), 32);
        // A file where the folder should be: not even root can write below it.
        const QString plain = m_dir.filePath(QStringLiteral("plain-profile"));
        QVERIFY(WriteBytes(plain, QByteArray("x")));
        // Built directly and not through start(), which would choose a profile path of its own.
        AppOptions o = TestAppOptions(m_dir);
        o.iniPath = plain + QStringLiteral("/nuvask.ini");
        CNuvaskApp app(o);
        QVERIFY(app.InitInstance());
        // Created after InitInstance, so only boxes from the two opens are counted.
        MessageBoxRecorder boxes;
        // The open itself still succeeds: an unwritable profile is reported but is no failure of
        // the game.
        QVERIFY(app.OpenDocumentFile(a));
        QCOMPARE(boxes.texts(),
                 QStringList{QStringLiteral("Cannot write the recent-file list to %1.").arg(QDir::toNativeSeparators(o.iniPath))});
        QCOMPARE(boxes.boxes()[0].caption, QStringLiteral("nuvask"));
        QVERIFY(app.OpenDocumentFile(b));
        // Still one box after the second open, although the list changed again.
        QCOMPARE(boxes.boxes().size(), std::size_t(1));
        // The list in memory is complete and has the newest game first, in spite of the failed
        // writes.
        QCOMPARE(app.GetMainFrame()->GetRecentFileAction(0)->toolTip(), native(b));
        QCOMPARE(app.GetMainFrame()->GetRecentFileAction(1)->toolTip(), native(a));
    }

    // A fresh account has no configuration folder: start, Open, Save, Save As and Exit make it
    // and say nothing.
    void aFreshAccountWorksWithoutAMessage()
    {
        const QString a = game(QStringLiteral("fresh.GAM"), 33);
        AppOptions o = TestAppOptions(m_dir);
        // Neither fresh-home nor .config exists, so two levels of folders have to be created.
        o.iniPath = m_dir.filePath(QStringLiteral("fresh-home/.config/nuvask.ini"));
        // Created before the editor, unlike in the test above, because messages during the start
        // count here too.
        MessageBoxRecorder boxes;
        {
            CNuvaskApp app(o);
            QVERIFY(app.InitInstance());
            QVERIFY(app.OpenDocumentFile(a));
            // Only the flag is set; it is enough to see that Save clears it again.
            app.GetDocument().SetModified(true);
            app.GetMainFrame()->GetAction(CommandId::FileSave)->trigger();
            QVERIFY(!app.GetDocument().IsModified());
            FileDialogAnswerer files;
            files.answer(m_dir.filePath(QStringLiteral("fresh-copy.GAM")));
            app.GetMainFrame()->GetAction(CommandId::FileSaveAs)->trigger();
            QCOMPARE(app.GetDocument().GetPathName(), m_dir.filePath(QStringLiteral("fresh-copy.GAM")));
            app.GetMainFrame()->GetAction(CommandId::AppExit)->trigger();
        }
        QCOMPARE(boxes.texts(), QStringList());
        QCOMPARE(iniEntries(o.iniPath).value(0), QStringLiteral("File1=%1").arg(m_dir.filePath(QStringLiteral("fresh-copy.GAM"))));
    }

    void recentFilesInMenuAndIni()
    {
        QStringList games;
        // The ampersand in the names matters: menus read a single one as the mark of a shortcut
        // key, so it has to be doubled in the item text.
        for (int i = 0; i < 5; ++i)
            games << game(QStringLiteral("r%1 & co.GAM").arg(i), 20 + i);
        auto app = start();
        QVERIFY(app);
        CMainFrame *frame = app->GetMainFrame();
        for (const QString &g : games)
            QVERIFY(app->OpenDocumentFile(g));
        QVERIFY(app->OpenDocumentFile(games[2]));

        // After five opens the list would be 4, 3, 2, 1, 0, but it holds four entries, so game 0
        // drops out. Opening game 2 again moves it to the front instead of adding it twice: 2, 4,
        // 3, 1.
        const QStringList order = {games[2], games[4], games[3], games[1]};
        for (int i = 0; i < 4; ++i) {
            QAction *item = frame->GetRecentFileAction(i);
            QVERIFY(item && item->isEnabled());
            // For the first item this gives "&1 " and the path ending in "r2 && co.GAM": the
            // ampersand before the number is the shortcut, the doubled one is shown as a single
            // character.
            QCOMPARE(item->text(), QStringLiteral("&%1 %2").arg(i + 1).arg(native(order[i]).replace("&", "&&")));
        }
        // A null action beyond the last entry: the menu has no fifth place.
        QVERIFY(!frame->GetRecentFileAction(4));
        // Written at each change, not only at exit.
        QStringList expected;
        for (int i = 0; i < 4; ++i)
            expected << QStringLiteral("File%1=%2").arg(i + 1).arg(QFileInfo(order[i]).absoluteFilePath());
        QCOMPARE(iniEntries(m_ini), expected);

        // An entry opens its file.
        frame->GetRecentFileAction(3)->trigger();
        // Item 3 was game 1, which now moves to the front: 1, 2, 4, 3. Game 4, deleted next, is
        // therefore item 2.
        QCOMPARE(app->GetDocument().GetPathName(), QFileInfo(games[1]).absoluteFilePath());

        // An entry whose file is gone goes after the message.
        QVERIFY(QFile::remove(games[4]));
        MessageBoxRecorder boxes;
        frame->GetRecentFileAction(2)->trigger();
        QCOMPARE(boxes.boxes().size(), std::size_t(1));
        // Only the entry without a file is gone, and the others keep their order.
        QCOMPARE(app->GetRecentFileList().Entries(), QStringList({games[1], games[2], games[3]}));
        QCOMPARE(iniEntries(m_ini).size(), 3);
        QVERIFY(!frame->GetRecentFileAction(3));

        // A cancelled save question is no failure: the entry stays.
        app->GetDocument().SetModified(true);
        // Item 2 is now game 3, whose file exists, so only the cancelled question keeps it from
        // opening.
        boxes.answer(MessageAnswer::Cancel);
        frame->GetRecentFileAction(2)->trigger();
        QCOMPARE(app->GetRecentFileList().Entries().size(), 3);

        // The next start shows what this one left.
        app->GetDocument().SetModified(false);
        const QString ini = m_ini;
        // The first editor ends before another one is started on the same profile.
        app.reset();
        AppOptions o;
        o.showAboutBox = false;
        o.registerShellFileTypes = false;
        // This one needs no second start to reach it, so it opens no server.
        o.answerOpenRequests = false;
        o.iniPath = ini;
        CNuvaskApp next(o);
        QVERIFY(next.InitInstance());
        QCOMPARE(next.GetRecentFileList().Entries(), QStringList({games[1], games[2], games[3]}));
        QVERIFY(next.GetMainFrame()->GetRecentFileAction(0)->isEnabled());
    }

    void saveAsRenamesAndListsTheGame()
    {
        const QString a = game(QStringLiteral("orig.GAM"), 30, 3);
        auto app = start();
        QVERIFY(app);
        QVERIFY(app->OpenDocumentFile(a));
        // Given without a suffix, which the editor has to add: the game ends up in copy.GAM.
        const QString copy = m_dir.filePath(QStringLiteral("copy"));
        FileDialogAnswerer files;
        files.answer(copy);
        app->GetMainFrame()->GetAction(CommandId::FileSaveAs)->trigger();
        QCOMPARE(files.requests()[0].initialPath, QFileInfo(a).absoluteFilePath());
        QCOMPARE(app->GetDocument().GetPathName(), copy + QStringLiteral(".GAM"));
        // Nothing was edited, so the copy equals the original, including its 3 bytes of tail.
        QCOMPARE(ReadBytes(copy + QStringLiteral(".GAM")), ReadBytes(a));
        QCOMPARE(ShownTitle(app->GetMainFrame()), QStringLiteral("copy.GAM - nuvask"));
        QCOMPARE(app->GetRecentFileList().Entries().value(0), copy + QStringLiteral(".GAM"));
    }

    // Edit Ships' ship files start in the game's folder, and the folder chosen there is kept
    // in the editor's own profile.
    void shipFilesStartInTheGamesFolderAndTheirFolderIsKept()
    {
        const QString a = game(QStringLiteral("a.GAM"), 12);
        const QString ships = m_dir.filePath(QStringLiteral("ships"));
        QVERIFY(QDir().mkpath(ships));
        const QString chosen = ships + QStringLiteral("/none.csh"); // missing: only "Does not exists"
        auto app = start();
        QVERIFY(app);
        QVERIFY(app->OpenDocumentFile(a));
        MessageBoxRecorder boxes;
        FileDialogAnswerer files;
        // The first dialog answers with the missing file, the second is cancelled; the second is
        // opened only to see which folder it starts in.
        files.answer(chosen).answer(std::nullopt);
        // Runs inside the modal Edit Ships dialog. Both clicks must come before reject(), which
        // closes it and returns control to the trigger below.
        whenModalOpens([](QWidget *d) {
            findButton(d, QStringLiteral("&Open Ship"))->click();
            findButton(d, QStringLiteral("&Open Ship"))->click();
            qobject_cast<QDialog *>(d)->reject();
        });
        app->GetMainFrame()->GetAction(CommandId::EditShips)->trigger();
        QCOMPARE(files.requests().size(), std::size_t{2});
        QCOMPARE(QFileInfo(files.requests()[0].initialPath).absolutePath(), QFileInfo(a).absolutePath());
        // The folder is remembered from the choice alone, although the chosen file did not exist.
        QCOMPARE(QFileInfo(files.requests()[1].initialPath).absolutePath(), ships);
        QCOMPARE(QSettings(m_ini, ProfileIniFormat()).value(QStringLiteral("Settings/ShipFolder")).toString(), ships);
        QCOMPARE(boxes.texts(), QStringList{chosen + QStringLiteral("\nDoes not exists")});
    }

    void startRegistersTheFileType()
    {
        // Stands in for the user's data folder, so the registration is written here and removed
        // with the test.
        QTemporaryDir home;
        // registerShellFileTypes is deliberately not set, so this editor registers as it would at
        // an ordinary start.
        AppOptions o;
        o.showAboutBox = false;
        o.answerOpenRequests = false;
        o.iniPath = m_dir.filePath(QStringLiteral("reg.ini"));
        o.dataHome = home.path();
        CNuvaskApp app(o);
        QVERIFY(app.InitInstance());
#ifdef Q_OS_WIN
        // Windows: the user's own association in the registry, pointing at this program.
        const QSettings command(QStringLiteral("HKEY_CURRENT_USER\\Software\\Classes\\Nuvask.Document\\shell\\open\\command"),
                                QSettings::NativeFormat);
        // Both values go into one arg() call. The literal "%1" put in for %2 is then not replaced
        // itself and stays for the shell to fill with the file's path.
        QCOMPARE(command.value(QStringLiteral("Default")).toString(),
                 QStringLiteral("\"%1\" \"%2\"").arg(QDir::toNativeSeparators(QCoreApplication::applicationFilePath()), QStringLiteral("%1")));
        const QSettings extension(QStringLiteral("HKEY_CURRENT_USER\\Software\\Classes\\.gam"), QSettings::NativeFormat);
        QCOMPARE(extension.value(QStringLiteral("Default")).toString(), QStringLiteral("Nuvask.Document"));
        // The checks after this concern the desktop entry, MIME and icon files, which belong to
        // other desktops.
        return;
#endif
        QFile desktop(home.filePath(QStringLiteral("applications/nuvask.desktop")));
        QVERIFY(desktop.open(QIODevice::ReadOnly));
        // arg() leaves %f alone, as it is no numbered marker; desktop entries use it for a single
        // file. The program's path is in quotes so that one with spaces stays a single word.
        QVERIFY(desktop.readAll().contains(
            QStringLiteral("Exec=\"%1\" %f\n").arg(QCoreApplication::applicationFilePath()).toUtf8()));
        QVERIFY(QFile::exists(home.filePath(QStringLiteral("mime/packages/nuvask.xml"))));
        // The icon both name comes with them, from the program's own resources.
        QFile icon(home.filePath(QStringLiteral("icons/hicolor/scalable/apps/nuvask.svg")));
        QVERIFY(icon.open(QIODevice::ReadOnly));
        QFile installed(QStringLiteral(NUVASK_RESOURCES "/nuvask.svg"));
        QVERIFY(installed.open(QIODevice::ReadOnly));
        // Byte for byte the same picture, so the icon was copied and not generated.
        QCOMPARE(icon.readAll(), installed.readAll());
    }
};

// Makes one application object for the whole run, within which each test builds and destroys its
// own editors. The moc output follows because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(FileCommandsTest)
#include "FileCommandsTest.moc"
