// The browser: the page's files live in memory, where Qt's own dialog lists them; the visitor's
// files come through the browser's chooser instead (see BrowserFiles.h).
#include "FileDialog.h"

namespace nuvask {

bool UsesSystemFileDialog()
{
    return false;
}

} // namespace nuvask
