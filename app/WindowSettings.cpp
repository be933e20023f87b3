/*
 * Converts the window's settings to and from the profile's key and value map, touching no file
 * itself. Reading tolerates missing or malformed entries, and writing stores numbers as text and
 * flags as 1 or 0, the form that reading expects.
 */
#include "WindowSettings.h"

#include "MapZoom.h"

#include <QString>

namespace nuvask {

namespace {

const QString kX = QStringLiteral("Window/X");
const QString kY = QStringLiteral("Window/Y");
const QString kWidth = QStringLiteral("Window/Width");
const QString kHeight = QStringLiteral("Window/Height");
const QString kMaximized = QStringLiteral("Window/Maximized");
const QString kZoom = QStringLiteral("Window/Zoom");
const QString kFit = QStringLiteral("Window/Fit");
const QString kSystemNames = QStringLiteral("View/SystemNames");
const QString kOwners = QStringLiteral("View/Owners");

// Gives nothing both for a missing key and for text that is not wholly an int: "12" yields 12,
// "12px" yields nothing.
std::optional<int> intValue(const QSettings::SettingsMap &ini, const QString &key)
{
    const auto it = ini.constFind(key);
    if (it == ini.constEnd())
        return std::nullopt;
    bool ok = false;
    const int v = it.value().toString().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

// Any number but 0 counts as on, so "2" is true; a missing or unreadable value takes the default.
bool flag(const QSettings::SettingsMap &ini, const QString &key, bool byDefault)
{
    const std::optional<int> v = intValue(ini, key);
    return v ? *v != 0 : byDefault;
}

QString number(int v)
{
    return QString::number(v);
}

} // namespace

WindowSettings ReadWindowSettings(const QSettings::SettingsMap &ini)
{
    WindowSettings s;
    const std::optional<int> x = intValue(ini, kX);
    const std::optional<int> y = intValue(ini, kY);
    const std::optional<int> width = intValue(ini, kWidth);
    const std::optional<int> height = intValue(ini, kHeight);
    // The rectangle is taken whole or not at all. A negative x or y is accepted, as a screen left
    // of or above the primary one has such coordinates.
    if (x && y && width && height && *width > 0 && *height > 0)
        s.geometry = QRect(*x, *y, *width, *height);
    s.maximized = flag(ini, kMaximized, false);
    // An unreadable zoom leaves the struct's own initial value; a readable one is clamped, so a
    // hand-edited number cannot go out of range.
    if (const std::optional<int> zoom = intValue(ini, kZoom))
        s.zoom = map::ClampZoom(*zoom);
    s.fit = flag(ini, kFit, false);
    s.systemNames = flag(ini, kSystemNames, true);
    s.owners = flag(ini, kOwners, true);
    return s;
}

void WriteWindowSettings(const WindowSettings &s, QSettings::SettingsMap &ini)
{
    // Without a geometry the four entries already in the map stay as they are.
    if (s.geometry) {
        ini.insert(kX, number(s.geometry->x()));
        ini.insert(kY, number(s.geometry->y()));
        ini.insert(kWidth, number(s.geometry->width()));
        ini.insert(kHeight, number(s.geometry->height()));
    }
    ini.insert(kMaximized, number(s.maximized ? 1 : 0));
    ini.insert(kZoom, number(s.zoom));
    ini.insert(kFit, number(s.fit ? 1 : 0));
    ini.insert(kSystemNames, number(s.systemNames ? 1 : 0));
    ini.insert(kOwners, number(s.owners ? 1 : 0));
}

} // namespace nuvask
