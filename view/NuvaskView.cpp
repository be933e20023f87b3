#include "NuvaskView.h"

#include "DragCursors.h"
#include "GameText.h"
#include "MessageBox.h"
#include "NuvaskDoc.h"

#include <QMouseEvent>
#include <QPainter>

#include <utility>

namespace nuvask {

using namespace map;

namespace {

QFont HighlightFont(const QFont &base)
{
    QFont f = base;
    f.setStyleStrategy(QFont::NoAntialias);
    return f;
}

// White text on black beside the framed mark (left..right-1), its top at top: see LabelPlace.
void DrawLabel(QPainter &p, int left, int right, int top, int gap, const QString &text, QSize window)
{
    const QFontMetrics fm(p.font());
    const QSize size(fm.horizontalAdvance(text), fm.height());
    const QPoint at = LabelPlace(left, right, top, size, window, gap);
    p.fillRect(QRect(at, size), Qt::black);
    p.setPen(Qt::white);
    p.drawText(at.x(), at.y() + fm.ascent(), text);
}

// A white frame one pixel wide around the inside (left..right-1, top..bottom-1 framed).
void DrawFrame(QPainter &p, int left, int top, int right, int bottom)
{
    const QColor white(Qt::white);
    p.fillRect(left, top, right - left, 1, white);
    p.fillRect(left, bottom - 1, right - left, 1, white);
    p.fillRect(left, top, 1, bottom - top, white);
    p.fillRect(right - 1, top, 1, bottom - top, white);
}

} // namespace

CNuvaskView::CNuvaskView(CNuvaskDoc &doc, QWidget *parent)
    : QWidget(parent)
    , m_doc(doc)
    , m_bitmap(kBitmapSize, kBitmapSize, QImage::Format_RGB32)
    , m_systemCursor(DragCursor(DragKind::System))
    , m_fleetCursor(DragCursor(DragKind::Fleet))
{
    m_bitmap.fill(Qt::white);
    // The window's own background is white, as around the copied square.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);
    setMouseTracking(true);
    connect(&m_doc, &CNuvaskDoc::documentReset, this, &CNuvaskView::OnDocumentReset);
    connect(&m_doc, &CNuvaskDoc::imageRestored, this, &CNuvaskView::Reload);
    connect(&m_doc, &CNuvaskDoc::shipsPutBack, this, &CNuvaskView::QueueFindOne);
}

CNuvaskView::~CNuvaskView() = default;

void CNuvaskView::RebuildIndex()
{
    // Read only: what is drawn never changes the game.
    m_index.Rebuild(std::as_const(m_doc).GetImage(), m_doc.IsGameLoaded());
}

void CNuvaskView::RenderMap()
{
    RebuildIndex();
    RenderGalaxy(m_bitmap, std::as_const(m_doc).GetImage(), m_index, {m_bShowGrid, m_bShowShips, m_bShowSystems});
}

QImage CNuvaskView::MapSquare()
{
    RenderMap();
    return m_bitmap.copy(kSquareLeft, kSquareTop, kSquareSize, kSquareSize);
}

// The boxes wait for the event loop: a box opened from inside an open or an edit would run a
// nested loop in the middle of it.
void CNuvaskView::QueueFindOne(int ships)
{
    if (ships <= 0)
        return;
    m_pendingFindOne += ships;
    if (m_findOneQueued)
        return;
    m_findOneQueued = true;
    QMetaObject::invokeMethod(this, &CNuvaskView::ShowFindOne, Qt::QueuedConnection);
}

void CNuvaskView::ShowFindOne()
{
    m_findOneQueued = false;
    if (m_showingFindOne)
        return; // the loop below picks the new ones up
    m_showingFindOne = true;
    while (m_pendingFindOne > 0) {
        --m_pendingFindOne;
        ShowMessageBox(this, QStringLiteral("Find one"));
    }
    m_showingFindOne = false;
}

void CNuvaskView::paintEvent(QPaintEvent *)
{
    if (!m_doc.IsGameLoaded() || !m_doc.IsMapReady())
        return;
    // Every paint draws the map anew; the highlights go over the copy.
    RenderMap();
    QPainter p(this);
    p.drawImage(QPoint(kSquareLeft, kSquareTop), m_bitmap, QRect(kSquareLeft, kSquareTop, kSquareSize, kSquareSize));
    p.setFont(HighlightFont(font()));
    if (m_starMark) {
        const StarMark &m = *m_starMark;
        const int left = m.centre.x() - m.d - 1;
        const int top = m.centre.y() - m.d - 1;
        const int right = m.centre.x() + m.d + 1;
        DrawFrame(p, left, top, right, m.centre.y() + m.d + 1);
        DrawLabel(p, left, right, top, 1, m.text, size());
    }
    if (m_fleetMark) {
        const QPoint s = *m_fleetMark;
        DrawFrame(p, s.x() - 2, s.y() - 6, s.x() + 7, s.y() + 7);
        DrawLabel(p, s.x() - 2, s.x() + 7, s.y() - 5, 2, QStringLiteral("Fleet"), size());
    }
}

void CNuvaskView::Redraw()
{
    WipeHighlights();
    if (isVisible())
        repaint();
    else if (m_doc.IsGameLoaded() && m_doc.IsMapReady())
        RenderMap();
}

void CNuvaskView::WipeHighlights()
{
    if (!m_starMark && !m_fleetMark)
        return;
    m_starMark.reset();
    m_fleetMark.reset();
    update();
}

void CNuvaskView::HighlightStar(ConstStarRecord star)
{
    const int r = SystemRadius(star.color(), star.size());
    m_starMark = StarMark{m_index.starPixel(star), 2 * r,
                          star.isBlackHole() ? QStringLiteral("Black Hole") : FromGameText(star.name())};
    update();
}

void CNuvaskView::EndDrags()
{
    if (m_bDragSystem || m_bDragFleet)
        unsetCursor();
    m_bDragSystem = false;
    m_bDragFleet = false;
}

void CNuvaskView::mouseMoveEvent(QMouseEvent *event)
{
    // A button released outside the window ends the drag here.
    if (!(event->buttons() & Qt::LeftButton))
        EndDrags();
    if (m_bDragSystem)
        setCursor(m_systemCursor);
    else if (m_bDragFleet)
        setCursor(m_fleetCursor);

    const QPoint at = event->position().toPoint();
    const int mx = at.x();
    const int my = at.y();
    // A map that is not drawn has nothing to point at.
    if (!m_doc.IsGameLoaded() || !m_doc.IsMapReady() || m_bDragSystem || mx >= kHoverRight || my >= kHoverBottom)
        return;

    if (m_bShowSystems) {
        const std::optional<ConstStarRecord> s = m_index.FindStarInRect(mx - 5, my - 5, mx + 5, my + 5);
        if (s != m_pHoverStar) {
            WipeHighlights();
            if (s)
                HighlightStar(*s);
            m_pHoverStar = s;
        } else if (s && !m_starMark) {
            HighlightStar(*s); // wiped by a repaint while the pointer stayed on it
        }
        if (m_pHoverStar) {
            // A fleet found before belongs to another place now, unless it is being dragged.
            if (!m_bDragFleet)
                m_pHoverFleet.reset();
            return;
        }
    }

    if (!m_bDragFleet && m_bShowShips) {
        if (const std::optional<MapIndex::ShipEntry> hit = m_index.FindFleetAt(mx, my)) {
            m_pHoverFleet = hit->ship;
            if (m_fleetMark != hit->marker) {
                m_fleetMark = hit->marker;
                update();
            }
        } else if (m_pHoverFleet) {
            m_pHoverFleet.reset();
            WipeHighlights();
        }
    }
}

void CNuvaskView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (m_pHoverStar) {
        m_bDragSystem = true;
        setCursor(m_systemCursor);
    }
    if (m_pHoverFleet) {
        m_bDragFleet = true;
        setCursor(m_fleetCursor);
    }
}

