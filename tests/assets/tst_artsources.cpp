#include "ArtSet.h"
#include "GifWriter.h"
#include "PixelArt.h"

#include <QBuffer>
#include <QDir>
#include <QImageReader>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The first pixel at which two pictures differ, or an empty string when they are the same.
QString firstDifference(const QImage &expected, const QImage &actual) {
    if (expected.size() != actual.size())
        return QString("size %1x%2, expected %3x%4")
            .arg(actual.width())
            .arg(actual.height())
            .arg(expected.width())
            .arg(expected.height());
    const QImage a = expected.convertToFormat(QImage::Format_ARGB32);
    const QImage b = actual.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return QString("pixel %1,%2 is #%3, expected #%4")
                    .arg(x)
                    .arg(y)
                    .arg(b.pixel(x, y), 8, 16, QChar('0'))
                    .arg(a.pixel(x, y), 8, 16, QChar('0'));
    return {};
}

QImage decodeGif(const QByteArray &bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer, "gif");
    return reader.read();
}

} // namespace

class TestArtSources : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(mOutput.isValid()); }

    // Drawn anew into a temporary folder, each picture has the pixels of the committed file;
    // a change to a source without scripts/regen-art, or to a file by hand, fails here.
    void committedPicturesMatchTheirSources_data() {
        QTest::addColumn<QString>("name");
        for (const ArtSet::Picture &picture : ArtSet::pictures())
            QTest::newRow(qPrintable(picture.fileName)) << picture.fileName;
    }
    void committedPicturesMatchTheirSources() {
        QFETCH(QString, name);
        ArtSet::Picture picture;
        for (const ArtSet::Picture &each : ArtSet::pictures())
            if (each.fileName == name)
                picture = each;
        QString error;
        QVERIFY2(ArtSet::write(picture, mOutput.path(), &error), qPrintable(error));
        const QImage fresh(QDir(mOutput.path()).filePath(name));
        QVERIFY(!fresh.isNull());
        // The written file holds what was drawn, whatever the encoder ...
        QString difference = firstDifference(ArtSet::stored(picture), fresh);
        QVERIFY2(difference.isEmpty(), qPrintable("written file: " + difference));
        // ... and the committed file holds the same.
        const QImage committed(QDir(TARVELO_IMAGES_DIR).filePath(name));
        QVERIFY2(!committed.isNull(), qPrintable(name + " is not committed"));
        difference = firstDifference(fresh, committed);
        QVERIFY2(difference.isEmpty(), qPrintable("committed file differs, " + difference));
    }

    void everyCommittedPictureHasASource() {
        QStringList expected;
        for (const ArtSet::Picture &picture : ArtSet::pictures())
            expected.append(picture.fileName);
        expected.sort();
        QCOMPARE(QDir(TARVELO_IMAGES_DIR).entryList(QDir::Files, QDir::Name), expected);
    }

    // Enough distinct runs to fill the 4096-code table several times over, so the encoder
    // has to clear it and start again with narrow codes.
    void gifKeepsEveryPixelOfANoisyPicture() {
        QImage noisy(200, 150, QImage::Format_RGB32);
        for (int y = 0; y < noisy.height(); ++y)
            for (int x = 0; x < noisy.width(); ++x) {
                const int index = PixelArt::noise(x, y, 5);
                noisy.setPixel(x, y, qRgb(index, 255 - index, (index * 7) & 0xFF));
            }
        const QByteArray bytes = GifWriter::encode(noisy);
        QVERIFY(!bytes.isEmpty());
        const QString difference = firstDifference(noisy, decodeGif(bytes));
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    void gifOfAFlatPicture() {
        QImage flat(7, 3, QImage::Format_RGB32);
        flat.fill(PixelArt::Field);
        const QByteArray bytes = GifWriter::encode(flat);
        QCOMPARE(quint8(bytes[10]) & 0x87, 0x87);
        QCOMPARE(bytes.at(bytes.size() - 1), char(0x3B));
        QVERIFY(firstDifference(flat, decodeGif(bytes)).isEmpty());
    }

    void gifRefusesMoreThan256Colours() {
        QImage many(257, 1, QImage::Format_RGB32);
        for (int x = 0; x < 257; ++x)
            many.setPixel(x, 0, qRgb(x & 0xFF, x >> 8, 0));
        QVERIFY(GifWriter::encode(many).isEmpty());
    }

private:
    QTemporaryDir mOutput;
};

QTEST_GUILESS_MAIN(TestArtSources)
#include "tst_artsources.moc"
