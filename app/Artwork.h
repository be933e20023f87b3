// The program's pictures, drawn in code: the toolbar's 16 x 15 button images and the icon.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace nuvask {

inline constexpr int kToolImageWidth = 16;
inline constexpr int kToolImageHeight = 15;

// The button image of a toolbar command (Open, Save, the four editors, About).
QPixmap ToolbarImage(int command);

// Icon 128: a star with an orbiting planet, at the given square size.
QPixmap AppIconPixmap(int size);
QIcon AppIcon();

} // namespace nuvask
