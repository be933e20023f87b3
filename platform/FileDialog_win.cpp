// Windows: its own dialog, which matches names without regard to case anyway.
#include "FileDialog.h"

namespace nuvask {

bool UsesSystemFileDialog()
{
    return true;
}

bool UsesBrowserFiles()
{
    return false;
}

} // namespace nuvask
