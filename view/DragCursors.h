// The pointers shown while a system (cursor 145) or a fleet (cursor 148) is dragged: 32 x 32,
// two colours, an arrow with "Move" and "System" or "Fleet" under it, the hot spot at the
// arrow's tip, the top-left pixel. Drawn here at run time.
#pragma once

#include <QCursor>
#include <QImage>

namespace nuvask {

enum class DragKind { System, Fleet };

// The picture: opaque black and white pixels, the rest transparent.
QImage DragCursorImage(DragKind kind);
QCursor DragCursor(DragKind kind);

} // namespace nuvask
