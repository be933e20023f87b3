// The map at other zooms: pointer to map pixel, zoom steps, zooming about a point, drags that
// store what they store at 100 %, the overlays, the selection by keyboard and the marks.
#include "DialogTestSupport.h"
#include "GameTestSupport.h"
#include "MapFixtures.h"
#include "MapGeometry.h"
#include "MapZoom.h"
#include "NuvaskView.h"
#include "WheelSteps.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace nuvask;
using namespace nuvask::testing;

namespace {

// The alpha byte is forced to 0xFF so that pixels compare equal to the opaque colour constants
// whatever alpha the image itself returns.
QRgb px(const QImage &image, int x, int y)
{
    return image.pixel(x, y) | 0xFF000000u;
}

// Renders the widget as it stands, overlays and frames included. The fixed RGB32 format lets two
// such pictures be compared as whole images, as the marks test does. The coordinates read from it
// by the tests assume one image pixel to a widget pixel.
QImage Shown(QWidget *view)
{
    return view->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

void Drag(QWidget *view, QPoint from, QPoint to)
{
    // The pointer is brought to the start before the press, as with a real mouse, so that the view
    // has seen it there. Then one single move leads to the drop point, where the button is
    // released.
    Hover(view, from);
    QTest::mousePress(view, Qt::LeftButton, {}, from);
    QTest::mouseMove(view, to);
    QTest::mouseRelease(view, Qt::LeftButton, {}, to);
}

// The widget pixel that a zoomed pointer uses for map pixel p.
QPoint At(QPoint p, int zoom)
{
    // Above 100 % this is the top left one of the widget pixels that show p: (300, 300) at 300 %
    // gives (900, 900), and (902, 902) would still be the same map pixel.
    return {map::Zoomed(p.x(), zoom), map::Zoomed(p.y(), zoom)};
}

// Two systems and three ships at size 3: what the drag tests move. The ships at Sol are drawn
// at (303, 296).
void BuildGame(SaveImage &image)
{
    // With the old colonies gone, a test has just those it puts there itself.
    // overlaysAreOffUntilAskedFor relies on there being none, ownersGetARingEachInTheirColour on
    // its own two.
    FreeAllColonies(image);
    // At size 3 three units of the game go to one map pixel, and the field starts at pixel 10: 870
    // / 3 + 10 = 300. The tests that use TestDoc(0) have one unit to a pixel instead, so 200 is
    // drawn at 210.
    PutStar(image, 0, {"Sol", 870, 870});  // pixel (300, 300)
    PutStar(image, 1, {"Vega", 300, 300}); // pixel (110, 110)
    PutShip(image, 0, {"Own", 870, 870, 0});
    PutShip(image, 1, {"Rival", 880, 860, 5});
    PutShip(image, 2, {"Lead", 1200, 900, 0, ShipStatus::kTravellingPlayer, 1001, 4}); // pixel (410, 310)
}

// A shown view of the BuildGame game at a given zoom, ready for mouse events. The game is put into
// the document before the view is made from it, and the zoom is set before the window is shown.
struct ZoomedMap
{
    explicit ZoomedMap(int zoom) : doc(3)
    {
        BuildGame(doc.GetImage());
        view = std::make_unique<CNuvaskView>(doc);
        view->setZoom(zoom);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        // Paints at once, so that the hovering or dragging that follows does not depend on a paint
        // event still in the queue.
        view->repaint();
    }
    // Declared before the view, which is built from it: members are made in this order and
    // destroyed in reverse, so the document outlives the view.
    TestDoc doc;
    std::unique_ptr<CNuvaskView> view;
};

} // namespace

// Qt Test runs the private slots one after another. A slot whose name ends in _data fills a table,
// and the slot of the same name without the ending then runs once for each row. The tests share no
// members, and those that need a document make their own, so none depends on what another left
// behind.
class MapZoomTest : public QObject
{
    Q_OBJECT

private slots:
    void pointerToMapPixel_data()
    {
        QTest::addColumn<int>("zoom");
        QTest::addColumn<QPointF>("pointer");
        QTest::addColumn<QPoint>("pixel");
        QTest::newRow("100 %") << 100 << QPointF(300, 411) << QPoint(300, 411);
        QTest::newRow("100 %, fractions round down") << 100 << QPointF(300.9, 410.99) << QPoint(300, 410);
        QTest::newRow("50 %") << 50 << QPointF(150, 205) << QPoint(300, 410);
        // 150.5 is 301 map pixels and 205.4 is 410.8, which rounds down to 410. The fraction of
        // the pointer has to be scaled before rounding; cutting it off first would give 300.
        QTest::newRow("50 %, half pixel") << 50 << QPointF(150.5, 205.4) << QPoint(301, 410);
        QTest::newRow("300 %, first of three") << 300 << QPointF(900, 1230) << QPoint(300, 410);
        QTest::newRow("300 %, last of three") << 300 << QPointF(902, 1232) << QPoint(300, 410);
        QTest::newRow("300 %, next") << 300 << QPointF(903, 1233) << QPoint(301, 411);
        QTest::newRow("800 %") << 800 << QPointF(2407, 3288) << QPoint(300, 411);
        QTest::newRow("800 %, edge") << 800 << QPointF(2408, 3287.9) << QPoint(301, 410);
        // 201 * 100 / 67 is exactly 300. A result a hair below that through floating-point error
        // would round down to 299, which this row would catch.
        QTest::newRow("67 %, exact") << 67 << QPointF(201, 67) << QPoint(300, 100);
        // -1 at 300 % is a third of a map pixel left of the edge and must round down to -1.
        // Cutting towards zero would give 0, a pixel on the map.
        QTest::newRow("left of the widget") << 300 << QPointF(-1, -3) << QPoint(-1, -1);
    }

