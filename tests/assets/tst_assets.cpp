/*
 * Checks the pictures that the Assets module hands out: size, pixel format, transparency, the
 * colours at chosen points and the shape of the cross. The bubble sprites are also compared with
 * the raw pixels of BubblePixels. Two tests go past the module and open its embedded resources
 * directly, since decoding loses what they look for: the colour table size in a GIF header and the
 * key colour in the stored PNGs. The tests share no state and can run in any order.
 */
#include "Assets.h"
#include "BubblePixels.h"

#include <QFile>
#include <QSet>
#include <QtTest>

#include <cmath>

namespace {

// The constants are whole 0xAARRGGBB words with alpha 255, because QImage::pixel() returns that
// alpha for RGB32 pictures and the tests compare the full word.
constexpr QRgb Field = 0xFF283848;
constexpr QRgb Red = 0xFFFF0000;

// pixel() looks palette entries up, so an indexed picture gives its colours here and not its
// indices. Palette entries that no pixel uses are not counted.
QSet<QRgb> coloursOf(const QImage &image) {
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    return colours;
}

} // namespace

class TestAssets : public QObject {
    Q_OBJECT

private slots:
    void spritesAreOpaqueCells() {
        for (int code = 0; code < 16; ++code) {
            const QImage sprite = Assets::bubbleSprite(code);
            QCOMPARE(sprite.size(), QSize(12, 14));
            QCOMPARE(sprite.format(), QImage::Format_RGB32);
            for (int y = 0; y < 14; ++y)
                for (int x = 0; x < 12; ++x)
                    QCOMPARE(qAlpha(sprite.pixel(x, y)), 255);
        }
        // The nearest codes outside 0 to 15 give a null image.
        QVERIFY(Assets::bubbleSprite(-1).isNull());
        QVERIFY(Assets::bubbleSprite(16).isNull());
    }

    // tarvelo-cli draws with the pixels decoded at build time: they are the editor's, every
    // sprite, every pixel, in the same words.
    void rawSpritesAreTheEditors() {
        for (int code = 0; code < 16; ++code) {
            const QImage sprite = Assets::bubbleSprite(code);
            const SpritePixels raw = BubblePixels::bubble(code);
            QVERIFY(raw.bits);
            // The raw rows are stride words apart, which need not be the 12 of the cell's width,
            // so the index has to use raw.stride.
            for (int y = 0; y < 14; ++y)
                for (int x = 0; x < 12; ++x)
                    if (raw.bits[y * raw.stride + x] != sprite.pixel(x, y))
                        QFAIL(qPrintable(QString("code %1 x %2 y %3").arg(code).arg(x).arg(y)));
        }
        // Outside the range the raw side answers with null bits, where Assets answers with a null
        // image.
        QVERIFY(!BubblePixels::bubble(-1).bits);
        QVERIFY(!BubblePixels::bubble(16).bits);
    }

    // Comparing sets demands that the field colour is present and that there is no other.
    void emptyCellIsFlatField() { QCOMPARE(coloursOf(Assets::bubbleSprite(0)), QSet<QRgb>{Field}); }

    // Every row holds exactly two red pixels, one on each diagonal from corner to corner, and
    // the rest of the cell is the field.
    void crossRunsCornerToCorner() {
        const QImage cross = Assets::bubbleSprite(14);
        for (QPoint corner : {QPoint(0, 0), QPoint(11, 0), QPoint(0, 13), QPoint(11, 13)})
            QCOMPARE(cross.pixel(corner), Red);
        // Two pixels away from each corner, along the row or the column, the line has already
        // moved on. In row 2 the diagonal is at 2 * 11 / 13 = 1.7, so x = 0 is field.
        for (QPoint beside : {QPoint(2, 0), QPoint(9, 0), QPoint(0, 2), QPoint(11, 2),
                              QPoint(0, 11), QPoint(11, 11), QPoint(2, 13), QPoint(9, 13)})
            QCOMPARE(cross.pixel(beside), Field);
        for (int y = 0; y < 14; ++y) {
            // Maps rows 0 to 13 onto columns 0 to 11; the other diagonal is the mirror image, 11 -
            // onDiagonal. Row 4 gives 3.38 and 7.62, so the red pixels must be at 3 and 8.
            const double onDiagonal = y * 11.0 / 13.0;
            QList<int> reds;
            // Going from left to right leaves reds sorted, which lets reds[0] be held against the
            // smaller column and reds[1] against the larger.
            for (int x = 0; x < 12; ++x) {
                const QRgb colour = cross.pixel(x, y);
                QVERIFY2(colour == Red || colour == Field,
                         qPrintable(QString("x %1 y %2").arg(x).arg(y)));
                if (colour == Red)
                    reds.append(x);
            }
            // A failed QCOMPARE returns from the test, so the two lines below index the list only
            // when it holds two entries.
            QCOMPARE(reds.size(), 2);
            QVERIFY(std::abs(reds[0] - std::min(onDiagonal, 11 - onDiagonal)) <= 0.5);
            QVERIFY(std::abs(reds[1] - std::max(onDiagonal, 11 - onDiagonal)) <= 0.5);
        }
    }

    // Compares each of the 120 pairs once. QImage's operator compares contents, so two separately
    // stored but equal sprites would fail.
    void spritesDifferPairwise() {
        for (int a = 0; a < 16; ++a)
            for (int b = a + 1; b < 16; ++b)
                QVERIFY2(Assets::bubbleSprite(a) != Assets::bubbleSprite(b),
                         qPrintable(QString("codes %1 and %2 look the same").arg(a).arg(b)));
    }

