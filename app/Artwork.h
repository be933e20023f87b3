// The program's pictures, drawn in code: the toolbar's 16 x 15 button images and the icon.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace nuvask {

inline constexpr int kToolImageWidth = 16;
inline constexpr int kToolImageHeight = 15;

// The toolbar's pictures, in the order of its buttons.
enum class ToolImage {
    Open,
    Save,
    EditShips,
    EditPlayers,
    EditSystems,
    EditHeroes,
    EditFields,
    EditTables,
    FitToWindow,
    About
};

// The button image of a toolbar command.
QPixmap ToolbarImage(ToolImage image);

// Icon 128: a star with an orbiting planet, at the given square size.
QPixmap AppIconPixmap(int size);
QIcon AppIcon();

} // namespace nuvask
