/*
 * Shows the galaxy map as a widget and turns mouse and key input into hovering, selection, drags
 * and edits of the game. A mouse move is brought down to map pixels, looked up in m_index and kept
 * as m_pHoverStar or m_pHoverFleet; press, release, double click and context menu act on those
 * records without searching again. A drop changes the image inside the document's Edit, and Redraw
 * then brings bitmap, index and screen up to date. Painting rebuilds the index, draws the map from
 * it and lays the frames on top, so index positions are as fresh as the last paint or render.
 * Hover records and the frames drawn for them are separate state: a frame may be wiped while its
 * record stays.
 */
#include "NuvaskView.h"

#include "DragCursors.h"
#include "GameText.h"
#include "MapZoom.h"
#include "MessageBox.h"
#include "NuvaskDoc.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <memory>
#include <utility>

namespace nuvask {

using namespace map;

CNuvaskView::CNuvaskView(CNuvaskDoc &doc, QWidget *parent)
    : QWidget(parent)
    , m_doc(doc)
    , m_bitmap(kBitmapSize, kBitmapSize, QImage::Format_RGB32)
    , m_systemCursor(DragCursor(DragKind::System))
    , m_fleetCursor(DragCursor(DragKind::Fleet))
{
    // A new QImage of a given size holds undefined pixels, and RenderGalaxy touches only the black
    // field and what lies on it. The white margin therefore comes from this one fill.
    m_bitmap.fill(Qt::white);
    // The window's own background is white, as around the copied square.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    // Qt fills the widget with the Window colour before paintEvent, so a view without a game,
    // where paintEvent returns at once, shows plain white.
    setAutoFillBackground(true);
    // Without tracking, Qt sends move events only while a button is held, and nothing could be
    // hovered.
    setMouseTracking(true);
    // The map is reached by Tab and walked with the arrow keys.
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(tr("Galaxy map"));
    // A reset drops index, selection and marked player along with the hover; a restored image only
    // ends drag and hover and rebuilds the index, so the selection stays.
    connect(&m_doc, &CNuvaskDoc::documentReset, this, &CNuvaskView::OnDocumentReset);
    connect(&m_doc, &CNuvaskDoc::imageRestored, this, &CNuvaskView::Reload);
}

CNuvaskView::~CNuvaskView() = default;

void CNuvaskView::RebuildIndex()
{
    // Read only: what is drawn never changes the game.
    m_index.Rebuild(std::as_const(m_doc).GetImage(), m_doc.IsGameLoaded());
}

// The index must be rebuilt first, since RenderGalaxy takes systems and ships from it. Callers
// also get a fresh m_index for hovering and frames.
void CNuvaskView::RenderMap()
{
    RebuildIndex();
    RenderGalaxy(m_bitmap, std::as_const(m_doc).GetImage(), m_index, {m_bShowGrid, m_bShowShips, m_bShowSystems},
                 m_overlays, MapLabelFont(font()));
}

// Renders anew instead of relying on an earlier paint, at 100 % whatever m_zoom is. Overlays are
// included, but hover, selection and player frames are not, as PaintMarks draws those on the
// widget only. The returned image is a copy of its own.
QImage CNuvaskView::MapSquare()
{
    RenderMap();
    return m_bitmap.copy(kSquareLeft, kSquareTop, kSquareSize, kSquareSize);
}

void CNuvaskView::paintEvent(QPaintEvent *event)
{
    if (!m_doc.IsGameLoaded() || !m_doc.IsMapReady())
        return;
    // Every paint draws the map anew; the highlights go over the copy.
    QPainter p(this);
    const QFont labels = MapLabelFont(font());
    // The bitmap is the map's own pixels: a screen of more pixels than points gets the map
    // drawn at its pixels instead, as a zoom would.
    if (m_zoom == kZoomActual && devicePixelRatioF() <= 1.0) {
        RenderMap();
        // Source and target start at the same offset, so a bitmap pixel lands on the widget pixel
        // of the same coordinates. Pointer positions at 100 % are then map pixels without any
        // shift.
        p.drawImage(QPoint(kSquareLeft, kSquareTop), m_bitmap, QRect(kSquareLeft, kSquareTop, kSquareSize, kSquareSize));
    } else {
        RebuildIndex();
        RenderGalaxyZoomed(p, event->rect(), std::as_const(m_doc).GetImage(), m_index,
                           {m_bShowGrid, m_bShowShips, m_bShowSystems}, m_overlays, labels, m_zoom);
    }
    // DrawMark is passed no font, so the label font has to be on the painter before the marks are
    // drawn.
    p.setFont(labels);
    PaintMarks(p);
}

// For use after the game or a layer has changed. The frames hold positions computed earlier and
// would be stale, so they go first. repaint() runs paintEvent at once, which rebuilds the index
// before this returns; a hidden widget gets no paint, so RenderMap does that work directly.
void CNuvaskView::Redraw()
{
    WipeHighlights();
    if (isVisible())
        repaint();
    else if (m_doc.IsGameLoaded() && m_doc.IsMapReady())
        RenderMap();
}

// Clears the frames only. m_pHoverStar and m_pHoverFleet stay, which lets mouseMoveEvent notice a
// hovered system without its frame and put it back.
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
    m_starMark = StarMarkOf(m_index, star);
    update();
}