    void pointerToMapPixel()
    {
        QFETCH(int, zoom);
        QFETCH(QPointF, pointer);
        QFETCH(QPoint, pixel);
        QCOMPARE(map::MapPixelAt(pointer, zoom), pixel);
    }

    // Above 100 % every map pixel has zoomed pixels, and the first of them leads back to it.
    void zoomedPixelsLeadBack()
    {
        // 50 and 67 % are left out because there several map pixels share one widget pixel, so a
        // way back to each of them cannot exist.
        for (int zoom : {100, 150, 200, 300, 400, 600, 800}) {
            // The range goes past both sides of the map, which is 531 pixels wide, so that
            // negative values are rounded the right way too.
            for (int v = -3; v < 560; ++v) {
                const int z = map::Zoomed(v, zoom);
                QCOMPARE(map::MapPixelAt(QPointF(z, z), zoom), QPoint(v, v));
                // The widget pixel before z must belong to the map pixel before v, which makes z
                // the first one of v. At 150 %, v = 1 begins at 1.5, so z has to be 2: 2 / 1.5
                // rounds down to 1, while 1 / 1.5 rounds down to 0.
                QCOMPARE(map::MapPixelAt(QPointF(z - 1, z - 1), zoom), QPoint(v - 1, v - 1));
            }
        }
    }

    void zoomSteps_data()
    {
        QTest::addColumn<int>("zoom");
        QTest::addColumn<int>("in");
        QTest::addColumn<int>("out");
        QTest::newRow("50") << 50 << 67 << 50;
        QTest::newRow("67") << 67 << 100 << 50;
        QTest::newRow("100") << 100 << 150 << 67;
        // A zoom need not be one of the steps, since fitting can give any value within the limits.
        // From 120 the next step on either side is taken, 150 or 100. At the ends, 50 and 800, a
        // further step stays where it is.
        QTest::newRow("between steps") << 120 << 150 << 100;
        QTest::newRow("600") << 600 << 800 << 400;
        QTest::newRow("800") << 800 << 800 << 600;
    }

    void zoomSteps()
    {
        QFETCH(int, zoom);
        QFETCH(int, in);
        QFETCH(int, out);
        QCOMPARE(map::ZoomInStep(zoom), in);
        QCOMPARE(map::ZoomOutStep(zoom), out);
    }

    void wheelDeltasAddUpToSteps_data()
    {
        QTest::addColumn<QList<int>>("deltas");
        QTest::addColumn<QList<int>>("steps");
        QTest::newRow("a mouse's notches") << QList<int>{120, 120, -120} << QList<int>{1, 1, -1};
        QTest::newRow("a fast turn") << QList<int>{360} << QList<int>{3};
        // A step is due at a sum of 120: 10, 40, 90 and 119 give none, the next 1 completes it and
        // leaves no rest, and so the final 119 is again one short.
        QTest::newRow("a pinch's small deltas") << QList<int>{10, 30, 50, 29, 1, 119} << QList<int>{0, 0, 0, 0, 1, 0};
        // 100 gives nothing, 200 gives a step and leaves 80, and 180 gives another and leaves 60.
        QTest::newRow("the rest carries over") << QList<int>{100, 100, 100} << QList<int>{0, 1, 1};
        QTest::newRow("out by small deltas") << QList<int>{-60, -60, -60} << QList<int>{0, -1, 0};
        // The change of sign drops the 100 gathered so far, so -100 and -20 make -120 and a step
        // out. If the 100 were kept, the sum would be back at 0 after the second delta and no step
        // would come.
        QTest::newRow("a turn back starts afresh") << QList<int>{100, -100, -20, 100} << QList<int>{0, 0, -1, 0};
        QTest::newRow("nothing") << QList<int>{0, 0} << QList<int>{0, 0};
    }

