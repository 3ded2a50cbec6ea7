#include "ScaleIcon.h"

#include <QtTest>

namespace {

// 5 x 3, not square, every pixel a colour of its own, one of them transparent: a pixel taken from
// the wrong place, a swapped axis or a blended edge shows as a wrong colour.
QImage paletteSource() {
    QImage image(5, 3, QImage::Format_Indexed8);
    QList<QRgb> colours;
    for (int i = 0; i < 15; ++i)
        colours.append(qRgba(17 * i, 255 - 17 * i, (i * 97) % 256, i == 7 ? 0 : 255));
    image.setColorTable(colours);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            image.setPixel(x, y, uint(y * 5 + x));
    return image;
}

QImage trueColourSource() {
    QImage image(5, 3, QImage::Format_ARGB32);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            image.setPixel(x, y, qRgba(40 * x, 80 * y, 200, x == 2 ? 0 : 128 + 20 * y));
    return image;
}

QImage oneBitSource() {
    QImage image(5, 3, QImage::Format_Mono);
    image.setColorTable({qRgb(0, 0, 0), qRgb(40, 200, 60)});
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            image.setPixel(x, y, uint((x + y) % 2));
    return image;
}

} // namespace

class TestScaleIcon : public QObject {
    Q_OBJECT

private slots:
    void everySourcePixelBecomesABlock_data() {
        QTest::addColumn<QImage>("source");
        QTest::addColumn<int>("factor");
        QTest::newRow("palette, factor 1 is a plain copy") << paletteSource() << 1;
        QTest::newRow("palette, factor 2 (64 from 32)") << paletteSource() << 2;
        QTest::newRow("palette, factor 3 (96 from 32)") << paletteSource() << 3;
        QTest::newRow("palette, factor 8 (256 from 32)") << paletteSource() << 8;
        QTest::newRow("true colour with alpha, factor 3") << trueColourSource() << 3;
        QTest::newRow("1-bit palette, factor 4") << oneBitSource() << 4;
    }
    void everySourcePixelBecomesABlock() {
        QFETCH(QImage, source);
        QFETCH(int, factor);

        const QImage scaled = scaleWholePixels(source, factor);

        QCOMPARE(scaled.size(), source.size() * factor);
        for (int y = 0; y < scaled.height(); ++y)
            for (int x = 0; x < scaled.width(); ++x)
                if (scaled.pixel(x, y) != source.pixel(x / factor, y / factor))
                    QFAIL(qPrintable(
                        QStringLiteral("pixel %1,%2 is #%3, expected #%4")
                            .arg(x)
                            .arg(y)
                            .arg(scaled.pixel(x, y), 8, 16, QLatin1Char('0'))
                            .arg(source.pixel(x / factor, y / factor), 8, 16, QLatin1Char('0'))));
        // A palette picture stays one, with the same colours, so the larger icons keep the
        // 256-colour look of the small one.
        QCOMPARE(scaled.colorCount() > 0, source.colorCount() > 0);
        if (source.colorCount() > 0)
            QCOMPARE(scaled.colorTable(), source.colorTable());
    }

    void nothingToScaleGivesANullImage_data() {
        QTest::addColumn<QImage>("source");
        QTest::addColumn<int>("factor");
        QTest::newRow("factor 0") << paletteSource() << 0;
        QTest::newRow("negative factor") << paletteSource() << -2;
        QTest::newRow("null source") << QImage() << 2;
    }
    void nothingToScaleGivesANullImage() {
        QFETCH(QImage, source);
        QFETCH(int, factor);
        QVERIFY(scaleWholePixels(source, factor).isNull());
    }
};

QTEST_GUILESS_MAIN(TestScaleIcon)
#include "tst_scaleicon.moc"
