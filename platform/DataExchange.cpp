#include "DataExchange.h"

#include "MessageBox.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTimer>

#include <climits>

namespace nuvask {

// Not QString::toInt: that one reads "4", a zero character and "2" as 4, and refuses a
// number next to a blank beyond ASCII (a no-break space) that trimmed() takes away.
std::optional<int> ParseInteger(const QString &text)
{
    const QString t = text.trimmed();
    int i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-'))) {
        negative = t[i] == QLatin1Char('-');
        ++i;
    }
    if (i == t.size())
        return std::nullopt;
    long long v = 0;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        v = v * 10 + (c.unicode() - '0');
        if (v > static_cast<long long>(INT_MAX) + 1)
            return std::nullopt;
    }
    if (negative)
        v = -v;
    if (v < INT_MIN || v > INT_MAX)
        return std::nullopt;
    return static_cast<int>(v);
}

void DataExchange::integer(QLineEdit *box, int *value)
{
    m_bindings.push_back({Kind::Integer, box, value, std::nullopt});
}

void DataExchange::integer(QLineEdit *box, int *value, int min, int max)
{
    m_bindings.push_back({Kind::Integer, box, value, std::make_pair(min, max)});
}

void DataExchange::text(QLineEdit *box, QString *value, int maxChars)
{
    m_bindings.push_back({Kind::Text, box, value, std::nullopt, maxChars});
}

void DataExchange::check(QAbstractButton *box, int *value)
{
    m_bindings.push_back({Kind::Check, box, value, std::nullopt});
}

bool DataExchange::fail(QWidget *control, const QString &message)
{
    // A handler that exchanges more than once (an action followed by a reload) would show
    // the same message for the same box each time; it is shown once per user action, that
    // is until the event loop runs again or the box is given another value.
    if (!(m_shown.control == control && m_shown.message == message)) {
        ShowFrameworkMessage(m_dialog, message);
        m_shown = {control, message};
        QTimer::singleShot(0, m_dialog, [this] { m_shown = {}; });
    }
    control->setFocus(Qt::OtherFocusReason);
    if (auto *edit = qobject_cast<QLineEdit *>(control))
        edit->selectAll();
    return false;
}

bool DataExchange::exchangeIn()
{
    for (const Binding &b : m_bindings) {
        switch (b.kind) {
        case Kind::Integer: {
            auto *edit = static_cast<QLineEdit *>(b.control);
            const std::optional<int> v = ParseInteger(edit->text());
            if (!v)
                return fail(edit, QCoreApplication::translate("DataExchange", kEnterInteger));
            *static_cast<int *>(b.value) = *v;
            if (b.range && (*v < b.range->first || *v > b.range->second)) {
                return fail(
                    edit,
                    QCoreApplication::translate("DataExchange", kEnterIntegerBetween).arg(b.range->first).arg(b.range->second));
            }
            break;
        }
        case Kind::Text: {
            auto *edit = static_cast<QLineEdit *>(b.control);
            *static_cast<QString *>(b.value) = edit->text();
            if (b.maxChars >= 0 && edit->text().size() > b.maxChars)
                return fail(edit, QCoreApplication::translate("DataExchange", kEnterNoMoreThan).arg(b.maxChars));
            break;
        }
        case Kind::Check:
            *static_cast<int *>(b.value) = static_cast<QAbstractButton *>(b.control)->isChecked() ? 1 : 0;
            break;
        }
    }
    return true;
}

void DataExchange::exchangeOut()
{
    for (const Binding &b : m_bindings) {
        switch (b.kind) {
        case Kind::Integer:
        case Kind::Text: {
            auto *edit = static_cast<QLineEdit *>(b.control);
            const QString t = b.kind == Kind::Integer ? QString::number(*static_cast<int *>(b.value))
                                                      : *static_cast<QString *>(b.value);
            if (edit->text() != t) {
                edit->setText(t);
                // What failed is no longer in the box: a new failure there is news.
                if (m_shown.control == edit)
                    m_shown = {};
            }
            break;
        }
        case Kind::Check:
            static_cast<QAbstractButton *>(b.control)->setChecked(*static_cast<int *>(b.value) != 0);
            break;
        }
    }
}

} // namespace nuvask