    // Codes 1..13 and 15 draw a shape, and the cell corners around it stay the field.
    void shapesSitOnTheField() {
        for (int code = 1; code < 16; ++code) {
            // The cross is left out because its diagonals end in the very corners that must be
            // field here.
            if (code == 14)
                continue;
            const QImage sprite = Assets::bubbleSprite(code);
            for (QPoint corner : {QPoint(0, 0), QPoint(11, 0), QPoint(0, 13), QPoint(11, 13),
                                  QPoint(1, 1), QPoint(10, 12)})
                QCOMPARE(sprite.pixel(corner), Field);
            // More than two colours means that the shape is not one flat colour on the field.
            QVERIFY(coloursOf(sprite).size() > 2);
        }
    }

    // The pictures are fetched while the rows are built; a null one would show up as a wrong size
    // in its own row.
    void picturesHaveTheirSizes_data() {
        QTest::addColumn<QImage>("picture");
        QTest::addColumn<QSize>("size");
        QTest::newRow("main background") << Assets::mainBackground() << QSize(264, 223);
        QTest::newRow("About background") << Assets::aboutBackground() << QSize(218, 141);
        QTest::newRow("arrow") << Assets::settingPicture(0) << QSize(39, 45);
        QTest::newRow("small yellow bubble") << Assets::settingPicture(1) << QSize(12, 14);
        QTest::newRow("boss portrait") << Assets::settingPicture(2) << QSize(47, 48);
        QTest::newRow("green creature") << Assets::settingPicture(3) << QSize(48, 48);
        QTest::newRow("window icon") << Assets::windowIcon() << QSize(32, 32);
    }
    void picturesHaveTheirSizes() {
        QFETCH(QImage, picture);
        QFETCH(QSize, size);
        QCOMPARE(picture.size(), size);
    }

    void mainBackgroundIsOpaqueField() {
        const QImage background = Assets::mainBackground();
        QCOMPARE(background.format(), QImage::Format_RGB32);
        // Open field beside the level label and inside the frame under the grid.
        QCOMPARE(background.pixel(5, 30), Field);
        QCOMPARE(background.pixel(150, 150), Field);
    }

    // The header's packed byte: a global colour table of 2^(n+1) entries, n in the low bits.
    void aboutGifHasA256EntryColourTable() {
        // Reads the raw file, as a decoded QImage no longer tells how large the table in the file
        // was.
        QFile file(":/tarvelo/about_background.gif");
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The 13 bytes are the 6-byte signature and the 7-byte screen descriptor. Width and height
        // take bytes 6 to 9, which puts the packed byte at index 10.
        const QByteArray header = file.read(13);
        QCOMPARE(header.left(6), QByteArray("GIF89a"));
        const quint8 packed = quint8(header[10]);
        QVERIFY(packed & 0x80);
        // The low three bits must be 7 for this to hold: 1 << 8 is 256.
        QCOMPARE(1 << ((packed & 0x07) + 1), 256);
    }

    void iconHasAtMost256Colours() {
        const QImage icon = Assets::windowIcon();
        QCOMPARE(icon.format(), QImage::Format_Indexed8);
        QVERIFY(icon.colorCount() <= 256);
        // colorCount() gives the palette's length, while this counts the colours that pixels
        // really use.
        QVERIFY(coloursOf(icon).size() > 8);
    }

    void settingPicturesAreKeyed() {
        for (int index = 0; index < 4; ++index) {
            const QImage picture = Assets::settingPicture(index);
            QCOMPARE(picture.format(), QImage::Format_ARGB32);
            int clear = 0, opaque = 0;
            for (int y = 0; y < picture.height(); ++y) {
                for (int x = 0; x < picture.width(); ++x) {
                    const QRgb colour = picture.pixel(x, y);
                    // Keying is all or nothing: a half-transparent pixel, as smoothing would leave
                    // at an edge, fails.
                    QVERIFY(qAlpha(colour) == 0 || qAlpha(colour) == 255);
                    QVERIFY(colour != Assets::transparentColor());
                    (qAlpha(colour) == 0 ? clear : opaque) += 1;
                }
            }
            // Both kinds must occur, so a picture without any transparency fails, and so does an
            // entirely clear one.
            QVERIFY2(clear > 0 && opaque > 0, qPrintable(QString("picture %1").arg(index)));
        }
        QVERIFY(Assets::settingPicture(4).isNull());
    }

    // The stored files carry the key colour itself, which the module turns into transparency.
    void storedSettingPicturesUseTheKeyColour() {
        for (int index = 0; index < 4; ++index) {
            const QImage stored(QString(":/tarvelo/image1_%1.png").arg(index));
            QVERIFY(!stored.isNull());
            // The conversion to RGB32 sets alpha to 255 in each pixel, so the key colour is looked
            // for as an opaque word.
            QVERIFY(coloursOf(stored.convertToFormat(QImage::Format_RGB32))
                        .contains(Assets::transparentColor()));
        }
    }

    // Decoded once: every call hands out the same pixels.
    void picturesAreDecodedOnce() {
        // Copies of a QImage that share their data have the same cacheKey(), while a second
        // decoding would get a new one even with equal pixels.
        QCOMPARE(Assets::mainBackground().cacheKey(), Assets::mainBackground().cacheKey());
        QCOMPARE(Assets::bubbleSprite(5).cacheKey(), Assets::bubbleSprite(5).cacheKey());
        QCOMPARE(Assets::settingPicture(2).cacheKey(), Assets::settingPicture(2).cacheKey());
    }
};

QTEST_GUILESS_MAIN(TestAssets)
#include "tst_assets.moc"
