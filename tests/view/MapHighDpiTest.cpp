// The map on a screen of two pixels per point: at 100 % it is drawn at the screen's pixels
// (lines and names as sharp as the screen allows), not the 100 % bitmap doubled.
#include "MapFixtures.h"
#include "MapPainter.h"
#include "MapZoom.h"
#include "NuvaskView.h"

#include <QApplication>
#include <QPainter>
#include <QtTest>

using namespace nuvask;
using namespace nuvask::testing;

namespace {

// Whether every 2 x 2 block of device pixels holds one colour, as a doubled bitmap does.
bool Doubled(const QImage &image)
{
    for (int y = 0; y + 1 < image.height(); y += 2) {
        for (int x = 0; x + 1 < image.width(); x += 2) {
            const QRgb c = image.pixel(x, y);
            if (image.pixel(x + 1, y) != c || image.pixel(x, y + 1) != c || image.pixel(x + 1, y + 1) != c)
                return false;
        }
    }
    return true;
}

} // namespace

class MapHighDpiTest : public QObject
{
    Q_OBJECT

private slots:
    void theActualSizeIsDrawnAtTheScreensPixels()
    {
        TestDoc doc(0);
        PutStar(doc.GetImage(), 0, {"Sol", 190, 190});
        PutStar(doc.GetImage(), 1, {"Vega", 290, 250, 0, 1});
        CNuvaskView view(doc);
        view.setOverlays({true, true});
        view.resize(view.sizeHint());
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QCOMPARE(view.devicePixelRatioF(), 2.0);
        QCOMPARE(view.zoom(), map::kZoomActual);

        const QPixmap grabbed = view.grab();
        QCOMPARE(grabbed.devicePixelRatio(), 2.0);
        const QImage shown = grabbed.toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.size(), 2 * map::ZoomedExtent(map::kZoomActual));
        QVERIFY(!Doubled(shown));

        // The picture is the painter's map at 100 %, drawn at two pixels per point.
        QImage expected(shown.size(), QImage::Format_RGB32);
        expected.setDevicePixelRatio(2.0);
        {
            QPainter p(&expected);
            RenderGalaxyZoomed(p, QRect(QPoint(0, 0), map::ZoomedExtent(map::kZoomActual)), std::as_const(doc).GetImage(),
                               view.index(), {}, view.overlays(), MapLabelFont(view.font()), map::kZoomActual);
        }
        QCOMPARE(shown, expected);
    }
};

int main(int argc, char **argv)
{
    // Before the application: Qt reads the scale once.
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    MapHighDpiTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "MapHighDpiTest.moc"
