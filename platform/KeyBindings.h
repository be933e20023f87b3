// The keys of the window's commands as the system they are pressed on has them: a page loses
// the keys its browser keeps for itself, and on a Mac the menus name ⌘ where Qt says Ctrl.
#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>

namespace nuvask {

struct KeyHost
{
    bool page = false; // the editor runs in a browser page
    bool mac = false;  // on a Mac: Qt's Ctrl is ⌘ there, and the key marked Ctrl comes as Meta
};

// Where this editor runs; the same for the whole session.
KeyHost CurrentKeyHost();

// The keys that reach the editor there, in their order: in a page those that the browser keeps
// (new window, new tab, close tab) are left out; on a Mac each Ctrl key (⌘) is followed by the
// same key with the key marked Ctrl, where that one is not the browser's.
QList<QKeySequence> UsableKeys(const QList<QKeySequence> &keys, KeyHost host);

// How that system's menus print the key: "Ctrl+Shift+S" ("Strg+Umschalt+S" in German), on a
// Mac "⇧⌘S".
QString KeyLabel(const QKeySequence &key, KeyHost host);

} // namespace nuvask
