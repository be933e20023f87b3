// Moves values between a dialog's edit boxes and its members, in a declared order, with the
// standard validation messages. Exchange in stops at the first box that fails: that box gets
// the focus, and it and the boxes after it leave their members as they were.
#pragma once

#include <QString>

#include <optional>
#include <vector>

class QAbstractButton;
class QLineEdit;
class QWidget;

namespace nuvask {

inline const char *const kEnterInteger = QT_TRANSLATE_NOOP("DataExchange", "Please enter an integer.");
inline const char *const kEnterIntegerBetween = QT_TRANSLATE_NOOP("DataExchange", "Please enter an integer between %1 and %2.");
inline const char *const kEnterNoMoreThan = QT_TRANSLATE_NOOP("DataExchange", "Please enter no more than %1 characters.");

// The integer in a box as the exchange reads it: optional blanks, an optional sign, decimal
// digits, optional blanks; nothing when the text is not such a number or does not fit an int.
std::optional<int> ParseInteger(const QString &text);

class DataExchange
{
public:
    explicit DataExchange(QWidget *dialog) : m_dialog(dialog) {}

    // Declaration order is exchange order.
    void integer(QLineEdit *box, int *value);
    // The value is taken before the range is checked, so an out-of-range number is kept.
    void integer(QLineEdit *box, int *value, int min, int max);
    // The text is taken before its length is checked; maxChars < 0 means no limit.
    void text(QLineEdit *box, QString *value, int maxChars = -1);
    void check(QAbstractButton *box, int *value);

    // Controls to members. Returns false after showing the message of the first failing box.
    bool exchangeIn();
    // Members to controls. A box is written only when its text differs, as editing relies on.
    void exchangeOut();

private:
    enum class Kind { Integer, Text, Check };
    struct Binding
    {
        Kind kind;
        QWidget *control;
        void *value;
        std::optional<std::pair<int, int>> range;
        int maxChars = -1;
    };

    bool fail(QWidget *control, const QString &message);

    struct Shown
    {
        QWidget *control = nullptr;
        QString message;
    };

    QWidget *m_dialog;
    std::vector<Binding> m_bindings;
    Shown m_shown; // the failure shown during the current user action
};

} // namespace nuvask
