/*
 * Tests the picture functions of ScaleIcon.h on small pictures made in memory: enlarging by whole
 * pixels, averaging blocks down, and packing pictures into an icon file. Where a test has a twin
 * ending in _data, Qt Test runs the twin first to fill a table, then the test once per row, and
 * QFETCH fetches that row's columns by name. The icon test takes the bytes apart again and decodes
 * each picture in them.
 */
#include "ScaleIcon.h"

#include <QtTest>

namespace {

// 5 x 3, not square, every pixel a colour of its own, one of them transparent: a pixel taken from
// the wrong place, a swapped axis or a blended edge shows as a wrong colour.
QImage paletteSource() {
    QImage image(5, 3, QImage::Format_Indexed8);
    QList<QRgb> colours;
    // Entry 7 is (119, 136, 167) with alpha 0 and lands at pixel (2, 1). Red and green stay within
    // a byte up to entry 14 (238 and 17).
    for (int i = 0; i < 15; ++i)
        colours.append(qRgba(17 * i, 255 - 17 * i, (i * 97) % 256, i == 7 ? 0 : 255));
    // In this format setPixel takes an index and refuses one outside the table, so the colours go
    // in before the pixels.
    image.setColorTable(colours);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            image.setPixel(x, y, uint(y * 5 + x));
    return image;
}

// The column x = 2 is fully transparent and the others partly so, with alpha 128, 148 and 168 down
// the rows.
QImage trueColourSource() {
    QImage image(5, 3, QImage::Format_ARGB32);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            image.setPixel(x, y, qRgba(40 * x, 80 * y, 200, x == 2 ? 0 : 128 + 20 * y));
    return image;
}

// A chequerboard with index 0 at the top left. Five pixels do not fill a byte, so each row ends
// inside one.
QImage oneBitSource() {
    QImage image(5, 3, QImage::Format_Mono);
    image.setColorTable({qRgb(0, 0, 0), qRgb(40, 200, 60)});
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            image.setPixel(x, y, uint((x + y) % 2));
    return image;
}

// A 2 x 2 picture: one colour, or a block whose pixels differ in colour and opacity.
QImage block(QRgb a, QRgb b, QRgb c, QRgb d) {
    QImage image(2, 2, QImage::Format_ARGB32);
    image.setPixel(0, 0, a);
    image.setPixel(1, 0, b);
    image.setPixel(0, 1, c);
    image.setPixel(1, 1, d);
    return image;
}

// Reads count bytes, at most 4, lowest first: 00 01 gives 256. The cast to uchar keeps a byte of
// 0x80 or more from spreading its sign over the higher ones. The caller makes sure that the bytes
// reach to at + count.
quint32 littleEndian(const QByteArray &bytes, qsizetype at, int count) {
    quint32 value = 0;
    for (int i = 0; i < count; ++i)
        value |= quint32(uchar(bytes.at(at + i))) << (8 * i);
    return value;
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
        // Integer division leads back to the source: with factor 3, the pixels with x 6 to 8 and y
        // 3 to 5 all come from (2, 1), the transparent palette entry.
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

    void reductionAveragesEachBlockByOpacity_data() {
        QTest::addColumn<QImage>("source");
        QTest::addColumn<uint>("expected");
        const QRgb red = qRgb(200, 10, 30);
        const QRgb clear = qRgba(0, 255, 0, 0);
        QTest::newRow("a block of one colour keeps it exactly")
            << block(red, red, red, red) << uint(red);
        QTest::newRow("two colours give their mean")
            << block(qRgb(0, 0, 0), qRgb(100, 200, 50), qRgb(0, 0, 0), qRgb(100, 200, 50))
            << uint(qRgb(50, 100, 25));
        // Colours are weighted by alpha: green stays 10, where a plain mean with the clear pixel's
        // 255 would give 71. Alpha itself is a plain mean, 3 * 255 / 4 = 191.25, kept as 191.
        QTest::newRow("a transparent pixel lends no colour, only its transparency")
            << block(red, clear, red, red) << uint(qRgba(200, 10, 30, 191));
        // The opacities add up to 0, so there is no weight to divide by; the result must be all
        // zero, without the green of the source.
        QTest::newRow("a transparent block stays transparent")
            << block(clear, clear, clear, clear) << uint(qRgba(0, 0, 0, 0));
    }
    void reductionAveragesEachBlockByOpacity() {
        QFETCH(QImage, source);
        QFETCH(uint, expected);
        const QImage reduced = reduceWholePixels(source, 2);
        QCOMPARE(reduced.size(), QSize(1, 1));
        // Compared as hexadecimal text, so that a failure prints readable aarrggbb values.
        QCOMPARE(QString::number(reduced.pixel(0, 0), 16), QString::number(expected, 16));
    }

    // Neither 5 nor 3 divides by 2, and 0 is no factor at all. The 10 x 6 picture does divide,
    // which shows that null is not simply the answer to everything.
    void reductionByAFactorThatDoesNotDivideIsNull() {
        QVERIFY(reduceWholePixels(trueColourSource(), 2).isNull());
        QVERIFY(reduceWholePixels(trueColourSource(), 0).isNull());
        QVERIFY(!reduceWholePixels(trueColourSource().scaled(10, 6), 2).isNull());
    }

    // Read back as Windows reads an icon file: the directory, then each entry's PNG where the
    // entry says it lies.
    void iconFileHoldsEveryPictureWhereItsEntrySays() {
        QList<QImage> pictures;
        for (int size : {16, 32, 256}) {
            QImage picture(size, size, QImage::Format_ARGB32);
            // Red is 15, 31 or 255, so pictures swapped between entries would not compare equal;
            // the odd pixel in the top right corner shows up a flipped one.
            picture.fill(qRgba(size - 1, 40, 90, size == 32 ? 0 : 255));
            picture.setPixel(size - 1, 0, qRgb(1, 2, 3));
            pictures.append(picture);
        }
        const QByteArray file = windowsIconFile(pictures);
        // The header takes 6 bytes and each of the three entries 16. A failed QVERIFY leaves the
        // test, so the reads below stay within these 54 bytes.
        QVERIFY(file.size() > 6 + 3 * 16);
        QCOMPARE(littleEndian(file, 0, 2), 0u);
        QCOMPARE(littleEndian(file, 2, 2), 1u);
        QCOMPARE(littleEndian(file, 4, 2), 3u);
        qsizetype expectedOffset = 6 + 3 * 16;
        for (int i = 0; i < 3; ++i) {
            const qsizetype entry = 6 + 16 * i;
            const int size = pictures[i].width();
            // Width and height have one byte each, in which 256 does not fit; it is written as 0.
            QCOMPARE(littleEndian(file, entry, 1), quint32(size == 256 ? 0 : size));
            QCOMPARE(littleEndian(file, entry + 1, 1), quint32(size == 256 ? 0 : size));
            QCOMPARE(littleEndian(file, entry + 4, 2), 1u);
            QCOMPARE(littleEndian(file, entry + 6, 2), 32u);
            const quint32 length = littleEndian(file, entry + 8, 4);
            const quint32 offset = littleEndian(file, entry + 12, 4);
            QCOMPARE(qsizetype(offset), expectedOffset);
            // Checked before mid, which would quietly return fewer bytes for a range that runs
            // past the end.
            QVERIFY(qsizetype(offset + length) <= file.size());
            const QByteArray png = file.mid(offset, length);
            QVERIFY(png.startsWith("\x89PNG\r\n\x1a\n"));
            QCOMPARE(QImage::fromData(png, "PNG").convertToFormat(QImage::Format_ARGB32),
                     pictures[i]);
            expectedOffset += length;
        }
        // The pictures follow each other without gaps, and nothing may come after the last one.
        QCOMPARE(expectedOffset, file.size());
    }

    // The last two rows begin with a valid picture, so a check of the first one alone would not
    // pass them.
    void iconFileRefusesWhatAnIconCannotHold_data() {
        QTest::addColumn<QList<QImage>>("pictures");
        QImage square(16, 16, QImage::Format_ARGB32);
        square.fill(Qt::red);
        QImage tooLarge(512, 512, QImage::Format_ARGB32);
        tooLarge.fill(Qt::red);
        QTest::newRow("no picture") << QList<QImage>{};
        QTest::newRow("a picture that is not square") << QList<QImage>{paletteSource()};
        QTest::newRow("a picture wider than 256") << QList<QImage>{tooLarge};
        QTest::newRow("two pictures of one size") << QList<QImage>{square, square};
        QTest::newRow("a null picture") << QList<QImage>{square, QImage()};
    }
    void iconFileRefusesWhatAnIconCannotHold() {
        QFETCH(QList<QImage>, pictures);
        QVERIFY(windowsIconFile(pictures).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestScaleIcon)
#include "tst_scaleicon.moc"
