// The page's input: clicks and keys reach their widget from the event loop, in their order,
// and the commands they start are queued there too.
#include "CommandTable.h"
#include "DeferredInput.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <utility>
#include <vector>

using namespace nuvask;

namespace {

// Notes the mouse events it is handed, in order.
class Recorder : public QWidget
{
public:
    std::vector<QEvent::Type> seen;

protected:
    // The handlers only note the type and do not call QWidget's own, which would ignore the event.
    void mousePressEvent(QMouseEvent *) override { seen.push_back(QEvent::MouseButtonPress); }
    void mouseMoveEvent(QMouseEvent *) override { seen.push_back(QEvent::MouseMove); }
    void mouseReleaseEvent(QMouseEvent *) override { seen.push_back(QEvent::MouseButtonRelease); }
};

// A key a widget leaves to its parent, noted by both; the child also queues a call, as an item
// view's editor queues its closing on Enter.
class KeyNotes : public QWidget
{
public:
    KeyNotes(std::vector<QString> &notes, QString name, QWidget *parent = nullptr)
        : QWidget(parent)
        , m_notes(notes)
        , m_name(std::move(name))
    {
    }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        m_notes.push_back(m_name);
        if (parentWidget())
            QMetaObject::invokeMethod(
                this, [this] { m_notes.push_back(QStringLiteral("queued")); }, Qt::QueuedConnection);
        event->ignore();
    }

private:
    std::vector<QString> &m_notes;
    QString m_name;
};

void SendMove(QWidget &w, QPoint at, Qt::MouseButtons buttons)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(at), w.mapToGlobal(QPointF(at)), Qt::NoButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(&w, &move);
}

} // namespace

class DeferredInputTest : public QObject
{
    Q_OBJECT

private slots:
    void aClickReachesTheButtonFromTheLoop()
    {
        QPushButton button(QStringLiteral("Go"));
        button.show();
        QVERIFY(QTest::qWaitForWindowExposed(&button));
        // Made once the window is up, so that the click's press and release are the only two
        // events waiting below.
        DeferredInput deferred;
        QSignalSpy clicked(&button, &QPushButton::clicked);
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(clicked.count(), 0);
        QCOMPARE(deferred.waiting(), 2);
        // This macro runs the event loop while it waits, and that is where the held events are
        // delivered.
        QTRY_COMPARE(clicked.count(), 1);
        QCOMPARE(deferred.waiting(), 0);
    }

    void keysArriveFromTheLoopInTheirOrder()
    {
        QLineEdit edit;
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        DeferredInput deferred;
        QTest::keyClicks(&edit, QStringLiteral("Sol"));
        // All the keys have been sent, yet none has reached the field before the loop runs.
        QCOMPARE(edit.text(), QString());
        QTRY_COMPARE(edit.text(), QStringLiteral("Sol"));
    }

    // A key the widget leaves goes on to its parent in the same turn, before what the widget
    // queued meanwhile (an editor's Enter reaches the window while the editor is still open).
    void aKeyLeftByTheWidgetGoesToItsParentInTheSameTurn()
    {
        std::vector<QString> notes;
        KeyNotes window(notes, QStringLiteral("window"));
        auto *child = new KeyNotes(notes, QStringLiteral("child"), &window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        child->setFocus();
        DeferredInput deferred;
        QTest::keyClick(child, Qt::Key_Return);
        QVERIFY(notes.empty());
        QTRY_COMPARE(notes.size(), std::size_t{3});
        QCOMPARE(notes, (std::vector<QString>{QStringLiteral("child"), QStringLiteral("window"), QStringLiteral("queued")}));
        QCOMPARE(deferred.waiting(), 0);
    }

    // A move that follows a waiting press waits behind it; with nothing waiting it goes at once.
    void movesKeepTheirPlaceBehindAWaitingPress()
    {
        Recorder w;
        w.setMouseTracking(true);
        w.resize(100, 100);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        DeferredInput deferred;
        SendMove(w, {10, 10}, Qt::NoButton);
        QCOMPARE(w.seen, std::vector<QEvent::Type>{QEvent::MouseMove});
        QTest::mousePress(&w, Qt::LeftButton, {}, {10, 10});
        SendMove(w, {50, 50}, Qt::LeftButton);
        QTest::mouseRelease(&w, Qt::LeftButton, {}, {50, 50});
        QCOMPARE(w.seen.size(), std::size_t{1});
        QTRY_COMPARE(deferred.waiting(), 0);
        QCOMPARE(w.seen, (std::vector<QEvent::Type>{QEvent::MouseMove, QEvent::MouseButtonPress, QEvent::MouseMove,
                                                    QEvent::MouseButtonRelease}));
    }

    void queuedDispatchRunsTheHandlerFromTheLoop()
    {
        int runs = 0;
        CommandTable::dispatch([&runs] { ++runs; });
        // By default the handler has run by the time dispatch() returns.
        QCOMPARE(runs, 1);
        CommandTable::setQueuedDispatch(true);
        CommandTable::dispatch([&runs] { ++runs; });
        // Now the call has only queued the handler; the count reaches 2 once the loop runs.
        QCOMPARE(runs, 1);
        QTRY_COMPARE(runs, 2);
        // The switch is static, shared by all tables in the process, so the test turns it back
        // off.
        CommandTable::setQueuedDispatch(false);
    }
};

QTEST_MAIN(DeferredInputTest)
#include "DeferredInputTest.moc"
