// The system's text for a failure as the cause in one of our messages. Windows ends its texts
// with a full stop; our messages put their own punctuation after the cause.
#pragma once

#include <QString>

namespace nuvask {

inline QString ErrorCause(const QString &systemText)
{
    QString cause = systemText.trimmed();
    while (cause.endsWith(QLatin1Char('.')))
        cause.chop(1);
    return cause;
}

} // namespace nuvask
