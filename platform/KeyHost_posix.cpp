#include "KeyBindings.h"

namespace nuvask {

// A desktop's window gets every key, and its menus print them as Qt does.
KeyHost CurrentKeyHost()
{
    return {};
}

} // namespace nuvask
