#include "Translations.h"

namespace nuvask {

// The page has no files but its own: the catalogues are compiled in.
QString QtTranslationsFolder()
{
    return QStringLiteral(":/i18n/qt");
}

} // namespace nuvask
