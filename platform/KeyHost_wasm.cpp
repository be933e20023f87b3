#include "KeyBindings.h"

#include <emscripten/val.h>

#include <string>

namespace nuvask {

// A page; a Mac as Qt's own key handling tells it, by the browser's platform.
KeyHost CurrentKeyHost()
{
    static const KeyHost host = [] {
        KeyHost h;
        h.page = true;
        const emscripten::val platform = emscripten::val::global("navigator")["platform"];
        h.mac = platform.isString() && platform.as<std::string>().find("Mac") != std::string::npos;
        return h;
    }();
    return host;
}

} // namespace nuvask