// Does nothing when no drag is on. The hover records are left alone, because mouseReleaseEvent
// calls this before the drop that still needs them.
void CNuvaskView::EndDrags()
{
    if (m_bDragSystem || m_bDragFleet)
        unsetCursor();
    m_bDragSystem = false;
    m_bDragFleet = false;
}

// Follows the pointer in the order system, then fleet. While a system is dragged the search is
// skipped, so m_pHoverStar remains the one being carried; while a fleet is dragged systems are
// still framed as possible targets, but m_pHoverFleet is not replaced. The unique_ptr's deleter
// emits statusChanged on leaving the function, whichever return is taken.
void CNuvaskView::mouseMoveEvent(QMouseEvent *event)
{
    // A button released outside the window ends the drag here.
    if (!(event->buttons() & Qt::LeftButton))
        EndDrags();
    if (m_bDragSystem)
        setCursor(m_systemCursor);
    else if (m_bDragFleet)
        setCursor(m_fleetCursor);

    const QPoint at = MapPixelOf(event);
    // A drag holds the pointer: beyond the part of the map in sight it points at nothing.
    if (visibleRegion().contains(event->position().toPoint()))
        m_pointer = at;
    else
        m_pointer.reset();
    // The status bar hears of the move once the highlight below has followed it.
    const std::unique_ptr<CNuvaskView, void (*)(CNuvaskView *)> announce(this,
                                                                         [](CNuvaskView *v) { emit v->statusChanged(); });
    const int mx = at.x();
    const int my = at.y();
    // A map that is not drawn has nothing to point at.
    if (!m_doc.IsGameLoaded() || !m_doc.IsMapReady() || m_bDragSystem || mx >= kHoverRight || my >= kHoverBottom)
        return;

    if (m_bShowSystems) {
        // The reach is 5 map pixels each way: a pointer at 100, 200 searches from 95, 195 to 105,
        // 205. At 200 % that is 10 widget pixels each way.
        const std::optional<ConstStarRecord> s = m_index.FindStarInRect(mx - 5, my - 5, mx + 5, my + 5);
        // Comparing the optionals covers reaching a system, changing to another and leaving one,
        // when s is empty. The old frame is wiped before the new one is set, or the wipe would
        // take the new one too.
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
            // Moves that stay on the same marker cause no repaint.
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

// Starts dragging whatever the last move found; with nothing hovered the press has no effect.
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
    // The flags are copied because EndDrags clears them. Ending the drag before the drop means
    // that flags and cursor are back to normal when a drop shows a message box or repaints.
    const bool system = m_bDragSystem;
    const bool fleet = m_bDragFleet;
    EndDrags();
    const QPoint at = MapPixelOf(event);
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
    // Starts as "nothing changed", so if Edit did not run the function the switch below would do
    // nothing.
    SystemDropResult result{SystemDrop::BackInPlace, std::nullopt};
    m_doc.Edit(tr("Move System %1").arg(FromGameText(star.name())),
               [&](SaveImage &image) { result = m_index.DropSystem(image, star, at.x(), at.y()); });
    switch (result.kind) {
    case SystemDrop::OutsideMap:
        ShowMessageBox(this, tr("Star exceeds map positions"), tr("Error"), MessageStyle::IconError);
        break;
    case SystemDrop::TooClose:
        ShowMessageBox(this, tr("%1 system is too close!").arg(FromGameText(result.other->name())), tr("Atention"),
                       MessageStyle::IconError);
        break;
    case SystemDrop::BackInPlace:
        break;
    case SystemDrop::Moved:
        // Only a real move needs drawing. The hover record is then dropped, as the system may no
        // longer be under the pointer; the next move searches again.
        Redraw();
        m_pHoverStar.reset();
        break;
    }
}

// A fleet left in place or dropped outside the galaxy returns without redrawing. The NoSystem case
// shows its message and then goes on to Redraw like the successful drops.
void CNuvaskView::DropFleet(QPoint at)
{
    if (!m_pHoverFleet)
        return;
    const ConstShipRecord fleet = *m_pHoverFleet;
    FleetDrop result = FleetDrop::InPlace;
    m_doc.Edit(tr("Move Fleet"), [&](SaveImage &image) { result = m_index.DropFleet(image, fleet, at.x(), at.y()); });
    switch (result) {
    case FleetDrop::InPlace:
        return;
    case FleetDrop::OutsideGalaxy:
        ShowMessageBox(this, tr("Fleet exceeds map positions"), tr("Error"), MessageStyle::IconError);
        return;
    case FleetDrop::NoSystem:
        ShowMessageBox(this, tr("On system ships must go\nfrom systems to systems"), tr("Error"), MessageStyle::IconError);
        break;
    case FleetDrop::ToSystem:
    case FleetDrop::UnderWay:
        break;
    }
    Redraw();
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
    // The hover is cleared before the signal, so whatever a receiver does to the game, no old
    // record remains here for a later press. The numbers sent were taken beforehand.
    m_pHoverStar.reset();
    m_pHoverFleet.reset();
    emit doubleClicked(system, ship);
}

void CNuvaskView::contextMenuEvent(QContextMenuEvent *event)
{
    // Not while a drag is under way: its press holds what the pointer rests on.
    if (m_bDragSystem || m_bDragFleet || (!m_pHoverStar && !m_pHoverFleet)) {
        // An ignored event is passed on by Qt to the parent widget.
        event->ignore();
        return;
    }
    const SaveImage &image = std::as_const(m_doc).GetImage();
    const std::optional<int> system = m_pHoverStar ? image.indexOf(*m_pHoverStar) : std::nullopt;
    const std::optional<int> ship = m_pHoverFleet ? image.indexOf(*m_pHoverFleet) : std::nullopt;
    event->accept();
    emit contextMenuRequested(system, ship, event->globalPos());
}

// During a drag the hover records must survive, since the release still arrives here (Qt keeps
// sending the mouse to the widget that was pressed) and the drop reads them.
void CNuvaskView::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    m_pointer.reset();
    // A drag keeps what it carries; otherwise nothing is pointed at any more.
    if (!m_bDragSystem && !m_bDragFleet) {
        m_pHoverStar.reset();
        m_pHoverFleet.reset();
        WipeHighlights();
    }
    emit statusChanged();
}

