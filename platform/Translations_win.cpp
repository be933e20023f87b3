#include "Translations.h"

namespace nuvask {

// A static Qt has no folder of its own beside the program: the catalogues are compiled in.
QString QtTranslationsFolder()
{
    return QStringLiteral(":/i18n/qt");
}

} // namespace nuvask
