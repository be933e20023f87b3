// The signed-in user as text, to keep names of per-user things (the single-instance server)
// apart between users of one machine.
#pragma once

#include <QString>

namespace nuvask {

// The numeric user id on POSIX, the user's security identifier (S-1-5-...) on Windows.
QString CurrentUserId();

} // namespace nuvask
