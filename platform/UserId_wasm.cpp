#include "UserId.h"

namespace nuvask {

// A page's storage belongs to one browser profile; no other user of the machine shares it.
QString CurrentUserId()
{
    return QStringLiteral("web");
}

} // namespace nuvask
