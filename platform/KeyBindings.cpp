#include "KeyBindings.h"

namespace nuvask {

namespace {

// Qt's modifier for the key that tabs and windows are opened and closed with: ⌘ on a Mac
// (which Qt calls Ctrl), Ctrl elsewhere; both are Qt::ControlModifier.
bool BrowserKeeps(QKeyCombination key)
{
    const Qt::KeyboardModifiers modifiers = key.keyboardModifiers() & ~Qt::ShiftModifier;
    if (modifiers != Qt::ControlModifier)
        return false;
    switch (key.key()) {
    case Qt::Key_N: // a new window
    case Qt::Key_T: // a new tab
    case Qt::Key_W: // closes the tab
        return true;
    default:
        return false;
    }
}

bool BrowserKeeps(const QKeySequence &keys)
{
    for (int i = 0; i < keys.count(); ++i)
        if (BrowserKeeps(keys[i]))
            return true;
    return false;
}

// The key with Ctrl (⌘) swapped for the key marked Ctrl (Meta); empty when it has no Ctrl.
QKeySequence WithControlKey(const QKeySequence &keys)
{
    if (keys.count() != 1)
        return {};
    const QKeyCombination key = keys[0];
    const Qt::KeyboardModifiers modifiers = key.keyboardModifiers();
    if (!(modifiers & Qt::ControlModifier) || (modifiers & Qt::MetaModifier))
        return {};
    return QKeySequence(QKeyCombination((modifiers & ~Qt::ControlModifier) | Qt::MetaModifier, key.key()));
}

} // namespace

QList<QKeySequence> UsableKeys(const QList<QKeySequence> &keys, KeyHost host)
{
    QList<QKeySequence> usable;
    const auto add = [&usable, host](const QKeySequence &key) {
        if (!key.isEmpty() && !(host.page && BrowserKeeps(key)) && !usable.contains(key))
            usable.push_back(key);
    };
    for (const QKeySequence &key : keys)
        add(key);
    if (host.mac)
        for (const QKeySequence &key : keys)
            add(WithControlKey(key));
    return usable;
}

QString KeyLabel(const QKeySequence &key, KeyHost host)
{
    // Elsewhere in the user's language ("Strg+S" in German).
    if (!host.mac || key.count() != 1)
        return key.toString(QKeySequence::NativeText);
    // A Mac's menus: the modifiers' signs in the order ⌃⌥⇧⌘, then the key without a plus.
    const QKeyCombination combination = key[0];
    const Qt::KeyboardModifiers modifiers = combination.keyboardModifiers();
    QString label;
    if (modifiers & Qt::MetaModifier)
        label += QChar(0x2303);
    if (modifiers & Qt::AltModifier)
        label += QChar(0x2325);
    if (modifiers & Qt::ShiftModifier)
        label += QChar(0x21E7);
    if (modifiers & Qt::ControlModifier)
        label += QChar(0x2318);
    return label + QKeySequence(combination.key()).toString(QKeySequence::PortableText);
}

} // namespace nuvask
