// The window's keys as a desktop, a page and a Mac's page have them, and how their menus print them.
#include "KeyBindings.h"

#include <QtTest>

using namespace nuvask;

namespace {

// Tests how key bindings are filtered and printed for a `KeyHost`, which says whether the editor
// runs in a page and whether on a Mac. The tables hold keys as portable text, and this helper
// turns both the input and the expected texts into `QKeySequence` lists, so the comparison is
// between sequences and not spellings. A last test checks the host that the running process
// reports. No window is needed for any of it.
QList<QKeySequence> Keys(const QStringList &texts)
{
    QList<QKeySequence> keys;
    for (const QString &text : texts)
        keys << QKeySequence(text, QKeySequence::PortableText);
    return keys;
}

} // namespace

class KeyBindingsTest : public QObject
{
    Q_OBJECT

private slots:
    void keysThatReachTheEditor_data()
    {
        QTest::addColumn<bool>("page");
        QTest::addColumn<bool>("mac");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QStringList>("usable");
        const QStringList open{QStringLiteral("Ctrl+O")};
        QTest::newRow("desktop: all") << false << false << QStringList{"Ctrl+N", "Ctrl+T", "Ctrl+Shift+W"}
                                      << QStringList{"Ctrl+N", "Ctrl+T", "Ctrl+Shift+W"};
        QTest::newRow("page: Open stays") << true << false << open << open;
        // All four are dropped, so a command may end up with an empty list.
        QTest::newRow("page: New, tabs and windows are the browser's")
            << true << false << QStringList{"Ctrl+N", "Ctrl+T", "Ctrl+W", "Ctrl+Shift+T"} << QStringList{};
        QTest::newRow("page: other keys of the command stay")
            << true << false << QStringList{"Ctrl+W", "Ctrl+F4"} << QStringList{"Ctrl+F4"};
        QTest::newRow("page: Alt+N is not the browser's") << true << false << QStringList{"Alt+N"} << QStringList{"Alt+N"};
        // In portable text Ctrl is the Command key on a Mac and Meta is the Control key. The Meta
        // twins follow after all the Ctrl keys, not each behind its own: O, Shift+S, then O,
        // Shift+S again.
        QTest::newRow("Mac page: Cmd first, then Ctrl") << true << true << QStringList{"Ctrl+O", "Ctrl+Shift+S"}
                                                        << QStringList{"Ctrl+O", "Ctrl+Shift+S", "Meta+O", "Meta+Shift+S"};
        // The twin is judged on its own: Ctrl+N is dropped, yet Meta+N made from it stays.
        QTest::newRow("Mac page: Ctrl+N is free where Cmd+N is not")
            << true << true << QStringList{"Ctrl+N"} << QStringList{"Meta+N"};
        QTest::newRow("Mac page: keys without Ctrl stay alone") << true << true << QStringList{"F3"} << QStringList{"F3"};
        QTest::newRow("nothing") << true << true << QStringList{} << QStringList{};
    }

    void keysThatReachTheEditor()
    {
        QFETCH(bool, page);
        QFETCH(bool, mac);
        QFETCH(QStringList, keys);
        QFETCH(QStringList, usable);
        KeyHost host;
        host.page = page;
        host.mac = mac;
        // Lists compare in order, so a right set of keys in a wrong order fails too.
        QCOMPARE(UsableKeys(Keys(keys), host), Keys(usable));
    }

    void labels_data()
    {
        QTest::addColumn<bool>("mac");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("label");
        QTest::newRow("Ctrl+O") << false << "Ctrl+O"
                                << "Ctrl+O";
        QTest::newRow("Ctrl+Shift+S") << false << "Ctrl+Shift+S"
                                      << "Ctrl+Shift+S";
        QTest::newRow("Mac: Cmd+O") << true << "Ctrl+O" << QString::fromUtf8("\u2318O");
        // The signs follow the Mac's order, with Command last before the key, whatever order the
        // portable text has.
        QTest::newRow("Mac: Shift+Cmd+S") << true << "Ctrl+Shift+S" << QString::fromUtf8("\u21E7\u2318S");
        QTest::newRow("Mac: Ctrl+N") << true << "Meta+N" << QString::fromUtf8("\u2303N");
        // The first plus joins, the second is the key itself.
        QTest::newRow("Mac: Cmd+Plus") << true << "Ctrl++" << QString::fromUtf8("\u2318+");
        QTest::newRow("Mac: Alt+Cmd+0") << true << "Ctrl+Alt+0" << QString::fromUtf8("\u2325\u23180");
    }

    void labels()
    {
        QFETCH(bool, mac);
        QFETCH(QString, key);
        QFETCH(QString, label);
        KeyHost host;
        // Fixed for every row, so the labels differ by `mac` alone.
        host.page = true;
        host.mac = mac;
        QCOMPARE(KeyLabel(QKeySequence(key, QKeySequence::PortableText), host), label);
    }

    void aDesktopIsNoPage()
    {
        QVERIFY(!CurrentKeyHost().page);
        QVERIFY(!CurrentKeyHost().mac);
    }
};

QTEST_GUILESS_MAIN(KeyBindingsTest)
#include "KeyBindingsTest.moc"
