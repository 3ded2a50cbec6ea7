#include "SampleRom.h"
#include "SnesHeader.h"

#include <QRandomGenerator>
#include <QtTest>

#include <bit>

namespace {

// The image as the cartridge's address space shows it: a size that is not a power of two is
// the largest power of two within it, then the rest mirrored, built out byte by byte.
QByteArray mirrored(const QByteArray &image) {
    const quint64 size = quint64(image.size());
    if (size == 0 || std::has_single_bit(size))
        return image;
    const qsizetype whole = qsizetype(std::bit_floor(size));
    const QByteArray rest = mirrored(image.mid(whole));
    QByteArray out = image.left(whole);
    while (out.size() < 2 * whole)
        out += rest;
    return out;
}

quint16 byteSum(const QByteArray &bytes) {
    quint32 sum = 0;
    for (char c : bytes)
        sum += quint8(c);
    return quint16(sum);
}

QByteArray filled(int size) {
    QByteArray image = SampleRom::withInternalHeader(SampleRom::image(), 512 * 1024);
    image.resize(size, '\0');
    // Bytes without a period, so that no part of the sum cancels out by chance.
    QRandomGenerator random{quint32(size)};
    for (int i = 512 * 1024; i < size; ++i)
        image[i] = char(random.bounded(256));
    return image;
}

} // namespace

class TestChecksum : public QObject {
    Q_OBJECT

private slots:
    void sampleImageMatches() {
        const QByteArray image = SampleRom::withInternalHeader(SampleRom::image(), 1024 * 1024);
        const auto header = SnesChecksum::findHeader(image);
        QVERIFY(header);
        QVERIFY(!header->hiRom);
        QCOMPARE(header->base, RomAddress(0x7FC0));
        QCOMPARE(header->title, QByteArray("TARVELO SAMPLE       "));
        QVERIFY(SnesChecksum::matches(*header, SnesChecksum::compute(image, *header)));
    }

    void mirroring_data() {
        QTest::addColumn<int>("size");
        QTest::newRow("1 MiB, a power of two") << 1024 * 1024;
        QTest::newRow("1.5 MiB: 1 MiB, then 512 KiB twice") << 1536 * 1024;
        QTest::newRow("1.25 MiB: 1 MiB, then 256 KiB four times") << 1280 * 1024;
        QTest::newRow("3 MiB: 2 MiB, then 1 MiB twice") << 3 * 1024 * 1024;
        QTest::newRow("1 MiB + 96 KiB: the rest mirrored in turn") << (1024 + 96) * 1024;
        QTest::newRow("an odd size") << 1024 * 1024 + 12345;
    }
    void mirroring() {
        QFETCH(int, size);
        QByteArray image = filled(size);
        const auto header = SnesChecksum::findHeader(image);
        QVERIFY(header);
        // Summed with the checksum bytes as FF FF 00 00.
        QByteArray counted = image;
        counted.replace(0x7FDC, 4, QByteArray("\xFF\xFF\0\0", 4));
        const quint16 expected = byteSum(mirrored(counted));
        QCOMPARE(SnesChecksum::compute(image, *header), expected);
        // The fixed bytes make the image match, whatever the four bytes held before.
        image.replace(0x7FDC, 4, SnesChecksum::fixBytes(expected));
        const auto fixed = SnesChecksum::findHeader(image);
        QVERIFY(SnesChecksum::matches(*fixed, SnesChecksum::compute(image, *fixed)));
    }

    void hiRomHeaderIsFound() {
        QByteArray image(1024 * 1024, '\0');
        image.replace(0xFFC0, 21, QByteArray("HIROM TEST").leftJustified(21, ' '));
        image[0xFFD5] = char(0x21);
        image[0xFFDC] = char(0xFF);
        image[0xFFDD] = char(0xFF);
        image[0xFFFD] = char(0x80);
        const auto header = SnesChecksum::findHeader(image);
        QVERIFY(header);
        QVERIFY(header->hiRom);
        QCOMPARE(header->base, RomAddress(0xFFC0));
    }

    void blankImageFallsBackToLoRom() {
        const auto header = SnesChecksum::findHeader(QByteArray(1024 * 1024, '\0'));
        QVERIFY(header);
        QVERIFY(!header->hiRom);
        QVERIFY(!SnesChecksum::findHeader(QByteArray(0x7FFF, '\0')));
    }
};

QTEST_GUILESS_MAIN(TestChecksum)
#include "tst_checksum.moc"
