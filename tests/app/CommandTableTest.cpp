// The command table on its own: the names, menu texts and tips it derives, and the menus,
// buttons and keys it builds from one list.
#include "CommandTable.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QtTest>

#include <vector>

using namespace nuvask;

namespace {

// Checks CommandTable without the rest of the application. Small helpers make rows and flatten
// action lists into strings. A data-driven test passes texts and keys to the three free functions
// that derive names, menu texts and tips. Two more tests move a vector of rows into a table, build
// it into a bare QMainWindow and then look up menus and actions by their ids. Each test has its
// own rows, window and table, so no state passes between them.
QIcon Picture()
{
    // The size and colour don't matter to the checks; the pixmap only has to be non-null, so that
    // the icon made from it isn't null either. Filling it matters because a new QPixmap has
    // undefined contents.
    QPixmap p(16, 15);
    p.fill(Qt::red);
    return QIcon(p);
}

// Leaves toolTip and handler unset, so a test sets them on rows.back() when it needs them. The
// status tip keeps the text's ampersand: "E&xit" gives "tip of E&xit", which shows later that the
// table passes it on unchanged.
Command Row(MenuId menu, CommandId id, const char *text, QList<QKeySequence> keys = {}, bool button = false)
{
    Command c;
    c.menu = menu;
    c.id = id;
    c.text = QString::fromLatin1(text);
    c.keys = std::move(keys);
    c.statusTip = QStringLiteral("tip of ") + c.text;
    if (button)
        c.icon = Picture();
    return c;
}

QStringList Texts(const QList<QAction *> &actions)
{
    // A separator becomes "-", so one comparison covers the texts, their order and the places of
    // the separators.
    QStringList texts;
    for (QAction *a : actions)
        texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return texts;
}

} // namespace

