/*
 * Draws rectangles, lines, ellipses and frames straight into the pixels of a 32-bit image, in
 * integer arithmetic throughout. Rectangles and ellipses are cut to the image by their loop
 * bounds, a line only along its longer axis, with set checking the other. The canvas keeps a raw
 * pointer, so the image must outlive it and keep its pixel buffer.
 */
#include "Raster.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace nuvask::raster {

Canvas::Canvas(QImage &image)
    : m_bits(reinterpret_cast<QRgb *>(image.bits()))
    , m_width(image.width())
    , m_height(image.height())
    , m_stride(static_cast<int>(image.bytesPerLine() / 4))
{
    Q_ASSERT(image.depth() == 32);
}

void Canvas::fillRect(int left, int top, int right, int bottom, QRgb c)
{
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, m_width);
    bottom = std::min(bottom, m_height);
    for (int y = top; y < bottom; ++y)
        std::fill(m_bits + y * m_stride + left, m_bits + y * m_stride + right, c);
}

void Canvas::line(QPoint from, QPoint to, QRgb c, bool dotted)
{
    const int dx = to.x() - from.x();
    const int dy = to.y() - from.y();
    const bool alongX = std::abs(dx) >= std::abs(dy);
    const int n = alongX ? std::abs(dx) : std::abs(dy);
    // A line of no length sets nothing, and n is a divisor below.
    if (n == 0)
        return;
    const int major0 = alongX ? from.x() : from.y();
    const int minor0 = alongX ? from.y() : from.x();
    const int majorStep = (alongX ? dx : dy) > 0 ? 1 : -1;
    const int minorSpan = alongX ? dy : dx;
    const int minorStep = minorSpan > 0 ? 1 : -1;
    const std::int64_t minorLength = std::abs(minorSpan);
    const int majorLimit = alongX ? m_width : m_height;

    // Only the steps whose major coordinate lies on the image.
    int first = 0;
    int last = n; // exclusive
    if (majorStep > 0) {
        // Starting at -10, the first ten steps are off the image, so first becomes 10, which lands
        // on 0.
        first = std::max(first, -major0);
        last = std::min(last, majorLimit - major0);
    } else {
        // Going down from 605 on a width of 600, first is 6, which lands on 599.
        first = std::max(first, major0 - majorLimit + 1);
        last = std::min(last, major0 + 1);
    }
    if (first >= last)
        return;
    // offset(i) = (2 i m + n) div 2n, the nearest minor step, kept as a running remainder.
    const std::int64_t twoN = 2 * static_cast<std::int64_t>(n);
    // Computed for the first visible step, so clipping does not shift the line. For dx 5 and dy 2
    // the offsets run 0, 0, 1, 1, 2.
    const std::int64_t start = 2 * first * minorLength + n;
    int offset = static_cast<int>(start / twoN);
    std::int64_t rest = start % twoN;
    int phase = first % 6; // dots: three steps on, three off
    for (int i = first; i < last; ++i) {
        if (!dotted || phase < 3) {
            const int major = major0 + majorStep * i;
            const int minor = minor0 + minorStep * offset;
            if (alongX)
                set(major, minor, c);
            else
                set(minor, major, c);
        }
        rest += 2 * minorLength;
        // One subtraction is enough, as the shorter axis never exceeds n.
        if (rest >= twoN) {
            rest -= twoN;
            ++offset;
        }
        if (++phase == 6)
            phase = 0;
    }
}

void Canvas::ellipse(int left, int top, int right, int bottom, QRgb c)
{
    // 64 bits, because the products grow with the fourth power: a 600 x 600 box gives
    // 129,600,000,000.
    const std::int64_t w = right - left;
    const std::int64_t h = bottom - top;
    if (w <= 0 || h <= 0)
        return;
    // Pixel centres in doubled coordinates, relative to the centre of the box.
    const std::int64_t limit = w * w * h * h;
    for (int y = std::max(top, 0); y < std::min(bottom, m_height); ++y) {
        const std::int64_t ey = 2 * y + 1 - (top + bottom);
        for (int x = std::max(left, 0); x < std::min(right, m_width); ++x) {
            const std::int64_t ex = 2 * x + 1 - (left + right);
            // In a 4 x 4 box the corner gives 288 against a limit of 256 and stays clear; its
            // neighbour gives 160 and is set.
            if (ex * ex * h * h + ey * ey * w * w <= limit)
                m_bits[y * m_stride + x] = c;
        }
    }
}

void Canvas::wideFrame(int left, int top, int right, int bottom, QRgb c)
{
    // With corners at 10 and 20 this bar covers rows 9 and 10, columns 9 to 20.
    fillRect(left - 1, top - 1, right + 1, top + 1, c);
    fillRect(left - 1, bottom - 1, right + 1, bottom + 1, c);
    fillRect(left - 1, top - 1, left + 1, bottom + 1, c);
    fillRect(right - 1, top - 1, right + 1, bottom + 1, c);
}

} // namespace nuvask::raster
