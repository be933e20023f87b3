// The rendered map, pixel by pixel, in every galaxy size.
#include "GameTestSupport.h"
#include "MapFixtures.h"
#include "MapGeometry.h"
#include "NuvaskView.h"
#include "Raster.h"

#include <QApplication>
#include <QFile>
#include <QSignalSpy>
#include <QtTest>

using namespace nuvask;
using namespace nuvask::testing;

namespace {

const QRgb kRed = map::kSystemColors[4];
const QRgb kBlue = map::kSystemColors[0];
const QRgb kWhite = map::kWhite;
const QRgb kBlack = map::kBlack;
const QRgb kGrid = map::kGridColor;
const QRgb kHoleColor = map::kSystemColors[StarRecord::kBlackHole];
const QRgb kWormhole = map::kWormholeColor;
const QRgb kGreen = map::kTravelColor;

QRgb px(const QImage &image, int x, int y)
{
    return image.pixel(x, y) | 0xFF000000u;
}

QImage Render(TestDoc &doc)
{
    CNuvaskView view(doc);
    view.RenderMap();
    return view.bitmap();
}

int CountColor(const QImage &image, QRgb color)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            n += px(image, x, y) == color;
    }
    return n;
}

// A small system (radius 1) centred at (cx, cy): its cross reaches 2 pixels left and up and
// 1 pixel right and down (the end of a line is not drawn); the disc is the 2 x 2 block up and
// left of the centre.
void VerifySmallSystemAt(const QImage &image, int cx, int cy, QRgb color)
{
    for (QPoint p : {QPoint(cx - 2, cy), QPoint(cx + 1, cy), QPoint(cx, cy - 2), QPoint(cx, cy + 1),
                     QPoint(cx - 1, cy - 1), QPoint(cx, cy)})
        QVERIFY2(px(image, p.x(), p.y()) == color, qPrintable(QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y())));
    for (QPoint p : {QPoint(cx - 3, cy), QPoint(cx + 2, cy), QPoint(cx, cy - 3), QPoint(cx, cy + 2),
                     QPoint(cx + 1, cy + 1), QPoint(cx - 2, cy - 1)})
        QVERIFY2(px(image, p.x(), p.y()) != color, qPrintable(QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y())));
}

// The left-pointing triangle of a ship marker at (sx, sy).
void VerifyMarkerAt(const QImage &image, int sx, int sy, QRgb color)
{
    for (QPoint p : {QPoint(sx, sy), QPoint(sx + 1, sy + 1), QPoint(sx + 2, sy + 2), QPoint(sx + 3, sy + 3),
                     QPoint(sx + 3, sy), QPoint(sx + 3, sy - 3), QPoint(sx + 2, sy - 2), QPoint(sx + 1, sy - 1)})
        QVERIFY2(px(image, p.x(), p.y()) == color, qPrintable(QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y())));
    for (QPoint p : {QPoint(sx - 1, sy), QPoint(sx + 1, sy), QPoint(sx + 2, sy), QPoint(sx + 4, sy), QPoint(sx + 3, sy + 4)})
        QVERIFY2(px(image, p.x(), p.y()) != color, qPrintable(QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y())));
}

} // namespace

class MapRenderTest : public QObject
{
    Q_OBJECT

private slots:
    // The line rule: one pixel per step of the longer axis, nearest the ideal line with halves
    // rounded away from the start, the end left out, dots of three, clipping that keeps both.
    void linePixels_data()
    {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<bool>("dotted");
        QTest::addColumn<QList<QPoint>>("pixels");
        QTest::newRow("shallow") << QPoint(0, 0) << QPoint(5, 2) << false
                                 << QList<QPoint>{{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}};
        QTest::newRow("shallow, backwards")
            << QPoint(5, 2) << QPoint(0, 0) << false << QList<QPoint>{{5, 2}, {4, 2}, {3, 1}, {2, 1}, {1, 0}};
        QTest::newRow("steep") << QPoint(0, 0) << QPoint(1, 4) << false << QList<QPoint>{{0, 0}, {0, 1}, {1, 2}, {1, 3}};
        QTest::newRow("a point") << QPoint(3, 3) << QPoint(3, 3) << false << QList<QPoint>{};
        QTest::newRow("dotted") << QPoint(0, 0) << QPoint(8, 0) << true
                                << QList<QPoint>{{0, 0}, {1, 0}, {2, 0}, {6, 0}, {7, 0}};
        QTest::newRow("dotted, clipped") << QPoint(-2, 0) << QPoint(6, 0) << true << QList<QPoint>{{0, 0}, {4, 0}, {5, 0}};
        QTest::newRow("clipped slope") << QPoint(-5, -2) << QPoint(5, 2) << false
                                       << QList<QPoint>{{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}};
        QTest::newRow("from far away") << QPoint(5, 70000) << QPoint(5, 2) << false
                                       << QList<QPoint>{{5, 7}, {5, 6}, {5, 5}, {5, 4}, {5, 3}};
    }

