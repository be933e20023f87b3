#include "LanguageMenu.h"

#include "MessageBox.h"
#include "NuvaskApp.h"
#include "Translations.h"

#include <QAction>
#include <QActionGroup>

namespace nuvask {

CLanguageMenu::CLanguageMenu(CNuvaskApp &app, QWidget *window)
    : QMenu(tr("&Language"), window)
    , m_app(app)
    , m_chosen(ChosenLanguage(app.GetIniPath()))
{
    menuAction()->setStatusTip(tr("Choose the language of the menus and dialogs"));
    addChoice(tr("System Default"), QString(), tr("Use the language of the system"));
    // Each language by its own name, so that a user finds theirs whatever language is shown.
    const QString english = LanguageName(QLatin1String(kSourceLanguage));
    //: %1 is the language's own name, as "Deutsch"
    addChoice(english, QLatin1String(kSourceLanguage), tr("Use %1").arg(english));
    for (const QString &language : TranslatedLanguages()) {
        const QString name = LanguageName(language);
        addChoice(name, language, tr("Use %1").arg(name));
    }
}

void CLanguageMenu::addChoice(const QString &text, const QString &language, const QString &statusTip)
{
    auto *group = findChild<QActionGroup *>();
    if (!group)
        group = new QActionGroup(this);
    QAction *action = addAction(text);
    action->setStatusTip(statusTip);
    action->setCheckable(true);
    action->setChecked(language == m_chosen);
    action->setData(language);
    group->addAction(action);
    connect(action, &QAction::triggered, this, [this, language] { choose(language); });
}

void CLanguageMenu::choose(const QString &language)
{
    if (language == m_chosen)
        return;
    m_chosen = language;
    m_app.UpdateSettings([language](QSettings::SettingsMap &ini) {
        if (language.isEmpty())
            ini.remove(QLatin1String(kLanguageKey));
        else
            ini.insert(QLatin1String(kLanguageKey), language);
    });
    // The windows are built in one language; a restart builds them in the new one.
    ShowMessageBox(parentWidget(), tr("The new language applies when Nuvask is started next."));
}

} // namespace nuvask
