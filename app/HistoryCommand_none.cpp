// A build without Qt Charts has no History window, and so no command for it.
#include "HistoryCommand.h"

namespace nuvask {

std::vector<Command> HistoryCommands(QWidget *, CNuvaskDoc &)
{
    return {};
}

} // namespace nuvask