    void linePixels()
    {
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(bool, dotted);
        QFETCH(QList<QPoint>, pixels);
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::black);
        raster::Canvas(image).line(from, to, kWhite, dotted);
        QList<QPoint> set;
        for (int x = 0; x < 8; ++x) {
            for (int y = 0; y < 8; ++y) {
                if (px(image, x, y) == kWhite)
                    set << QPoint(x, y);
            }
        }
        auto order = [](QPoint a, QPoint b) { return std::pair(a.x(), a.y()) < std::pair(b.x(), b.y()); };
        std::sort(pixels.begin(), pixels.end(), order);
        QCOMPARE(set, pixels);
    }

    void fieldAndBorder()
    {
        TestDoc doc(0);
        CNuvaskView view(doc);
        view.OnViewGrid(); // grid off: only the field and the border
        const QImage image = view.bitmap();
        QCOMPARE(image.size(), QSize(600, 600));
        // The field 5..525 x 5..414; white bitmap around it.
        QCOMPARE(px(image, 5, 5), kBlack);
        QCOMPARE(px(image, 525, 414), kBlack);
        QCOMPARE(px(image, 4, 200), kWhite);
        QCOMPARE(px(image, 526, 200), kWhite);
        QCOMPARE(px(image, 200, 415), kWhite);
        QCOMPARE(px(image, 599, 599), kWhite);
        // The border is two pixels wide on the path and up or left of it.
        for (int y : {9, 100, 410}) {
            QCOMPARE(px(image, 8, y), kBlack);
            QCOMPARE(px(image, 9, y), kWhite);
            QCOMPARE(px(image, 10, y), kWhite);
            QCOMPARE(px(image, 515, y), kWhite);
            QCOMPARE(px(image, 516, y), kWhite);
            QCOMPARE(px(image, 517, y), kBlack);
        }
        QCOMPARE(px(image, 11, 100), kBlack);
        QCOMPARE(px(image, 514, 100), kBlack);
        for (int x : {9, 200, 516}) {
            QCOMPARE(px(image, x, 8), kBlack);
            QCOMPARE(px(image, x, 9), kWhite);
            QCOMPARE(px(image, x, 10), kWhite);
            QCOMPARE(px(image, x, 409), kWhite);
            QCOMPARE(px(image, x, 410), kWhite);
            QCOMPARE(px(image, x, 411), kBlack);
        }
        QCOMPARE(px(image, 200, 11), kBlack);
        QCOMPARE(px(image, 200, 408), kBlack);
        // The square paint copies starts at (5, 5).
        const QImage square = view.MapSquare();
        QCOMPARE(square.size(), QSize(550, 550));
        QCOMPARE(px(square, 4, 4), kWhite);  // bitmap (9, 9)
        QCOMPARE(px(square, 3, 95), kBlack); // bitmap (8, 100)
        QCOMPARE(px(square, 521, 200), kWhite);
    }

    void systemsAreCentredOnTheirPixel_data()
    {
        QTest::addColumn<int>("galaxySize");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<QPoint>("centre");
        QTest::newRow("size 0, origin") << 0 << 0 << 0 << QPoint(10, 10);
        QTest::newRow("size 0, far corner") << 0 << 506 << 400 << QPoint(516, 410);
        QTest::newRow("size 0, middle") << 0 << 253 << 200 << QPoint(263, 210);
        QTest::newRow("size 1, origin") << 1 << 0 << 0 << QPoint(10, 10);
        QTest::newRow("size 1, far corner") << 1 << 759 << 600 << QPoint(516, 410);
        QTest::newRow("size 1, rounded down") << 1 << 100 << 100 << QPoint(76, 76);
        QTest::newRow("size 2, far corner") << 2 << 1012 << 800 << QPoint(516, 410);
        QTest::newRow("size 2, rounded down") << 2 << 1011 << 799 << QPoint(515, 409);
        QTest::newRow("size 3, origin") << 3 << 0 << 0 << QPoint(10, 10);
        QTest::newRow("size 3, one unit short") << 3 << 1517 << 1199 << QPoint(515, 409);
        QTest::newRow("size 3, far corner") << 3 << 1518 << 1200 << QPoint(516, 410);
        QTest::newRow("size code 9 as 3") << 9 << 1517 << 1199 << QPoint(515, 409);
    }

    void systemsAreCentredOnTheirPixel()
    {
        QFETCH(int, galaxySize);
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(QPoint, centre);
        TestDoc doc(static_cast<std::uint8_t>(galaxySize));
        PutStar(doc.GetImage(), 0, {"Sol", x, y});
        VerifySmallSystemAt(Render(doc), centre.x(), centre.y(), kRed);
    }

    // Big, medium and small circles on a cross of twice the radius; a black hole is a disc
    // of radius 8 without a cross.
    void systemShapes()
    {
        TestDoc doc(0);
        SaveImage &image = doc.GetImage();
        PutStar(image, 0, {"Big", 90, 90, 0, 0});
        PutStar(image, 1, {"Medium", 190, 90, 1, 0});
        PutStar(image, 2, {"Hole", 290, 90, 0, StarRecord::kBlackHole});
        PutStar(image, 3, {"Odd size", 390, 90, 9, 0});
        const QImage img = Render(doc);
        // Big at (100, 100): cross 94..105, disc rows 97..102 narrower at the top and bottom.
        QCOMPARE(px(img, 94, 100), kBlue);
        QCOMPARE(px(img, 105, 100), kBlue);
        QCOMPARE(px(img, 106, 100), kBlack);
        QCOMPARE(px(img, 100, 94), kBlue);
        QCOMPARE(px(img, 100, 106), kBlack);
        QCOMPARE(px(img, 97, 98), kBlue);
        QCOMPARE(px(img, 97, 97), kBlack);
        QCOMPARE(px(img, 98, 97), kBlue);
        QCOMPARE(px(img, 102, 102), kBlack);
        // Medium at (200, 100): cross 196..203, a 4 x 4 disc without its corners.
        QCOMPARE(px(img, 196, 100), kBlue);
        QCOMPARE(px(img, 203, 100), kBlue);
        QCOMPARE(px(img, 204, 100), kBlack);
        QCOMPARE(px(img, 198, 98), kBlack);
        QCOMPARE(px(img, 199, 98), kBlue);
        QCOMPARE(px(img, 198, 99), kBlue);
        QCOMPARE(px(img, 201, 101), kBlack);
        // Black hole at (300, 100): disc 292..307, no cross beyond it.
        QCOMPARE(px(img, 292, 100), kHoleColor);
        QCOMPARE(px(img, 307, 100), kHoleColor);
        QCOMPARE(px(img, 308, 100), kBlack);
        QCOMPARE(px(img, 291, 100), kBlack);
        QCOMPARE(px(img, 300, 92), kHoleColor);
        QCOMPARE(px(img, 300, 91), kBlack);
        QCOMPARE(px(img, 292, 92), kBlack);
        // A size code beyond Small is drawn as Small.
        VerifySmallSystemAt(img, 400, 100, kBlue);
    }

    void gridLines_data()
    {
        QTest::addColumn<int>("galaxySize");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("lastX");
        QTest::addColumn<int>("lastY");
        QTest::newRow("size 0") << 0 << 60 << 490 << 370;
        QTest::newRow("size 1") << 1 << 40 << 490 << 410;
        QTest::newRow("size 2") << 2 << 30 << 490 << 400;
        QTest::newRow("size 3") << 3 << 20 << 510 << 410;
        QTest::newRow("size code 4 as 3") << 4 << 20 << 510 << 410;
    }

    void gridLines()
    {
        QFETCH(int, galaxySize);
        QFETCH(int, step);
        QFETCH(int, lastX);
        QFETCH(int, lastY);
        TestDoc doc(static_cast<std::uint8_t>(galaxySize));
        const QImage img = Render(doc);
        // Along row 15 and column 15, inside the border and off every line across.
        for (int x = 11; x <= 514; ++x) {
            const bool line = (x - 10) % step == 0 && x <= lastX;
            QVERIFY2((px(img, x, 15) == kGrid) == line, qPrintable(QString::number(x)));
        }
        for (int y = 11; y <= 408; ++y) {
            const bool line = (y - 10) % step == 0 && y <= lastY;
            QVERIFY2((px(img, 15, y) == kGrid) == line, qPrintable(QString::number(y)));
        }
        CNuvaskView view(doc);
        QSignalSpy toggled(&view, &CNuvaskView::toggleChanged);
        view.OnViewGrid();
        QCOMPARE(toggled.size(), 1);
        QCOMPARE(toggled[0][0].value<CNuvaskView::Layer>(), CNuvaskView::Layer::Grid);
        QCOMPARE(toggled[0][1].toBool(), false);
        QCOMPARE(CountColor(view.bitmap(), kGrid), 0);
        view.OnViewGrid();
        QCOMPARE(toggled[1][1].toBool(), true);
        QVERIFY(CountColor(view.bitmap(), kGrid) > 0);
    }

    // The dotted grey line goes from one centre to the other before the system is drawn.
    void wormholeLine()
    {
        TestDoc doc(0);
        PutStar(doc.GetImage(), 0, {"Hole", 90, 190, 0, StarRecord::kBlackHole, 1});
        PutStar(doc.GetImage(), 1, {"Far", 190, 190});
        CNuvaskView view(doc);
        view.OnViewGrid();
        const QImage img = view.bitmap();
        // From (100, 200): steps 0-2 on, 3-5 off, ...; the disc covers up to x 107.
        QCOMPARE(px(img, 102, 200), kHoleColor);
        QCOMPARE(px(img, 107, 200), kHoleColor);
        QCOMPARE(px(img, 108, 200), kWormhole);
        QCOMPARE(px(img, 109, 200), kBlack);
        QCOMPARE(px(img, 111, 200), kBlack);
        QCOMPARE(px(img, 112, 200), kWormhole);
        QCOMPARE(px(img, 114, 200), kWormhole);
        QCOMPARE(px(img, 115, 200), kBlack);
        QCOMPARE(px(img, 100, 201), kHoleColor);
        QCOMPARE(px(img, 150, 201), kBlack);
        // The far end is drawn later, over the line's last dots.
        QCOMPARE(px(img, 197, 200), kWormhole);
        QCOMPARE(px(img, 198, 200), kRed);
    }

    void wormholesNamingNoListedSystemDrawNothing_data()
    {
        QTest::addColumn<int>("link");
        QTest::newRow("none") << 255;
        QTest::newRow("itself") << 0;
        QTest::newRow("unlisted") << 2;
        QTest::newRow("beyond the table") << 200;
    }

    void wormholesNamingNoListedSystemDrawNothing()
    {
        QFETCH(int, link);
        TestDoc doc(0);
        PutStar(doc.GetImage(), 0, {"A", 90, 190, 2, 4, static_cast<std::uint8_t>(link)});
        PutStar(doc.GetImage(), 1, {"B", 190, 190});
        PutStar(doc.GetImage(), 3, {"Unlisted", 290, 190});
        QCOMPARE(CountColor(Render(doc), kWormhole), 0);
    }

    void travelLineAndMarkerColours()
    {
        TestDoc doc(0);
        SaveImage &image = doc.GetImage();
        for (int i = 0; i < 6; ++i)
            PutStar(image, i, {"S", 40 + 30 * i, 40});
        PutStar(image, 4, {"Near", 186, 286}); // pixel (196, 296)
        PutStar(image, 5, {"Five", 290, 290});
        image.player(1).setColor(4); // blue
        PutShip(image, 0, {"Scout", 190, 290, 1, ShipStatus::kTravellingPlayer, 1005, 3});
        const QImage img = Render(doc);
        // Under way: at its own position (200, 300), though a system lies within 5 pixels.
        VerifyMarkerAt(img, 200, 300, map::kPlayerColors[4]);
        // Green, dotted, from the marker to system 5 at (300, 300).
        QCOMPARE(px(img, 206, 300), kGreen);
        QCOMPARE(px(img, 208, 300), kGreen);
        QCOMPARE(px(img, 209, 300), kBlack);
        QCOMPARE(px(img, 212, 300), kGreen);
        QCOMPARE(px(img, 206, 301), kBlack);
    }

    void shipsAtASystemAreDrawnBesideIt_data()
    {
        QTest::addColumn<int>("galaxySize");
        QTest::addColumn<int>("unit");
        QTest::addColumn<QPoint>("marker");
        QTest::newRow("size 0") << 0 << 1 << QPoint(120, 200);
        QTest::newRow("size 1") << 1 << 2 << QPoint(150, 270); // (210 * 506 / 759 + 10, 390 * 400 / 600 + 10)
        QTest::newRow("size 3") << 3 << 3 << QPoint(113, 206);
    }

    void shipsAtASystemAreDrawnBesideIt()
    {
        QFETCH(int, galaxySize);
        QFETCH(int, unit);
        QFETCH(QPoint, marker);
        TestDoc doc(static_cast<std::uint8_t>(galaxySize));
        PutStar(doc.GetImage(), 0, {"Sol", 100 * unit, 200 * unit});
        PutShip(doc.GetImage(), 0, {"Guardian", 100 * unit, 200 * unit, Owner::kGuardian});
        CNuvaskView view(doc);
        view.OnViewGrid();
        VerifyMarkerAt(view.bitmap(), marker.x(), marker.y(), kWhite);
        // With Systems off the system goes, the ship stays beside its place.
        view.OnViewSystems();
        const QImage img = view.bitmap();
        QCOMPARE(CountColor(img, kRed), 0);
        VerifyMarkerAt(img, marker.x(), marker.y(), kWhite);
    }

    // The map is drawn from a read-only image: a ship recorded as travelling with no turns
    // left is drawn beside its system, and the image keeps it as recorded however often it is
    // drawn.
    void aReadOnlyImageDrawsAStrandedShipAtItsSystem()
    {
        SaveImage image;
        PutStar(image, 0, {"Sol", 100, 200});
        PutShip(image, 0, {"Guardian", 100, 200, Owner::kGuardian, ShipStatus::kTravellingNonPlayer, 500, 0});
        const auto before = CopyOf(image);
        const SaveImage &readOnly = image;
        QImage drawn[2];
        for (QImage &bitmap : drawn) {
            MapIndex index;
            index.Rebuild(readOnly, true);
            QCOMPARE(index.strandedShips(), std::vector<int>{0});
            bitmap = QImage(map::kBitmapSize, map::kBitmapSize, QImage::Format_RGB32);
            bitmap.fill(Qt::white);
            RenderGalaxy(bitmap, readOnly, index, MapToggles{false, true, true});
        }
        QVERIFY(drawn[0] == drawn[1]);
        VerifyMarkerAt(drawn[0], 120, 200, kWhite);
        COMPARE_IMAGES(image, *before);
        QCOMPARE(image.ship(0).status(), ShipStatus::kTravellingNonPlayer);
    }

    void togglesHideWhatTheyName()
    {
        TestDoc doc(0);
        SaveImage &image = doc.GetImage();
        PutStar(image, 0, {"A", 90, 90, 2, 4, 1});
        PutStar(image, 1, {"B", 190, 90, 2, 4, 0});
        PutShip(image, 0, {"Ship", 90, 290, 0, ShipStatus::kTravellingPlayer, 1001, 2});
        image.player(0).setColor(3);
        const QRgb shipColor = map::kPlayerColors[3];
        CNuvaskView view(doc);
        QSignalSpy toggled(&view, &CNuvaskView::toggleChanged);

        view.OnViewSystems();
        QCOMPARE(CountColor(view.bitmap(), kRed), 0);
        QCOMPARE(CountColor(view.bitmap(), kWormhole), 0);
        QVERIFY(CountColor(view.bitmap(), kGreen) > 0);
        QVERIFY(CountColor(view.bitmap(), shipColor) > 0);

        view.OnViewShips();
        QCOMPARE(CountColor(view.bitmap(), kGreen), 0);
        QCOMPARE(CountColor(view.bitmap(), shipColor), 0);

        view.OnViewSystems();
        QVERIFY(CountColor(view.bitmap(), kRed) > 0);
        QVERIFY(CountColor(view.bitmap(), kWormhole) > 0);
        QCOMPARE(CountColor(view.bitmap(), shipColor), 0);

        QCOMPARE(toggled.size(), 3);
        QCOMPARE(toggled[0][0].value<CNuvaskView::Layer>(), CNuvaskView::Layer::Systems);
        QCOMPARE(toggled[0][1].toBool(), false);
        QCOMPARE(toggled[1][0].value<CNuvaskView::Layer>(), CNuvaskView::Layer::Ships);
        QCOMPARE(toggled[1][1].toBool(), false);
        QCOMPARE(toggled[2][0].value<CNuvaskView::Layer>(), CNuvaskView::Layer::Systems);
        QCOMPARE(toggled[2][1].toBool(), true);
    }

    // Colour codes beyond the tables have nothing to draw with; far positions are clipped.
    void codesWithoutColourAreSkipped()
    {
        TestDoc doc(0);
        SaveImage &image = doc.GetImage();
        PutStar(image, 0, {"Odd", 90, 90, 2, 7, 1});
        PutStar(image, 1, {"Sol", 190, 90});
        PutStar(image, 2, {"Goal", 290, 190}); // pixel (300, 200)
        image.player(2).setColor(8);
        PutShip(image, 0, {"Odd colour", 290, 290, 2, ShipStatus::kTravellingPlayer, 1002, 2});
        PutShip(image, 1, {"Far away", 0xFFFF, 0xFFFF, 9, ShipStatus::kTravellingPlayer, 1002, 2});
        const QImage img = Render(doc);
        // The odd system draws no shape of its own but keeps its wormhole line.
        for (int dx = -3; dx <= 3; ++dx)
            QCOMPARE(px(img, 100 + dx, 100), dx == 0 || dx == 1 || dx == 2 ? kWormhole : kBlack);
        VerifySmallSystemAt(img, 200, 100, kRed);
        // The odd ship keeps its travel line, without a marker over its start.
        QCOMPARE(px(img, 300, 300), kGreen);
        QCOMPARE(px(img, 303, 300), kBlack);
        QCOMPARE(px(img, 303, 303), kBlack);
        // The far ship's line comes in from beyond the bitmap towards the goal.
        int farLine = 0;
        for (int y = 220; y < 415; ++y) {
            for (int x = 320; x < 526; ++x)
                farLine += px(img, x, y) == kGreen;
        }
        QVERIFY(farLine > 20);
    }

    void theRealGame()
    {
        QFile file(QStringLiteral(NUVASK_SHARED_FIXTURES "/real-2player.GAM"));
        if (!file.open(QIODevice::ReadOnly))
            QSKIP("the shared fixtures are not here");
        TestDoc doc;
        QCOMPARE(file.read(reinterpret_cast<char *>(doc.GetImage().data()), SaveImage::kSize), qint64(SaveImage::kSize));
        CNuvaskView view(doc);
        view.OnViewGrid();
        const QImage img = view.bitmap();
        QCOMPARE(view.index().starCount(), 20);
        QCOMPARE(view.index().ships().size(), std::size_t(2));
        // Orion (320, 288), small and red, with the Guardian beside it.
        VerifySmallSystemAt(img, 330, 298, kRed);
        VerifyMarkerAt(img, 340, 288, kWhite);
        // The Space Hydra beside Galapago (335, 29).
        VerifyMarkerAt(img, 355, 29, kWhite);
        // Two wormholes: Skai and Lyra, Umm and Celtsi; grey nowhere else.
        QCOMPARE(px(img, 338, 174), kWormhole);
        QCOMPARE(px(img, 56, 82), kWormhole);
        const QRect skaiLyra(QPoint(337, 173), QPoint(470, 351));
        const QRect ummCeltsi(QPoint(50, 45), QPoint(460, 83));
        for (int y = 0; y < img.height(); ++y) {
            for (int x = 0; x < img.width(); ++x) {
                if (px(img, x, y) == kWormhole)
                    QVERIFY(skaiLyra.contains(x, y) || ummCeltsi.contains(x, y));
            }
        }
        // Unedited, the square that an export writes is what the bitmap holds.
        QCOMPARE(view.MapSquare(), img.copy(5, 5, 550, 550));
    }
};

QTEST_MAIN(MapRenderTest)
#include "MapRenderTest.moc"
