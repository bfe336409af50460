#include "support/test_app.h"

#include <QTest>
#include <cmath>

namespace {

// Pixels along row `y` of `image`, from `x0` to `x1`, that are neither `inside`
// nor `outside`: the width of the anti-aliased edge between them.
int blendedPixels(const QImage &image, int y, int x0, int x1, QRgb inside, QRgb outside)
{
    const auto near = [](QRgb a, QRgb b) {
        return qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b)) < 24;
    };
    int blended = 0;
    for (int x = x0; x < x1; ++x) {
        const QRgb p = image.pixel(x, y);
        if (!near(p, inside) && !near(p, outside))
            ++blended;
    }
    return blended;
}

} // namespace

// At a scale factor of 2 the items the app paints itself are drawn at the
// screen's resolution: an edge is as sharp as a device pixel allows, not a
// logical-pixel picture stretched (and blurred) to twice its size.
class TestHiDpi : public QObject
{
    Q_OBJECT

private slots:
    void paintedItemsAreDrawnInDevicePixels_data()
    {
        QTest::addColumn<QByteArray>("item");
        QTest::newRow("gradient box") << QByteArray("GradientBox { x: 20; y: 20; width: 80; height: 80; radius: 40;"
                                                    " fromColor: 'black'; toColor: 'black' }");
        // Unblurred, the shadow is its casting shape: a picture the item
        // renders itself.
        QTest::newRow("soft shadow") << QByteArray("SoftShadow { x: 20; y: 20; width: 80; height: 80; radius: 40;"
                                                   " blur: 0; color: 'black' }");
    }
    void paintedItemsAreDrawnInDevicePixels()
    {
        QFETCH(QByteArray, item);
        TestApp app;
        QVERIFY(app.startScene("import QtQuick\nimport Parlavo\n"
                               "Window { width: 120; height: 120; color: 'white'; visible: true\n" +
                               item + "\n}"));
        QCOMPARE(app.window()->effectiveDevicePixelRatio(), 2.0);
        const QImage shot = app.window()->grabWindow();
        QCOMPARE(shot.size(), QSize(240, 240));
        // The circle's edge, 2π × 40 × 2 device pixels long, blends over about
        // one device pixel when drawn at the screen's resolution; stretched
        // from a logical-pixel picture it takes about two.
        int blended = 0;
        for (int y = 0; y < shot.height(); ++y)
            blended += blendedPixels(shot, y, 0, shot.width(), qRgb(0, 0, 0), qRgb(255, 255, 255));
        const double edge = 2 * M_PI * 40 * 2;
        QVERIFY2(blended <= 1.3 * edge,
                 qPrintable(QStringLiteral("%1 blended pixels along an edge of %2").arg(blended).arg(int(edge))));
    }
};

int main(int argc, char *argv[])
{
    // The scale must be known before the application starts.
    qputenv("QT_SCALE_FACTOR", "2");
    QGuiApplication app(argc, argv);
    TestHiDpi test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_hidpi.moc"
