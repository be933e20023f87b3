// Undo and redo in the running editor: the Edit menu's items and keys, and a session of real
// edits taken back and saved.
#include "CommandTable.h"
#include "DemoGalaxy.h"
#include "DialogTestSupport.h"
#include "GameFiles.h"
#include "GameTestSupport.h"
#include "LaneMasks.h"
#include "MainFrame.h"
#include "MapGeometry.h"
#include "NuvaskApp.h"
#include "NuvaskView.h"
#include "TestAppOptions.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

#include <memory>

using namespace nuvask;
using namespace nuvask::testing;

namespace {

// The move is sent straight to the widget with no button held and is handled before the call
// returns, so a press that follows finds the pointer already there.
void Hover(QWidget *view, QPoint at)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(at), view->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view, &move);
}

// A missing button is recorded as a failure under its text, but QVERIFY2 leaves only this helper:
// the calling test goes on.
void Click(QWidget *root, const QString &text)
{
    QAbstractButton *button = findButton(root, text);
    QVERIFY2(button, qPrintable(text));
    button->click();
}

// Setting the index from code does not emit activated, which Qt keeps for a choice by the user, so
// it is emitted by hand. The index is set first, so that a slot reading the combo box sees the new
// choice.
void Choose(QComboBox *combo, int index)
{
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

// The bytes are copied, so the result is a snapshot that later edits to the image leave alone.
QByteArray ImageBytes(const SaveImage &image)
{
    return QByteArray(reinterpret_cast<const char *>(image.data()), qsizetype(SaveImage::kSize));
}

// The bytes Save writes for the image and the tail.
QByteArray Stored(SaveImage &image, const QByteArray &tail)
{
    // The lane masks are recomputed in a copy, because doing it in place would change the very
    // image the test is comparing.
    SaveImage copy;
    copy.copyFrom(image);
    RecomputeLaneMasks(copy);
    return ImageBytes(copy) + tail;
}

} // namespace

