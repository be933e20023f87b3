// Help > Language: "System Default", "English" and each language with a translation, by its own
// name. The choice is kept in the profile ([Settings] Language=de) and applies from the next start.
#pragma once

#include <QMenu>

namespace nuvask {

class CNuvaskApp;

class CLanguageMenu : public QMenu
{
    Q_OBJECT

public:
    // The message after a choice is shown over window, the menu's parent.
    CLanguageMenu(CNuvaskApp &app, QWidget *window);

    // The choice of the profile: a language code, or empty for the system's language.
    QString chosenLanguage() const { return m_chosen; }

private:
    void addChoice(const QString &text, const QString &language, const QString &statusTip);
    void choose(const QString &language);

    CNuvaskApp &m_app;
    QString m_chosen;
};

} // namespace nuvask
