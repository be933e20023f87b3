/*
 * Turns a request made of text, caption and style bits into a modal box, and the button pressed
 * into a MessageAnswer. ShowFrameworkMessage only settles the icon and passes on to
 * ShowMessageBox, which fills in the caption and then asks the installed handler, or runs a
 * QMessageBox when there is none. The handler is shared by all callers and stays until
 * SetMessageBoxHandler replaces it.
 */
#include "MessageBox.h"

#include <QMessageBox>
#include <QPushButton>

namespace nuvask {

namespace {

MessageBoxHandler &handler()
{
    static MessageBoxHandler h;
    return h;
}

QMessageBox::Icon iconFor(unsigned style)
{
    // Icon and buttons share one number: style 0x24 gives 0x20 under IconMask, the question mark,
    // and 0x4 under ButtonMask, Yes and No.
    switch (style & MessageStyle::IconMask) {
    case MessageStyle::IconError:
        return QMessageBox::Critical;
    case MessageStyle::IconQuestion:
        return QMessageBox::Question;
    case MessageStyle::IconExclamation:
        return QMessageBox::Warning;
    default:
        return QMessageBox::NoIcon;
    }
}

MessageAnswer runQMessageBox(const MessageRequest &request)
{
    QMessageBox box(iconFor(request.style), request.caption, request.text, QMessageBox::NoButton, request.parent);
    switch (request.style & MessageStyle::ButtonMask) {
    case MessageStyle::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    case MessageStyle::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::No);
        break;
    default:
        box.setStandardButtons(QMessageBox::Ok);
        box.setEscapeButton(QMessageBox::Ok);
        break;
    }
    const int answer = box.exec();
    // The window under the box takes the keys again (a page does not hand them back itself).
    if (request.parent)
        request.parent->window()->activateWindow();
    switch (answer) {
    case QMessageBox::Yes:
        return MessageAnswer::Yes;
    case QMessageBox::No:
        return MessageAnswer::No;
    case QMessageBox::Cancel:
        return MessageAnswer::Cancel;
    default:
        return MessageAnswer::Ok;
    }
}

} // namespace

MessageAnswer ShowMessageBox(QWidget *parent, const QString &text, const QString &caption, unsigned style)
{
    MessageRequest request;
    request.parent = parent;
    request.text = text;
    request.caption = caption.isEmpty() ? QString::fromLatin1(kAppTitle) : caption;
    request.style = style;
    // Asked after the caption is filled in, so a handler sees the same request a real box would
    // show.
    if (handler())
        return handler()(request);
    return runQMessageBox(request);
}

MessageAnswer ShowFrameworkMessage(QWidget *parent, const QString &text, unsigned style)
{
    if ((style & MessageStyle::IconMask) == 0) {
        const unsigned buttons = style & MessageStyle::ButtonMask;
        const bool asks = buttons == MessageStyle::YesNo || buttons == MessageStyle::YesNoCancel;
        // The icon bits are zero here, so the | sets exactly one icon: YesNo 0x4 becomes 0x24, and
        // Ok 0x0 becomes 0x30.
        style |= asks ? MessageStyle::IconQuestion : MessageStyle::IconExclamation;
    }
    return ShowMessageBox(parent, text, QString(), style);
}

void SetMessageBoxHandler(MessageBoxHandler h)
{
    handler() = std::move(h);
}

} // namespace nuvask
