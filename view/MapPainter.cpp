#include "MapPainter.h"

#include "GameText.h"
#include "MapZoom.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <QRegion>
#include <QTransform>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <optional>
#include <vector>

namespace nuvask {

using namespace map;

namespace {

constexpr QRgb kNameColor = kPlayerColors[3]; // light grey: not the white of a hover label
constexpr int kRingGap = 3;                   // from a system's circle to its first ring, in map pixels
constexpr int kRingStep = 2;                  // between the rings of two owners

// The centre of map pixel p on the zoomed map.
QPointF CentreOf(QPoint p, double scale)
{
    return {(p.x() + 0.5) * scale, (p.y() + 0.5) * scale};
}

// A line pen whose width grows slowly with the zoom: thin enough to keep the map's lines
// apart, wide enough to be seen at 800 %.
QPen LinePen(QRgb c, double scale, bool dotted = false)
{
    QPen pen{QColor(c)};
    const double width = std::max(1.0, scale / 2.0);
    pen.setWidthF(width);
    pen.setCapStyle(Qt::FlatCap);
    if (dotted) {
        // Three map pixels on, three off, as the bitmap's dots.
        const double dash = 3.0 * scale / width;
        pen.setDashPattern({dash, dash});
    }
    return pen;
}

// The outermost ring's radius beyond the circle, when the system has owners shown.
int RingReach(std::uint8_t mask)
{
    const int rings = static_cast<int>(PlayersIn(mask).size());
    return rings == 0 ? 0 : kRingGap + (rings - 1) * kRingStep;
}

QColor PlayerColor(const SaveImage &image, int player)
{
    const std::uint8_t c = image.player(player).color();
    return QColor(c < kPlayerColors.size() ? kPlayerColors[c] : kWhite);
}

// A shape drawn many times at the same place within a pixel is drawn once into a stamp and
// copied from there: copying premultiplied pixels source-over is the arithmetic of filling the
// shape in a solid colour, so the copies are the pixels the shape itself would give. Only a
// painter that moves whole pixels to whole pixels can take the copies, and only shapes drawn
// with pens wider than a pixel: thinner ones go to Qt's line rasteriser, whose pixels depend on
// where the line lies. The stamps outlive a paint, as glyphs do, since scrolling and hovering
// paint the same shapes again; they are kept for one zoom at a time.
class Stamps
{
public:
    enum Shape { kShipMarker, kOwnerRing };

    Stamps(const QPainter &p, double scale, double penWidth)
        : m_scale(scale)
        , m_copies(penWidth > 1.0 && MovesWholePixels(p))
    {
    }

    // Draws `shape` (a function of the painter and the shape's centre) centred at `centre`;
    // `reach` bounds its pixels' distance from the centre.
    template <class Draw>
    void draw(QPainter &p, QPointF centre, double reach, Shape shape, QRgb color, int size, Draw &&draw)
    {
        if (p.hasClipping()
            && !p.clipBoundingRect().intersects(QRectF(centre - QPointF(reach + 1, reach + 1), centre + QPointF(reach + 1, reach + 1))))
            return; // not a pixel of it would show
        if (!m_copies) {
            draw(p, centre);
            return;
        }
        const QPointF whole(std::floor(centre.x()), std::floor(centre.y()));
        const QPointF within = centre - whole;
        const int margin = static_cast<int>(std::ceil(reach)) + 1;
        const Key key{shape, color, size, within.x(), within.y(), p.testRenderHint(QPainter::Antialiasing)};
        Store &store = TheStore();
        if (store.scale != m_scale || store.stamps.size() >= kMostStamps) {
            store.stamps.clear();
            store.scale = m_scale;
        }
        auto it = store.stamps.find(key);
        if (it == store.stamps.end()) {
            QImage stamp(2 * margin + 2, 2 * margin + 2, QImage::Format_ARGB32_Premultiplied);
            stamp.fill(Qt::transparent);
            QPainter q(&stamp);
            q.setRenderHint(QPainter::Antialiasing, key.antialiased);
            draw(q, QPointF(margin, margin) + within);
            q.end();
            it = store.stamps.emplace(key, std::move(stamp)).first;
        }
        p.drawImage(whole - QPointF(margin, margin), it->second);
    }

