// The map in the main window: zoom by menu and Ctrl+wheel, the kept window settings, the
// status bar, the players panel, Find System, the keyboard, and drags and the modified flag
// through the window on the shared real game.
#include "CommandTable.h"
#include "DialogTestSupport.h"
#include "FindSystemDlg.h"
#include "GameFiles.h"
#include "MainFrame.h"
#include "MapFixtures.h"
#include "MapZoom.h"
#include "NuvaskApp.h"
#include "NuvaskView.h"
#include "PlayersPanel.h"
#include "ProfileIni.h"
#include "ShownTitle.h"
#include "TestAppOptions.h"

#include <QComboBox>
#include <QDialog>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QAccessible>
#include <QtTest>

#include <memory>

using namespace nuvask;
using namespace nuvask::testing;

// Lets a CommandId travel in a QVariant, which the data table of zoomCommands needs for its
// "command" column. The macro must stand at global scope, outside every namespace, and before the
// first use of the type in addColumn or QFETCH.
Q_DECLARE_METATYPE(nuvask::CommandId)

namespace {

// The fixture folder comes from the build as a string literal and joins with the file name at
// compile time. Tests that change or save a game work on a copy; this path itself is only read,
// and the tests that need it skip when it is absent.
const QString kRealGame = QStringLiteral(NUVASK_SHARED_FIXTURES "/real-2player.GAM");

// A status label by what it is for: a screen reader reads that after the label's text.
QLabel *statusLabel(CMainFrame *frame, const QString &purpose)
{
    for (QLabel *l : frame->statusBar()->findChildren<QLabel *>()) {
        if (l->accessibleDescription() == purpose)
            return l;
    }
    return nullptr;
}

// What a screen reader reads as the widget's name.
QString readName(QWidget *w)
{
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w);
    return a ? a->text(QAccessible::Name) : QString();
}

// The scroll bar values are the view's pixel at the top left of the viewport, in zoomed pixels.
// Adding a viewport position to them gives a position in the view.
QPoint scrollOf(const CMainFrame *frame)
{
    return {frame->GetMapArea()->horizontalScrollBar()->value(), frame->GetMapArea()->verticalScrollBar()->value()};
}

// Turns an unzoomed map pixel into the view position to press or hover. Above 100 % a map pixel
// covers a block, and half moves from its corner to its middle: 300 / 200 is 1 in a block three
// wide, 800 / 200 is 4 in one eight wide. Integer division leaves 0 at 150 %.
QPoint zoomedCentre(QPoint mapPixel, int zoom)
{
    // The middle of the zoomed pixel, which still divides back to it.
    const int half = zoom > 100 ? zoom / 200 : 0;
    return {map::Zoomed(mapPixel.x(), zoom) + half, map::Zoomed(mapPixel.y(), zoom) + half};
}

// The result is in unzoomed map pixels, so at any zoom but 100 % it has to go through zoomedCentre
// before it is used as a mouse position.
QPoint starPixel(const CNuvaskView *view, int system)
{
    return view->index().starPixel(view->index().star(system));
}

// Returns the first system with exactly this name, or -1 when there is none. If two systems share
// a name, the lower index wins, and findThroughTheWindow uses this to make sure its target can be
// found by name alone.
int systemNamed(const CNuvaskView *view, const QString &name)
{
    for (int k = 0; k < view->index().starCount(); ++k) {
        if (QString::fromLatin1(view->index().star(k).name()) == name)
            return k;
    }
    return -1;
}

// Closes the next modal dialog as Cancel does, after reading what `look` wants of it.
void cancelNextDialog(std::function<void(QDialog *)> look = {})
{
    // Call this before the action that opens the dialog, as the callback runs while the dialog is
    // up. look is captured by value because this function has returned by then; variables that
    // look itself holds by reference must still live when the dialog opens. A failed QVERIFY in
    // here leaves only the callback, not the test around it.
    whenModalOpens([look](QWidget *modal) {
        auto *dialog = qobject_cast<QDialog *>(modal);
        QVERIFY(dialog);
        if (look)
            look(dialog);
        // The dialog is closed only after look has run, so look reads its fields as the user would
        // see them.
        dialog->reject();
    });
}