class CommandTableTest : public QObject
{
    Q_OBJECT

private slots:
    void namesMenuTextsAndTips_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("menuText");
        QTest::addColumn<QString>("toolTip");
        QTest::newRow("mnemonic") << "Edit S&ystems"
                                  << ""
                                  << "Edit Systems"
                                  << "Edit S&ystems"
                                  << "Edit Systems";
        // The name loses the ampersand and the closing dots, "&Open..." becoming "Open". The menu
        // text keeps both and adds the key after a tab, and the tip is the name with the key in
        // parentheses.
        QTest::newRow("dots and a key") << "&Open..."
                                        << "Ctrl+O"
                                        << "Open"
                                        << "&Open...\tCtrl+O"
                                        << "Open (Ctrl+O)";
        QTest::newRow("a key") << "&Save"
                               << "Ctrl+S"
                               << "Save"
                               << "&Save\tCtrl+S"
                               << "Save (Ctrl+S)";
        QTest::newRow("two modifiers") << "Save &As..."
                                       << "Ctrl+Shift+S"
                                       << "Save As"
                                       << "Save &As...\tCtrl+Shift+S"
                                       << "Save As (Ctrl+Shift+S)";
        // A doubled ampersand stands for a literal one, so it must not be stripped like a mnemonic
        // mark: "R&&D &Now" reads "R&D Now", while the menu text keeps the doubled form.
        QTest::newRow("a doubled ampersand stays one") << "R&&D &Now"
                                                       << ""
                                                       << "R&D Now"
                                                       << "R&&D &Now"
                                                       << "R&D Now";
        // Only dots at the end are dropped from the name.
        QTest::newRow("dots inside stay") << "A...b"
                                          << ""
                                          << "A...b"
                                          << "A...b"
                                          << "A...b";
        // The last ampersand has no character after it to mark, so code that looks at the next
        // character must stop at the end of the text here.
        QTest::newRow("an ampersand at the end goes") << "End&"
                                                      << ""
                                                      << "End"
                                                      << "End&"
                                                      << "End";
    }

    void namesMenuTextsAndTips()
    {
        QFETCH(QString, text);
        QFETCH(QString, key);
        QFETCH(QString, name);
        QFETCH(QString, menuText);
        QFETCH(QString, toolTip);
        // An empty key column has to become an empty list; a list holding one empty QKeySequence
        // would be a different input.
        const QList<QKeySequence> keys = key.isEmpty() ? QList<QKeySequence>{} : QList<QKeySequence>{QKeySequence(key)};
        QCOMPARE(PlainName(text), name);
        QCOMPARE(MenuText(text, keys), menuText);
        QCOMPARE(ToolTipFor(text, keys), toolTip);
    }

    // One list makes the menus in its order, the buttons of the rows with pictures (grouped by
    // menu), and the keys; an explicit tip wins over the derived one.
    void buildsMenusButtonsAndKeysFromOneList()
    {
        std::vector<Command> rows;
        rows.push_back(Row(MenuId::File, CommandId::FileOpen, "&Open...", {QKeySequence(QStringLiteral("Ctrl+O"))}, true));
        // The derived tip would be "Open (Ctrl+O)", so the shorter text tells the two apart in the
        // check on the button below.
        rows.back().toolTip = QStringLiteral("Open");
        rows.push_back(Command::separator(MenuId::File));
        rows.push_back(Command::recentFiles(MenuId::File));
        rows.push_back(Row(MenuId::File, CommandId::AppExit, "E&xit", {QKeySequence(QStringLiteral("Ctrl+Q"))}));
        rows.push_back(Row(MenuId::Edit, CommandId::EditShips, "Edit &Ships", {}, true));
        rows.push_back(Row(MenuId::Edit, CommandId::EditPlayers, "Edit &Players", {}, true));
        rows.push_back(Row(MenuId::View, CommandId::ViewGrid, "&Grid"));
        rows.back().checkable = true;
        rows.back().checked = true;
        rows.push_back(Row(MenuId::Help, CommandId::AppAbout, "&About nuvask...", {}, true));

        QMainWindow window;
        auto *toolbar = new QToolBar(&window);
        window.addToolBar(toolbar);
        // The rows are moved into the table, so the local vector must not be read after this.
        CommandTable table(std::move(rows));
        table.build(*window.menuBar(), *toolbar, window);

        QCOMPARE(Texts(window.menuBar()->actions()), (QStringList{"&File", "&Edit", "&View", "&Help"}));
        // The first "-" is the separator row and the second is the mark of the recent files row,
        // which is why recentFilesEnd() is expected at index 2.
        QCOMPARE(Texts(table.menu(MenuId::File)->actions()), (QStringList{"&Open...\tCtrl+O", "-", "-", "E&xit\tCtrl+Q"}));
        QCOMPARE(table.recentFilesEnd(), table.menu(MenuId::File)->actions().at(2));
        QCOMPARE(Texts(table.menu(MenuId::Edit)->actions()), (QStringList{"Edit &Ships", "Edit &Players"}));

        // Separators count as actions too: Open is 0, the two Edit buttons are 2 and 3, and About
        // is 5.
        const QList<QAction *> buttons = toolbar->actions();
        // Help follows View, which has no button: one separator between each two groups.
        QCOMPARE(Texts(buttons), (QStringList{"&Open...\tCtrl+O", "-", "Edit &Ships", "Edit &Players", "-", "&About nuvask..."}));
        QCOMPARE(buttons[0], table.action(CommandId::FileOpen));
        QCOMPARE(buttons[2], table.action(CommandId::EditShips));
        QCOMPARE(buttons[3], table.action(CommandId::EditPlayers));
        QCOMPARE(buttons[5], table.action(CommandId::AppAbout));
        QCOMPARE(toolbar->widgetForAction(buttons[0])->toolTip(), QStringLiteral("Open"));
        QCOMPARE(toolbar->widgetForAction(buttons[2])->toolTip(), QStringLiteral("Edit Ships"));
        // Exit has no picture and so no button; its tip is read from the action itself.
        QCOMPARE(table.action(CommandId::AppExit)->toolTip(), QStringLiteral("Exit (Ctrl+Q)"));
        QCOMPARE(toolbar->widgetForAction(buttons[5])->accessibleName(), QStringLiteral("About nuvask"));

        QCOMPARE(table.action(CommandId::AppExit)->shortcut(), QKeySequence(QStringLiteral("Ctrl+Q")));
        QCOMPARE(table.action(CommandId::AppExit)->statusTip(), QStringLiteral("tip of E&xit"));
        QVERIFY(table.action(CommandId::ViewGrid)->isCheckable());
        QVERIFY(table.action(CommandId::ViewGrid)->isChecked());
        // No row has FileNew, and looking it up gives null instead of failing.
        QVERIFY(!table.action(CommandId::FileNew));
    }

    void triggeringRunsTheHandlerWithTheCheckMark()
    {
        std::vector<bool> calls;
        int runs = 0;
        std::vector<Command> rows;
        rows.push_back(Row(MenuId::View, CommandId::ViewGrid, "&Grid"));
        rows.back().checkable = true;
        // The row starts checked, so the first trigger unchecks it and passes false, and the
        // second passes true.
        rows.back().checked = true;
        rows.back().handler = [&](bool checked) { calls.push_back(checked); };
        rows.push_back(Row(MenuId::Help, CommandId::AppAbout, "&About"));
        rows.back().handler = [&](bool) { ++runs; };
        QMainWindow window;
        auto *toolbar = new QToolBar(&window);
        CommandTable table(std::move(rows));
        table.build(*window.menuBar(), *toolbar, window);

        table.action(CommandId::ViewGrid)->trigger();
        table.action(CommandId::ViewGrid)->trigger();
        table.action(CommandId::AppAbout)->trigger();
        // Compared straight after the triggers, with no turn of the event loop, so this relies on
        // the handlers running at once and not queued.
        QCOMPARE(calls, (std::vector<bool>{false, true}));
        QCOMPARE(runs, 1);
    }
};

QTEST_MAIN(CommandTableTest)
#include "CommandTableTest.moc"