// Each test writes its games with file(), opens one with start() and then drives the editor by
// keys, actions and dialogs, checking the undo stack and the image bytes after the steps. The
// folder is shared, so the tests use different file names and do not read each other's games.
class UndoTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Null when the editor does not start or its window does not become active. Being on the
    // screen is not enough here: the tests send Ctrl+Z, Ctrl+Y and Ctrl+S, and shortcuts work only
    // in the active window.
    std::unique_ptr<CNuvaskApp> start(const QString &game)
    {
        auto app = std::make_unique<CNuvaskApp>(TestAppOptions(m_dir));
        if (!app->InitInstance({game}))
            return nullptr;
        CMainFrame *frame = app->GetMainFrame();
        frame->activateWindow();
        if (!QTest::qWaitForWindowActive(frame))
            return nullptr;
        return app;
    }

    // A failed write gives only a warning, and the path is returned all the same.
    QString file(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        if (!WriteBytes(path, bytes))
            qWarning("cannot write %s", qPrintable(path));
        return path;
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(m_dir.isValid());
    }

    void theItemsNameTheStepAndTheKeysRunThem()
    {
        auto app = start(file(QStringLiteral("keys.GAM"), GameBytes(1)));
        QVERIFY(app);
        CMainFrame *frame = app->GetMainFrame();
        CNuvaskDoc &doc = app->GetDocument();
        QAction *undo = frame->GetAction(CommandId::EditUndo);
        QAction *redo = frame->GetAction(CommandId::EditRedo);
        QVERIFY(undo && redo);
        const auto items = [&] { return QStringList{undo->text(), redo->text()}; };
        // With nothing to undo or redo, the texts carry neither a step's name nor a key.
        QCOMPARE(items(), (QStringList{"&Undo", "&Redo"}));
        QVERIFY(!undo->isEnabled() && !redo->isEnabled());
        // Redo answers to two keys, and both are pressed below; its text names only Ctrl+Y.
        QCOMPARE(redo->shortcuts(),
                 (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}));

        const QByteArray original = ImageBytes(doc.GetImage());
        // Flipping a bit changes the byte whatever it held, so each edit is a real change. The two
        // edits touch different bytes, so neither can hide the other.
        QVERIFY(doc.Edit(QStringLiteral("Move System Orion"), [](SaveImage &image) { image.data()[10] ^= 1; }));
        QVERIFY(doc.Edit(QStringLiteral("Move System R&D"), [](SaveImage &image) { image.data()[20] ^= 1; }));
        const QByteArray edited = ImageBytes(doc.GetImage());
        // The ampersand of a step's name is doubled, "R&D" becoming "R&&D", because a menu would
        // take a single one as the mark of an access key.
        QCOMPARE(items(), (QStringList{"&Undo Move System R&&D\tCtrl+Z", "&Redo"}));
        QVERIFY(undo->isEnabled() && !redo->isEnabled());

        // The stack goes from 2 to 1: undo now names the first edit and redo the second. The next
        // Ctrl+Z takes it to 0.
        QTest::keyClick(frame, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(items(), (QStringList{"&Undo Move System Orion\tCtrl+Z", "&Redo Move System R&&D\tCtrl+Y"}));
        QTest::keyClick(frame, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(ImageBytes(doc.GetImage()), original);
        QCOMPARE(items(), (QStringList{"&Undo", "&Redo Move System Orion\tCtrl+Y"}));
        QVERIFY(!undo->isEnabled() && redo->isEnabled());
        // Undoing everything returns to the state that was opened, so the document no longer
        // counts as modified.
        QVERIFY(!doc.IsModified());

        // One step forward with each of the two redo keys, from 0 to 1 and then to 2.
        QTest::keyClick(frame, Qt::Key_Y, Qt::ControlModifier);
        QTest::keyClick(frame, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(ImageBytes(doc.GetImage()), edited);
        QCOMPARE(items(), (QStringList{"&Undo Move System R&&D\tCtrl+Z", "&Redo"}));
        QVERIFY(doc.IsModified());

        // New empties the stack, and the items go gray.
        MessageBoxRecorder boxes(MessageAnswer::No);
        // The document is modified at this point, so New asks whether to save, and the recorder's
        // No lets it go on without writing a file.
        frame->GetAction(CommandId::FileNew)->trigger();
        // The count is checked, not the index, because an index of 0 could still leave steps to
        // redo.
        QCOMPARE(doc.GetUndoStack().count(), 0);
        QCOMPARE(items(), (QStringList{"&Undo", "&Redo"}));
        QVERIFY(!undo->isEnabled());
    }

    void theItemsAreDisabledWhileAnEditorIsOpen()
    {
        auto app = start(file(QStringLiteral("modal.GAM"), GameBytes(1)));
        QVERIFY(app);
        CMainFrame *frame = app->GetMainFrame();
        CNuvaskDoc &doc = app->GetDocument();
        QAction *undo = frame->GetAction(CommandId::EditUndo);
        QAction *redo = frame->GetAction(CommandId::EditRedo);
        QVERIFY(doc.Edit(QStringLiteral("Edit Ships"), [](SaveImage &image) { image.data()[10] ^= 1; }));
        QVERIFY(doc.Edit(QStringLiteral("Edit Heroes"), [](SaveImage &image) { image.data()[20] ^= 1; }));
        // One of two steps is taken back, so both items are enabled before the dialog opens and
        // their graying inside it means something.
        doc.Undo();
        QVERIFY(undo->isEnabled() && redo->isEnabled());

        bool seen = false;
        // Armed before the command is triggered, since that call returns only when the dialog has
        // closed. For the same reason the lambda can hold the test's locals by reference.
        whenModalOpens([&](QWidget *d) {
            seen = true;
            QVERIFY(!undo->isEnabled() && !redo->isEnabled());
            // The item is gray but still names the step it would take back.
            QCOMPARE(undo->text(), QStringLiteral("&Undo Edit Ships\tCtrl+Z"));
            // Even when asked directly, nothing moves under the open editor.
            undo->trigger();
            doc.Undo();
            doc.Redo();
            QCOMPARE(doc.GetUndoStack().index(), 1);
            // The dialog is left without a change, so it adds no step and the index is still 1
            // afterwards. Without the reject, trigger() would not return.
            qobject_cast<QDialog *>(d)->reject();
        });
        frame->GetAction(CommandId::EditHeroes)->trigger();
        // Checks inside the callback count only if it ran, and this proves that it did.
        QVERIFY(seen);
        QVERIFY(undo->isEnabled() && redo->isEnabled());
        QCOMPARE(doc.GetUndoStack().index(), 1);
    }

    // Saving under a new name from the save question puts that name at the top of the
    // recent-file list and pushes the last entry out; the entry chosen is still the one opened.
    void aRecentFileOpensTheEntryChosenWhenTheSaveQuestionReordersTheList()
    {
        QStringList games;
        for (int i = 0; i < 4; ++i)
            games << file(QStringLiteral("recent%1.GAM").arg(i), GameBytes(i + 1));
        const QString saved = m_dir.filePath(QStringLiteral("saved.GAM"));
        auto app = start(games[0]);
        QVERIFY(app);
        for (int i = 1; i < 4; ++i)
            QVERIFY(app->OpenDocumentFile(games[i]));
        // Compared, not copied: the list's entry must be the only holder of its text.
        const QString chosen = QFileInfo(games[0]).absoluteFilePath();
        // The newest file comes first, so after opening recent0 to recent3 in turn, the first one
        // stands at index 3.
        QCOMPARE(app->GetRecentFileList().Entries().at(3), chosen);
        app->GetDocument().OnNewDocument();
        app->GetDocument().SetModified(true); // an untitled game with changes

        MessageBoxRecorder boxes(MessageAnswer::Yes);
        FileDialogAnswerer dialogs;
        // The game is untitled, so answering Yes to the save question leads on to a file dialog,
        // which gets this path.
        dialogs.answer(saved);
        // Saving puts saved.GAM first and drops recent0, leaving saved, recent3, recent2, recent1.
        // Index 3 then means recent1, so the entry has to be settled before the question is asked.
        app->OnOpenRecentFile(3);
        QCOMPARE(dialogs.requests().size(), std::size_t(1));
        // Opening recent0 puts it back at the top and moves the saved game down to index 1.
        QCOMPARE(app->GetRecentFileList().Entries().at(1), QFileInfo(saved).absoluteFilePath());
        QCOMPARE(app->GetDocument().GetPathName(), chosen);
        QVERIFY(boxes.boxes().size() == 1); // the save question, and no failed open
    }

    // A new user drags a system, edits a ship and a colony, undoes all three, redoes one and
    // saves: the file differs from the one opened by the bytes of that one edit alone, and the
    // file as it was is kept as the backup.
    void onlyTheRedoneEditReachesTheFile()
    {
        auto demo = std::make_unique<SaveImage>();
        BuildDemoGalaxy(*demo);
        const QByteArray tail = QByteArrayLiteral("the rest of the game, kept as it is");
        // The file starts out with lane masks as Save computes them, so a difference found at the
        // end comes from the edit and not from the first save.
        const QByteArray opened = Stored(*demo, tail);
        const QString path = file(QStringLiteral("SAVE1.GAM"), opened);
        auto app = start(path);
        QVERIFY(app);
        CMainFrame *frame = app->GetMainFrame();
        CNuvaskView *view = frame->GetView();
        CNuvaskDoc &doc = app->GetDocument();
        SaveImage &image = doc.GetImage();
        MessageBoxRecorder boxes;
        // Pixel positions come from the view's index, so the test waits until it holds stars.
        QTRY_VERIFY(view->index().starCount() > 0);

        // Orion goes to the first free place to its lower right.
        const StarRecord orion = image.star(0);
        QCOMPARE(QString::fromStdString(orion.name()), QStringLiteral("Orion"));
        const QPoint from = view->index().starPixel(orion);
        QPoint to;
        // Tries offsets (25, 12), (30, 15) and so on up to (145, 72), and takes the first point
        // with no star in the 20 pixel square around it. At 25 pixels the square already lies
        // clear of Orion itself.
        for (int d = 25; d < 150 && to.isNull(); d += 5) {
            const QPoint p = from + QPoint(d, d / 2);
            if (!view->index().FindStarInRect(p.x() - 10, p.y() - 10, p.x() + 10, p.y() + 10))
                to = p;
        }
        QVERIFY(!to.isNull());
        Hover(view, from);
        QTest::mousePress(view, Qt::LeftButton, {}, from);
        QTest::mouseMove(view, to);
        QTest::mouseRelease(view, Qt::LeftButton, {}, to);
        QCOMPARE(doc.GetUndoStack().undoText(), QStringLiteral("Move System Orion"));
        // Kept for two later checks: the image after the single redo, and the bytes expected in
        // the saved file.
        const auto afterDrag = CopyOf(image);
        QVERIFY(!(*afterDrag == *demo));

        // A ship renamed in Edit Ships.
        whenModalOpens([](QWidget *d) {
            auto *name = buddy<QLineEdit>(d, QStringLiteral("Name"));
            QVERIFY(name);
            name->setText(QStringLiteral("Renamed"));
            // This button stores the name while the dialog stays open. The reject that follows
            // only closes it, and the edit still becomes an undo step.
            Click(d, QStringLiteral("&Modify Ship"));
            qobject_cast<QDialog *>(d)->reject();
        });
        frame->GetAction(CommandId::EditShips)->trigger();
        QCOMPARE(doc.GetUndoStack().undoText(), QStringLiteral("Edit Ships"));

        // Sol's colony given more marines in Edit Colony, under Edit Systems.
        whenModalOpens([](QWidget *d) {
            Choose(buddy<QComboBox>(d, QStringLiteral("System")), 1);
            buddy<QListWidget>(d, QStringLiteral("Orbits"))->setCurrentRow(2);
            // The inner callback must be in place before Edit Colony is clicked, because that
            // click runs the second dialog and returns only after its OK.
            whenModalOpens([](QWidget *colony) {
                buddy<QLineEdit>(colony, QStringLiteral("Marines"))->setText(QStringLiteral("99"));
                Click(colony, QStringLiteral("OK"));
            });
            Click(d, QStringLiteral("Edit &Colony"));
            Click(d, QStringLiteral("&Close"));
        });
        frame->GetAction(CommandId::EditSystems)->trigger();
        QCOMPARE(doc.GetUndoStack().undoText(), QStringLiteral("Edit Systems"));
        // Edit Colony ran inside Edit Systems and added no step of its own, so three edits make
        // three steps.
        QCOMPARE(doc.GetUndoStack().count(), 3);
        QCOMPARE(image.colony(0).marines(), 99);

        // The main window is active again once the dialogs are gone, as on a desktop.
        frame->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(frame));
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(frame, Qt::Key_Z, Qt::ControlModifier);
        // Three undos bring the stack from 3 to 0, and the image must match the demo galaxy again.
        COMPARE_IMAGES(image, *demo);
        // One redo takes it from 0 to 1, which brings back the drag but not the ship's name or the
        // marines.
        QTest::keyClick(frame, Qt::Key_Y, Qt::ControlModifier);
        COMPARE_IMAGES(image, *afterDrag);
        QTest::keyClick(frame, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!doc.IsModified());
        // No message appeared during the whole session, so the save went through without a
        // question or an error.
        QVERIFY(boxes.boxes().empty());

        const QByteArray saved = ReadBytes(path);
        // Equal sizes are checked first, since the loop below reads both arrays at the same
        // positions.
        QCOMPARE(saved.size(), opened.size());
        QCOMPARE(saved, Stored(*afterDrag, tail));
        QCOMPARE(ReadBytes(path + QStringLiteral(".bak")), opened); // the file as it was before
        // What differs lies in the star table (Orion, and lane masks) and the ship table.
        QList<qsizetype> changed;
        for (qsizetype i = 0; i < saved.size(); ++i) {
            if (saved[i] != opened[i])
                changed << i;
        }
        // Without this, a save that changed nothing would pass the loop over the differences.
        QVERIFY(!changed.isEmpty());
        // Orion is star 0, so its x lies at the start of the table plus the field's offset. A move
        // may alter just one of the two bytes: going from 100 to 150 leaves the high byte 0.
        const qsizetype orionX = qsizetype(StarRecord::kTableOffset + StarRecord::kX);
        QVERIFY(changed.contains(orionX) || changed.contains(orionX + 1));
        // Each table is a half-open range, from its offset up to but not including offset plus
        // count times record size. A byte outside both fails the test, with its position in the
        // message.
        for (qsizetype i : changed) {
            const bool star = i >= qsizetype(StarRecord::kTableOffset)
                              && i < qsizetype(StarRecord::kTableOffset + StarRecord::kCount * StarRecord::kSize);
            const bool ship = i >= qsizetype(ShipRecord::kTableOffset)
                              && i < qsizetype(ShipRecord::kTableOffset + ShipRecord::kCount * ShipRecord::kSize);
            QVERIFY2(star || ship, qPrintable(QString::number(i)));
        }
    }
};

QTEST_MAIN(UndoTest)
#include "UndoTest.moc"
