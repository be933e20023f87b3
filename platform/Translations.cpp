#include "Translations.h"

#include "ProfileIni.h"

#include <QCoreApplication>
#include <QDir>
#include <QTranslator>

#include <memory>

namespace nuvask {

namespace {

const QString kOurFolder = QStringLiteral(":/i18n");

// The translators installed on the application, replaced as a whole by the next call.
struct Installed
{
    std::unique_ptr<QTranslator> english; // the plural forms of the source texts ("1 change")
    std::unique_ptr<QTranslator> ours;
    std::unique_ptr<QTranslator> qts;
};

Installed &installed()
{
    static Installed i;
    return i;
}

void replace(std::unique_ptr<QTranslator> &slot, std::unique_ptr<QTranslator> next)
{
    if (slot)
        QCoreApplication::removeTranslator(slot.get());
    slot = std::move(next);
    if (slot)
        QCoreApplication::installTranslator(slot.get());
}

// A translator for the first of the locale's UI languages that has a catalogue named prefix
// holding texts; null for English, whose texts are the sources, and when none fits.
std::unique_ptr<QTranslator> load(const QLocale &locale, const QString &prefix, const QString &folder)
{
    if (locale.language() == QLocale::English || locale.language() == QLocale::C)
        return nullptr;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(locale, prefix, QStringLiteral("_"), folder) || translator->isEmpty())
        return nullptr;
    return translator;
}

// Beneath the others: a text a translation lacks falls back to English, plural forms included.
void installEnglish()
{
    Installed &i = installed();
    if (i.english)
        return;
    auto english = std::make_unique<QTranslator>();
    if (english->load(QStringLiteral("nuvask_en"), kOurFolder))
        replace(i.english, std::move(english));
}

} // namespace

QStringList TranslatedLanguages()
{
    QStringList languages;
    const QStringList files = QDir(kOurFolder).entryList({QStringLiteral("nuvask_*.qm")}, QDir::Files, QDir::Name);
    for (const QString &file : files) {
        QTranslator translator;
        const QString language = file.mid(7, file.size() - 10);
        if (language != QLatin1String(kSourceLanguage) && translator.load(file, kOurFolder) && !translator.isEmpty())
            languages << language;
    }
    return languages;
}

QString ChosenLanguage(const QString &iniPath)
{
    return ReadProfile(iniPath).value(QLatin1String(kLanguageKey)).toString().trimmed();
}

QLocale LocaleFor(const QString &language)
{
    return language.isEmpty() ? QLocale::system() : QLocale(language);
}

void InstallTranslations(const QString &language)
{
    const QLocale locale = LocaleFor(language);
    QLocale::setDefault(locale);
    installEnglish();
    Installed &i = installed();
    replace(i.ours, load(locale, QStringLiteral("nuvask"), kOurFolder));
    // Qt's buttons in the language of our texts: none when ours has no translation for it.
    replace(i.qts, i.ours ? load(locale, QStringLiteral("qtbase"), QtTranslationsFolder()) : nullptr);
}

QString LanguageName(const QString &language)
{
    // English's own name without a country's ("American English").
    const QLocale locale(language);
    const QString name = locale.language() == QLocale::English ? QLocale::languageToString(QLocale::English)
                                                               : locale.nativeLanguageName();
    return name.isEmpty() ? language : name.left(1).toUpper() + name.mid(1);
}

QString TranslateCount(const char *context, const char *text, int n)
{
    installEnglish();
    return QCoreApplication::translate(context, text, nullptr, n);
}

} // namespace nuvask
