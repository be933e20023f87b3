// The galaxy map: the only view of the document. It paints and follows the pointer (hover,
// drags, the keyboard's selection); what a double click opens and what the document announces
// are the application's.
#pragma once

#include "MapFacts.h"
#include "MapIndex.h"
#include "MapPainter.h"
#include "MapRenderer.h"

#include <QCursor>
#include <QImage>
#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

namespace nuvask {

class CNuvaskDoc;

class CNuvaskView : public QWidget
{
    Q_OBJECT

public:
    explicit CNuvaskView(CNuvaskDoc &doc, QWidget *parent = nullptr);
    ~CNuvaskView() override;

    CNuvaskDoc &GetDocument() const { return m_doc; }

    // Redraws the whole map at 100 % into the off-screen bitmap, with the overlays, rebuilding
    // the index first. Drawing never writes the image: stranded ships are the document's.
    void RenderMap();
    // The 550 x 550 square that paint copies to the window at (5, 5) at one pixel per point,
    // freshly rendered.
    QImage MapSquare();
    // The whole 600 x 600 off-screen bitmap as last rendered.
    const QImage &bitmap() const { return m_bitmap; }

    // The systems and ships as the image holds them now (every paint rebuilds them too);
    // index() keeps them until the next rebuild.
    void RebuildIndex();
    const MapIndex &index() const { return m_index; }

    bool showGrid() const { return m_bShowGrid; }
    bool showShips() const { return m_bShowShips; }
    bool showSystems() const { return m_bShowSystems; }

    // What the pointer rests on, and the drags under way.
    std::optional<ConstStarRecord> hoverStar() const { return m_pHoverStar; }
    std::optional<ConstShipRecord> hoverFleet() const { return m_pHoverFleet; }
    bool draggingSystem() const { return m_bDragSystem; }
    bool draggingFleet() const { return m_bDragFleet; }

    // What the display toggles show or hide.
    enum class Layer { Grid, Ships, Systems };
    Q_ENUM(Layer)

    // Invalidate, erase and repaint at once: highlights go, the map is drawn anew.
    void Redraw();
    // After the image changed under the view (an undo, an editor): what was highlighted or
    // dragged may be gone, so the view forgets it, rebuilds its index and redraws.
    void Reload();

    // The zoom in percent (map::kZoomMin to map::kZoomMax); the widget's size hint follows it,
    // so that a scroll area holds the whole map. Pointer positions are divided by it.
    int zoom() const { return m_zoom; }
    void setZoom(int percent);
    QSize sizeHint() const override;

    // Names and owner rings over the map (both off until set).
    const MapOverlays &overlays() const { return m_overlays; }
    void setOverlays(const MapOverlays &overlays);

    // The system chosen by keyboard or by Find System (its number in the index), framed as
    // hover frames; the map's accessible description is its status text.
    std::optional<int> selectedSystem() const { return m_selected; }
    void selectSystem(std::optional<int> system);
    // A player whose colonies and fleets are framed on the map.
    std::optional<int> markedPlayer() const { return m_markedPlayer; }
    void setMarkedPlayer(std::optional<int> player);
    // Systems and ships (by their index in their tables) framed as a marked player's are: the
    // rows chosen in the Tables window.
    void setMarkedRecords(std::vector<int> systems, std::vector<int> ships);
    const std::vector<int> &markedSystems() const { return m_markedSystems; }
    const std::vector<int> &markedShips() const { return m_markedShips; }

    // The status bar's texts: the pointer in galaxy units, and what the pointer rests on; both
    // empty while the pointer is off the map.
    QString pointerText() const;
    QString hoverText() const;

public slots:
    void OnViewGrid();
    void OnViewShips();
    void OnViewSystems();

signals:
    // A display toggle changed: the frame sets the check mark of its menu item.
    void toggleChanged(CNuvaskView::Layer layer, bool shown);
    // A double click on what was highlighted: the system's and the ship's index in the image.
    // Both may be given (a fleet found before the system was): Edit Systems comes first.
    void doubleClicked(std::optional<int> system, std::optional<int> ship);
    void zoomChanged(int percent);
    // The pointer moved or what it rests on changed: pointerText and hoverText are new.
    void statusChanged();
    void selectionChanged(std::optional<int> system);
    // Enter on the selected system: the frame opens Edit Systems on it.
    void systemActivated(int system);
    // A context menu asked for over what is highlighted, as the double click reports it, at
    // globalPos on the screen: the frame offers what it can do with them.
    void contextMenuRequested(std::optional<int> system, std::optional<int> ship, QPoint globalPos);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void WipeHighlights();
    void HighlightStar(ConstStarRecord star);
    void EndDrags();
    void DropSystem(QPoint at);
    void DropFleet(QPoint at);
    void OnDocumentReset();

    CNuvaskDoc &m_doc;
    QImage m_bitmap;
    MapIndex m_index;
    bool m_bShowGrid = true;
    bool m_bShowShips = true;
    bool m_bShowSystems = true;

    std::optional<ConstStarRecord> m_pHoverStar;
    std::optional<ConstShipRecord> m_pHoverFleet;
    std::optional<MapMark> m_starMark;
    std::optional<QPoint> m_fleetMark; // the marker's pixel

    bool m_bDragSystem = false;
    bool m_bDragFleet = false;
    QCursor m_systemCursor;
    QCursor m_fleetCursor;

    // The map pixel under a pointer event, at the zoom.
    QPoint MapPixelOf(const QMouseEvent *event) const;
    void PaintMarks(QPainter &p);
    void UpdateDescription();

    int m_zoom = 100;
    MapOverlays m_overlays;
    std::optional<int> m_selected;
    std::optional<int> m_markedPlayer;
    std::vector<int> m_markedSystems; // ascending
    std::vector<int> m_markedShips;   // ascending
    std::optional<QPoint> m_pointer;  // the map pixel pointed at; none off the map
};

} // namespace nuvask
