// The map window: hover highlights, dragging systems and fleets with the mouse, and the
// double click it reports. This program links no editor: what a double click opens is
// the application's, and the build fails if the map tries to open one itself.
#include "DialogTestSupport.h"
#include "DragCursors.h"
#include "GameTestSupport.h"
#include "MapFixtures.h"
#include "MapGeometry.h"
#include "NuvaskView.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QUndoStack>
#include <QtTest>

#include <memory>
#include <optional>
#include <vector>

using namespace nuvask;
using namespace nuvask::testing;

namespace {

using TestView = CNuvaskView;

// A shown view over a test document of the given galaxy size.
struct Map
{
    explicit Map(std::uint8_t galaxySize = 0) : doc(galaxySize)
    {
        view = std::make_unique<TestView>(doc);
        // A window of 600 x 600 has room for the whole map, which is painted from pixel (5, 5) on.
        // The tests can therefore use window coordinates and map pixels as the same thing.
        view->resize(600, 600);
        view->show();
        // Mouse events and grabs need a window that is really on screen, so the constructor waits
        // for it; when the wait times out the test is marked as failed here.
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    }
    SaveImage &image() { return doc.GetImage(); }

    // The order of these two members matters: the view is built over doc and, as members are
    // destroyed in reverse, is gone before the document it works on.
    TestDoc doc;
    std::unique_ptr<TestView> view;
};

// Press over what `from` highlights, drag with the button held, release at `to`.
void Drag(QWidget *view, QPoint from, QPoint to)
{
    // The press takes hold of whatever the last move highlighted and looks for nothing by itself,
    // so the hover has to come first. Without it the drag would start with nothing held.
    Hover(view, from);
    QTest::mousePress(view, Qt::LeftButton, {}, from);
    QTest::mouseMove(view, to);
    QTest::mouseRelease(view, Qt::LeftButton, {}, to);
}

// Grabs the view as it is painted now. The fixed RGB32 format matters to the callers that compare
// whole images: QImage equality fails for images of different formats even when their colours
// agree, and Label builds its image in RGB32 as well.
QImage Shown(QWidget *view)
{
    return view->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Sets the alpha byte to full, so that a comparison with an opaque map colour depends on red,
// green and blue alone.
QRgb px(const QImage &image, int x, int y)
{
    return image.pixel(x, y) | 0xFF000000u;
}

// The label as the view draws it: white on black in the default font, unsmoothed.
QImage Label(const QWidget *view, const QString &text)
{
    QFont font = view->font();
    // Without smoothing the text consists of pure white and pure black pixels, which is what lets
    // ShowsLabel ask for exact equality instead of a tolerance.
    font.setStyleStrategy(QFont::NoAntialias);
    const QFontMetrics fm(font);
    QImage label(fm.horizontalAdvance(text), fm.height(), QImage::Format_RGB32);
    label.fill(Qt::black);
    QPainter p(&label);
    p.setFont(font);
    p.setPen(Qt::white);
    // drawText takes the baseline, so the ascent puts the top of the text at row 0 of an image
    // that is exactly one line high and one text advance wide.
    p.drawText(0, fm.ascent(), text);
    return label;
}

// Cuts a piece as large as the expected label out of the window and compares it pixel by pixel.
// The black background counts too, so a label one pixel off, or one with map showing through, does
// not match.
bool ShowsLabel(QWidget *view, QPoint topLeft, const QString &text)
{
    const QImage expected = Label(view, text);
    return Shown(view).copy(QRect(topLeft, expected.size())) == expected;
}

// A one-pixel white frame around left..right-1, top..bottom-1, with the map inside it.
bool ShowsFrame(QWidget *view, const QImage &map, int left, int top, int right, int bottom)
{
    // The right and bottom bounds are exclusive. With 197, 197, 203, 203 the area is 6 x 6 pixels:
    // the 20 on the edge must be white and the 4 x 4 inside must equal the plain map, so a frame
    // that wiped the system would fail. Pixels outside the frame are not looked at.
    const QImage shown = Shown(view);
    for (int x = left; x < right; ++x) {
        for (int y = top; y < bottom; ++y) {
            const bool edge = x == left || x == right - 1 || y == top || y == bottom - 1;
            if (px(shown, x, y) != (edge ? map::kWhite : px(map, x, y)))
                return false;
        }
    }
    return true;
}

// What the view reported of each double click: the system's and the ship's index.
struct DoubleClicks
{
    explicit DoubleClicks(CNuvaskView &view)
    {
        // The connection has no context object and lasts as long as the view, while the lambda
        // writes into this recorder through its captured pointer. A recorder must therefore
        // outlive the last double click sent to its view; the tests create it just before the
        // clicks and keep it to the end of the slot.
        QObject::connect(&view, &CNuvaskView::doubleClicked, [this](std::optional<int> system, std::optional<int> ship) {
            seen.push_back({system, ship});
        });
    }
    struct Click
    {
        // Empty when no system was highlighted at the click, otherwise its index in the image;
        // ship works the same way. Both are filled when a fleet is held over a system.
        std::optional<int> system;
        std::optional<int> ship;
    };
    std::vector<Click> seen;
};

} // namespace

// Qt Test runs the private slots one by one, with a slot ending in _data supplying the rows for
// its namesake. Tests of the view fill the image directly, paint once, and then move the pointer,
// so that it finds what was just put there. In galaxy size 0 one unit is one pixel and unit 0 lies
// at pixel 10: a system at 190 is drawn around 200. A MessageBoxRecorder, where present, collects
// the messages that refused drops raise.
class MapViewTest : public QObject
{
    Q_OBJECT

private slots:
    void paintShowsTheMapOnlyWhenAGameIsReady_data()
    {
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<bool>("ready");
        QTest::newRow("no game") << false << false;
        // Being loaded is not enough: a game whose map is held back must leave the window as white
        // as no game at all.
        QTest::newRow("map held back") << true << false;
        QTest::newRow("ready") << true << true;
    }

    void paintShowsTheMapOnlyWhenAGameIsReady()
    {
        QFETCH(bool, loaded);
        QFETCH(bool, ready);
        Map m;
        m.doc.setFlags(loaded, ready);
        PutStar(m.image(), 0, {"Sol", 90, 90});
        const QImage shown = Shown(m.view.get());
        const bool drawn = loaded && ready;
        // (5, 5) is the first pixel of the black field, and (100, 100) is the centre of Sol, whose
        // units are 90 and 90. The two probes after these lie right of the field and before its
        // corner, so they stay white in each row.
        QCOMPARE(px(shown, 5, 5), drawn ? map::kBlack : map::kWhite);
        QCOMPARE(px(shown, 100, 100), drawn ? map::kSystemColors[4] : map::kWhite);
        QCOMPARE(px(shown, 530, 200), map::kWhite);
        QCOMPARE(px(shown, 2, 2), map::kWhite);
    }

