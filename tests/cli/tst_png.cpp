/*
 * Encodes a generated Picture with pngOf and checks the result from two sides. The first 29 bytes
 * and the last 12 are compared with what the PNG format asks for, then Qt decodes the whole and
 * each pixel is compared with the source pixel it was scaled from. The byte checks hold the
 * encoder to one exact header, which a decoder alone would not show.
 */
#include "PngWriter.h"

#include <QImage>
#include <QtTest>

namespace {

// Every pixel different in each channel from its neighbours, so that a swapped channel, a
// shifted row or a wrong stride shows.
Picture pattern(int width, int height) {
    // Pixel (1, 0) comes out as 37, 1, 11 and pixel (0, 1) as 5, 53, 29. qRgb sets alpha to 0xFF,
    // as QImage::pixel reports it for an RGB32 image, so whole values can be compared later.
    Picture picture(width, height, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.line(y)[x] =
                qRgb((x * 37 + y * 5) & 0xFF, (y * 53 + x) & 0xFF, (x * 11 ^ y * 29) & 0xFF);
    return picture;
}

} // namespace

class TestPng : public QObject {
    Q_OBJECT

private slots:
    void decodesToThePixels_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("scale");
        QTest::newRow("one pixel") << 1 << 1 << 1;
        QTest::newRow("one pixel, scale 16") << 1 << 1 << 16;
        QTest::newRow("odd size 7 x 5") << 7 << 5 << 1;
        QTest::newRow("odd size 13 x 3, scale 3") << 13 << 3 << 3;
        QTest::newRow("one column") << 1 << 9 << 1;
        QTest::newRow("a wide row") << 4099 << 1 << 1;
        // 1026 * 16 pixels of 3 bytes make rows of 49248 bytes, past the 32768 that zlib can look
        // back.
        QTest::newRow("rows wider than zlib's window, scale 16") << 1026 << 3 << 16;
    }
    void decodesToThePixels() {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, scale);
        const Picture picture = pattern(width, height);
        const QByteArray png = pngOf(picture, scale);
        // The signature, then IHDR: the size, 8-bit truecolour, not interlaced.
        QCOMPARE(png.left(16), QByteArray("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR", 16));
        // The size is stored big-endian in four bytes each: 1026 at scale 16 is 16416, so the hex
        // text is 4020, padded to 00004020.
        QCOMPARE(png.mid(16, 13),
                 QByteArray::fromHex(QByteArray::number(width * scale, 16).rightJustified(8, '0') +
                                     QByteArray::number(height * scale, 16).rightJustified(8, '0') +
                                     "0802000000"));
        // And IEND, empty, last.
        QCOMPARE(png.right(12).toHex(), QByteArray("0000000049454e44ae426082"));

        const QImage image = QImage::fromData(png, "PNG");
        QVERIFY(!image.isNull());
        QCOMPARE(image.format(), QImage::Format_RGB32);
        QCOMPARE(image.size(), QSize(width * scale, height * scale));
        // Integer division leads a scaled pixel back to its source: at scale 3, columns 36 to 38
        // all belong to source column 12.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != picture.line(y / scale)[x / scale])
                    QFAIL(qPrintable(QStringLiteral("pixel %1, %2 is %3, not %4")
                                         .arg(x)
                                         .arg(y)
                                         .arg(image.pixel(x, y), 8, 16)
                                         .arg(picture.line(y / scale)[x / scale], 8, 16)));
    }
};

QTEST_GUILESS_MAIN(TestPng)
#include "tst_png.moc"
