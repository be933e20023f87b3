// The program's texts in the user's language: our translation (compiled in as :/i18n/nuvask_xx.qm)
// and Qt's own (its buttons and dialogs), chosen at start from the profile or else the system.
#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

namespace nuvask {

// [Settings] Language=de in nuvask.ini; absent or empty: the system's language.
inline const char *const kLanguageKey = "Settings/Language";
// The language the texts are written in: choosing it loads no translation.
inline const char *const kSourceLanguage = "en";

// The languages with a translation that holds texts ("de"), in the order of their codes; the
// translators' empty files are not offered.
QStringList TranslatedLanguages();

// The profile's choice: a language code, or empty for the system's language.
QString ChosenLanguage(const QString &iniPath);

// The locale whose translations and numbers the program uses for that choice.
QLocale LocaleFor(const QString &language);

// Installs our and Qt's translators for the language (empty: the system's) and makes its locale
// the default one, so that numbers shown for reading follow it. Call it once, before the first
// window; a later call replaces the translators it installed.
void InstallTranslations(const QString &language);

// The language's own name as a menu lists it: "Deutsch", "English".
QString LanguageName(const QString &language);

// A text with a count (%n) in the user's language, marked for lupdate by QT_TRANSLATE_N_NOOP:
// TranslateCount("Ctx", QT_TRANSLATE_N_NOOP("Ctx", "%n change(s)"), n). English takes its forms
// ("1 change", "2 changes") from nuvask_en.qm, which this installs if no start-up did.
QString TranslateCount(const char *context, const char *text, int n);

// Where Qt's own catalogues (qtbase_de.qm) are: the system's folder on Linux, the resources of
// the program on Windows and in the page.
QString QtTranslationsFolder();

} // namespace nuvask
