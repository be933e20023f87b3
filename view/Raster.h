// Drawing into the off-screen bitmap, pixel by pixel, by fixed rules (no antialiasing):
// - a line from A to B sets one pixel per step along its longer axis, the pixel nearest the
//   ideal line (halves rounded away from A); B itself is not set;
// - a dotted line sets three pixels and leaves three, counting steps from A;
// - a rectangle or ellipse given as (left, top, right, bottom) lies inside left..right-1 and
//   top..bottom-1; an ellipse sets the pixels whose centres lie inside or on the ellipse
//   inscribed in that box;
// everything is clipped to the image.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRgb>

namespace nuvask::raster {

class Canvas
{
public:
    // The image must be 32 bits per pixel (Format_RGB32).
    explicit Canvas(QImage &image);

    void set(int x, int y, QRgb c)
    {
        if (x >= 0 && y >= 0 && x < m_width && y < m_height)
            m_bits[y * m_stride + x] = c;
    }

    void fillRect(int left, int top, int right, int bottom, QRgb c);
    void line(QPoint from, QPoint to, QRgb c, bool dotted = false);
    void ellipse(int left, int top, int right, int bottom, QRgb c);
    // A frame two pixels wide drawn with its path through the corners: each side covers the
    // path and the pixel above or left of it.
    void wideFrame(int left, int top, int right, int bottom, QRgb c);

private:
    QRgb *m_bits;
    int m_width;
    int m_height;
    int m_stride; // in pixels
};

} // namespace nuvask::raster