    void dragCursorsPointWithTheirTopLeftPixel()
    {
        for (DragKind kind : {DragKind::System, DragKind::Fleet}) {
            const QCursor cursor = DragCursor(kind);
            QCOMPARE(cursor.shape(), Qt::BitmapCursor);
            // The hot spot is the arrow's tip, and the picture must be opaque black there: the
            // pixel that the user sees pointing is the one that the drop is measured from.
            QCOMPARE(cursor.hotSpot(), QPoint(0, 0));
            const QImage picture = DragCursorImage(kind);
            QCOMPARE(picture.size(), QSize(32, 32));
            QCOMPARE(picture.pixel(0, 0), qRgba(0, 0, 0, 255));
            QCOMPARE(qAlpha(picture.pixel(31, 0)), 0);
            for (int y = 0; y < 32; ++y) {
                for (int x = 0; x < 32; ++x) {
                    const QRgb p = picture.pixel(x, y);
                    // Three kinds of pixel are allowed: fully transparent, opaque black and opaque
                    // white. For a transparent pixel just the alpha is checked, so its colour
                    // bytes may hold anything.
                    QVERIFY(qAlpha(p) == 0 || p == qRgba(0, 0, 0, 255) || p == qRgba(255, 255, 255, 255));
                }
            }
        }
        // One arrow and one "Move"; the second word differs.
        const QImage system = DragCursorImage(DragKind::System);
        const QImage fleet = DragCursorImage(DragKind::Fleet);
        // Rows 0 to 23 are common to both pictures and rows 24 to 31 hold the word that tells them
        // apart, so a change to the shared part has to reach both.
        QCOMPARE(system.copy(0, 0, 32, 24), fleet.copy(0, 0, 32, 24));
        QVERIFY(system.copy(0, 24, 32, 8) != fleet.copy(0, 24, 32, 8));
    }

    // --- hover ---------------------------------------------------------------------------

    void hoverFramesAndNamesTheSystem_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("color");
        QTest::addColumn<QString>("text");
        // The distance from the centre to the last drawn pixel of the framed area, twice the
        // radius of the shape: radius 1 gives 2, radius 3 gives 6, and the black hole's 8 gives
        // 16.
        QTest::addColumn<int>("d");
        QTest::newRow("small") << 2 << 4 << "Sol" << 2;
        QTest::newRow("big") << 0 << 1 << "Sol" << 6;
        // The record is still named Sol and has size code 1, but the colour code decides: the
        // label reads Black Hole and the frame takes the hole's own distance.
        QTest::newRow("black hole") << 1 << int(StarRecord::kBlackHole) << "Black Hole" << 16;
    }

    void hoverFramesAndNamesTheSystem()
    {
        QFETCH(int, size);
        QFETCH(int, color);
        QFETCH(QString, text);
        QFETCH(int, d);
        Map m;
        PutStar(m.image(), 0, {"Sol", 190, 190, static_cast<std::uint8_t>(size), static_cast<std::uint8_t>(color)});
        const QImage map = Shown(m.view.get());

        // Three pixels right of and four above the centre, so the system has to be found near the
        // pointer and not just under it.
        Hover(m.view.get(), {203, 196});
        QCOMPARE(m.view->hoverStar(), std::optional(m.image().star(0)));
        // For d = 2 the frame runs from 197 to 202, just around the cross at 198 to 201. The
        // highlight may need a pass of the event loop to show, hence the retrying check.
        QTRY_VERIFY(ShowsFrame(m.view.get(), map, 200 - d - 1, 200 - d - 1, 200 + d + 1, 200 + d + 1));
        // The label starts at 200 + d + 2, which leaves one column free after the frame's last
        // pixel at 200 + d; its top row is the frame's top row.
        QVERIFY(ShowsLabel(m.view.get(), {200 + d + 2, 200 - d - 1}, text));

        Hover(m.view.get(), {300, 300});
        QVERIFY(!m.view->hoverStar());
        // Once the pointer is over empty map, the whole window must equal the earlier picture, so
        // no pixel of the frame or the label may stay behind.
        QTRY_COMPARE(Shown(m.view.get()), map);
    }

    // The pointer's text is for the map in sight: a drag held beyond it, or a pointer that left,
    // points at nothing; a drag keeps its system when the pointer leaves.
    void thePointerOffTheMapPointsAtNothing()
    {
        Map m;
        PutStar(m.image(), 0, {"Sol", 190, 190});
        m.view->repaint();
        Hover(m.view.get(), {201, 201});
        QCOMPARE(m.view->pointerText(), PointerText({201, 201}, m.view->index().scale()));
        QTest::mousePress(m.view.get(), Qt::LeftButton, {}, {201, 201});
        QTest::mouseMove(m.view.get(), {300, 650}); // below the window, the button held
        QCOMPARE(m.view->pointerText(), QString());
        // The text for the pointer is gone but the drag is not: the two are separate states, and
        // leaving the map must end just the first.
        QVERIFY(m.view->draggingSystem());
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(m.view.get(), &leave);
        // The leave event comes with the button down. If it cleared the highlight as it does
        // without a drag, the system being dragged would be lost and coming back could not
        // continue the move.
        QVERIFY(m.view->hoverStar());
        QTest::mouseMove(m.view.get(), {300, 300});
        QCOMPARE(m.view->pointerText(), PointerText({300, 300}, m.view->index().scale()));
        QTest::mouseMove(m.view.get(), {201, 201});
        // Releasing one pixel from Sol's centre counts as its own place, so the drag ends without
        // a move and the second half starts with Sol where it was.
        QTest::mouseRelease(m.view.get(), Qt::LeftButton, {}, {201, 201}); // back in its place

        Hover(m.view.get(), {201, 201});
        QVERIFY(m.view->hoverStar());
        // The same event without a drag clears the highlight and both texts.
        QApplication::sendEvent(m.view.get(), &leave);
        QVERIFY(!m.view->hoverStar());
        QCOMPARE(m.view->pointerText(), QString());
        QCOMPARE(m.view->hoverText(), QString());
    }

