#include "Translations.h"

#include <QLibraryInfo>

namespace nuvask {

// Debian's qt6-translations-l10n installs them beside the Qt they belong to.
QString QtTranslationsFolder()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

} // namespace nuvask