// A file that can't be opened gives the same empty array as an empty file.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class MapWindowTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // An editor on a copy of the real game, which a test may save over.
    std::unique_ptr<CNuvaskApp> startOnRealGame(const QString &copyName)
    {
        // Every failure below returns null, which the caller's QVERIFY(app) turns into a failed
        // test.
        const QString copy = m_dir.filePath(copyName);
        // A copy left under the same name goes first, so the test starts from the fixture's own
        // bytes.
        QFile::remove(copy);
        if (!CopyWritable(kRealGame, copy))
            return nullptr;
        auto app = StartShownEditor(TestAppOptions(m_dir));
        if (!app || !app->OpenDocumentFile(copy))
            return nullptr;
        // The map knows its systems once it was painted.
        CNuvaskView *view = app->GetMainFrame()->GetView();
        // repaint draws at once, where update would wait for the event loop, so the index can be
        // read on the next line.
        view->repaint();
        // Three systems are the least the tests count on: they take index 0, index 2 and a last
        // index above 0.
        if (view->index().starCount() < 3)
            return nullptr;
        return app;
    }

private slots:
    void initTestCase()
    {
        // Sends the standard locations to test folders, so a run leaves the user's own settings
        // alone. It must come before the first application starts.
        QStandardPaths::setTestModeEnabled(true);
        // A failure here stops the whole run, since Qt Test executes no test function after a
        // failed initTestCase.
        QVERIFY(m_dir.isValid());
    }

    void zoomCommands_data()
    {
        // The columns are matched by name and type with the QFETCH lines of zoomCommands, and each
        // row streams its values in this order.
        QTest::addColumn<int>("from");
        QTest::addColumn<CommandId>("command");
        QTest::addColumn<int>("to");
        using C = CommandId;
        // The rows cover a step in each direction and both ends of the range. In from 600 stops at
        // 800, and a further step at 800 or at 50 leaves the zoom where it is. Out from 100 gives
        // 67, two thirds rounded to a whole percent.
        QTest::newRow("in from 100") << 100 << C::ViewZoomIn << 150;
        QTest::newRow("in from 600") << 600 << C::ViewZoomIn << 800;
        QTest::newRow("in at the top") << 800 << C::ViewZoomIn << 800;
        QTest::newRow("out from 100") << 100 << C::ViewZoomOut << 67;
        QTest::newRow("out at the bottom") << 50 << C::ViewZoomOut << 50;
        QTest::newRow("actual size") << 400 << C::ViewActualSize << 100;
    }

    void zoomCommands()
    {
        QFETCH(int, from);
        QFETCH(CommandId, command);
        QFETCH(int, to);
        auto app = StartShownEditor(TestAppOptions(m_dir));
        QVERIFY(app);
        CMainFrame *frame = app->GetMainFrame();
        // Sets the starting zoom directly; the check after it makes sure the value was taken as
        // given, or the command would be judged from the wrong start.
        frame->ZoomAbout(from, QPointF());
        QCOMPARE(frame->GetView()->zoom(), from);
        frame->GetAction(command)->trigger();
        QCOMPARE(frame->GetView()->zoom(), to);
        // The view itself must grow or shrink with the zoom, as the scroll area takes its scroll
        // range from the view's size.
        QCOMPARE(frame->GetView()->size(), map::ZoomedExtent(to));
        QCOMPARE(statusLabel(frame, QStringLiteral("Zoom"))->text(), QStringLiteral("%1 %").arg(to));
    }

    // Both keys of Zoom In reach it; Fit to Window makes the map as large as the window shows whole.
    void zoomKeysAndFit()
    {
        auto app = StartShownEditor(TestAppOptions(m_dir));
        QVERIFY(app);
        CMainFrame *frame = app->GetMainFrame();
        frame->activateWindow();
        // Shortcuts are matched only in the active window, so keys sent before this point could be
        // lost.
        QVERIFY(QTest::qWaitForWindowActive(frame));
        QTest::keyClick(frame, Qt::Key_Equal, Qt::ControlModifier);
        QCOMPARE(frame->GetView()->zoom(), 150);
        QTest::keyClick(frame, Qt::Key_0, Qt::ControlModifier);
        QCOMPARE(frame->GetView()->zoom(), 100);

        frame->resize(1100, 900);
        // The window system may carry out a resize later, so the test waits for the size before it
        // measures the fit.
        QTRY_COMPARE(frame->size(), QSize(1100, 900));
        frame->GetAction(CommandId::ViewFitToWindow)->trigger();
        const int fit = frame->GetView()->zoom();
        QVERIFY2(fit > 100, qPrintable(QString::number(fit)));
        // maximumViewportSize is the viewport's size as if no scroll bar were shown. A map that
        // fits needs no bars, so this is the right room to measure against.
        const QSize room = frame->GetMapArea()->maximumViewportSize();
        QVERIFY(frame->GetView()->width() <= room.width() && frame->GetView()->height() <= room.height());
        // One percent more would not fit one way or the other.
        const QSize larger = map::ZoomedExtent(fit + 1);
        QVERIFY(larger.width() > room.width() || larger.height() > room.height());
    }

    // Ctrl+wheel zooms one step about the pointer: the map point under it stays there. The
    // wheel alone scrolls.
    void ctrlWheelZoomsAboutThePointer()
    {
        auto app = StartShownEditor(TestAppOptions(m_dir));
        QVERIFY(app);
        CMainFrame *frame = app->GetMainFrame();
        CNuvaskView *view = frame->GetView();
        // The window is made small so that the zoomed map is larger than the viewport and there is
        // something to scroll.
        frame->resize(500, 400);
        QTRY_COMPARE(frame->size(), QSize(500, 400));
        QWidget *viewport = frame->GetMapArea()->viewport();
        const QPointF at(120, 90); // in the viewport
        const QPointF before = map::MapPointAt(scrollOf(frame), at, view->zoom());

        // To the view, as the pointer rests on it; a wheel the view leaves goes on to the
        // viewport, as the application passes it on.
        const auto wheelTo = [&](QWidget *target, int delta, Qt::KeyboardModifiers modifiers) {
            // The same viewport point is mapped anew for every wheel, because the view moves under
            // the viewport as it scrolls.
            const QPointF inTarget = target->mapFrom(viewport, at.toPoint());
            // The wheel turn goes in as the angle delta, where 120 is one notch of a common mouse
            // wheel. The sign gives the direction: positive zooms in, and negative zooms out or
            // scrolls down.
            QWheelEvent event(inTarget, target->mapToGlobal(inTarget), QPoint(), QPoint(0, delta), Qt::NoButton,
                              modifiers, Qt::NoScrollPhase, false);
            // sendEvent delivers before it returns, so the zoom and the scroll position can be
            // checked straight after.
            QApplication::sendEvent(target, &event);
        };
        const auto wheel = [&](int delta, Qt::KeyboardModifiers modifiers) { wheelTo(view, delta, modifiers); };
        wheel(120, Qt::ControlModifier);
        QCOMPARE(view->zoom(), 150);
        wheel(120, Qt::ControlModifier);
        QCOMPARE(view->zoom(), 200);
        const QPointF after = map::MapPointAt(scrollOf(frame), at, view->zoom());
        // Scroll bars hold whole pixels, so the point may shift by a fraction. Less than one map
        // pixel in each direction counts as staying put.
        QVERIFY2(qAbs(after.x() - before.x()) < 1 && qAbs(after.y() - before.y()) < 1,
                 qPrintable(QStringLiteral("%1,%2 -> %3,%4").arg(before.x()).arg(before.y()).arg(after.x()).arg(after.y())));
        // Keeping the point in place takes scrolling: from scroll 0, a point 120 pixels across at
        // 100 % lies about 240 across at 200 %, so the horizontal bar has to move by about 120.
        QVERIFY(scrollOf(frame) != QPoint(0, 0));

        wheel(-120, Qt::ControlModifier);
        QCOMPARE(view->zoom(), 150);
        // Starts from the top, so the wheel below has room to scroll down.
        frame->GetMapArea()->verticalScrollBar()->setValue(0);
        const QPoint scrolled = scrollOf(frame);
        wheelTo(viewport, -120, Qt::NoModifier);
        QCOMPARE(view->zoom(), 150);
        QVERIFY(scrollOf(frame).y() > scrolled.y());
    }

    // Place, size, zoom and overlays go to the profile at close and come back at the next
    // start; the other sections stay as they were.
    void settingsWrittenAndReadBack()
    {
        const AppOptions o = TestAppOptions(m_dir);
        QVERIFY(WriteBytes(o.iniPath, "[Recent File List]\nFile1=/games/SAVE1.GAM\n"));
        {
            auto app = StartShownEditor(o);
            QVERIFY(app);
            CMainFrame *frame = app->GetMainFrame();
            QVERIFY(frame->GetAction(CommandId::ViewSystemNames)->isChecked());
            QVERIFY(frame->GetAction(CommandId::ViewOwners)->isChecked());
            QVERIFY(frame->GetView()->overlays().names && frame->GetView()->overlays().owners);
            frame->GetAction(CommandId::ViewSystemNames)->trigger();
            QVERIFY(!frame->GetView()->overlays().names);
            QCOMPARE(ReadProfile(o.iniPath).value(QStringLiteral("View/SystemNames")).toString(), QStringLiteral("0"));
            frame->GetAction(CommandId::FileKeepBackup)->trigger();
            frame->ZoomAbout(300, QPointF());
            frame->setGeometry(40, 50, 640, 480);
            QTRY_COMPARE(frame->geometry(), QRect(40, 50, 640, 480));
            frame->GetAction(CommandId::AppExit)->trigger();
            QVERIFY(!frame->isVisible());
        }
        const QSettings::SettingsMap ini = ReadProfile(o.iniPath);
        const QStringList keys = {"Window/X",
                                  "Window/Y",
                                  "Window/Width",
                                  "Window/Height",
                                  "Window/Zoom",
                                  "Window/Fit",
                                  "Window/Maximized",
                                  "View/SystemNames",
                                  "View/Owners",
                                  "Settings/KeepBackup",
                                  "Recent File List/File1"};
        QStringList values;
        for (const QString &key : keys)
            values << ini.value(key).toString();
        QCOMPARE(values, QStringList({"40", "50", "640", "480", "300", "0", "0", "0", "1", "0", "/games/SAVE1.GAM"}));

        auto again = StartShownEditor(o);
        QVERIFY(again);
        CMainFrame *frame = again->GetMainFrame();
        QCOMPARE(frame->geometry(), QRect(40, 50, 640, 480));
        QCOMPARE(frame->GetView()->zoom(), 300);
        QVERIFY(!frame->GetView()->overlays().names);
        QVERIFY(frame->GetView()->overlays().owners);
        QVERIFY(!frame->GetAction(CommandId::ViewSystemNames)->isChecked());
        QVERIFY(frame->GetAction(CommandId::ViewOwners)->isChecked());
        QVERIFY(!again->GetKeepBackup());
        QVERIFY(!frame->GetAction(CommandId::FileKeepBackup)->isChecked());
    }

    void panelHidesAndShows()
    {
        auto app = StartShownEditor(TestAppOptions(m_dir));
        QVERIFY(app);
        CMainFrame *frame = app->GetMainFrame();
        QAction *players = frame->GetAction(CommandId::ViewPlayers);
        // The panel has to start shown, since each trigger flips it and the first one must hide
        // it.
        QVERIFY(players->isChecked());
        players->trigger();
        QVERIFY(!frame->GetPlayersDock()->isVisible());
        QVERIFY(!players->isChecked());
        players->trigger();
        QVERIFY(frame->GetPlayersDock()->isVisible());
        // Closed by its own button: the check mark follows.
        frame->GetPlayersDock()->close();
        QTRY_VERIFY(!players->isChecked());
    }

    // With names and owners off, nothing hovered or selected, the window's map at 100 %
    // is the export's picture.
    void windowMapWithOverlaysOffIsTheExport()
    {
        if (!QFileInfo::exists(kRealGame))
            QSKIP("the shared fixture is absent");
        const QString out = m_dir.filePath(QStringLiteral("window.png"));
        QProcess nuvask;
        // The export comes from the real program in a process of its own, which takes the picture
        // to write first and the game to read second.
        nuvask.start(QStringLiteral(NUVASK_EXECUTABLE), {QStringLiteral("--export-map"), out, kRealGame});
        QVERIFY(nuvask.waitForFinished(30000));
        QCOMPARE(nuvask.exitCode(), 0);
        // Both pictures are brought to the same format, because images of different formats don't
        // compare as equal.
        const QImage exported = QImage(out).convertToFormat(QImage::Format_RGB32);
        QVERIFY(!exported.isNull());

        auto app = startOnRealGame(QStringLiteral("export.GAM"));
        QVERIFY(app);
        CMainFrame *frame = app->GetMainFrame();
        frame->GetAction(CommandId::ViewSystemNames)->trigger();
        frame->GetAction(CommandId::ViewOwners)->trigger();
        // The view is as large as the map's field and its margin; the export's square goes on
        // in white beyond them.
        CNuvaskView *view = frame->GetView();
        // The view's pixel (5, 5) is the export's pixel (0, 0), which is why the export is cut
        // with the square moved back by 5. The square is cut to the view's size, so only pixels
        // that both pictures have are compared.
        const QRect square = QRect(5, 5, 550, 550).intersected(view->rect());
        // Keeps the comparison meaningful: a tiny or empty square would match too easily.
        QVERIFY(square.width() > 500 && square.height() > 400);
        const auto shownSquare = [&] {
            return view->grab().toImage().convertToFormat(QImage::Format_RGB32).copy(square);
        };
        const QImage exportedPart = exported.copy(square.translated(-5, -5));
        QCOMPARE(shownSquare(), exportedPart);
        // With the names back on, the picture must differ, which shows that the comparison above
        // can tell overlays apart.
        frame->GetAction(CommandId::ViewSystemNames)->trigger();
        QVERIFY(shownSquare() != exportedPart);
    }

    // Opened on a game at start, the window shows the whole map at 100 % beside the filled panel.
    void windowOpensOnAGameShowingTheWholeMap()
    {
        if (!QFileInfo::exists(kRealGame))
            QSKIP("the shared fixture is absent");
        const QString copy = m_dir.filePath(QStringLiteral("opened.GAM"));
        QFile::remove(copy);
        QVERIFY(CopyWritable(kRealGame, copy));
        // This test builds the application itself and hands it the game as a start argument, where
        // startOnRealGame opens the game in a window already shown.
        CNuvaskApp app(TestAppOptions(m_dir));
        QVERIFY(app.InitInstance({copy}));
        CMainFrame *frame = app.GetMainFrame();
        QVERIFY(QTest::qWaitForWindowExposed(frame));
        QVERIFY(frame->GetPlayersPanel()->model().rowCount() >= 2);
        const QSize needed = frame->sizeHint();
        const QSize screen = frame->screen()->availableGeometry().size();
        qInfo("window %dx%d, needed %dx%d, screen %dx%d", frame->width(), frame->height(), needed.width(),
              needed.height(), screen.width(), screen.height());
        // The window takes the size it asks for, cut in each direction to the screen. Asking for
        // 1000x1100 on a screen with 1920x1080 free would give 1000x1080.
        QCOMPARE(frame->size(), needed.boundedTo(screen));
        // Only a window that was not cut can promise the whole map without scrolling.
        if (needed.width() <= screen.width() && needed.height() <= screen.height()) {
            const QSize seen = frame->GetMapArea()->viewport()->size();
            QVERIFY2(seen.width() >= frame->GetView()->width() && seen.height() >= frame->GetView()->height(),
                     qPrintable(QStringLiteral("%1x%2").arg(seen.width()).arg(seen.height())));
        }
        QVERIFY(!frame->GetPlayersDock()->geometry().intersects(frame->GetMapArea()->geometry()));
    }

    // A drag of the same map pixels at 100 % and at 300 % saves the same bytes.
    void dragAtEveryZoomSavesTheSameBytes()
    {
        if (!QFileInfo::exists(kRealGame))
            QSKIP("the shared fixture is absent");
        QByteArray saved[2];
        const int zooms[2] = {100, 300};
        for (int i = 0; i < 2; ++i) {
            auto app = startOnRealGame(QStringLiteral("drag%1.GAM").arg(zooms[i]));
            QVERIFY(app);
            CMainFrame *frame = app->GetMainFrame();
            frame->ZoomAbout(zooms[i], QPointF());
            CNuvaskView *view = frame->GetView();
            const QPoint from = starPixel(view, 0);
            // The move is set in map pixels and zoomed afterwards, so both passes ask for the same
            // change: 14 by 11 pixels of mouse travel at 100 %, 42 by 33 at 300 %.
            const QPoint to = from + QPoint(14, 11);
            const QPoint press = zoomedCentre(from, zooms[i]);
            const QPoint release = zoomedCentre(to, zooms[i]);
            // The pointer rests on the star before the press, and the check proves that the zoomed
            // position really hits one; otherwise the drag would start on empty map.
            Hover(view, press);
            QVERIFY(view->hoverStar().has_value());
            QTest::mousePress(view, Qt::LeftButton, {}, press);
            QTest::mouseMove(view, release);
            QTest::mouseRelease(view, Qt::LeftButton, {}, release);
            QVERIFY(app->GetDocument().IsModified());
            QVERIFY(ShownTitle(frame).endsWith(QLatin1String(".GAM* - nuvask")));
            QVERIFY(app->OnFileSave());
            saved[i] = fileBytes(app->GetDocument().GetPathName());
        }
        // The drag must have changed the file. Without this check, two drags that did nothing
        // would save equal bytes and pass.
        QVERIFY(saved[0] != fileBytes(kRealGame));
        QCOMPARE(saved[1], saved[0]);
    }

    // The title's mark comes with a drop and goes with its Undo; opening any editor and
    // cancelling it changes nothing, so Exit asks nothing.
    void modifiedFlagThroughTheWindow()
    {
        if (!QFileInfo::exists(kRealGame))
            QSKIP("the shared fixture is absent");
        auto app = startOnRealGame(QStringLiteral("flag.GAM"));
        QVERIFY(app);
        CMainFrame *frame = app->GetMainFrame();
        CNuvaskView *view = frame->GetView();
        QCOMPARE(ShownTitle(frame), QStringLiteral("flag.GAM - nuvask"));
        // The star's map pixel serves directly as a mouse position in this test, which holds only
        // while the map is at 100 %.
        const QPoint from = starPixel(view, 0);
        Hover(view, from);
        QTest::mousePress(view, Qt::LeftButton, {}, from);
        QTest::mouseMove(view, from + QPoint(14, 11));
        QTest::mouseRelease(view, Qt::LeftButton, {}, from + QPoint(14, 11));
        QCOMPARE(ShownTitle(frame), QStringLiteral("flag.GAM* - nuvask"));
        frame->GetAction(CommandId::EditUndo)->trigger();
        // Undo takes the document back to its state as opened, so both the mark in the title and
        // the modified flag must go.
        QCOMPARE(ShownTitle(frame), QStringLiteral("flag.GAM - nuvask"));
        QVERIFY(!app->GetDocument().IsModified());

        for (CommandId editor : {CommandId::EditShips, CommandId::EditPlayers, CommandId::EditSystems,
                                 CommandId::EditHeroes, CommandId::EditAntarans}) {
            // Set only from within the dialog's callback, so a command that opens nothing fails
            // instead of passing as harmless.
            bool opened = false;
            // The callback serves one dialog, so it is set again for every editor.
            cancelNextDialog([&opened](QDialog *) { opened = true; });
            frame->GetAction(editor)->trigger();
            QVERIFY(opened);
            QVERIFY(!app->GetDocument().IsModified());
        }
        QCOMPARE(ShownTitle(frame), QStringLiteral("flag.GAM - nuvask"));
        // The recorder must exist before Exit is triggered, to catch a question about saving. An
        // empty list means that none was asked.
        MessageBoxRecorder boxes;
        frame->GetAction(CommandId::AppExit)->trigger();
        QCOMPARE(boxes.texts(), QStringList());
        QVERIFY(!frame->isVisible());
    }

    // Ctrl+F, a name and Enter: the map selects the system and scrolls to it; Enter again
    // opens Edit Systems on it and the dialog goes.
    void findThroughTheWindow()
    {
        if (!QFileInfo::exists(kRealGame))
            QSKIP("the shared fixture is absent");
        auto app = startOnRealGame(QStringLiteral("find.GAM"));
        QVERIFY(app);
        CMainFrame *frame = app->GetMainFrame();
        CNuvaskView *view = frame->GetView();
        // The map alone in a small window (the panel's width follows the system's fonts).
        frame->GetPlayersDock()->hide();
        frame->resize(500, 400);
        // At 800 % in so small a window only a small part of the map shows, so finding a system
        // has to scroll.
        frame->ZoomAbout(800, QPointF());
        frame->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(frame));
        QTest::keyClick(frame, Qt::Key_F, Qt::ControlModifier);
        CFindSystemDlg *find = frame->GetFindDialog();
        QVERIFY(find && find->isVisible());
        // The dialog must leave the main window usable, so that the map can be seen and used while
        // it stays open.
        QVERIFY(!find->isModal());

        // The last system of the table lies somewhere other than the top left.
        const int target = view->index().starCount() - 1;
        QVERIFY(target > 0);
        const QString name = QString::fromLatin1(view->index().star(target).name());
        // The search goes by name, so the target's name must not belong to an earlier system as
        // well, or the check of the selection would fail for that reason.
        QCOMPARE(systemNamed(view, name), target);
        QComboBox *box = find->systemBox();
        box->lineEdit()->clear();
        // The name is typed in lower case to show that the search ignores case.
        QTest::keyClicks(box->lineEdit(), name.toLower());
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
        QCOMPARE(view->selectedSystem(), std::optional<int>(target));
        QVERIFY(find->isVisible());
        const QPoint at = zoomedCentre(starPixel(view, target), 800);
        // The visible part of the map in the view's own pixels: its corner is the scroll position
        // and its size that of the viewport. The zoomed star position is in the same pixels, so
        // contains can compare them.
        const QRect seen(scrollOf(frame), frame->GetMapArea()->viewport()->size());
        QVERIFY2(seen.contains(at), qPrintable(QStringLiteral("%1,%2").arg(at.x()).arg(at.y())));

        QString shownSystem;
        // Set before the second Enter, which opens the editor. If no dialog comes or it has no
        // System box, shownSystem stays empty and the comparison with the name fails.
        cancelNextDialog([&shownSystem](QDialog *dialog) {
            if (auto *system = buddy<QComboBox>(dialog, QStringLiteral("System")))
                shownSystem = system->currentText();
        });
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
        QCOMPARE(shownSystem, name);
        QVERIFY(!find->isVisible());
        QVERIFY(!app->GetDocument().IsModified());
    }

    // Enter on the map opens Edit Systems on the selected system.
    void enterOnTheMapEditsTheSelectedSystem()
    {
        if (!QFileInfo::exists(kRealGame))
            QSKIP("the shared fixture is absent");
        auto app = startOnRealGame(QStringLiteral("keys.GAM"));
        QVERIFY(app);
        CNuvaskView *view = app->GetMainFrame()->GetView();
        // Index 2 is sure to exist, as startOnRealGame refuses a game with fewer than three
        // systems. It also differs from the first system, so an editor that merely opens on its
        // first entry is told apart.
        view->selectSystem(2);
        const QString name = QString::fromLatin1(view->index().star(2).name());
        QString shownSystem;
        cancelNextDialog([&shownSystem](QDialog *dialog) {
            if (auto *system = buddy<QComboBox>(dialog, QStringLiteral("System")))
                shownSystem = system->currentText();
        });
        QTest::keyClick(view, Qt::Key_Return);
        QCOMPARE(shownSystem, name);
    }

    // A row marks its player on the map; a double click opens Edit Players on that player.
    void playersPanelMarksAndEdits()
    {
        if (!QFileInfo::exists(kRealGame))
            QSKIP("the shared fixture is absent");
        auto app = startOnRealGame(QStringLiteral("players.GAM"));
        QVERIFY(app);
        CMainFrame *frame = app->GetMainFrame();
        QTableView *table = frame->GetPlayersPanel()->table();
        QVERIFY(table->model()->rowCount() >= 2);
        // The player's number is read from the row, as a row's position need not equal it. The
        // second row is used so that a default to the first player can't pass.
        const int player = frame->GetPlayersPanel()->model().rows()[1].player;
        const QString name = frame->GetPlayersPanel()->model().rows()[1].name;
        table->selectRow(1);
        QCOMPARE(frame->GetView()->markedPlayer(), std::optional<int>(player));

        QString shownPlayer;
        cancelNextDialog([&shownPlayer](QDialog *dialog) {
            if (auto *box = buddy<QComboBox>(dialog, QStringLiteral("Player")))
                shownPlayer = box->currentText();
        });
        const QModelIndex cell = table->model()->index(1, CPlayersModel::NameColumn);
        // visualRect is in the viewport's coordinates, so the mouse events below go to the
        // viewport and not to the table.
        const QPoint centre = table->visualRect(cell).center();
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, centre);
        QCOMPARE(shownPlayer, name);
        QVERIFY(!app->GetDocument().IsModified());
    }

    // The status bar says where the pointer is, what it rests on and the zoom.
    void statusBarFollowsThePointer()
    {
        if (!QFileInfo::exists(kRealGame))
            QSKIP("the shared fixture is absent");
        auto app = startOnRealGame(QStringLiteral("status.GAM"));
        QVERIFY(app);
        CMainFrame *frame = app->GetMainFrame();
        CNuvaskView *view = frame->GetView();
        frame->ZoomAbout(300, QPointF());
        const int system = 0;
        const QPoint at = zoomedCentre(starPixel(view, system), 300);
        frame->GetMapArea()->ensureVisible(at.x(), at.y()); // a pointer rests on the map in sight
        Hover(view, at);
        const QString name = QString::fromLatin1(view->index().star(system).name());
        QVERIFY2(statusLabel(frame, QStringLiteral("Hovered"))->text().startsWith(name),
                 qPrintable(statusLabel(frame, QStringLiteral("Hovered"))->text()));
        QCOMPARE(statusLabel(frame, QStringLiteral("Hovered"))->text(), view->hoverText());
        QVERIFY(statusLabel(frame, QStringLiteral("Position"))->text().startsWith(QLatin1String("x ")));
        QCOMPARE(statusLabel(frame, QStringLiteral("Position"))->text(), view->pointerText());
        QCOMPARE(statusLabel(frame, QStringLiteral("Zoom"))->text(), QStringLiteral("300 %"));
        // A screen reader reads the texts themselves.
        for (const char *purpose : {"Position", "Hovered", "Zoom"}) {
            QLabel *label = statusLabel(frame, QString::fromLatin1(purpose));
            QCOMPARE(readName(label), label->text());
        }
        QVERIFY(readName(statusLabel(frame, QStringLiteral("Position"))).startsWith(QLatin1String("x ")));

        // The pointer leaves the map: nothing is pointed at, and the frame goes.
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(view, &leave);
        QCOMPARE(statusLabel(frame, QStringLiteral("Position"))->text(), QString());
        QCOMPARE(statusLabel(frame, QStringLiteral("Hovered"))->text(), QString());
        QVERIFY(!view->hoverStar());
        QCOMPARE(statusLabel(frame, QStringLiteral("Zoom"))->text(), QStringLiteral("300 %"));
    }

    // Fit to Window on at exit is on at the next start.
    void fitToWindowIsKept()
    {
        const AppOptions o = TestAppOptions(m_dir);
        {
            auto app = StartShownEditor(o);
            QVERIFY(app);
            app->GetMainFrame()->GetAction(CommandId::ViewFitToWindow)->trigger();
            QVERIFY(app->GetMainFrame()->IsFitting());
            app->GetMainFrame()->GetAction(CommandId::AppExit)->trigger();
        }
        QCOMPARE(ReadProfile(o.iniPath).value(QStringLiteral("Window/Fit")).toString(), QStringLiteral("1"));
        auto again = StartShownEditor(o);
        QVERIFY(again);
        CMainFrame *frame = again->GetMainFrame();
        QVERIFY(frame->IsFitting());
        QVERIFY(frame->GetAction(CommandId::ViewFitToWindow)->isChecked());
        QTRY_COMPARE(frame->GetView()->zoom(), map::FitZoom(frame->GetMapArea()->maximumViewportSize()));
    }

    // Fit to Window is a mode: the map follows the window's size until the user zooms, and a
    // window that is maximised fits at once.
    void fitToWindowFollowsTheWindowUntilZoomed()
    {
        auto app = StartShownEditor(TestAppOptions(m_dir));
        QVERIFY(app);
        CMainFrame *frame = app->GetMainFrame();
        CNuvaskView *view = frame->GetView();
        const auto fits = [frame] { return map::FitZoom(frame->GetMapArea()->maximumViewportSize()); };
        frame->resize(700, 600);
        QTRY_COMPARE(frame->size(), QSize(700, 600));
        frame->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(frame));
        QTest::keyClick(frame, Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(frame->IsFitting());
        QVERIFY(frame->GetAction(CommandId::ViewFitToWindow)->isChecked());
        QCOMPARE(view->zoom(), fits());

        frame->resize(1200, 1000);
        QTRY_COMPARE(frame->size(), QSize(1200, 1000));
        QTRY_COMPARE(view->zoom(), fits());
        QVERIFY(view->zoom() > 100);
        const int large = view->zoom();
        frame->resize(500, 400);
        QTRY_COMPARE(view->zoom(), fits());
        QVERIFY(view->zoom() < large);

        // The user's zoom ends the mode; the window's size no longer changes the map.
        frame->GetAction(CommandId::ViewZoomIn)->trigger();
        QVERIFY(!frame->IsFitting());
        QVERIFY(!frame->GetAction(CommandId::ViewFitToWindow)->isChecked());
        const int zoomed = view->zoom();
        frame->resize(1200, 1000);
        QTRY_COMPARE(frame->size(), QSize(1200, 1000));
        QCOMPARE(view->zoom(), zoomed);

        // Maximised, the window fits the map at once.
        frame->ZoomAbout(100, QPointF());
        frame->showMaximized();
        QTRY_VERIFY(frame->isMaximized());
        QVERIFY(frame->IsFitting());
        QTRY_COMPARE(view->zoom(), fits());
    }
};

// Supplies main with an application object and runs the private slots as tests. The moc file is
// included below because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(MapWindowTest)
#include "MapWindowTest.moc"
