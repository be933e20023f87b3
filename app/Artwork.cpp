/*
 * Paints small pictures with QPainter at run time. ToolbarImage makes a transparent pixmap and
 * hands its painter to one of the draw functions, which work in whole pixels on a 16 x 15 grid.
 * AppIconPixmap draws on a 32 x 32 grid scaled to the size asked, and AppIcon gathers several
 * sizes into one icon. Later shapes cover earlier ones, so the order of the calls matters.
 */
#include "Artwork.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

namespace nuvask {

namespace {

const QColor kInk(0, 0, 0);
const QColor kFolder(230, 190, 60);
const QColor kDisk(40, 70, 160);
const QColor kShip(120, 130, 150);
const QColor kStar(254, 220, 0);
const QColor kFace(240, 190, 150);
const QColor kHelp(0, 0, 180);

void drawOpen(QPainter &p)
{
    p.setPen(kInk);
    // The back goes first in a darker shade; the front panel then covers its lower part, and both
    // end on the edge from (1, 12) to (12, 12).
    p.setBrush(kFolder.darker(115));
    p.drawPolygon(QPolygon({QPoint(1, 3), QPoint(5, 3), QPoint(6, 4), QPoint(12, 4), QPoint(12, 12), QPoint(1, 12)}));
    p.setBrush(kFolder);
    p.drawPolygon(QPolygon({QPoint(3, 7), QPoint(15, 7), QPoint(12, 12), QPoint(1, 12)}));
    p.drawLine(10, 1, 13, 1);
    p.drawLine(13, 1, 14, 2);
    p.drawLine(14, 2, 14, 4);
}

void drawSave(QPainter &p)
{
    p.setPen(kInk);
    p.setBrush(kDisk);
    // With a one-pixel pen the outline reaches one pixel beyond the size given: 1 + 13 is column
    // and row 14, and row 14 is the image's last.
    p.drawRect(1, 1, 13, 13);
    p.setBrush(Qt::white);
    p.drawRect(4, 1, 7, 5);
    p.setBrush(QColor(200, 200, 200));
    p.drawRect(4, 9, 7, 5);
    p.fillRect(9, 2, 1, 3, kInk);
}

void drawShips(QPainter &p)
{
    p.setPen(kInk);
    p.setBrush(kShip);
    p.drawPolygon(QPolygon({QPoint(1, 7), QPoint(9, 3), QPoint(15, 7), QPoint(9, 11)}));
    p.setBrush(QColor(230, 80, 30));
    p.drawPolygon(QPolygon({QPoint(1, 7), QPoint(4, 4), QPoint(4, 10)}));
    p.fillRect(9, 6, 3, 3, QColor(120, 200, 255));
}

void drawPlayers(QPainter &p)
{
    p.setPen(kInk);
    p.setBrush(kFace);
    p.drawEllipse(5, 1, 5, 5);
    p.setBrush(QColor(0, 140, 0));
    p.drawPolygon(QPolygon({QPoint(3, 14), QPoint(3, 9), QPoint(5, 7), QPoint(10, 7), QPoint(12, 9), QPoint(12, 14)}));
}

void drawSystems(QPainter &p)
{
    p.setPen(kInk);
    p.setBrush(kStar);
    QPolygon star;
    const int x[] = {7, 9, 14, 10, 12, 7, 2, 4, 0, 5};
    const int y[] = {0, 5, 5, 8, 14, 10, 14, 8, 5, 5};
    // The shift by one turns the x range 0 to 14 into 1 to 15, the last column; y already ends at
    // 14, the last row.
    for (int i = 0; i < 10; ++i)
        star << QPoint(x[i] + 1, y[i]);
    p.drawPolygon(star);
}

void drawHeroes(QPainter &p)
{
    p.setPen(kInk);
    p.setBrush(kStar);
    p.drawPolygon(QPolygon({QPoint(1, 4), QPoint(4, 8), QPoint(7, 2), QPoint(10, 8), QPoint(14, 4), QPoint(12, 12), QPoint(3, 12)}));
    p.fillRect(4, 13, 9, 1, kInk);
    p.fillRect(7, 9, 2, 2, QColor(200, 0, 0));
}

// A sheet of rows with a name and a value each, as the field list shows them.
void drawFields(QPainter &p)
{
    p.setPen(kInk);
    p.setBrush(Qt::white);
    p.drawRect(1, 1, 13, 13);
    p.fillRect(2, 2, 12, 3, kDisk);
    for (int y : {7, 10, 13})
        p.drawLine(2, y, 13, y);
    p.drawLine(6, 5, 6, 13);
}

// A grid of cells with a header row: the tables.
void drawTables(QPainter &p)
{
    p.setPen(kInk);
    p.setBrush(Qt::white);
    p.drawRect(1, 2, 13, 11);
    // Fills rows 3 to 5 inside the outline; the line at y 6 closes the header, and the column
    // lines, drawn last, cross it too.
    p.fillRect(2, 3, 12, 3, kDisk);
    for (int y : {6, 9})
        p.drawLine(1, y, 14, y);
    for (int x : {5, 10})
        p.drawLine(x, 2, x, 13);
}

// A frame with the four arrows of a picture grown to its edges.
void drawFit(QPainter &p)
{
    p.setPen(kInk);
    p.setBrush(Qt::white);
    p.drawRect(1, 1, 13, 12);
    p.setBrush(kInk);
    p.drawPolygon(QPolygon({QPoint(3, 3), QPoint(6, 3), QPoint(3, 6)}));
    p.drawPolygon(QPolygon({QPoint(12, 3), QPoint(9, 3), QPoint(12, 6)}));
    p.drawPolygon(QPolygon({QPoint(3, 11), QPoint(6, 11), QPoint(3, 8)}));
    p.drawPolygon(QPolygon({QPoint(12, 11), QPoint(9, 11), QPoint(12, 8)}));
}

void drawAbout(QPainter &p)
{
    p.setPen(kInk);
    p.setBrush(Qt::white);
    p.drawEllipse(1, 0, 13, 13);
    p.setPen(QPen(kHelp, 2));
    // Angles count in sixteenths of a degree and a negative span runs clockwise: from the left
    // (180) over the top and the right to the bottom (-90), where the stem takes over.
    p.drawArc(5, 2, 5, 5, 180 * 16, -270 * 16);
    p.drawLine(8, 7, 8, 9);
    p.fillRect(7, 10, 2, 2, kHelp);
}

} // namespace

QPixmap ToolbarImage(ToolImage which)
{
    QPixmap image(kToolImageWidth, kToolImageHeight);
    image.fill(Qt::transparent);
    QPainter p(&image);
    // There is no default: a new ToolImage needs its own case, or its button stays transparent.
    switch (which) {
    case ToolImage::Open:
        drawOpen(p);
        break;
    case ToolImage::Save:
        drawSave(p);
        break;
    case ToolImage::EditShips:
        drawShips(p);
        break;
    case ToolImage::EditPlayers:
        drawPlayers(p);
        break;
    case ToolImage::EditSystems:
        drawSystems(p);
        break;
    case ToolImage::EditHeroes:
        drawHeroes(p);
        break;
    case ToolImage::EditFields:
        drawFields(p);
        break;
    case ToolImage::EditTables:
        drawTables(p);
        break;
    case ToolImage::FitToWindow:
        drawFit(p);
        break;
    case ToolImage::About:
        drawAbout(p);
        break;
    }
    return image;
}

QPixmap AppIconPixmap(int size)
{
    QPixmap icon(size, size);
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing);
    // One unit becomes size / 32 pixels: 0.5 at 16, 4 at 128. The divisor is a double, as an
    // integer division would give 0 at 16.
    p.scale(size / 32.0, size / 32.0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(10, 10, 40));
    p.drawRoundedRect(QRectF(0, 0, 32, 32), 5, 5);
    p.setPen(QPen(QColor(100, 100, 100), 1, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(4, 9, 24, 14));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(254, 250, 0));
    p.drawEllipse(QRectF(11, 11, 10, 10));
    p.setBrush(QColor(0, 180, 0));
    // The centre (26, 20) sits on the dotted orbit, which has its centre at (16, 16) and radii 12
    // and 7: at x 26 it passes y 19.9.
    p.drawEllipse(QRectF(23, 17, 6, 6));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(5, 4, 2, 2));
    p.drawEllipse(QRectF(25, 6, 2, 2));
    p.drawEllipse(QRectF(8, 25, 2, 2));
    return icon;
}

QIcon AppIcon()
{
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128})
        icon.addPixmap(AppIconPixmap(size));
    return icon;
}

} // namespace nuvask