    static void Forget() { TheStore().stamps.clear(); }

private:
    // More than a full galaxy's rings and markers at one zoom; beyond it (the shapes of many
    // edits at a zoom that puts centres at many places within a pixel) they are drawn anew.
    static constexpr std::size_t kMostStamps = 2048;

    struct Key
    {
        Shape shape;
        QRgb color;
        int size;
        double withinX;
        double withinY;
        bool antialiased;
        auto operator<=>(const Key &) const = default;
    };
    struct Store
    {
        double scale = 0;
        std::map<Key, QImage> stamps;
    };

    static Store &TheStore()
    {
        static Store store;
        return store;
    }

    static bool MovesWholePixels(const QPainter &p)
    {
        const QTransform t = p.deviceTransform();
        return t.type() <= QTransform::TxTranslate && t.dx() == std::floor(t.dx()) && t.dy() == std::floor(t.dy())
               && p.opacity() == 1.0 && p.compositionMode() == QPainter::CompositionMode_SourceOver;
    }

    double m_scale;
    bool m_copies;
};

void DrawSystem(QPainter &p, const MapIndex &index, ConstStarRecord star, double scale)
{
    const QPointF c = CentreOf(index.starPixel(star), scale);
    const int r = SystemRadius(star.color(), star.size());
    if (auto partner = index.WormholePartner(star)) {
        p.setPen(LinePen(kWormholeColor, scale, true));
        p.drawLine(c, CentreOf(index.starPixel(*partner), scale));
    }
    if (star.color() >= kSystemColors.size())
        return;
    const QColor color(kSystemColors[star.color()]);
    if (!star.isBlackHole()) {
        p.setPen(LinePen(color.rgb(), scale));
        p.drawLine(c - QPointF(2 * r * scale, 0), c + QPointF(2 * r * scale, 0));
        p.drawLine(c - QPointF(0, 2 * r * scale), c + QPointF(0, 2 * r * scale));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawEllipse(c, r * scale, r * scale);
    p.setBrush(Qt::NoBrush);
}

// Whether each ship's travel line is drawn: of the ships that share a marker and a destination,
// only the last draws it. Its solid pixels are those of drawing it for every ship, since the
// last copy covered whatever was drawn between the copies; only its smoothed edges, which the
// repeats darkened, come out lighter.
std::vector<bool> TravelLinesDrawn(const MapIndex &index)
{
    const std::vector<MapIndex::ShipEntry> &ships = index.ships();
    std::vector<bool> drawn(ships.size(), false);
    std::map<std::array<int, 4>, std::size_t> last;
    for (std::size_t k = 0; k < ships.size(); ++k) {
        if (auto d = index.Destination(ships[k].ship)) {
            const QPoint to = index.starPixel(*d);
            last[{ships[k].marker.x(), ships[k].marker.y(), to.x(), to.y()}] = k;
        }
    }
    for (const auto &[line, k] : last)
        drawn[k] = true;
    return drawn;
}

void DrawShip(QPainter &p, Stamps &stamps, const SaveImage &image, const MapIndex &index,
              const MapIndex::ShipEntry &entry, bool travelLine, double scale)
{
    const ConstShipRecord ship = entry.ship;
    const QPointF s = CentreOf(entry.marker, scale);
    if (auto d = travelLine ? index.Destination(ship) : std::nullopt) {
        p.setPen(LinePen(kTravelColor, scale, true));
        p.drawLine(s, CentreOf(index.starPixel(*d), scale));
    }
    QRgb color = kSystemColors[1];
    if (ship.owner() <= Owner::kLastPlayer) {
        const std::uint8_t c = image.player(ship.owner()).color();
        if (c >= kPlayerColors.size())
            return;
        color = kPlayerColors[c];
    }
    const QPen pen = LinePen(color, scale);
    // The triangle's corners lie 3 map pixels from its tip; a bevelled corner of the wide pen
    // reaches half its width beyond them.
    const double reach = 3 * scale * std::numbers::sqrt2 + pen.widthF();
    stamps.draw(p, s, reach, Stamps::kShipMarker, color, 0, [&](QPainter &q, QPointF at) {
        q.setPen(pen);
        q.setBrush(Qt::NoBrush);
        q.drawPolygon(QPolygonF{at, at + QPointF(3 * scale, 3 * scale), at + QPointF(3 * scale, -3 * scale)});
    });
}

} // namespace

QFont MapLabelFont(const QFont &base)
{
    QFont f = base;
    f.setStyleStrategy(QFont::NoAntialias);
    return f;
}

void DrawOverlays(QPainter &p, const SaveImage &image, const MapIndex &index, const MapToggles &toggles,
                  const MapOverlays &overlays, const QFont &font, int percent)
{
    if (!toggles.systems || !overlays.any())
        return;
    const double scale = percent / 100.0;
    const OwnerMasks owners = SystemOwners(image);
    p.save();
    if (overlays.owners) {
        p.setRenderHint(QPainter::Antialiasing, percent != kZoomActual);
        p.setBrush(Qt::NoBrush);
        const double width = std::max(1.0, scale / 2.0);
        Stamps stamps(p, scale, width);
        for (int k = 0; k < index.starCount(); ++k) {
            const ConstStarRecord star = index.star(k);
            const QPointF c = CentreOf(index.starPixel(star), scale);
            const int r = SystemRadius(star.color(), star.size());
            int ring = r + kRingGap;
            for (int player : PlayersIn(owners[static_cast<std::size_t>(k)])) {
                QPen pen(PlayerColor(image, player));
                pen.setWidthF(width);
                const double radius = ring * scale;
                stamps.draw(p, c, radius + width, Stamps::kOwnerRing, pen.color().rgb(), ring, [&](QPainter &q, QPointF at) {
                    q.setPen(pen);
                    q.setBrush(Qt::NoBrush);
                    q.drawEllipse(at, radius, radius);
                });
                ring += kRingStep;
            }
        }
    }
    if (overlays.names) {
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setFont(font);
        p.setPen(QColor(kNameColor));
        const QFontMetrics fm(font);
        const QSize field(Zoomed(kFieldRight, percent), Zoomed(kFieldBottom, percent));
        for (int k = 0; k < index.starCount(); ++k) {
            const ConstStarRecord star = index.star(k);
            const QString name =
                star.isBlackHole() ? QCoreApplication::translate("MapFacts", "Black Hole") : FromGameText(star.name());
            if (name.isEmpty())
                continue;
            const QPoint c = index.starPixel(star);
            const int d = 2 * SystemRadius(star.color(), star.size())
                          + (overlays.owners ? RingReach(owners[static_cast<std::size_t>(k)]) : 0);
            const QRect mark = ZoomedRect(QRect(QPoint(c.x() - d - 1, c.y() - d - 1), QPoint(c.x() + d, c.y() + d)), percent);
            const QSize size(fm.horizontalAdvance(name), fm.height());
            const QPoint at = LabelPlace(mark.left(), mark.right() + 1, mark.top(), size, field, 1);
            p.drawText(at.x(), at.y() + fm.ascent(), name);
        }
    }
    p.restore();
}

void RenderGalaxyZoomed(QPainter &p, const QRect &exposed, const SaveImage &image, const MapIndex &index,
                        const MapToggles &toggles, const MapOverlays &overlays, const QFont &font, int percent)
{
    const double scale = percent / 100.0;
    p.save();
    p.setClipRect(exposed);
    // Each pixel filled once: at 800 % the field alone is 14 million of them.
    const QRect field = ZoomedRect(QRect(QPoint(kFieldLeft, kFieldTop), QPoint(kFieldRight - 1, kFieldBottom - 1)), percent);
    for (const QRect &margin : QRegion(exposed).subtracted(field))
        p.fillRect(margin, Qt::white);
    p.fillRect(field & exposed, Qt::black);
    p.setRenderHint(QPainter::Antialiasing, true);
    if (toggles.grid) {
        p.setPen(LinePen(kGridColor, scale));
        const int step = GridStep(image.galaxySize());
        for (int x = kBorderLeft; x <= kBorderRight; x += step)
            p.drawLine(CentreOf({x, kBorderTop}, scale), CentreOf({x, kBorderBottom}, scale));
        for (int y = kBorderTop; y <= kBorderBottom; y += step)
            p.drawLine(CentreOf({kBorderLeft, y}, scale), CentreOf({kBorderRight, y}, scale));
    }
    // The border covers its path's pixels and those above and left of them: two pixels wide,
    // centred on the pixels' shared edge.
    QPen border{QColor(kWhite)};
    border.setWidthF(2 * scale);
    border.setJoinStyle(Qt::MiterJoin);
    p.setPen(border);
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(kBorderLeft * scale, kBorderTop * scale, (kBorderRight - kBorderLeft) * scale,
                      (kBorderBottom - kBorderTop) * scale));
    if (toggles.systems) {
        for (int k = 0; k < index.starCount(); ++k)
            DrawSystem(p, index, index.star(k), scale);
    }
    if (toggles.ships) {
        Stamps stamps(p, scale, LinePen(kWhite, scale).widthF());
        const std::vector<bool> lines = TravelLinesDrawn(index);
        for (std::size_t k = 0; k < index.ships().size(); ++k)
            DrawShip(p, stamps, image, index, index.ships()[k], lines[k], scale);
    }
    p.restore();
    p.save();
    p.setClipRect(exposed);
    DrawOverlays(p, image, index, toggles, overlays, font, percent);
    p.restore();
}

void DrawMark(QPainter &p, const MapMark &mark, int percent, QSize window)
{
    const QRect r = ZoomedRect(mark.frame, percent);
    const QColor white(Qt::white);
    p.fillRect(r.left(), r.top(), r.width(), 1, white);
    p.fillRect(r.left(), r.bottom(), r.width(), 1, white);
    p.fillRect(r.left(), r.top(), 1, r.height(), white);
    p.fillRect(r.right(), r.top(), 1, r.height(), white);
    if (mark.text.isEmpty())
        return;
    const QFontMetrics fm(p.font());
    const QSize size(fm.horizontalAdvance(mark.text), fm.height());
    const QPoint at = LabelPlace(r.left(), r.right() + 1, Zoomed(mark.labelTop, percent), size, window, mark.gap);
    p.fillRect(QRect(at, size), Qt::black);
    p.setPen(Qt::white);
    p.drawText(at.x(), at.y() + fm.ascent(), mark.text);
}

void ForgetMapShapes()
{
    Stamps::Forget();
}

MapMark StarMarkOf(const MapIndex &index, ConstStarRecord star)
{
    const QPoint c = index.starPixel(star);
    const int d = 2 * SystemRadius(star.color(), star.size());
    const QRect frame(QPoint(c.x() - d - 1, c.y() - d - 1), QPoint(c.x() + d, c.y() + d));
    return {frame, frame.top(), 1,
            star.isBlackHole() ? QCoreApplication::translate("MapFacts", "Black Hole") : FromGameText(star.name())};
}

MapMark FleetMarkAt(QPoint s, const QString &text)
{
    return {QRect(QPoint(s.x() - 2, s.y() - 6), QPoint(s.x() + 6, s.y() + 6)), s.y() - 5, 2, text};
}

} // namespace nuvask
