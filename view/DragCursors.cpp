/*
 * Draws the drag pointers pixel by pixel from the patterns below and turns them into cursors.
 * DragCursorImage lays down the arrow, then has DrawWord add two words in a small built-in font,
 * with opaque black and white as the only colours. DragCursor relies on that limit when it splits
 * the picture into the two one-bit planes a QCursor takes.
 */
#include "DragCursors.h"

#include <QBitmap>

#include <cstring>
#include <string_view>

namespace nuvask {

namespace {

constexpr int kSize = 32;

// B black, W white, anything else transparent.
constexpr const char *kArrow[] = {
    "B",          "BB",          "BWB",     "BWWB",     "BWWWB",    "BWWWWB",    "BWWWWWB",   "BWWWWWWB", "BWWWWWWWB",
    "BWWWWWWWWB", "BWWWWWBBBBB", "BWWBWWB", "BWB.BWWB", "BB..BWWB", "B....BWWB", ".....BWWB", "......BB",
};

// Letters six rows high: capitals on rows 0-4, small letters on rows 1-4, a tail on row 5.
struct Glyph
{
    char letter;
    const char *rows[6];
};

// Within a glyph the rows must be equally long, since DrawWord takes the width from the first and
// reads that many characters of each.
constexpr Glyph kGlyphs[] = {
    {'M', {"#...#", "##.##", "#.#.#", "#...#", "#...#", "....."}},
    {'S', {".##", "#..", ".#.", "..#", "##.", "..."}},
    {'F', {"###", "#..", "##.", "#..", "#..", "..."}},
    {'o', {"...", ".#.", "#.#", "#.#", ".#.", "..."}},
    {'v', {"...", "#.#", "#.#", "#.#", ".#.", "..."}},
    {'e', {"...", ".#.", "###", "#..", ".##", "..."}},
    {'y', {"...", "#.#", "#.#", ".##", "..#", "##."}},
    {'s', {"...", ".##", "#..", "..#", "##.", "..."}},
    {'t', {".#.", "###", ".#.", ".#.", "..#", "..."}},
    {'m', {".....", "##.#.", "#.#.#", "#.#.#", "#.#.#", "....."}},
    {'l', {"#", "#", "#", "#", "#", "."}},
};

const Glyph *GlyphOf(char c)
{
    for (const Glyph &g : kGlyphs) {
        if (g.letter == c)
            return &g;
    }
    return nullptr;
}

// Black letters on a white halo one pixel wide, from (x, y).
void DrawWord(QImage &image, int x, int y, std::string_view word)
{
    const QRgb black = qRgba(0, 0, 0, 255);
    const QRgb white = qRgba(255, 255, 255, 255);
    // Only the halo is clipped; word and place must keep the black pixels inside. "System" from x
    // = 1 has 20 letter columns and 5 gaps, so it ends at column 25.
    auto inside = [&](int px, int py) { return px >= 0 && py >= 0 && px < kSize && py < kSize; };
    int left = x;
    for (char c : word) {
        const Glyph *g = GlyphOf(c);
        if (!g)
            continue;
        const int width = static_cast<int>(std::strlen(g->rows[0]));
        for (int row = 0; row < 6; ++row) {
            for (int col = 0; col < width; ++col) {
                if (g->rows[row][col] != '#')
                    continue;
                for (int hy = -1; hy <= 1; ++hy) {
                    for (int hx = -1; hx <= 1; ++hx) {
                        const int px = left + col + hx;
                        const int py = y + row + hy;
                        // A halo overlaps neighbouring black pixels, which must survive whichever
                        // was drawn first.
                        if (inside(px, py) && image.pixel(px, py) != black)
                            image.setPixel(px, py, white);
                    }
                }
                image.setPixel(left + col, y + row, black);
            }
        }
        left += width + 1;
    }
}

} // namespace

QImage DragCursorImage(DragKind kind)
{
    QImage image(kSize, kSize, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so the ground is cleared first.
    image.fill(Qt::transparent);
    int y = 0;
    for (const char *row : kArrow) {
        for (int x = 0; row[x] != '\0'; ++x) {
            if (row[x] == 'B')
                image.setPixel(x, y, qRgba(0, 0, 0, 255));
            else if (row[x] == 'W')
                image.setPixel(x, y, qRgba(255, 255, 255, 255));
        }
        ++y;
    }
    // The arrow ends on row 16 and this word's halo starts on 17; the tail of the y in "System" is
    // on row 30, its halo on 31, the last.
    DrawWord(image, 1, 18, "Move");
    DrawWord(image, 1, 25, kind == DragKind::System ? "System" : "Fleet");
    return image;
}

QCursor DragCursor(DragKind kind)
{
    const QImage picture = DragCursorImage(kind);
    // Colour 1 of a bitmap is black; the mask keeps the opaque pixels.
    QImage bits(kSize, kSize, QImage::Format_Mono);
    QImage mask(kSize, kSize, QImage::Format_Mono);
    for (QImage *m : {&bits, &mask}) {
        m->setColorCount(2);
        m->setColor(0, qRgb(255, 255, 255));
        m->setColor(1, qRgb(0, 0, 0));
        m->fill(0);
    }
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const QRgb p = picture.pixel(x, y);
            // Both planes stay 0 here, which QCursor shows as transparent.
            if (qAlpha(p) == 0)
                continue;
            mask.setPixel(x, y, 1);
            // White is mask 1 with bit 0, black is 1 in both; red alone tells them apart.
            if (qRed(p) == 0)
                bits.setPixel(x, y, 1);
        }
    }
    return QCursor(QBitmap::fromImage(bits), QBitmap::fromImage(mask), 0, 0);
}

} // namespace nuvask
