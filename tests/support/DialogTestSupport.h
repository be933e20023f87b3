// Helpers for GUI tests: find controls by their labels, answer message boxes and file dialogs,
// and act on a modal dialog once it is shown.
#pragma once

#include "FileDialog.h"
#include "MessageBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QString>
#include <QStringList>
#include <QWidget>

class QComboBox;
class QListWidget;

#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace nuvask::testing {

// The control that the label with exactly this text names (its buddy); null when none.
QWidget *findBuddy(QWidget *root, const QString &label);

template <typename T>
T *buddy(QWidget *root, const QString &label)
{
    return qobject_cast<T *>(findBuddy(root, label));
}

// The button (push button, check box or radio button) whose text is exactly text.
QAbstractButton *findButton(QWidget *root, const QString &text);

// A mouse click on a row of the list, scrolled into view first, as the user selects it.
void ClickRow(QListWidget *list, int row);

// Whether the combo box, as it is now laid out, shows text whole in its field.
bool ShowsWhole(QComboBox *combo, const QString &text);
// Whether every item of the list shows whole, with nothing to scroll to sideways.
bool ShowsEveryItemWhole(QListWidget *list);

// Answers every message box while it lives and records what each one said. Answers queued
// with answer() are used in order; once they are used up, every box gets defaultAnswer.
class MessageBoxRecorder
{
public:
    explicit MessageBoxRecorder(MessageAnswer defaultAnswer = MessageAnswer::Ok);
    ~MessageBoxRecorder();
    MessageBoxRecorder(const MessageBoxRecorder &) = delete;
    MessageBoxRecorder &operator=(const MessageBoxRecorder &) = delete;

    MessageBoxRecorder &answer(MessageAnswer a);
    // Runs f when the next box is shown (before it is answered), for one box.
    MessageBoxRecorder &onNext(std::function<void(const MessageRequest &)> f);

    const std::vector<MessageRequest> &boxes() const { return m_boxes; }
    QStringList texts() const;
    void clear() { m_boxes.clear(); }

private:
    std::deque<MessageAnswer> m_answers;
    std::deque<std::function<void(const MessageRequest &)>> m_hooks;
    MessageAnswer m_default;
    std::vector<MessageRequest> m_boxes;
};

// Answers file dialogs with the queued paths (nothing = cancel) and records the requests.
class FileDialogAnswerer
{
public:
    FileDialogAnswerer();
    ~FileDialogAnswerer();
    FileDialogAnswerer(const FileDialogAnswerer &) = delete;
    FileDialogAnswerer &operator=(const FileDialogAnswerer &) = delete;

    FileDialogAnswerer &answer(std::optional<QString> path);
    // For a dialog of several files (RunFilesDialog); nothing = cancel.
    FileDialogAnswerer &answerFiles(std::optional<QStringList> paths);
    const std::vector<FileDialogRequest> &requests() const { return m_requests; }

private:
    struct Answer
    {
        bool chosen;
        QString path;
    };
    std::deque<Answer> m_answers;
    std::deque<std::optional<QStringList>> m_filesAnswers;
    std::vector<FileDialogRequest> m_requests;
};

// Calls f with the next modal widget that opens over `current` (the one active now, or
// none), from the event loop, once it is shown. Use before the call that runs it. A dialog
// still open after f is closed at once when a check in f failed, and otherwise closed with a
// failure when it is still open timeoutMs later: no test waits for the suite's timeout.
void whenModalOpens(std::function<void(QWidget *)> f, int timeoutMs = 5000);

} // namespace nuvask::testing
