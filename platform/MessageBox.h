// Every message box of the program goes through ShowMessageBox, so that tests can read what
// a box says and answer it.
#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace nuvask {

// The application's title: the caption of a box that names none.
inline const char *const kAppTitle = "nuvask";

// Button sets and icons, combined with |, as the message boxes of the editors name them.
namespace MessageStyle {
constexpr unsigned Ok = 0x0;
constexpr unsigned YesNoCancel = 0x3;
constexpr unsigned YesNo = 0x4;
constexpr unsigned IconError = 0x10;
constexpr unsigned IconQuestion = 0x20;
constexpr unsigned IconExclamation = 0x30;
constexpr unsigned ButtonMask = 0xF;
constexpr unsigned IconMask = 0xF0;
} // namespace MessageStyle

enum class MessageAnswer { Ok, Cancel, Yes, No };

struct MessageRequest
{
    QWidget *parent = nullptr;
    QString text;
    QString caption; // as shown: an empty caption has become kAppTitle
    unsigned style = MessageStyle::Ok;
};

// Shows a modal box and returns the button pressed. Closing a box with Escape answers
// Cancel, or No for a box without a Cancel button, or Ok for a box with OK alone.
MessageAnswer ShowMessageBox(QWidget *parent, const QString &text, const QString &caption = QString(),
                             unsigned style = MessageStyle::Ok);

// A box of the framework itself (validation, file errors, save questions): without an icon
// of its own it gets the exclamation mark, or the question mark when it asks Yes or No.
MessageAnswer ShowFrameworkMessage(QWidget *parent, const QString &text, unsigned style = MessageStyle::Ok);

// Replaces the real boxes, for tests; an empty handler brings them back.
using MessageBoxHandler = std::function<MessageAnswer(const MessageRequest &)>;
void SetMessageBoxHandler(MessageBoxHandler handler);

} // namespace nuvask
