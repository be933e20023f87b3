/*
 * Gives the process's real user id as decimal text.
 */
#include "UserId.h"

#include <unistd.h>

namespace nuvask {

QString CurrentUserId()
{
    return QString::number(static_cast<qulonglong>(::getuid()));
}

} // namespace nuvask