void CNuvaskView::OnDocumentReset()
{
    EndDrags();
    m_pHoverStar.reset();
    m_pHoverFleet.reset();
    m_starMark.reset();
    m_fleetMark.reset();
    // The index describes the image that was replaced. It is emptied before selectSystem, which
    // emits selectionChanged only if something was selected.
    m_index.Clear();
    m_markedPlayer.reset();
    selectSystem(std::nullopt);
    update();
}

// Hover records found in the earlier image are dropped before the index is rebuilt. m_selected is
// a number and is kept, so PaintMarks checks it against the new count of systems.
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
            // Only the fleet's flag is cleared, not both as in EndDrags, and the cursor goes back
            // only if no system is being dragged. The coming release then finds no fleet to drop.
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
        // The same as for fleets in OnViewShips, with the roles exchanged.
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

// At 200 % a pointer at 101 gives map pixel 50 (50.5 rounded down); at 50 % it gives 202.
QPoint CNuvaskView::MapPixelOf(const QMouseEvent *event) const
{
    return MapPixelAt(event->position(), m_zoom);
}

void CNuvaskView::setZoom(int percent)
{
    // Clamping comes before the comparison, so asking for 1000 at a zoom of 800 changes nothing
    // and emits nothing.
    percent = ClampZoom(percent);
    if (percent == m_zoom)
        return;
    m_zoom = percent;
    // What was framed at the old zoom is framed again at the next move.
    WipeHighlights();
    updateGeometry();
    // sizeHint reads m_zoom, which must already be the new one. updateGeometry only tells a layout
    // about the new hint; the resize changes the widget itself.
    resize(sizeHint());
    update();
    emit zoomChanged(m_zoom);
    emit statusChanged();
}