void CNuvaskView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const bool system = m_bDragSystem;
    const bool fleet = m_bDragFleet;
    EndDrags();
    const QPoint at = event->position().toPoint();
    if (system)
        DropSystem(at);
    if (fleet)
        DropFleet(at);
}

void CNuvaskView::DropSystem(QPoint at)
{
    if (!m_pHoverStar)
        return;
    const ConstStarRecord star = *m_pHoverStar;
    SystemDropResult result{SystemDrop::BackInPlace, std::nullopt};
    m_doc.Edit(QStringLiteral("Move System %1").arg(FromGameText(star.name())),
               [&](SaveImage &image) { result = m_index.DropSystem(image, star, at.x(), at.y()); });
    switch (result.kind) {
    case SystemDrop::OutsideMap:
        ShowMessageBox(this, QStringLiteral("Star exceeds map positions"), QStringLiteral("Error"),
                       MessageStyle::IconError);
        break;
    case SystemDrop::TooClose:
        ShowMessageBox(this, QStringLiteral("%1 system is too close!").arg(FromGameText(result.other->name())),
                       QStringLiteral("Atention"), MessageStyle::IconError);
        break;
    case SystemDrop::BackInPlace:
        break;
    case SystemDrop::Moved:
        Redraw();
        m_pHoverStar.reset();
        m_doc.SetModified(true);
        break;
    }
}

