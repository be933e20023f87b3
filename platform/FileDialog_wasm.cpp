// The browser: the page's files live in memory, where Qt's own dialog lists them; the visitor's
// files come through the browser's chooser and leave as downloads instead.
#include "FileDialog.h"

namespace nuvask {

bool UsesSystemFileDialog()
{
    return false;
}

bool UsesBrowserFiles()
{
    return true;
}

} // namespace nuvask