    void wheelDeltasAddUpToSteps()
    {
        QFETCH(QList<int>, deltas);
        QFETCH(QList<int>, steps);
        // One object takes the whole row in order, because it carries the rest from one delta to
        // the next. A new one for each row keeps rests from leaking between rows.
        map::WheelSteps wheel;
        QList<int> got;
        for (const int delta : deltas)
            got << wheel.add(delta);
        QCOMPARE(got, steps);
    }

    void zoomLimitsAndFit()
    {
        QCOMPARE(map::ClampZoom(49), 50);
        QCOMPARE(map::ClampZoom(801), 800);
        // Clamping does not snap to a zoom step; a value within the limits stays as it is.
        QCOMPARE(map::ClampZoom(333), 333);
        QCOMPARE(map::FitZoom(map::kMapExtent), 100);
        // 1920 / 531 would allow about 361 %, but 840 / 420 allows 200 %, and the smaller one
        // shows the whole map. The next two sizes would give values outside the limits and end at
        // 50 and 800.
        QCOMPARE(map::FitZoom(QSize(1920, 840)), 200); // the height decides
        QCOMPARE(map::FitZoom(QSize(100, 100)), 50);
        QCOMPARE(map::FitZoom(QSize(20000, 20000)), 800);
    }

    // Ctrl+wheel: the map point under the pointer stays under it.
    void zoomAboutAPointKeepsItUnderThePointer_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::newRow("in") << 100 << 300;
        QTest::newRow("out") << 800 << 67;
        QTest::newRow("in from a small map") << 50 << 150;
    }

