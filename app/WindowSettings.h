// What the main window keeps in the profile between sessions: its place and size, the zoom
// and Fit to Window ([Window]), and the map's overlays ([View]). Read and written as profile values, so
// the one profile writer keeps every other section as it was.
#pragma once

#include <QRect>
#include <QSettings>

#include <optional>

namespace nuvask {

struct WindowSettings
{
    std::optional<QRect> geometry; // the window's normal place and size; none: as wide as it needs
    bool maximized = false;
    int zoom = 100;
    bool fit = false; // Fit to Window on: the zoom follows the window's size
    bool systemNames = true;
    bool owners = true;
};

// Missing or unreadable values keep their defaults; a zoom out of range is brought into it.
WindowSettings ReadWindowSettings(const QSettings::SettingsMap &ini);
void WriteWindowSettings(const WindowSettings &settings, QSettings::SettingsMap &ini);

} // namespace nuvask