    // With the names on the map, the hover and the keyboard's selection frame the system and
    // draw no second name over the one shown; only the frame differs from the map.
    void noSecondNameWhereTheMapShowsNames()
    {
        Map m;
        PutStar(m.image(), 0, {"Sol", 190, 190});
        // The first flag puts the names on the map. The picture is taken after this, so the name
        // is already part of what the highlighted window is compared with.
        m.view->setOverlays({true, false});
        const QImage named = Shown(m.view.get());
        Hover(m.view.get(), {203, 196});
        QVERIFY(m.view->hoverStar());
        QTRY_VERIFY(ShowsFrame(m.view.get(), named, 197, 197, 203, 203));
        QImage expected = named;
        {
            QPainter p(&expected);
            p.setPen(Qt::white);
            // With a one pixel pen drawRect covers one pixel more than the given size, so 5 and 5
            // from 197 paint the edge from 197 to 202: the same frame as the bounds 197 and 203
            // above.
            p.drawRect(197, 197, 5, 5);
        }
        // Comparing the whole window, and not just the frame, is what proves that no second name
        // appeared anywhere.
        QCOMPARE(Shown(m.view.get()), expected);
        Hover(m.view.get(), {300, 300});
        // The pointer was moved away first, so the frame seen now comes from the selection alone.
        // It must look exactly like the one for the hover.
        m.view->selectSystem(0);
        QTRY_COMPARE(Shown(m.view.get()), expected);

        // Names off: the hover's label is the only name, and it is drawn.
        m.view->selectSystem(std::nullopt);
        // The selection is dropped before the names go off; otherwise the label found below might
        // belong to it and not to the hover.
        m.view->setOverlays({false, false});
        Hover(m.view.get(), {203, 196});
        QTRY_VERIFY(ShowsLabel(m.view.get(), {204, 197}, QStringLiteral("Sol")));
    }