    void zoomAboutAPointKeepsItUnderThePointer()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        const QPoint scroll(40, 25);
        const QPointF pointer(120.0, 80.0);
        // The map point is found with the old scroll position and zoom, the new scroll position is
        // worked out from it, and the same pointer is then read back with the new pair.
        const QPointF mapPoint = map::MapPointAt(scroll, pointer, from);
        const QPoint newScroll = map::ScrollKeeping(mapPoint, pointer, to);
        const QPointF again = map::MapPointAt(newScroll, pointer, to);
        // Within the half zoomed pixel that a whole scroll position can be off.
        QVERIFY2(std::abs(again.x() - mapPoint.x()) <= 50.0 / to + 1e-9, qPrintable(QString::number(again.x())));
        QVERIFY2(std::abs(again.y() - mapPoint.y()) <= 50.0 / to + 1e-9, qPrintable(QString::number(again.y())));
    }

    void theViewsSizeFollowsTheZoom()
    {
        TestDoc doc(0);
        CNuvaskView view(doc);
        QSignalSpy zooms(&view, &CNuvaskView::zoomChanged);
        QCOMPARE(view.zoom(), 100);
        QCOMPARE(view.sizeHint(), map::kMapExtent);
        view.setZoom(300);
        QCOMPARE(view.sizeHint(), QSize(1593, 1260));
        view.setZoom(67);
        // 531 * 0.67 = 355.77 and 420 * 0.67 = 281.4.
        QCOMPARE(view.sizeHint(), QSize(356, 282)); // rounded up: the last pixel is shown whole
        view.setZoom(5000);
        QCOMPARE(view.zoom(), 800);
        // The zoom is already 800 after the clamped 5000, so this call must not emit. The signals
        // are those for 300, 67 and 800, and the last one carries the clamped value, not 5000.
        view.setZoom(800);
        QCOMPARE(zooms.count(), 3);
        QCOMPARE(zooms.last().at(0).toInt(), 800);
    }

    // The drop at a zoom on the zoomed pixel of a drop at 100 % stores the same bytes.
    void dragsStoreWhatTheyStoreAt100_data()
    {
        // Both points are map pixels; the test turns them into widget pixels with At().
        QTest::addColumn<int>("zoom");
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        const struct
        {
            const char *what;
            QPoint from, to;
        } drags[] = {
            // Even map pixels: at 50 % only they lie under a widget pixel.
            {"system with its ships", {300, 300}, {202, 252}},
            {"ships at a system to another", {306, 292}, {112, 108}},
            {"ships under way", {410, 310}, {334, 378}},
        };
        // 100 % is run against itself as well: a difference there would come from the run and not
        // from the zoom.
        for (int zoom : {50, 100, 300, 800}) {
            for (const auto &d : drags)
                QTest::addRow("%s at %d %%", d.what, zoom) << zoom << d.from << d.to;
        }
    }

    void dragsStoreWhatTheyStoreAt100()
    {
        QFETCH(int, zoom);
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        MessageBoxRecorder boxes;
        // The reference run at 100 %. Its result is copied and then serves as the expected bytes
        // for the same drag at the other zoom.
        ZoomedMap actual(100);
        const auto before = CopyOf(actual.doc.GetImage());
        Drag(actual.view.get(), from, to);
        const auto expected = CopyOf(actual.doc.GetImage());
        // If the reference drag took hold of nothing, both games would stay unchanged and compare
        // equal, and the test would pass without having tested a drag.
        QVERIFY(ImageDifferences(*before, *expected) != QString()); // the drag moved something

        ZoomedMap zoomed(zoom);
        Drag(zoomed.view.get(), At(from, zoom), At(to, zoom));
        COMPARE_IMAGES(zoomed.doc.GetImage(), *expected);
        QVERIFY(zoomed.doc.IsModified());
        QVERIFY(boxes.boxes().empty());
        // A single undo has to bring the document back to unmodified, so the whole drag must be
        // one entry, even where a system moves with its ships.
        zoomed.doc.GetUndoStack().undo();
        QVERIFY(!zoomed.doc.IsModified());
    }

    void aDropBackInPlaceAtAZoomLeavesTheGameUnmodified()
    {
        MessageBoxRecorder boxes;
        ZoomedMap m(300);
        const auto before = CopyOf(m.doc.GetImage());
        // The drop is 5 map pixels to the right and 4 up, 15 and 12 widget pixels at this zoom.
        // The pointer has really moved, yet neither a changed byte nor an undo entry may result.
        Drag(m.view.get(), At({300, 300}, 300), At({305, 296}, 300));
        COMPARE_IMAGES(m.doc.GetImage(), *before);
        QVERIFY(!m.doc.IsModified());
        QCOMPARE(m.doc.GetUndoStack().count(), 0);
        QVERIFY(boxes.boxes().empty());
    }

    // The picture is drawn at the zoomed size: a small system is a disc three times as wide,
    // the border two map pixels wide, the field black to its zoomed edge.
    void theZoomedMapIsDrawnAtItsSize()
    {
        ZoomedMap m(300);
        // Qt may have given the window less than its size hint on a small screen, and the checks
        // below read pixels out to the right edge.
        m.view->resize(m.view->sizeHint());
        const QImage shown = Shown(m.view.get());
        QCOMPARE(shown.size(), QSize(1593, 1260));
        const QRgb red = map::kSystemColors[4];
        // Map pixel 300 covers widget pixels 900 to 902, so 901 is its middle. The next check, at
        // y 903, is already map row 301 and still inside the disc of radius 1.
        QCOMPARE(px(shown, 901, 901), red); // the centre of Sol's pixel (300, 300)
        QCOMPARE(px(shown, 900, 903), red);
        QVERIFY(px(shown, 901 + 8, 901 + 8) != red); // outside the disc, off the cross
        QCOMPARE(px(shown, 29, 600), map::kWhite);   // the border round map x 9 and 10
        QCOMPARE(px(shown, 31, 600), map::kWhite);
        // 34 lies in map column 11, the first one inside the border. On the right, 1577 is the
        // last widget pixel of column 525 and 1578 the first of column 526, where the border
        // begins.
        QCOMPARE(px(shown, 34, 600), map::kBlack);
        QCOMPARE(px(shown, 1577, 600), map::kBlack); // the field's last column, x 525
        QCOMPARE(px(shown, 1578, 600), map::kWhite);
    }

    void hoverFramesTheSystemAtTheZoom()
    {
        ZoomedMap m(300);
        Hover(m.view.get(), At({302, 301}, 300));
        QVERIFY(m.view->hoverStar());
        QCOMPARE(m.view->hoverText(), QStringLiteral("Sol"));
        // The text gives game units, the drawing's scale turned round: (302 - 10) * 3 = 876 and
        // (301 - 10) * 3 = 873.
        QCOMPARE(m.view->pointerText(), QStringLiteral("x 876, y 873"));
        // Sol (radius 1) is framed by map pixels 297 and 302: zoomed 891 and 906 to 908.
        const QImage shown = Shown(m.view.get());
        // The frame's line stays one widget pixel thick and runs along the outer edge of the
        // zoomed pixels: of 891 to 893 only 891 is white, of 906 to 908 only 908. Row 893 is below
        // the top line, so the reading crosses just the upright sides; the last check reads the
        // top line itself, at y 891.
        QCOMPARE(px(shown, 891, 893), map::kWhite);
        QCOMPARE(px(shown, 892, 893), map::kBlack);
        QCOMPARE(px(shown, 906, 893), map::kBlack);
        QCOMPARE(px(shown, 908, 893), map::kWhite);
        QCOMPARE(px(shown, 909, 893), map::kBlack);
        QCOMPARE(px(shown, 900, 891), map::kWhite);
    }

    void overlaysAreOffUntilAskedFor()
    {
        TestDoc doc(3);
        BuildGame(doc.GetImage());
        CNuvaskView view(doc);
        QVERIFY(!view.overlays().names);
        QVERIFY(!view.overlays().owners);
        const QImage plain = view.MapSquare();
        // The first flag is for names, the second for owners. They are switched on one at a time
        // so that each picture can be held against the plain one.
        view.setOverlays({true, false});
        const QImage named = view.MapSquare();
        view.setOverlays({false, true});
        const QImage ringed = view.MapSquare();
        // No colony: owners draw nothing; names draw beside Sol (centre 300, 300 of the bitmap).
        QCOMPARE(ringed, plain);
        QVERIFY(named != plain);
        const QRgb grey = map::kPlayerColors[3];
        int beside = 0;
        // Looks for the name's colour in a box to the right of Sol. MapSquare() starts at
        // (kSquareLeft, kSquareTop) of the bitmap, hence the subtraction. Any hit will do, as the
        // shapes of the letters depend on the font.
        for (int x = 302; x < 340; ++x) {
            for (int y = 280; y < 310; ++y)
                beside += px(named, x - map::kSquareLeft, y - map::kSquareTop) == grey;
        }
        QVERIFY(beside > 0);
    }

    void ownersGetARingEachInTheirColour()
    {
        TestDoc doc(3);
        SaveImage &image = doc.GetImage();
        BuildGame(image);
        image.player(0).setName("Oraborus");
        image.player(0).setColor(2);
        image.player(1).setName("Ssslauk");
        image.player(1).setColor(4);
        // Both colonies are at Sol, one of player 0 and one of player 1, so that one system has to
        // carry two rings.
        PutColony(image, 0, 0, 0, 0);
        PutColony(image, 1, 1, 0, 1);
        CNuvaskView view(doc);
        view.setOverlays({false, true});
        // The view is never shown here, so the bitmap has to be rendered by hand before it is
        // read.
        view.RenderMap();
        const QImage &bitmap = view.bitmap();
        // Sol (radius 1) at (300, 300): rings of radius 4 and 6; left of it on its row.
        QCOMPARE(px(bitmap, 296, 300), map::kPlayerColors[2]);
        // 300 - 4 = 296 is on player 0's ring and 300 - 6 = 294 on player 1's. The black pixel at
        // 295 shows that the two stay apart.
        QCOMPARE(px(bitmap, 294, 300), map::kPlayerColors[4]);
        QCOMPARE(px(bitmap, 295, 300), map::kBlack);
        // Vega has no colony.
        for (int x = 100; x < 110; ++x)
            QVERIFY(px(bitmap, x, 110) != map::kPlayerColors[2] && px(bitmap, x, 110) != map::kPlayerColors[4]);
    }

    void theMapIsWalkedByKeyboard()
    {
        TestDoc doc(0);
        FreeAllColonies(doc.GetImage());
        PutStar(doc.GetImage(), 0, {"Sol", 200, 200});
        PutStar(doc.GetImage(), 1, {"Vega", 300, 200});
        PutStar(doc.GetImage(), 2, {"Orion", 300, 100});
        QWidget window;
        // Made before the view, and so ahead of it in the tab order: one Tab from here must reach
        // the map.
        auto *before = new QWidget(&window);
        before->setFocusPolicy(Qt::StrongFocus);
        auto *view = new CNuvaskView(doc, &window);
        view->move(0, 20);
        view->resize(600, 600);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        view->repaint();
        before->setFocus();
        QTest::keyClick(before, Qt::Key_Tab);
        QVERIFY(view->hasFocus());
        QCOMPARE(view->accessibleName(), QStringLiteral("Galaxy map"));

        QSignalSpy selected(view, &CNuvaskView::selectionChanged);
        QSignalSpy opened(view, &CNuvaskView::systemActivated);
        QTest::keyClick(view, Qt::Key_Return); // nothing selected yet
        QCOMPARE(opened.count(), 0);
        QTest::keyClick(view, Qt::Key_Right); // the first arrow picks the first system
        QCOMPARE(view->selectedSystem().value_or(-1), 0);
        QTest::keyClick(view, Qt::Key_Right);
        QCOMPARE(view->selectedSystem().value_or(-1), 1);
        QCOMPARE(view->accessibleDescription(), QStringLiteral("Vega, x 300, y 200"));
        // Orion has the same x as Vega, so it does not count as further right, and the selection
        // does not wrap round to Sol either.
        QTest::keyClick(view, Qt::Key_Right); // nothing further right
        QCOMPARE(view->selectedSystem().value_or(-1), 1);
        QTest::keyClick(view, Qt::Key_Up);
        QCOMPARE(view->selectedSystem().value_or(-1), 2);
        // One signal each for Sol, Vega and Orion; the Right that found nothing must not add a
        // fourth.
        QCOMPARE(selected.count(), 3);
        QTest::keyClick(view, Qt::Key_Enter);
        QCOMPARE(opened.count(), 1);
        QCOMPARE(opened.takeFirst().at(0).toInt(), 2);

        // Orion (centre 310, 110) is framed as hover frames it: pixels 307 and 312 across.
        const QImage shown = Shown(view);
        // The frame goes from 3 pixels before the centre to 2 after it, as with Sol at (300, 300)
        // and its 297 and 302. The black pixels at 308 and 313 show that it is one pixel thick.
        QCOMPARE(px(shown, 307, 108), map::kWhite);
        QCOMPARE(px(shown, 312, 108), map::kWhite);
        QCOMPARE(px(shown, 308, 108), map::kBlack);
        QCOMPARE(px(shown, 313, 108), map::kBlack);
    }

    void aMarkedPlayersColoniesAndFleetsAreFramed()
    {
        TestDoc doc(0);
        SaveImage &image = doc.GetImage();
        FreeAllColonies(image);
        image.player(0).setName("Oraborus");
        image.player(1).setName("Ssslauk");
        PutStar(image, 0, {"Sol", 200, 200});  // pixel (210, 210), player 1's
        PutStar(image, 1, {"Vega", 300, 100}); // pixel (310, 110), nobody's
        // The last argument is the player, here the one marked below.
        PutColony(image, 0, 0, 0, 1);
        PutShip(image, 0, {"Scout", 400, 300, 1, ShipStatus::kTravellingPlayer, 1000, 2}); // marker (410, 310)
        PutShip(image, 1, {"Other", 100, 300, 0, ShipStatus::kTravellingPlayer, 1000, 2});
        CNuvaskView view(doc);
        view.resize(600, 600);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // Taken before anything is marked: it is the reference for the places the mark must leave
        // alone and for the picture after the mark is removed.
        const QImage plain = Shown(&view);
        view.setMarkedPlayer(1);
        const QImage marked = Shown(&view);
        QCOMPARE(px(marked, 207, 210), map::kWhite); // Sol's frame
        QCOMPARE(px(plain, 207, 210), map::kBlack);
        QCOMPARE(px(marked, 307, 110), px(plain, 307, 110)); // Vega unframed
        QCOMPARE(px(marked, 408, 305), map::kWhite);         // Scout's frame
        // The same offset from the marker as for Scout, 2 left and 5 up, but at Other's marker
        // (110, 310), which belongs to player 0.
        QCOMPARE(px(marked, 108, 305), px(plain, 108, 305)); // the other player's fleet is not
        view.setMarkedPlayer(std::nullopt);
        // Removing the mark must bring back the whole picture, not just the pixels read above.
        QCOMPARE(Shown(&view), plain);
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc output is included after it
// because the class with Q_OBJECT is defined in this source and not in a header.
QTEST_MAIN(MapZoomTest)
#include "MapZoomTest.moc"
