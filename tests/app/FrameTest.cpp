// The shell as the user first meets it: start-up order, menu 128, toolbar 128, the fixed
// size and the display toggles' check marks.
#include "AboutDlg.h"
#include "Commands.h"
#include "DialogTestSupport.h"
#include "GameFiles.h"
#include "MainFrame.h"
#include "NuvaskApp.h"
#include "NuvaskView.h"
#include "TestAppOptions.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include <memory>

using namespace nuvask;
using namespace nuvask::testing;

namespace {

QStringList menuTexts(QMenu *menu)
{
    QStringList texts;
    for (QAction *a : menu->actions())
        texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return texts;
}

QMenu *menuNamed(QMainWindow *frame, const QString &title)
{
    for (QAction *a : frame->menuBar()->actions()) {
        if (a->text() == title)
            return a->menu();
    }
    return nullptr;
}

} // namespace

class FrameTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    AppOptions options(bool about = false) const
    {
        AppOptions o = TestAppOptions(m_dir);
        o.showAboutBox = about;
        return o;
    }

    std::unique_ptr<CNuvaskApp> start()
    {
        auto app = std::make_unique<CNuvaskApp>(options());
        if (!app->InitInstance())
            return nullptr;
        return app;
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(m_dir.isValid());
    }

    void aboutBoxComesAloneBeforeTheWindow_data()
    {
        QTest::addColumn<bool>("withFile");
        QTest::newRow("no file") << false;
        QTest::newRow("a game named") << true;
    }

    void aboutBoxComesAloneBeforeTheWindow()
    {
        QFETCH(bool, withFile);
        const QString game = m_dir.filePath(QStringLiteral("start.GAM"));
        QVERIFY(WriteBytes(game, GameBytes(5)));

        bool sawAbout = false;
        QStringList windowsDuringAbout;
        QStringList aboutTexts;
        whenModalOpens([&](QWidget *modal) {
            sawAbout = qobject_cast<CAboutDlg *>(modal) != nullptr;
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (w != modal && qobject_cast<QMainWindow *>(w))
                    windowsDuringAbout << w->metaObject()->className();
            }
            QCOMPARE(modal->windowTitle(), QStringLiteral("About Nuvask"));
            for (QLabel *l : modal->findChildren<QLabel *>())
                aboutTexts << l->text();
            QAbstractButton *ok = findButton(modal, QStringLiteral("OK"));
            QVERIFY(ok);
            ok->click();
        });
        CNuvaskApp app(options(true));
        QVERIFY(app.InitInstance(withFile ? QStringList{game} : QStringList{}));
        QVERIFY(sawAbout);
        QVERIFY2(windowsDuringAbout.isEmpty(), qPrintable(windowsDuringAbout.join(QLatin1Char(','))));
        QVERIFY(aboutTexts.contains(QStringLiteral("Nuvask ")));
        QVERIFY(aboutTexts.contains(QStringLiteral("Version 1.1.1")));

        CMainFrame *frame = app.GetMainFrame();
        QVERIFY(frame && frame->isVisible());
        QVERIFY(frame->acceptDrops());
        QCOMPARE(frame->windowTitle(), withFile ? QStringLiteral("start.GAM - nuvask") : QStringLiteral("Untitled - nuvask"));
        QCOMPARE(app.GetDocument().IsGameLoaded(), withFile);
    }

    // The about box and --version both show the project's one version.
    void versionTextsFollowTheProject()
    {
        QCOMPARE(QStringLiteral(NUVASK_PROJECT_VERSION), QStringLiteral("1.1.1"));
        CAboutDlg about;
        QStringList texts;
        for (QLabel *l : about.findChildren<QLabel *>())
            texts << l->text();
        QVERIFY2(texts.contains(QStringLiteral("Version " NUVASK_PROJECT_VERSION)), qPrintable(texts.join(QLatin1Char('|'))));

        QProcess nuvask;
        nuvask.start(QStringLiteral(NUVASK_EXECUTABLE), {QStringLiteral("--version")});
        QVERIFY(nuvask.waitForFinished(30000));
        QCOMPARE(nuvask.exitCode(), 0);
        QCOMPARE(QString::fromUtf8(nuvask.readAllStandardOutput()).trimmed(), QStringLiteral("nuvask " NUVASK_PROJECT_VERSION));
    }

    void aFileThatDoesNotOpenEndsStartUp()
    {
        MessageBoxRecorder boxes;
        CNuvaskApp app(options());
        QVERIFY(!app.InitInstance({m_dir.filePath(QStringLiteral("absent.GAM"))}));
        QCOMPARE(boxes.boxes().size(), std::size_t(1));
        QVERIFY(boxes.texts().constFirst().startsWith(QStringLiteral("Cannot open ")));
        QVERIFY(!app.GetMainFrame());
    }

    void menuTextsInOrder()
    {
        auto app = start();
        QVERIFY(app);
        CMainFrame *frame = app->GetMainFrame();
        QStringList titles;
        for (QAction *a : frame->menuBar()->actions())
            titles << a->text();
        QCOMPARE(titles, QStringList({"&File", "&Edit", "&View", "&Help"}));
        QCOMPARE(menuTexts(menuNamed(frame, "&File")),
                 QStringList({"&New\tCtrl+N", "&Open...\tCtrl+O", "&Save\tCtrl+S", "Save &As...", "Compare &With...", "-",
                              "Recent File", "-", "Keep &Backup", "-", "E&xit"}));
        QCOMPARE(menuTexts(menuNamed(frame, "&Edit")),
                 QStringList({"&Undo", "&Redo", "-", "Edit &Ships", "Edit &Players", "Edit S&ystems", "Edit &Heroes",
                              "Edit &Antarans"}));
        QCOMPARE(menuTexts(menuNamed(frame, "&View")), QStringList({"&Toolbar", "&Grid", "&Ships", "S&ystems"}));
        QCOMPARE(menuTexts(menuNamed(frame, "&Help")), QStringList({"&About nuvask..."}));
        QVERIFY(!frame->GetMenuAction(Command::FileMruFirst)->isEnabled());
        QVERIFY(!frame->findChild<QStatusBar *>());
    }

    void commandsKeysAndStatusTips_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("shortcut");
        QTest::addColumn<QString>("statusTip");
        QTest::addColumn<bool>("checked"); // checkable items only
        QTest::newRow("New") << Command::FileNew << "Ctrl+N" << "Create a new document" << false;
        QTest::newRow("Open") << Command::FileOpen << "Ctrl+O" << "Open an existing document" << false;
        QTest::newRow("Save") << Command::FileSave << "Ctrl+S" << "Save the active document" << false;
        QTest::newRow("Undo") << Command::EditUndo << "Ctrl+Z" << "Undo the last action" << false;
        QTest::newRow("Redo") << Command::EditRedo << "Ctrl+Y" << "Redo the previously undone action" << false;
        QTest::newRow("Edit Ships") << Command::EditShips << "" << "Edit ships" << false;
        QTest::newRow("Edit Players") << Command::EditPlayers << "" << "Edit Players" << false;
        QTest::newRow("Edit Systems") << Command::EditSystems << "" << "Edit Systems" << false;
        QTest::newRow("Edit Heroes") << Command::EditHeroes << "" << "Edit Heroes" << false;
        QTest::newRow("Toolbar") << Command::ViewToolbar << "" << "Show or hide the toolbar" << true;
        QTest::newRow("Grid") << Command::ViewGrid << "" << "Show or hide the grid" << true;
        QTest::newRow("Ships") << Command::ViewShips << "" << "Show or hide the ships" << true;
        QTest::newRow("Systems") << Command::ViewSystems << "" << "Show or hide the systems" << true;
    }

    void commandsKeysAndStatusTips()
    {
        QFETCH(int, command);
        QFETCH(QString, shortcut);
        QFETCH(QString, statusTip);
        QFETCH(bool, checked);
        auto app = start();
        QVERIFY(app);
        QAction *action = app->GetMainFrame()->GetMenuAction(command);
        QVERIFY(action);
        QCOMPARE(action->shortcut().toString(), shortcut);
        QCOMPARE(action->statusTip(), statusTip);
        QCOMPARE(action->isCheckable(), checked);
        QCOMPARE(action->isChecked(), checked);
    }

    // The keys of the File menu, pressed in the window over an edited game.
    void keysRunTheFileCommands_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("asksToSave");
        QTest::addColumn<bool>("asksForAFile");
        QTest::addColumn<bool>("written");
        QTest::addColumn<QString>("title");
        QTest::newRow("Ctrl+N New") << int(Qt::Key_N) << true << false << false << "Untitled - nuvask";
        QTest::newRow("Ctrl+O Open") << int(Qt::Key_O) << false << true << false << "keys.GAM - nuvask";
        QTest::newRow("Ctrl+S Save") << int(Qt::Key_S) << false << false << true << "keys.GAM - nuvask";
    }

    void keysRunTheFileCommands()
    {
        QFETCH(int, key);
        QFETCH(bool, asksToSave);
        QFETCH(bool, asksForAFile);
        QFETCH(bool, written);
        QFETCH(QString, title);
        const QString game = m_dir.filePath(QStringLiteral("keys.GAM"));
        const QByteArray original = GameBytes(8);
        QVERIFY(WriteBytes(game, original));
        auto app = start();
        QVERIFY(app);
        QVERIFY(app->OpenDocumentFile(game));
        app->GetDocument().GetImage().data()[500] ^= 0x33;
        app->GetDocument().SetModified(true);
        QByteArray edited = original;
        edited[500] = static_cast<char>(edited[500] ^ 0x33);

        CMainFrame *frame = app->GetMainFrame();
        frame->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(frame));
        MessageBoxRecorder boxes(MessageAnswer::No);
        FileDialogAnswerer files; // cancelled
        QTest::keyClick(frame, Qt::Key(key), Qt::ControlModifier);

        QCOMPARE(boxes.texts(), asksToSave ? QStringList{QStringLiteral("Save changes to %1?").arg(QDir::toNativeSeparators(game))}
                                           : QStringList());
        QCOMPARE(files.requests().size(), std::size_t(asksForAFile ? 1 : 0));
        if (asksForAFile)
            QCOMPARE(files.requests()[0].mode, FileDialogRequest::Mode::Open);
        QCOMPARE(ReadBytes(game), written ? edited : original);
        QCOMPARE(app->GetDocument().IsModified(), !asksToSave && !written);
        QCOMPARE(frame->windowTitle(), title);
    }

    // With no game, each Edit item reaches its editor command, which answers "No Game".
    void editItemsRunTheirCommands_data()
    {
        QTest::addColumn<int>("command");
        QTest::newRow("Edit Ships") << Command::EditShips;
        QTest::newRow("Edit Players") << Command::EditPlayers;
        QTest::newRow("Edit Systems") << Command::EditSystems;
        QTest::newRow("Edit Heroes") << Command::EditHeroes;
        QTest::newRow("Edit Antarans") << Command::EditAntarans;
    }

    void editItemsRunTheirCommands()
    {
        QFETCH(int, command);
        auto app = start();
        QVERIFY(app);
        MessageBoxRecorder boxes;
        app->GetMainFrame()->GetMenuAction(command)->trigger();
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("No Game")});
        QCOMPARE(boxes.boxes()[0].caption, QStringLiteral("Error"));
        QCOMPARE(boxes.boxes()[0].style, unsigned(MessageStyle::Ok | MessageStyle::IconError));
    }

    void exitClosesTheWindow()
    {
        auto app = start();
        QVERIFY(app);
        CMainFrame *frame = app->GetMainFrame();
        QVERIFY(frame->isVisible());
        frame->GetMenuAction(Command::AppExit)->trigger();
        QVERIFY(!frame->isVisible());
    }

    void toggleCheckMarksFollowTheView()
    {
        auto app = start();
        QVERIFY(app);
        CMainFrame *frame = app->GetMainFrame();
        CNuvaskView *view = frame->GetView();
        QAction *grid = frame->GetMenuAction(Command::ViewGrid);
        grid->trigger();
        QVERIFY(!view->showGrid());
        QVERIFY(!grid->isChecked());
        grid->trigger();
        QVERIFY(view->showGrid());
        QVERIFY(grid->isChecked());

        // A toggle the view makes on its own shows in the menu too.
        view->OnViewSystems();
        QVERIFY(!frame->GetMenuAction(Command::ViewSystems)->isChecked());
        QVERIFY(frame->GetMenuAction(Command::ViewShips)->isChecked());
        view->OnViewShips();
        QVERIFY(!frame->GetMenuAction(Command::ViewShips)->isChecked());
    }

    void toolbarShowsAndHides()
    {
        auto app = start();
        QVERIFY(app);
        CMainFrame *frame = app->GetMainFrame();
        QAction *toggle = frame->GetMenuAction(Command::ViewToolbar);
        toggle->trigger();
        QVERIFY(!frame->GetToolBar()->isVisible());
        QVERIFY(!toggle->isChecked());
        toggle->trigger();
        QVERIFY(frame->GetToolBar()->isVisible());
        QVERIFY(toggle->isChecked());
    }

    // The tips stay as they are; an assistive tool reads each button by its command's name.
    void toolbarButtonsAreNamedAfterTheirCommands()
    {
        auto app = start();
        QVERIFY(app);
        QToolBar *bar = app->GetMainFrame()->GetToolBar();
        QStringList names;
        for (QAction *a : bar->actions()) {
            if (a->isSeparator())
                continue;
            QAccessibleInterface *button = QAccessible::queryAccessibleInterface(bar->widgetForAction(a));
            QVERIFY(button);
            names << button->text(QAccessible::Name);
        }
        QCOMPARE(names, (QStringList{"Open", "Save", "Edit Ships", "Edit Players", "Edit Systems", "Edit Heroes",
                                     "About nuvask"}));
    }

    void toolbarButtonsImagesAndTips()
    {
        auto app = start();
        QVERIFY(app);
        CMainFrame *frame = app->GetMainFrame();
        QToolBar *bar = frame->GetToolBar();
        QCOMPARE(bar->iconSize(), QSize(16, 15));

        const int expected[] = {Command::FileOpen, Command::FileSave, 0, Command::EditShips, Command::EditPlayers,
                                Command::EditSystems, Command::EditHeroes, 0, Command::AppAbout};
        const char *tips[] = {"Open", "Save", nullptr, "", "", "", "", nullptr, "About"};
        const QList<QAction *> actions = bar->actions();
        QCOMPARE(actions.size(), qsizetype(std::size(expected)));
        for (qsizetype i = 0; i < actions.size(); ++i) {
            QAction *a = actions.at(i);
            if (expected[i] == 0) {
                QVERIFY(a->isSeparator());
                continue;
            }
            QCOMPARE(a->data().toInt(), expected[i]);
            auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(a));
            QVERIFY(button);
            QCOMPARE(button->toolTip(), QString::fromLatin1(tips[i]));
            QCOMPARE(a->icon().pixmap(QSize(16, 15)).size(), QSize(16, 15));
            // The button does what the menu item of its command does.
            QAction *menuItem = frame->GetMenuAction(expected[i]);
            QSignalSpy spy(menuItem, &QAction::triggered);
            if (expected[i] == Command::AppAbout)
                whenModalOpens([](QWidget *about) { QTimer::singleShot(0, about, &QWidget::close); });
            if (expected[i] == Command::FileOpen) {
                FileDialogAnswerer cancel; // the Open dialog is cancelled
                button->click();
            } else if (expected[i] == Command::FileSave) {
                FileDialogAnswerer cancel; // untitled: Save asks for a name, and is cancelled
                button->click();
            } else if (expected[i] == Command::AppAbout) {
                button->click();
            } else {
                // No game is open: every editor command answers "No Game".
                MessageBoxRecorder boxes;
                button->click();
                QCOMPARE(boxes.texts(), QStringList{QStringLiteral("No Game")});
                QCOMPARE(boxes.boxes()[0].caption, QStringLiteral("Error"));
            }
            QCOMPARE(spy.count(), 1);
        }
    }

    void sizeIsFixedAndSnapsBack()
    {
        auto app = start();
        QVERIFY(app);
        CMainFrame *frame = app->GetMainFrame();
        const int menuHeight = frame->menuBar()->height();
        const QSize fixed(CMainFrame::kClientWidth, menuHeight + CMainFrame::kClientHeight);
        QCOMPARE(frame->size(), fixed);
        // Toolbar and view share the area below the menu bar.
        QCOMPARE(frame->GetToolBar()->geometry().top(), menuHeight);
        QCOMPARE(frame->GetView()->geometry().top(), frame->GetToolBar()->geometry().bottom() + 1);
        QCOMPARE(frame->GetView()->geometry().bottom(), fixed.height() - 1);

        const QPoint corner = frame->pos();
        frame->resize(800, 700);
        QCOMPARE(frame->size(), fixed);

        // Even a size forced past the limits, as a window manager may, is taken back.
        frame->setMinimumSize(0, 0);
        frame->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        frame->resize(300, 200);
        QTRY_COMPARE(frame->size(), fixed);
        QCOMPARE(frame->pos(), corner);

        // Without the toolbar the view takes its place; the frame keeps its size.
        frame->GetMenuAction(Command::ViewToolbar)->trigger();
        QCOMPARE(frame->size(), fixed);
        QTRY_COMPARE(frame->GetView()->geometry().top(), menuHeight);
    }

    void titleFollowsTheDocument()
    {
        auto app = start();
        QVERIFY(app);
        const QString game = m_dir.filePath(QStringLiteral("Title Game.GAM"));
        QVERIFY(WriteBytes(game, GameBytes(6)));
        QVERIFY(app->OpenDocumentFile(game));
        QCOMPARE(app->GetMainFrame()->windowTitle(), QStringLiteral("Title Game.GAM - nuvask"));
        app->OnFileNew();
        QCOMPARE(app->GetMainFrame()->windowTitle(), QStringLiteral("Untitled - nuvask"));
    }
};

QTEST_MAIN(FrameTest)
#include "FrameTest.moc"