void CNuvaskView::DropFleet(QPoint at)
{
    if (!m_pHoverFleet)
        return;
    const ConstShipRecord fleet = *m_pHoverFleet;
    FleetDrop result = FleetDrop::InPlace;
    m_doc.Edit(QStringLiteral("Move Fleet"),
               [&](SaveImage &image) { result = m_index.DropFleet(image, fleet, at.x(), at.y()); });
    switch (result) {
    case FleetDrop::InPlace:
        return;
    case FleetDrop::OutsideGalaxy:
        ShowMessageBox(this, QStringLiteral("Fleet exceeds map positions"), QStringLiteral("Error"),
                       MessageStyle::IconError);
        return;
    case FleetDrop::NoSystem:
        ShowMessageBox(this, QStringLiteral("On system ships must go\nfrom systems to systems"),
                       QStringLiteral("Error"), MessageStyle::IconError);
        break;
    case FleetDrop::ToSystem:
    case FleetDrop::UnderWay:
        break;
    }
    Redraw();
    m_doc.SetModified(true);
}

void CNuvaskView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a double click starts no drag.
    if (event->button() != Qt::LeftButton || (!m_pHoverStar && !m_pHoverFleet))
        return;
    // The index lists systems and ships of this image only, so what it found has a place in it.
    const SaveImage &image = std::as_const(m_doc).GetImage();
    const std::optional<int> system = m_pHoverStar ? image.indexOf(*m_pHoverStar) : std::nullopt;
    const std::optional<int> ship = m_pHoverFleet ? image.indexOf(*m_pHoverFleet) : std::nullopt;
    m_pHoverStar.reset();
    m_pHoverFleet.reset();
    emit doubleClicked(system, ship);
}

void CNuvaskView::SetHover(std::optional<ConstStarRecord> star, std::optional<ConstShipRecord> fleet)
{
    m_pHoverStar = star;
    m_pHoverFleet = fleet;
}

void CNuvaskView::OnDocumentReset()
{
    EndDrags();
    m_pHoverStar.reset();
    m_pHoverFleet.reset();
    m_starMark.reset();
    m_fleetMark.reset();
    m_index.Clear();
    update();
}

void CNuvaskView::Reload()
{
    EndDrags();
    m_pHoverStar.reset();
    m_pHoverFleet.reset();
    RebuildIndex();
    Redraw();
}

void CNuvaskView::OnViewGrid()
{
    m_bShowGrid = !m_bShowGrid;
    emit toggleChanged(Layer::Grid, m_bShowGrid);
    RenderMap();
    Redraw();
}

void CNuvaskView::OnViewShips()
{
    m_bShowShips = !m_bShowShips;
    emit toggleChanged(Layer::Ships, m_bShowShips);
    if (!m_bShowShips) {
        // Nothing hidden can stay highlighted, dragged or double-clicked.
        if (m_bDragFleet) {
            m_bDragFleet = false;
            if (!m_bDragSystem)
                unsetCursor();
        }
        m_pHoverFleet.reset();
    }
    RenderMap();
    Redraw();
}

void CNuvaskView::OnViewSystems()
{
    m_bShowSystems = !m_bShowSystems;
    emit toggleChanged(Layer::Systems, m_bShowSystems);
    if (!m_bShowSystems) {
        if (m_bDragSystem) {
            m_bDragSystem = false;
            if (!m_bDragFleet)
                unsetCursor();
        }
        m_pHoverStar.reset();
    }
    RenderMap();
    Redraw();
}

} // namespace nuvask