    // Near the right edge of a window as wide as the main window's, a label that would not fit
    // goes to the left of its mark, as far from it as it would stand on the right.
    void hoverLabelsStayInsideTheWindow_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("color");
        QTest::addColumn<QPoint>("mark"); // pixel of the system, or of the lone ship
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("labelRight"); // one past the label's last pixel
        // The frame around 510 spans 493 to 526. On the right the label would start at 528, after
        // one free column; mirrored, it ends at 491 with column 492 free, so one past its end is
        // 492.
        QTest::newRow("black hole") << "Nyx" << int(StarRecord::kBlackHole) << QPoint(510, 200) << "Black Hole" << 510 - 16 - 2;
        QTest::newRow("long name") << "Alpha Centauri" << 4 << QPoint(500, 200) << "Alpha Centauri" << 500 - 2 - 2;
        // An empty name stands for a ship with no system. Its frame starts two pixels left of the
        // marker, at 513, and two columns stay free, so one past the label's end is 511.
        QTest::newRow("fleet") << "" << 0 << QPoint(515, 300) << "Fleet" << 515 - 4;
        // Here -1 says that the label keeps its usual place on the right, starting at 504. The
        // mark is the same as for the long name, so the text's width alone makes the difference.
        QTest::newRow("fits on the right") << "Sol" << 4 << QPoint(500, 200) << "Sol" << -1;
    }

    void hoverLabelsStayInsideTheWindow()
    {
        QFETCH(QString, name);
        QFETCH(int, color);
        QFETCH(QPoint, mark);
        QFETCH(QString, text);
        QFETCH(int, labelRight);
        Map m;
        // The narrow width is the point of the test: at 600 there would be more room to the right
        // of the marks.
        m.view->resize(550, 420);
        const std::string stored = name.toStdString();
        if (name.isEmpty())
            PutShip(m.image(), 0, {"Lone", mark.x() - 10, mark.y() - 10, 3});
        else
            PutStar(m.image(), 0, {stored, mark.x() - 10, mark.y() - 10, 2, static_cast<std::uint8_t>(color)});
        m.view->repaint();

        Hover(m.view.get(), mark);
        QVERIFY(m.view->hoverStar() || m.view->hoverFleet());
        const int width = Label(m.view.get(), text).width();
        // A fleet's label starts five rows above its marker, a system's at the top row of its
        // frame: 16 + 1 rows above a black hole and 2 + 1 above a small system.
        const int top = name.isEmpty() ? mark.y() - 5 : mark.y() - (color == StarRecord::kBlackHole ? 16 : 2) - 1;
        const int left = labelRight >= 0 ? labelRight - width : mark.x() + 2 + 2;
        // Checks the row itself. Text widths depend on the machine's font, and an expected place
        // that ran past the window would make the comparison below meaningless.
        QVERIFY(left + width <= 550);
        QTRY_VERIFY(ShowsLabel(m.view.get(), {left, top}, text));
    }

    // A repaint wipes the highlight; the pointer still on the system brings it back.
    void theHighlightReturnsAfterARepaint()
    {
        Map m;
        PutStar(m.image(), 0, {"Sol", 190, 190});
        const QImage map = Shown(m.view.get());
        Hover(m.view.get(), {200, 200});
        QVERIFY(ShowsFrame(m.view.get(), map, 197, 197, 203, 203));
        // Switching the grid off and on again redraws the map twice and ends with the same
        // picture, so the comparison with the earlier image can be exact and shows just the
        // missing highlight.
        m.view->OnViewGrid();
        m.view->OnViewGrid();
        QCOMPARE(Shown(m.view.get()), map);
        // The pointer must move for the frame to come back, and one pixel is enough although the
        // system under it has not changed.
        Hover(m.view.get(), {201, 200});
        QVERIFY(ShowsFrame(m.view.get(), map, 197, 197, 203, 203));
    }

    void aNewGameForgetsWhatWasHighlighted()
    {
        Map m;
        PutStar(m.image(), 0, {"Sol", 190, 190});
        m.view->repaint();
        Hover(m.view.get(), {200, 200});
        QVERIFY(m.view->hoverStar());
        // The signal is sent by itself, with the image left as it was. Sol is still under the
        // pointer, so the highlight can go only because the view forgets it.
        emit m.doc.documentReset();
        QVERIFY(!m.view->hoverStar());
        DoubleClicks clicks(*m.view);
        // A double click reports what is highlighted and does not search anew. After the reset
        // nothing is, so no report comes even though the click lands right on Sol.
        QTest::mouseDClick(m.view.get(), Qt::LeftButton, {}, {200, 200});
        QTest::mouseRelease(m.view.get(), Qt::LeftButton, {}, {200, 200});
        QVERIFY(clicks.seen.empty());
    }

    void hoverStopsAtTheGalaxyEdge_data()
    {
        QTest::addColumn<QPoint>("system"); // pixel
        QTest::addColumn<QPoint>("inside");
        QTest::addColumn<QPoint>("beyond");
        // The galaxy ends at pixel 516 across and 410 down. In both rows the system is three
        // pixels from the point beyond, near enough to be found, so the edge alone keeps the
        // pointer from finding it.
        QTest::newRow("x 517") << QPoint(514, 300) << QPoint(516, 300) << QPoint(517, 300);
        QTest::newRow("y 411") << QPoint(300, 408) << QPoint(300, 410) << QPoint(300, 411);
    }

    void hoverStopsAtTheGalaxyEdge()
    {
        QFETCH(QPoint, system);
        QFETCH(QPoint, inside);
        QFETCH(QPoint, beyond);
        Map m;
        PutStar(m.image(), 0, {"Edge", system.x() - 10, system.y() - 10});
        m.view->repaint();
        // Beyond the edge nothing is highlighted...
        Hover(m.view.get(), beyond);
        QVERIFY(!m.view->hoverStar());
        // ...and nothing that is highlighted goes, even over the white margin.
        Hover(m.view.get(), inside);
        QVERIFY(m.view->hoverStar());
        Hover(m.view.get(), beyond);
        QVERIFY(m.view->hoverStar());
        Hover(m.view.get(), beyond + QPoint(30, 30));
        // The order of moves decides: outside the galaxy the pointer neither finds nor lets go.
        // This point, 30 further on both axes, is off the black field, and a system found inside
        // is still held there.
        QVERIFY(m.view->hoverStar());
    }

    void hoverFramesAndNamesAFleet()
    {
        Map m;
        PutStar(m.image(), 0, {"Sol", 100, 200});      // pixel (110, 210)
        PutShip(m.image(), 0, {"Scout", 100, 200, 3}); // drawn at (120, 200)
        PutShip(m.image(), 1, {"Lone", 290, 290, 3});  // no system near: at (300, 300)
        const QImage map = Shown(m.view.get());

        Hover(m.view.get(), {124, 196});
        QCOMPARE(m.view->hoverFleet(), std::optional(m.image().ship(0)));
        // A ship at a system is drawn ten pixels right of and ten above it, here at (120, 200).
        // The frame around that marker is 9 pixels wide, 118 to 126, and 13 high, 194 to 206.
        QTRY_VERIFY(ShowsFrame(m.view.get(), map, 118, 194, 127, 207));
        // Unlike a system's label, this one leaves two columns free after the frame and starts one
        // row below its top.
        QVERIFY(ShowsLabel(m.view.get(), {129, 195}, QStringLiteral("Fleet")));

        // A ship at status 0 away from every system is found where it is drawn.
        Hover(m.view.get(), {305, 305});
        QCOMPARE(m.view->hoverFleet(), std::optional(m.image().ship(1)));
        Hover(m.view.get(), {310, 290}); // where the offset would have put it
        // The offset belongs to ships beside a system. If the search applied it to the lone ship
        // as well, the pointer would find it at (310, 290), where nothing is drawn.
        QVERIFY(!m.view->hoverFleet());
        QTRY_COMPARE(Shown(m.view.get()), map);
    }

    // A fleet found before stays with its own place: highlighting a system lets it go.
    void aSystemHighlightLetsTheFleetGo()
    {
        Map m;
        PutStar(m.image(), 0, {"Sol", 100, 200});
        PutShip(m.image(), 0, {"Scout", 100, 200, 3});
        m.view->repaint();
        Hover(m.view.get(), {118, 203}); // the marker at (120, 200); Sol at (110, 210) is 8 px off
        QVERIFY(m.view->hoverFleet());
        // Three pixels from Sol on both axes and seven from the marker's point, so the system is
        // what the pointer finds now. Holding on to the fleet too would make a double click report
        // both.
        Hover(m.view.get(), {113, 207});
        QVERIFY(m.view->hoverStar());
        QVERIFY(!m.view->hoverFleet());
    }

    void withSystemsOffOnlyFleetsAreFound()
    {
        Map m;
        PutStar(m.image(), 0, {"Sol", 100, 200});
        PutShip(m.image(), 0, {"Scout", 100, 200, 3});
        m.view->repaint();
        Hover(m.view.get(), {110, 210});
        QVERIFY(m.view->hoverStar());
        m.view->OnViewSystems();
        // Checked before the pointer moves again: hiding the layer must itself drop the highlight.
        QVERIFY(!m.view->hoverStar()); // nothing hidden stays highlighted
        Hover(m.view.get(), {111, 211});
        QVERIFY(!m.view->hoverStar());
        Hover(m.view.get(), {121, 201});
        // The ship is still found beside its system's place although the system is hidden, just as
        // the map goes on drawing it there.
        QCOMPARE(m.view->hoverFleet(), std::optional(m.image().ship(0)));
        m.view->OnViewShips();
        QVERIFY(!m.view->hoverFleet());
        DoubleClicks clicks(*m.view);
        QTest::mouseDClick(m.view.get(), Qt::LeftButton, {}, {121, 201});
        QTest::mouseRelease(m.view.get(), Qt::LeftButton, {}, {121, 201});
        QVERIFY(clicks.seen.empty());
    }

    void drawingNeverPutsAShipBack()
    {
        Map m;
        MessageBoxRecorder boxes;
        // Recorded as travelling with no turns left, which makes the ship a stranded one. The
        // index lists it as such, but painting must not change its record.
        PutShip(m.image(), 9, {"Late", 400, 100, 11, ShipStatus::kTravellingNonPlayer, 501, 0});
        const auto before = CopyOf(m.image());
        // Drawing is asked for in several ways and the event loop then runs, so that a change
        // postponed to a later event would also show in the comparison.
        m.view->RenderMap();
        m.view->repaint();
        m.view->RenderMap();
        QCoreApplication::processEvents();
        COMPARE_IMAGES(m.image(), *before);
        QCOMPARE(m.view->index().strandedShips(), std::vector<int>{9});
        QVERIFY(boxes.boxes().empty());

        // An edit puts it back as part of its own step; the undo brings the ship back as it
        // was, and the next paints leave it so.
        QSignalSpy putBack(&m.doc, &CNuvaskDoc::shipsPutBack);
        // The edit itself changes nothing; putting the ship back is work that the document adds to
        // the step. The signal therefore counts one, and undoing this step has to restore the
        // stranded record too.
        QVERIFY(m.doc.Edit(QStringLiteral("Edit Ships"), [](SaveImage &) {}));
        QCOMPARE(m.image().ship(9).status(), ShipStatus::kAtSystem);
        QCOMPARE(putBack.count(), 1);
        m.doc.GetUndoStack().undo();
        m.view->repaint();
        m.view->RenderMap();
        QCoreApplication::processEvents();
        COMPARE_IMAGES(m.image(), *before);
        // Still one: drawing the stranded ship again after the undo must not repair it or announce
        // it a second time.
        QCOMPARE(putBack.count(), 1);
        // The announcing is the application's: the map shows no box.
        QVERIFY(boxes.boxes().empty());
    }

    // --- undo steps ----------------------------------------------------------------------

    void dropsAreStepsNamedAfterWhatMoved_data()
    {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<QString>("step"); // empty: none
        QTest::newRow("system") << QPoint(300, 300) << QPoint(400, 200) << QStringLiteral("Move System Sol");
        // The drop is five pixels from the other system on both axes, so the move is refused.
        QTest::newRow("system too close") << QPoint(300, 300) << QPoint(105, 105) << QString();
        QTest::newRow("system off the map") << QPoint(300, 300) << QPoint(515, 200) << QString();
        QTest::newRow("system back in place") << QPoint(300, 300) << QPoint(304, 304) << QString();
        // Sol is at (300, 300), so the ship at it is picked up at its marker, ten right and ten
        // up, and dropped on the other system.
        QTest::newRow("ships at a system") << QPoint(310, 290) << QPoint(100, 100) << QStringLiteral("Move Fleet");
        QTest::newRow("ships at a system, no system") << QPoint(310, 290) << QPoint(200, 200) << QString();
        // This ship is under way and is drawn at its own position without the offset. It may be
        // dropped on empty map, unlike the ships at a system.
        QTest::newRow("ships under way") << QPoint(200, 400) << QPoint(250, 380) << QStringLiteral("Move Fleet");
        QTest::newRow("ships under way, in place") << QPoint(200, 400) << QPoint(203, 402) << QString();
    }

    void dropsAreStepsNamedAfterWhatMoved()
    {
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(QString, step);
        Map m;
        MessageBoxRecorder boxes;
        PutStar(m.image(), 0, {"Other", 90, 90});
        PutStar(m.image(), 1, {"Sol", 290, 290});
        PutShip(m.image(), 0, {"Own", 290, 290, 0});
        PutShip(m.image(), 1, {"Lead", 190, 390, 0, ShipStatus::kTravellingPlayer, 1000, 3});
        m.view->repaint();
        const auto before = CopyOf(m.image());
        Drag(m.view.get(), from, to);
        QUndoStack &stack = m.doc.GetUndoStack();
        if (step.isEmpty()) {
            // A refused drop and a drop in place look alike here: no undo step at all, not even an
            // empty one, and an untouched image.
            QCOMPARE(stack.count(), 0);
            COMPARE_IMAGES(m.image(), *before);
            return;
        }
        QCOMPARE(stack.count(), 1);
        QCOMPARE(stack.undoText(), step);
        const auto after = CopyOf(m.image());
        QVERIFY(!(*after == *before));

        // Undo rebuilds the index at once: what the pointer finds is where the image says.
        Hover(m.view.get(), from);
        stack.undo();
        COMPARE_IMAGES(m.image(), *before);
        // The highlight set just before the undo must not survive it, since the system or ship it
        // stands for may now be somewhere else.
        QVERIFY(!m.view->hoverStar() && !m.view->hoverFleet());
        QCOMPARE(m.view->index().FindStarInRect(295, 295, 305, 305), std::optional(m.image().star(1)));
        QCOMPARE(m.view->index().ships().size(), std::size_t(2));
        QCOMPARE(m.view->index().ships()[1].marker, QPoint(200, 400));
        stack.redo();
        COMPARE_IMAGES(m.image(), *after);
        // After the redo Sol has left its old place only in the row that moved it. In the fleet
        // rows it never moved and must still be found there.
        QCOMPARE(m.view->index().FindStarInRect(295, 295, 305, 305).has_value(), step != QStringLiteral("Move System Sol"));
    }

    // --- dragging systems ---------------------------------------------------------------

    void systemDropGivesGalaxyUnits_data()
    {
        QTest::addColumn<int>("galaxySize");
        QTest::addColumn<int>("unit");
        QTest::addColumn<QPoint>("expected");
        QTest::newRow("size 0") << 0 << 1 << QPoint(100, 200);
        // Size 3 has three units to a pixel: dropping at pixel (110, 210) gives (110 - 10) * 3 =
        // 300 and (210 - 10) * 3 = 600.
        QTest::newRow("size 3") << 3 << 3 << QPoint(300, 600);
    }

    void systemDropGivesGalaxyUnits()
    {
        QFETCH(int, galaxySize);
        QFETCH(int, unit);
        QFETCH(QPoint, expected);
        Map m(static_cast<std::uint8_t>(galaxySize));
        MessageBoxRecorder boxes;
        PutStar(m.image(), 0, {"Other", 400 * unit, 50 * unit});
        PutStar(m.image(), 1, {"Sol", 290 * unit, 290 * unit}); // pixel (300, 300)
        const int sx = 290 * unit;
        const int sy = 290 * unit;
        // The ships test who goes along with the system. Those at a system and up to 10 units away
        // on either axis do, whoever owns them; one passing through does not, nor does one 11
        // units away. The limit is in galaxy units, so it is the same in size 3, where 10 units
        // are little more than three pixels.
        PutShip(m.image(), 0, {"Own", sx, sy, 0});
        PutShip(m.image(), 1, {"Rival", sx + 10, sy - 10, 5, ShipStatus::kAtSystem, 0});
        PutShip(m.image(), 2, {"Amoeba", sx - 10, sy + 10, 10});
        PutShip(m.image(), 3, {"Passing", sx, sy, 2, ShipStatus::kTravellingPlayer, 1000, 3});
        PutShip(m.image(), 4, {"Apart", sx + 11, sy, 2});
        m.view->repaint();

        Hover(m.view.get(), {300, 300});
        QTest::mousePress(m.view.get(), Qt::LeftButton, {}, {300, 300});
        QVERIFY(m.view->draggingSystem());
        QCOMPARE(m.view->cursor().shape(), Qt::BitmapCursor);
        QTest::mouseMove(m.view.get(), {200, 250});
        QCOMPARE(m.view->cursor().shape(), Qt::BitmapCursor);
        // Released away from the last move at (200, 250): the place of the release decides, not
        // the last place the pointer was seen.
        QTest::mouseRelease(m.view.get(), Qt::LeftButton, {}, {110, 210});

        QVERIFY(boxes.boxes().empty());
        const StarRecord sol = m.image().star(1);
        QCOMPARE(QPoint(sol.x(), sol.y()), expected);
        for (int i : {0, 1, 2}) {
            const ShipRecord ship = m.image().ship(i);
            QCOMPARE(QPoint(ship.x(), ship.y()), expected);
            // The location is the index of the moved system. The rival was recorded at system 0
            // and must now name system 1, where it stands.
            QCOMPARE(ship.location(), 1);
        }
        QCOMPARE(QPoint(m.image().ship(3).x(), m.image().ship(3).y()), QPoint(sx, sy));
        QCOMPARE(m.image().ship(3).location(), 1000);
        QCOMPARE(m.image().ship(4).x(), sx + 11);
        QVERIFY(m.doc.IsModified());
        QVERIFY(!m.view->hoverStar());
        QVERIFY(!m.view->draggingSystem());
        QCOMPARE(m.view->cursor().shape(), Qt::ArrowCursor);
        // The map shows the system at its new place.
        QCOMPARE(px(Shown(m.view.get()), 111, 210), map::kSystemColors[4]);
    }

    void systemDropMustStayOnTheMap_data()
    {
        QTest::addColumn<QPoint>("drop");
        QTest::addColumn<bool>("accepted");
        // A system may be dropped from 10 to 511 across and from 10 to 405 down, both ends
        // included. That is five pixels short of the galaxy's right and bottom edges, 516 and 410.
        QTest::newRow("x 511") << QPoint(511, 200) << true;
        QTest::newRow("x 512") << QPoint(512, 200) << false;
        QTest::newRow("y 405") << QPoint(200, 405) << true;
        QTest::newRow("y 406") << QPoint(200, 406) << false;
        QTest::newRow("x 10, y 10") << QPoint(10, 10) << true;
        QTest::newRow("x 9") << QPoint(9, 200) << false;
        QTest::newRow("y 9") << QPoint(200, 9) << false;
    }

    void systemDropMustStayOnTheMap()
    {
        QFETCH(QPoint, drop);
        QFETCH(bool, accepted);
        Map m;
        MessageBoxRecorder boxes;
        PutStar(m.image(), 0, {"Sol", 290, 290});
        m.view->repaint();
        Drag(m.view.get(), {300, 300}, drop);
        const StarRecord sol = m.image().star(0);
        if (accepted) {
            QVERIFY(boxes.boxes().empty());
            QCOMPARE(QPoint(sol.x(), sol.y()), drop - QPoint(10, 10));
            QVERIFY(m.doc.IsModified());
        } else {
            QCOMPARE(boxes.boxes().size(), std::size_t(1));
            QCOMPARE(boxes.boxes()[0].text, QStringLiteral("Star exceeds map positions"));
            QCOMPARE(boxes.boxes()[0].caption, QStringLiteral("Error"));
            QCOMPARE(boxes.boxes()[0].style, MessageStyle::Ok | MessageStyle::IconError);
            QCOMPARE(QPoint(sol.x(), sol.y()), QPoint(290, 290));
            QVERIFY(!m.doc.IsModified());
        }
    }

    void systemDropNearAnotherSystemIsRefused()
    {
        Map m;
        MessageBoxRecorder boxes;
        PutStar(m.image(), 0, {"Sol", 290, 290});
        PutStar(m.image(), 1, {"Vega", 100, 100}); // pixel (110, 110)
        PutShip(m.image(), 0, {"Own", 290, 290});
        m.view->repaint();
        // Ten pixels right of and eight below Vega, which is too close. The refusal covers the
        // whole move: the ship at Sol must stay along with the system.
        Drag(m.view.get(), {300, 300}, {120, 118});
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Vega system is too close!")});
        QCOMPARE(boxes.boxes()[0].caption, QStringLiteral("Atention"));
        QCOMPARE(boxes.boxes()[0].style, MessageStyle::Ok | MessageStyle::IconError);
        QCOMPARE(m.image().star(0).x(), 290);
        QCOMPARE(m.image().ship(0).x(), 290);
        QVERIFY(!m.doc.IsModified());
    }

    void systemDroppedBackInPlaceDoesNothing()
    {
        Map m;
        MessageBoxRecorder boxes;
        PutStar(m.image(), 0, {"Sol", 290, 290});
        m.view->repaint();
        // Nine pixels off on both axes still counts as the system's own place, so there is neither
        // a move nor a message.
        Drag(m.view.get(), {300, 300}, {309, 291});
        QVERIFY(boxes.boxes().empty());
        QCOMPARE(m.image().star(0).x(), 290);
        QCOMPARE(m.image().star(0).y(), 290);
        QVERIFY(!m.doc.IsModified());
    }

    void aMoveWithoutTheButtonEndsTheDrag()
    {
        Map m;
        MessageBoxRecorder boxes;
        PutStar(m.image(), 0, {"Sol", 290, 290});
        m.view->repaint();
        Hover(m.view.get(), {300, 300});
        QTest::mousePress(m.view.get(), Qt::LeftButton, {}, {300, 300});
        QVERIFY(m.view->draggingSystem());
        // The button went up outside the window; the next move comes without it.
        Hover(m.view.get(), {200, 200});
        QVERIFY(!m.view->draggingSystem());
        QCOMPARE(m.view->cursor().shape(), Qt::ArrowCursor);
        // The late release arrives when nothing is held any more. Without the reset by the move
        // before it, Sol would be dropped at (150, 150).
        QTest::mouseRelease(m.view.get(), Qt::LeftButton, {}, {150, 150});
        QCOMPARE(m.image().star(0).x(), 290);
        QVERIFY(boxes.boxes().empty());
    }

    // --- dragging fleets --------------------------------------------------------------------

    void shipsAtASystemGoToAnotherSystem()
    {
        Map m;
        MessageBoxRecorder boxes;
        PutStar(m.image(), 0, {"Sol", 100, 200});  // pixel (110, 210)
        PutStar(m.image(), 1, {"Vega", 300, 100}); // pixel (310, 110)
        PutShip(m.image(), 0, {"Own", 100, 200, 0});
        // Five units off Sol and recorded near it, this ship belongs to the same group, as does
        // the one ten units off. Picking up the marker takes them all, not just the ship it was
        // drawn for.
        PutShip(m.image(), 1, {"Rival", 95, 205, 4});
        PutShip(m.image(), 2, {"Hydra", 110, 190, 14});
        PutShip(m.image(), 3, {"Passing", 100, 200, 1, ShipStatus::kTravellingPlayer, 1001, 2});
        m.view->repaint();

        Hover(m.view.get(), {120, 200}); // the marker
        QTest::mousePress(m.view.get(), Qt::LeftButton, {}, {120, 200});
        QVERIFY(m.view->draggingFleet());
        QCOMPARE(m.view->cursor().shape(), Qt::BitmapCursor);
        QTest::mouseMove(m.view.get(), {314, 106});
        // While a fleet is dragged, systems under the pointer are still highlighted, and the fleet
        // is kept as well; an ordinary hover would let it go.
        QCOMPARE(m.view->hoverStar(), std::optional(m.image().star(1))); // the target is framed
        QTest::mouseRelease(m.view.get(), Qt::LeftButton, {}, {314, 106});

        QVERIFY(boxes.boxes().empty());
        for (int i : {0, 1, 2}) {
            const ShipRecord ship = m.image().ship(i);
            // The ships take the exact place of the system and not that of the pointer, which
            // would have given (304, 96).
            QCOMPARE(QPoint(ship.x(), ship.y()), QPoint(300, 100));
            QCOMPARE(ship.location(), 1);
        }
        QCOMPARE(QPoint(m.image().ship(3).x(), m.image().ship(3).y()), QPoint(100, 200));
        QVERIFY(m.doc.IsModified());
        QCOMPARE(m.view->cursor().shape(), Qt::ArrowCursor);
    }

    void shipsAtASystemNeedASystemToGoTo()
    {
        Map m;
        MessageBoxRecorder boxes;
        PutStar(m.image(), 0, {"Sol", 100, 200});
        PutShip(m.image(), 0, {"Own", 100, 200, 0});
        m.view->repaint();
        Drag(m.view.get(), {120, 200}, {300, 300});
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("On system ships must go\nfrom systems to systems")});
        QCOMPARE(boxes.boxes()[0].caption, QStringLiteral("Error"));
        QCOMPARE(boxes.boxes()[0].style, MessageStyle::Ok | MessageStyle::IconError);
        QCOMPARE(m.image().ship(0).x(), 100);
        QCOMPARE(m.image().ship(0).y(), 200);
        QCOMPARE(m.image().ship(0).location(), 0);
        QVERIFY(!m.doc.IsModified()); // nothing moved
    }

    void shipsUnderWayMoveAndKeepTheirCourse()
    {
        Map m(3);
        MessageBoxRecorder boxes;
        PutStar(m.image(), 0, {"Sol", 30, 30});
        PutShip(m.image(), 0, {"Lead", 900, 900, 0, ShipStatus::kTravellingPlayer, 1000, 4}); // pixel (310, 310)
        PutShip(m.image(), 1, {"Wing", 908, 892, 9, ShipStatus::kTravellingNonPlayer, 500, 2});
        PutShip(m.image(), 2, {"Parked", 900, 900, 0});
        m.view->repaint();
        // The lead ship is drawn at 900 / 3 + 10 = 310, and the drop at (210, 110) stands for
        // units (600, 300). The wing ship started eight units away and ends on the same spot, so
        // the group closes up.
        Drag(m.view.get(), {310, 310}, {210, 110});
        QVERIFY(boxes.boxes().empty());
        const ShipRecord lead = m.image().ship(0);
        const ShipRecord wing = m.image().ship(1);
        QCOMPARE(QPoint(lead.x(), lead.y()), QPoint(600, 300));
        QCOMPARE(QPoint(wing.x(), wing.y()), QPoint(600, 300));
        // Just the position changes: the destination and the turns left stay as recorded for both
        // ships.
        QCOMPARE(lead.location(), 1000);
        QCOMPARE(lead.turnsLeft(), 4);
        QCOMPARE(lead.speed(), 7);
        QCOMPARE(wing.location(), 500);
        QCOMPARE(wing.turnsLeft(), 2);
        // Parked stood on the very same units but is not under way, so it does not belong to the
        // group being moved.
        QCOMPARE(QPoint(m.image().ship(2).x(), m.image().ship(2).y()), QPoint(900, 900));
        QVERIFY(m.doc.IsModified());
    }

    void shipsUnderWayStayInTheGalaxy_data()
    {
        QTest::addColumn<int>("galaxySize");
        QTest::addColumn<QPoint>("drop");
        QTest::addColumn<bool>("accepted");
        // Ships under way may go right up to the edge, from 10 to 516 across and from 10 to 410
        // down; a system has to stop five pixels earlier on the right and at the bottom.
        QTest::newRow("right edge") << 0 << QPoint(516, 200) << true;
        QTest::newRow("beyond the right edge") << 0 << QPoint(517, 200) << false;
        QTest::newRow("bottom edge") << 1 << QPoint(200, 410) << true;
        QTest::newRow("below") << 1 << QPoint(200, 411) << false;
        QTest::newRow("left of it") << 3 << QPoint(9, 200) << false;
        QTest::newRow("above it") << 3 << QPoint(200, 9) << false;
        QTest::newRow("top-left corner") << 3 << QPoint(10, 10) << true;
        QTest::newRow("outside the window") << 2 << QPoint(-40, 700) << false;
    }

    void shipsUnderWayStayInTheGalaxy()
    {
        QFETCH(int, galaxySize);
        QFETCH(QPoint, drop);
        QFETCH(bool, accepted);
        Map m(static_cast<std::uint8_t>(galaxySize));
        MessageBoxRecorder boxes;
        const map::Scale scale = map::ScaleOf(static_cast<std::uint8_t>(galaxySize));
        // Both at pixel (300, 300), whatever the size.
        const int x = map::UnitX(300, scale);
        const int y = map::UnitY(300, scale);
        PutShip(m.image(), 0, {"Lead", x, y, 0, ShipStatus::kTravellingPlayer, 1000, 4});
        m.view->repaint();
        // Makes sure that turning a pixel into units and back gives the same pixel in this size.
        // If it did not, the drag below would start beside the marker and pick up nothing.
        QCOMPARE(m.view->index().ships()[0].marker, QPoint(300, 300));
        Drag(m.view.get(), {300, 300}, drop);
        const ShipRecord lead = m.image().ship(0);
        if (accepted) {
            QVERIFY(boxes.boxes().empty());
            QCOMPARE(QPoint(lead.x(), lead.y()), QPoint(map::UnitX(drop.x(), scale), map::UnitY(drop.y(), scale)));
            QVERIFY(m.doc.IsModified());
        } else {
            QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Fleet exceeds map positions")});
            QCOMPARE(boxes.boxes()[0].caption, QStringLiteral("Error"));
            QCOMPARE(boxes.boxes()[0].style, MessageStyle::Ok | MessageStyle::IconError);
            QCOMPARE(QPoint(lead.x(), lead.y()), QPoint(x, y));
            QVERIFY(!m.doc.IsModified());
        }
    }

    void aFleetDroppedWhereItStandsChangesNothing()
    {
        Map m;
        MessageBoxRecorder boxes;
        PutStar(m.image(), 0, {"Sol", 100, 200});
        PutShip(m.image(), 0, {"Own", 100, 200, 0});
        PutShip(m.image(), 1, {"Lead", 290, 290, 0, ShipStatus::kTravellingPlayer, 1000, 4});
        m.view->repaint();
        Drag(m.view.get(), {120, 200}, {110, 210}); // 10 units from the ship, onto its own system
        // A ship under way is compared with its own position; ten pixels off on both axes still
        // counts as not moved.
        Drag(m.view.get(), {300, 300}, {310, 290});
        // A click on the marker, 13 units off the ships' own place.
        Hover(m.view.get(), {122, 198});
        QTest::mouseClick(m.view.get(), Qt::LeftButton, {}, {123, 197});
        QVERIFY(boxes.boxes().empty());
        QCOMPARE(m.image().ship(0).x(), 100);
        QCOMPARE(m.image().ship(1).x(), 290);
        QVERIFY(!m.doc.IsModified());
    }

    // --- double click -----------------------------------------------------------------------

    // The view runs no editor: it reports what is highlighted and lets it go. Marking the game
    // modified is the editor's, so the view leaves the flag alone.
    void doubleClickReportsWhatIsHighlighted_data()
    {
        QTest::addColumn<bool>("star");
        QTest::addColumn<bool>("fleet");
        QTest::newRow("neither") << false << false;
        QTest::newRow("system") << true << false;
        QTest::newRow("fleet") << false << true;
        QTest::newRow("both") << true << true;
    }

    void doubleClickReportsWhatIsHighlighted()
    {
        QFETCH(bool, star);
        QFETCH(bool, fleet);
        Map m;
        PutStar(m.image(), 0, {"Sol", 100, 200});
        // Vega is system 1 and Lone is ship 4, so a report that gave a default of 0, or a place in
        // the list of drawn ships instead of the index, would be noticed.
        PutStar(m.image(), 1, {"Vega", 290, 290});
        PutShip(m.image(), 0, {"Scout", 100, 200});
        PutShip(m.image(), 4, {"Lone", 200, 400});
        m.view->repaint();
        // Vega is drawn at (300, 300), Lone at (210, 410). Both are held while the fleet is
        // dragged over the system.
        const QPoint vega(300, 300);
        const QPoint lone(213, 407);
        QPoint at(400, 300); // empty map
        Hover(m.view.get(), at);
        if (fleet) {
            at = lone;
            Hover(m.view.get(), at);
        }
        if (star && fleet) {
            // An ordinary hover keeps a system or a fleet, not both. Holding the fleet and moving
            // it over the system is what gets both highlighted for the last row.
            QTest::mousePress(m.view.get(), Qt::LeftButton, {}, lone);
            QTest::mouseMove(m.view.get(), vega);
            at = vega;
            QVERIFY(m.view->hoverFleet() && m.view->hoverStar());
        } else if (star) {
            at = vega;
            Hover(m.view.get(), at);
        }
        QCOMPARE(bool(m.view->hoverStar()), star);
        QCOMPARE(bool(m.view->hoverFleet()), fleet);
        DoubleClicks clicks(*m.view);
        QTest::mouseDClick(m.view.get(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(m.view.get(), Qt::LeftButton, {}, at);
        QCOMPARE(clicks.seen.size(), std::size_t(star || fleet ? 1 : 0));
        if (star || fleet) {
            QCOMPARE(clicks.seen[0].system, star ? std::optional(1) : std::optional<int>());
            QCOMPARE(clicks.seen[0].ship, fleet ? std::optional(4) : std::optional<int>());
        }
        // The highlight goes once it has been reported, so the view keeps no hold on records that
        // an editor may be about to change.
        QVERIFY(!m.view->hoverStar());
        QVERIFY(!m.view->hoverFleet());
        QVERIFY(!m.doc.IsModified());
    }

    // The click before the double click starts a drag; the double click reports the system,
    // and the drag ends without moving it.
    void doubleClickOnASystemReportsItAndMovesNothing()
    {
        Map m;
        MessageBoxRecorder boxes;
        PutStar(m.image(), 0, {"Sol", 290, 290});
        m.view->repaint();
        const auto before = CopyOf(m.image());
        Hover(m.view.get(), {300, 300});
        DoubleClicks clicks(*m.view);
        // A full click starts a drag and drops Sol in its own place, as happens on screen before a
        // double click. The highlight must survive this, or the double click would have nothing to
        // report.
        QTest::mouseClick(m.view.get(), Qt::LeftButton, {}, {300, 300});
        QTest::mouseDClick(m.view.get(), Qt::LeftButton, {}, {300, 300});
        QTest::mouseRelease(m.view.get(), Qt::LeftButton, {}, {300, 300});
        QCOMPARE(clicks.seen.size(), std::size_t(1));
        QCOMPARE(clicks.seen[0].system, std::optional(0));
        QCOMPARE(clicks.seen[0].ship, std::optional<int>());
        QVERIFY(!m.view->hoverStar());
        QVERIFY(!m.view->draggingSystem());
        QVERIFY(boxes.boxes().empty());
        COMPARE_IMAGES(m.image(), *before);
        QCOMPARE(m.doc.GetUndoStack().count(), 0);
    }

    // After an editor the application has the view forget what it held and draw the image anew.
    void reloadForgetsTheHighlightAndRedraws()
    {
        Map m;
        PutStar(m.image(), 0, {"Sol", 190, 190});
        m.view->repaint();
        Hover(m.view.get(), {200, 200});
        QTest::mousePress(m.view.get(), Qt::LeftButton, {}, {200, 200});
        QVERIFY(m.view->draggingSystem());
        // Written straight into the image while the system is being dragged, so the view still
        // holds the old place until Reload is called.
        m.image().star(0).setX(390);
        m.view->Reload();
        QVERIFY(!m.view->hoverStar());
        QVERIFY(!m.view->draggingSystem());
        QCOMPARE(m.view->index().FindStarInRect(395, 195, 405, 205), std::optional(m.image().star(0)));
        // The index must be built anew and not merely added to: the old place, pixel (200, 200),
        // may no longer lead to the system.
        QVERIFY(!m.view->index().FindStarInRect(195, 195, 205, 205));
        QCOMPARE(px(Shown(m.view.get()), 400, 200), map::kSystemColors[4]);
        // The button was still down during Reload. Its release must not finish the forgotten drag,
        // which would overwrite the new x of 390.
        QTest::mouseRelease(m.view.get(), Qt::LeftButton, {}, {200, 200});
        QCOMPARE(m.image().star(0).x(), 390);
    }
};

// Supplies main with a QApplication, which the widgets need, and runs the slots above. The class
// is declared in a source file, so the moc output has to be included after it for Q_OBJECT to
// link.
QTEST_MAIN(MapViewTest)
#include "MapViewTest.moc"
