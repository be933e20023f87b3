#include "CommandTable.h"

#include "KeyBindings.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <QToolBar>
#include <QWidget>
#include <QWindow>

#include <optional>
#include <utility>

namespace nuvask {

namespace {

QString MenuTitle(MenuId menu)
{
    switch (menu) {
    case MenuId::File:
        return QCoreApplication::translate("CommandTable", "&File");
    case MenuId::Edit:
        return QCoreApplication::translate("CommandTable", "&Edit");
    case MenuId::View:
        return QCoreApplication::translate("CommandTable", "&View");
    case MenuId::Help:
        return QCoreApplication::translate("CommandTable", "&Help");
    }
    return QString();
}

// The first key as the menus of the system the editor runs on write it.
QString KeyText(const QList<QKeySequence> &keys)
{
    return keys.isEmpty() ? QString() : KeyLabel(keys.constFirst(), CurrentKeyHost());
}

// The windows on the screen, without menus and tool tips.
QWidgetList ShownWindows()
{
    QWidgetList shown;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = widget->windowType();
        if (widget->isVisible() && type != Qt::Popup && type != Qt::ToolTip)
            shown << widget;
    }
    return shown;
}

} // namespace

void GiveKeysBack(QWidget *window)
{
    // A page's menu or dialog takes the keyboard with it when it closes, and nothing gives it
    // back; a window that has it keeps it.
    const QWindow *focus = QGuiApplication::focusWindow();
    if (window && window->isVisible() && !QApplication::activeModalWidget() && (!focus || !focus->isVisible()))
        window->activateWindow();
}

Command Command::separator(MenuId menu)
{
    Command c;
    c.kind = Kind::Separator;
    c.menu = menu;
    return c;
}

Command Command::recentFiles(MenuId menu)
{
    Command c;
    c.kind = Kind::RecentFiles;
    c.menu = menu;
    return c;
}

QString PlainName(const QString &text)
{
    QString name;
    name.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('&')) {
            // Taking the second '&' moves i past it, so "A&&B" gives "A&B"; a single one is
            // dropped, even at the end of the text.
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('&'))
                name += text.at(++i);
            continue;
        }
        name += text.at(i);
    }
    // Only three separate dots are cut, and only at the end; the single ellipsis character would
    // stay.
    if (name.endsWith(QLatin1String("...")))
        name.chop(3);
    return name;
}

QString MenuText(const QString &text, const QList<QKeySequence> &keys)
{
    const QString key = KeyText(keys);
    // Qt sets what follows the tab in the menu's shortcut column. Without a key no tab is added.
    return key.isEmpty() ? text : text + QLatin1Char('\t') + key;
}

QString ToolTipFor(const QString &text, const QList<QKeySequence> &keys)
{
    const QString key = KeyText(keys);
    // Both values go in through one arg call, so a name that itself holds %2 is not filled a
    // second time.
    return key.isEmpty() ? PlainName(text) : QStringLiteral("%1 (%2)").arg(PlainName(text), key);
}

CommandTable::CommandTable(std::vector<Command> commands) : m_commands(std::move(commands)) {}

void CommandTable::build(QMenuBar &bar, QToolBar &toolbar, QWidget &owner)
{
    std::optional<MenuId> lastButtonMenu;
    for (const Command &c : m_commands) {
        QMenu *&menu = m_menus[c.menu];
        if (!menu)
            menu = bar.addMenu(MenuTitle(c.menu));
        switch (c.kind) {
        case Command::Kind::Separator:
            menu->addSeparator();
            continue;
        case Command::Kind::RecentFiles:
            m_recentFilesEnd = menu->addSeparator();
            continue;
        case Command::Kind::Action:
            break;
        }

        // The table's keys, as the system the editor runs on lets them through: the one place
        // where a page's browser and a Mac's keyboard are taken into account.
        const QList<QKeySequence> keys = UsableKeys(c.keys, CurrentKeyHost());
        auto *action = new QAction(MenuText(c.text, keys), &owner);
        action->setShortcuts(keys);
        // The keys work in every window of the program that a modal dialog does not block:
        // Ctrl+S in Edit Fields saves the game.
        action->setShortcutContext(Qt::ApplicationShortcut);
        action->setStatusTip(c.statusTip);
        action->setToolTip(c.toolTip.isEmpty() ? ToolTipFor(c.text, keys) : c.toolTip);
        // What a button shows and an assistive tool reads: the name without key or dots.
        action->setIconText(PlainName(c.text));
        action->setCheckable(c.checkable);
        action->setChecked(c.checked);
        if (c.handler) {
            QObject::connect(action, &QAction::triggered, action,
                             [handler = c.handler, window = QPointer<QWidget>(owner.window())](bool checked) {
                                 dispatch([handler, checked, window] {
                                     const QWidgetList shownBefore = ShownWindows();
                                     handler(checked);
                                     // A window that the command showed takes the keys itself,
                                     // though perhaps not yet.
                                     for (QWidget *shown : ShownWindows())
                                         if (!shownBefore.contains(shown))
                                             return;
                                     GiveKeysBack(window);
                                 });
                             });
        }
        menu->addAction(action);
        m_actions[c.id] = action;

        if (!c.icon.isNull()) {
            action->setIcon(c.icon);
            // The menus of the framework show no pictures.
            action->setIconVisibleInMenu(false);
            if (lastButtonMenu && *lastButtonMenu != c.menu)
                toolbar.addSeparator();
            lastButtonMenu = c.menu;
            toolbar.addAction(action);
            toolbar.widgetForAction(action)->setAccessibleName(PlainName(c.text));
        }
    }
}

QAction *CommandTable::action(CommandId id) const
{
    const auto it = m_actions.find(id);
    return it == m_actions.end() ? nullptr : it->second;
}

QMenu *CommandTable::menu(MenuId menu) const
{
    const auto it = m_menus.find(menu);
    return it == m_menus.end() ? nullptr : it->second;
}

namespace {
bool g_queuedDispatch = false;
} // namespace

void CommandTable::setQueuedDispatch(bool queued)
{
    g_queuedDispatch = queued;
}

void CommandTable::dispatch(std::function<void()> handler)
{
    if (!g_queuedDispatch) {
        handler();
        return;
    }
    // The context is the application, not the action, so a queued handler still runs if its action
    // is deleted meanwhile. Whatever the handler refers to has to live until then.
    QTimer::singleShot(0, QCoreApplication::instance(), std::move(handler));
}

} // namespace nuvask
