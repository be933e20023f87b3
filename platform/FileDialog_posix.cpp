// Linux and other desktops: Qt's own dialog, so that games named *.GAM show under "(*.gam)".
#include "FileDialog.h"

namespace nuvask {

bool UsesSystemFileDialog()
{
    return false;
}

bool UsesBrowserFiles()
{
    return false;
}

} // namespace nuvask