// At 150 % the extent of 531 x 420 becomes 797 x 630, the width rounded up from 796.5.
QSize CNuvaskView::sizeHint() const
{
    return ZoomedExtent(m_zoom);
}

void CNuvaskView::setOverlays(const MapOverlays &overlays)
{
    m_overlays = overlays;
    update();
}

// Numbers run from 0 to starCount() - 1 of the current index; others count as no selection, so
// with ten systems 9 is kept and 10 clears it. Choosing the same system again returns early, which
// also stops a listener that sets the selection back from looping.
void CNuvaskView::selectSystem(std::optional<int> system)
{
    if (system && (*system < 0 || *system >= m_index.starCount()))
        system.reset();
    if (system == m_selected)
        return;
    m_selected = system;
    UpdateDescription();
    update();
    emit selectionChanged(m_selected);
}

void CNuvaskView::setMarkedPlayer(std::optional<int> player)
{
    // PaintMarks shifts a bit by this number, so only what isPlayer accepts is kept.
    if (player && !SaveImage::isPlayer(*player))
        player.reset();
    m_markedPlayer = player;
    update();
}

void CNuvaskView::setMarkedRecords(std::vector<int> systems, std::vector<int> ships)
{
    // Sorting serves two ends: PaintMarks searches the ships with binary_search, which needs
    // order, and the comparison below treats 3, 1 and 1, 3 as the same marking.
    std::sort(systems.begin(), systems.end());
    std::sort(ships.begin(), ships.end());
    if (systems == m_markedSystems && ships == m_markedShips)
        return;
    m_markedSystems = std::move(systems);
    m_markedShips = std::move(ships);
    update();
}

void CNuvaskView::UpdateDescription()
{
    if (!m_selected) {
        setAccessibleDescription(QString());
        return;
    }
    const SaveImage &image = std::as_const(m_doc).GetImage();
    setAccessibleDescription(SystemDescription(image, *m_selected, SystemOwners(image)));
}

QString CNuvaskView::pointerText() const
{
    return m_pointer ? PointerText(*m_pointer, m_index.scale()) : QString();
}

// A hovered system goes before a fleet. If the index has no number for it, the fleet is tried, and
// the text is empty if there is none either.
QString CNuvaskView::hoverText() const
{
    const SaveImage &image = std::as_const(m_doc).GetImage();
    if (m_pHoverStar) {
        if (const std::optional<int> k = m_index.starNumber(*m_pHoverStar))
            return SystemText(image, *k, SystemOwners(image));
    }
    if (m_pHoverFleet)
        return FleetText(image, m_index, *m_pHoverFleet);
    return QString();
}

