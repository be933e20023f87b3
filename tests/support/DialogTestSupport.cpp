/*
 * Drives dialogs from inside a test, with nobody at the screen. Lookups and clicks work on real
 * widgets, while message boxes and file dialogs are diverted to handlers that the recorder and
 * answerer objects install for as long as they live. Queued answers are consumed from the front,
 * so they must be in place before the code that opens the box runs. Real modal dialogs are caught
 * by polling from the event loop, so that watch too must be set up before exec() blocks.
 */
#include "DialogTestSupport.h"

#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QListWidget>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace nuvask::testing {

QWidget *findBuddy(QWidget *root, const QString &label)
{
    const auto labels = root->findChildren<QLabel *>();
    for (QLabel *l : labels) {
        // A matching label without a buddy is passed over, so a later one with the same text can
        // still be found. The text includes any & that marks a shortcut.
        if (l->text() == label && l->buddy())
            return l->buddy();
    }
    return nullptr;
}

QAbstractButton *findButton(QWidget *root, const QString &text)
{
    const auto buttons = root->findChildren<QAbstractButton *>();
    for (QAbstractButton *b : buttons) {
        if (b->text() == text)
            return b;
    }
    return nullptr;
}

void ClickRow(QListWidget *list, int row)
{
    QListWidgetItem *item = list->item(row);
    list->scrollToItem(item);
    // visualItemRect() is in viewport coordinates and moves with scrolling, hence the scroll first
    // and the click on the viewport. The row must exist.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

bool ShowsWhole(QComboBox *combo, const QString &text)
{
    QStyleOptionComboBox option;
    option.initFrom(combo);
    // initFrom() fills in only what all widgets share; these two also affect the edit field's
    // rectangle.
    option.editable = combo->isEditable();
    option.frame = combo->hasFrame();
    const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
    return combo->fontMetrics().horizontalAdvance(text) <= field.width();
}

bool ShowsEveryItemWhole(QListWidget *list)
{
    const int width = list->viewport()->width();
    for (int i = 0; i < list->count(); ++i) {
        const QRect item = list->visualItemRect(list->item(i));
        // right() is the last pixel inside the item: in a viewport 100 wide, 99 still fits and 100
        // is cut off.
        if (list->fontMetrics().horizontalAdvance(list->item(i)->text()) > item.width() || item.right() >= width)
            return false;
    }
    return list->horizontalScrollBar()->maximum() == 0;
}

MessageBoxRecorder::MessageBoxRecorder(MessageAnswer defaultAnswer) : m_default(defaultAnswer)
{
    SetMessageBoxHandler([this](const MessageRequest &r) {
        m_boxes.push_back(r);
        if (!m_hooks.empty()) {
            // Taken off the queue before it runs, so a box opened by the hook doesn't run it
            // again. Answers are picked afterwards: with A and B queued, a box opened inside the
            // hook gets A and the outer one B.
            auto hook = std::move(m_hooks.front());
            m_hooks.pop_front();
            hook(r);
        }
        if (m_answers.empty())
            return m_default;
        const MessageAnswer a = m_answers.front();
        m_answers.pop_front();
        return a;
    });
}

MessageBoxRecorder::~MessageBoxRecorder()
{
    // The handler holds this, so it must go with the object. It is cleared, not restored, so two
    // recorders must not overlap.
    SetMessageBoxHandler({});
}

MessageBoxRecorder &MessageBoxRecorder::answer(MessageAnswer a)
{
    m_answers.push_back(a);
    return *this;
}

MessageBoxRecorder &MessageBoxRecorder::onNext(std::function<void(const MessageRequest &)> f)
{
    m_hooks.push_back(std::move(f));
    return *this;
}

QStringList MessageBoxRecorder::texts() const
{
    QStringList t;
    for (const MessageRequest &r : m_boxes)
        t << r.text;
    return t;
}

FileDialogAnswerer::FileDialogAnswerer()
{
    SetFileDialogHandler([this](const FileDialogRequest &r) -> std::optional<QString> {
        m_requests.push_back(r);
        // An unexpected dialog is still recorded, then cancelled. Both handlers share the request
        // list but have separate queues.
        if (m_answers.empty())
            return std::nullopt;
        const Answer a = m_answers.front();
        m_answers.pop_front();
        if (!a.chosen)
            return std::nullopt;
        return a.path;
    });
    SetFilesDialogHandler([this](const FileDialogRequest &r) -> std::optional<QStringList> {
        m_requests.push_back(r);
        if (m_filesAnswers.empty())
            return std::nullopt;
        const std::optional<QStringList> a = m_filesAnswers.front();
        m_filesAnswers.pop_front();
        return a;
    });
}

FileDialogAnswerer::~FileDialogAnswerer()
{
    SetFileDialogHandler({});
    SetFilesDialogHandler({});
}

FileDialogAnswerer &FileDialogAnswerer::answerFiles(std::optional<QStringList> paths)
{
    m_filesAnswers.push_back(std::move(paths));
    return *this;
}

FileDialogAnswerer &FileDialogAnswerer::answer(std::optional<QString> path)
{
    // The flag keeps cancel apart from an empty path: nullopt is stored as {false, ""}, an empty
    // string as {true, ""}.
    m_answers.push_back({path.has_value(), path.value_or(QString())});
    return *this;
}

namespace {

// Ends a modal dialog's exec(), so that the test behind it goes on to report its failure.
void CloseModal(QWidget *modal)
{
    if (auto *dialog = qobject_cast<QDialog *>(modal))
        dialog->reject();
    else
        modal->close();
}

// A dialog that a callback left open must close within timeoutMs, by whatever the callback
// arranged; else it is closed and the test fails, instead of waiting for the suite's timeout.
void WatchLeftOpen(QPointer<QWidget> modal, int timeoutMs)
{
    // The QPointer turns null if the dialog is deleted first, and the timer then does nothing.
    QTimer::singleShot(timeoutMs, [modal, timeoutMs] {
        if (!modal || !modal->isVisible())
            return;
        CloseModal(modal);
        QTest::qFail(qPrintable(QStringLiteral("whenModalOpens: the dialog was still open %1 ms after its callback").arg(timeoutMs)),
                     __FILE__, __LINE__);
    });
}

} // namespace

void whenModalOpens(std::function<void(QWidget *)> f, int timeoutMs)
{
    // Remembered so that a call made while one dialog is open waits for the next one on top of it.
    QPointer<QWidget> before = QApplication::activeModalWidget();
    auto *timer = new QTimer;
    auto elapsed = std::make_shared<QElapsedTimer>();
    elapsed->start();
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, before, f, elapsed, timeoutMs] {
        QWidget *shown = QApplication::activeModalWidget();
        if (shown && shown != before.data() && shown->isVisible()) {
            // Stopped before f runs, since f may spin an event loop in which another tick would
            // call it again.
            timer->stop();
            timer->deleteLater();
            const QPointer<QWidget> modal = shown;
            f(modal);
            // A failed check returns from f at once and leaves the dialog open: closed now,
            // the test function goes on and reports the failure.
            if (modal && modal->isVisible()) {
                if (QTest::currentTestFailed())
                    CloseModal(modal);
                else
                    WatchLeftOpen(modal, timeoutMs);
            }
            return;
        }
        // Only warns, and f never runs. The limit applies separately to opening and to closing:
        // with 200, a dialog that opens at 150 ms may stay until about 350.
        if (elapsed->elapsed() > timeoutMs) {
            timer->stop();
            timer->deleteLater();
            qWarning("whenModalOpens: no modal dialog opened within %d ms", timeoutMs);
        }
    });
    timer->start();
}

} // namespace nuvask::testing