// Later marks cover earlier ones: marked player, marked records, selection, then hover on top.
// Positions are passed in map pixels and DrawMark is given the zoom.
void CNuvaskView::PaintMarks(QPainter &p)
{
    const SaveImage &image = std::as_const(m_doc).GetImage();
    if (m_markedPlayer) {
        // The player's colonies and fleets, framed as hover frames them, without their labels.
        const OwnerMasks owners = SystemOwners(image);
        for (int k = 0; k < m_index.starCount(); ++k) {
            // Each system has a mask with one bit per owner. Player 3 tests 1 << 3 = 8, so a mask
            // of 10 (8 + 2) matches players 3 and 1.
            if (owners[static_cast<std::size_t>(k)] & (1u << *m_markedPlayer)) {
                MapMark mark = StarMarkOf(m_index, m_index.star(k));
                mark.text.clear();
                DrawMark(p, mark, m_zoom, size());
            }
        }
        for (const MapIndex::ShipEntry &e : m_index.ships()) {
            if (e.ship.owner() == *m_markedPlayer)
                DrawMark(p, FleetMarkAt(e.marker, QString()), m_zoom, size());
        }
    }
    for (int k : m_markedSystems) {
        // setMarkedRecords stores numbers unchecked, and the index may have changed since, so
        // numbers outside it are skipped.
        if (k < 0 || k >= m_index.starCount())
            continue;
        MapMark mark = StarMarkOf(m_index, m_index.star(k));
        mark.text.clear();
        DrawMark(p, mark, m_zoom, size());
    }
    if (!m_markedShips.empty()) {
        for (const MapIndex::ShipEntry &e : m_index.ships())
            if (std::binary_search(m_markedShips.begin(), m_markedShips.end(), e.slot))
                DrawMark(p, FleetMarkAt(e.marker, QString()), m_zoom, size());
    }
    // With the names on the map a system's frame needs no second one.
    const bool named = m_overlays.names && m_bShowSystems;
    // Takes the mark by value, so clearing the text leaves m_starMark whole and its label returns
    // once the names are switched off.
    const auto starMark = [named](MapMark mark) {
        if (named)
            mark.text.clear();
        return mark;
    };
    // Only the upper bound needs testing, as selectSystem lets no negative number through, but the
    // index may have shrunk since.
    if (m_selected && *m_selected < m_index.starCount())
        DrawMark(p, starMark(StarMarkOf(m_index, m_index.star(*m_selected))), m_zoom, size());
    if (m_starMark)
        DrawMark(p, starMark(*m_starMark), m_zoom, size());
    if (m_fleetMark)
        DrawMark(p, FleetMarkAt(*m_fleetMark, tr("Fleet")), m_zoom, size());
}

void CNuvaskView::keyPressEvent(QKeyEvent *event)
{
    const int stars = m_index.starCount();
    // Without systems the keys go to the base class, which leaves them to the parent.
    if (!m_doc.IsGameLoaded() || stars == 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    std::optional<Direction> direction;
    switch (event->key()) {
    case Qt::Key_Left:
        direction = Direction::Left;
        break;
    case Qt::Key_Right:
        direction = Direction::Right;
        break;
    case Qt::Key_Up:
        direction = Direction::Up;
        break;
    case Qt::Key_Down:
        direction = Direction::Down;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter without a selection is still consumed here and does not reach the parent.
        if (m_selected)
            emit systemActivated(*m_selected);
        return;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    // The first arrow picks the first system; later ones walk to the nearest in their direction.
    if (!m_selected) {
        selectSystem(0);
        return;
    }
    // direction is set by now, because the other keys have returned above. Where no system lies
    // that way the selection stays.
    if (const std::optional<int> next = NeighbourSystem(m_index, *m_selected, *direction))
        selectSystem(next);
}

} // namespace nuvask
