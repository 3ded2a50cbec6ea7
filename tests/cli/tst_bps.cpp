#include "Bps.h"
#include "Crc32.h"
#include "LevelRecords.h"
#include "RomLayout.h"
#include "SampleRom.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QtTest>

#include <optional>

namespace {

// A decoder written here from the format's description alone, so that the encoder is checked
// against the format and not against its own apply.
struct Decoded {
    quint64 sourceSize = 0;
    quint64 targetSize = 0;
    QByteArray target;
    quint32 sourceCrc = 0;
    quint32 targetCrc = 0;
    quint32 patchCrc = 0;
};

std::optional<Decoded> decodeIndependently(const QByteArray &patch, const QByteArray &source) {
    if (patch.size() < 16 || !patch.startsWith("BPS1"))
        return std::nullopt;
    qsizetype at = 4;
    const qsizetype end = patch.size() - 12;
    auto number = [&]() -> std::optional<quint64> {
        quint64 data = 0, shift = 1;
        while (at < end) {
            const quint8 x = quint8(patch[at++]);
            data += (x & 0x7F) * shift;
            if (x & 0x80)
                return data;
            shift <<= 7;
            data += shift;
        }
        return std::nullopt;
    };
    auto word = [&](qsizetype p) {
        return quint32(quint8(patch[p])) | quint32(quint8(patch[p + 1])) << 8 |
               quint32(quint8(patch[p + 2])) << 16 | quint32(quint8(patch[p + 3])) << 24;
    };
    Decoded d;
    const auto s = number(), t = number(), m = number();
    if (!s || !t || !m)
        return std::nullopt;
    d.sourceSize = *s;
    d.targetSize = *t;
    at += qsizetype(*m);
    QByteArray out;
    qint64 sourceRel = 0, targetRel = 0;
    while (at < end) {
        const auto data = number();
        if (!data)
            return std::nullopt;
        const qsizetype length = qsizetype(*data >> 2) + 1;
        const int action = int(*data & 3);
        if (action == 0) {
            out += source.mid(out.size(), length);
        } else if (action == 1) {
            out += patch.mid(at, length);
            at += length;
        } else {
            const auto raw = number();
            if (!raw)
                return std::nullopt;
            const qint64 offset = (*raw & 1 ? -1 : 1) * qint64(*raw >> 1);
            if (action == 2) {
                sourceRel += offset;
                out += source.mid(sourceRel, length);
                sourceRel += length;
            } else {
                targetRel += offset;
                for (qsizetype k = 0; k < length; ++k)
                    out += out[targetRel++];
            }
        }
    }
    d.target = out;
    d.sourceCrc = word(end);
    d.targetCrc = word(end + 4);
    d.patchCrc = word(end + 8);
    return d;
}

QByteArray cellsBytes(const LevelCellArray &cells) {
    const LevelRecord record = PackLevelCells(cells);
    return QByteArray(reinterpret_cast<const char *>(record.bytes.data()), LevelRecordSize);
}

// A level that differs from the sample's in every byte of its record.
LevelCellArray designed(int level) {
    QRandomGenerator random(quint32(level) * 7919u);
    LevelCellArray cells;
    for (int i = 1; i <= 68; ++i)
        cells[i] = quint8(random.bounded(16));
    return cells;
}

QByteArray image(int size) {
    QByteArray rom = SampleRom::image();
    rom.resize(size, '\0');
    // Something in every bank, as a real image has.
    for (int i = 0x80000; i < size; i += 97)
        rom[i] = char(i / 97);
    return rom;
}

QByteArray hackOf(const QByteArray &clean, int levels) {
    QByteArray hack = clean;
    for (int level = 1; level <= levels; ++level) {
        QByteArray record = cellsBytes(designed(level));
        for (int j = 0; j < LevelRecordSize; ++j)
            if (record[j] == clean[int(levelAddress(level)) + j])
                record[j] = char(record[j] ^ 0x11);
        hack.replace(int(levelAddress(level)), LevelRecordSize, record);
    }
    hack[GroupSizeAddress] = char(7);
    hack[TrackingAddress] = char(0);
    hack[CreditsAddress] = char(9);
    hack[BossHitsAddress] = char(30);
    return hack;
}

QByteArray number(quint64 n) {
    QByteArray out;
    for (;;) {
        const quint8 x = n & 0x7F;
        n >>= 7;
        if (n == 0) {
            out += char(0x80 | x);
            return out;
        }
        out += char(x);
        --n;
    }
}

QByteArray le32(quint32 v) {
    QByteArray out;
    for (int i = 0; i < 4; ++i)
        out += char((v >> (8 * i)) & 0xFF);
    return out;
}

} // namespace

class TestBps : public QObject {
    Q_OBJECT

private slots:
    void crcOfKnownTexts() {
        QCOMPARE(crc32(""), 0u);
        QCOMPARE(crc32("123456789"), 0xCBF43926u);
        QCOMPARE(crc32("The quick brown fox jumps over the lazy dog"), 0x414FA339u);
    }

    void patchesDecodeIndependently_data() {
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QByteArray>("target");
        const QByteArray clean = image(1024 * 1024);
        QTest::newRow("one level and the four values") << clean << hackOf(clean, 1);
        QTest::newRow("all 100 levels and the four values") << clean << hackOf(clean, 100);
        QTest::newRow("the same image") << clean << clean;
        QTest::newRow("target longer than the source") << clean << clean + QByteArray(70000, 'x');
        QTest::newRow("target shorter than the source") << clean << clean.left(600000);
        QTest::newRow("empty source") << QByteArray() << QByteArray("abcabcabcabcabcabc");
        QTest::newRow("empty target") << QByteArray("abc") << QByteArray();
        QTest::newRow("one changed byte at each end")
            << clean
            << QByteArray(clean).replace(0, 1, "\x01").replace(clean.size() - 1, 1, "\x02");
        QTest::newRow("a long run of one byte")
            << clean << QByteArray(clean).replace(4096, 3000, QByteArray(3000, 'r'));
    }
    void patchesDecodeIndependently() {
        QFETCH(QByteArray, source);
        QFETCH(QByteArray, target);
        const QByteArray patch = Bps::encode(source, target);
        const std::optional<Decoded> decoded = decodeIndependently(patch, source);
        QVERIFY(decoded);
        QCOMPARE(decoded->sourceSize, quint64(source.size()));
        QCOMPARE(decoded->targetSize, quint64(target.size()));
        QVERIFY(decoded->target == target);
        QCOMPARE(decoded->sourceCrc, crc32(source));
        QCOMPARE(decoded->targetCrc, crc32(target));
        QCOMPARE(decoded->patchCrc, crc32(QByteArrayView(patch).first(patch.size() - 4)));
        QVERIFY(Bps::apply(patch, source) == target);
    }

    // As small as the widely used tool's best on the same edits of a 1 MiB image.
    void patchSizes_data() {
        QTest::addColumn<int>("levels");
        QTest::addColumn<int>("limit");
        QTest::newRow("one level and the four values") << 1 << 86;
        QTest::newRow("all 100 levels and the four values") << 100 << 3551;
    }
    void patchSizes() {
        QFETCH(int, levels);
        QFETCH(int, limit);
        const QByteArray clean = image(1024 * 1024);
        const QByteArray patch = Bps::encode(clean, hackOf(clean, levels));
        qInfo("patch of %d levels: %lld bytes", levels, qlonglong(patch.size()));
        QVERIFY2(patch.size() <= limit, qPrintable(QString::number(patch.size())));
    }

    void refusals_data() {
        QTest::addColumn<QByteArray>("patch");
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<int>("kind");
        const QByteArray source = image(600 * 1024);
        const QByteArray good = Bps::encode(source, hackOf(source, 3));
        auto withCrc = [](QByteArray p) {
            const quint32 crc = crc32(QByteArrayView(p).first(p.size() - 4));
            for (int i = 0; i < 4; ++i)
                p[p.size() - 4 + i] = char((crc >> (8 * i)) & 0xFF);
            return p;
        };
        QTest::newRow("not a patch")
            << QByteArray("PK\3\4 a zip file, not a patch") << source << int(Bps::Error::NotBps);
        QTest::newRow("too short") << QByteArray("BPS1") << source << int(Bps::Error::NotBps);
        QByteArray flipped = good;
        flipped[20] = char(flipped[20] ^ 1);
        QTest::newRow("one bit flipped") << flipped << source << int(Bps::Error::Damaged);
        QTest::newRow("wrong base image")
            << good << hackOf(source, 1) << int(Bps::Error::WrongSourceCrc);
        QTest::newRow("base of another size")
            << good << source.left(source.size() - 1) << int(Bps::Error::WrongSourceSize);
        QByteArray wrongTarget = good;
        wrongTarget[wrongTarget.size() - 8] = char(wrongTarget[wrongTarget.size() - 8] ^ 1);
        QTest::newRow("target CRC that the actions do not give")
            << withCrc(wrongTarget) << source << int(Bps::Error::WrongTarget);
        // Hand-made patches: header, actions, then the footer with the right CRC32s.
        auto made = [&](quint64 sourceSize, quint64 targetSize, const QByteArray &actions,
                        const QByteArray &base) {
            QByteArray p = "BPS1" + number(sourceSize) + number(targetSize) + number(0) + actions;
            p += le32(crc32(base)) + le32(0) + le32(0);
            return withCrc(p);
        };
        QTest::newRow("target copy before anything is built")
            << made(0, 4, number(3 << 2 | 3) + number(0), {}) << QByteArray()
            << int(Bps::Error::Malformed);
        QTest::newRow("target copy back before the start")
            << made(0, 4, number(0 << 2 | 1) + "a" + number(2 << 2 | 3) + number(3), {})
            << QByteArray() << int(Bps::Error::Malformed);
        QTest::newRow("source read past the source's end")
            << made(1, 4, number(3 << 2 | 0), "a") << QByteArray("a") << int(Bps::Error::Malformed);
        QTest::newRow("source copy past the source's end")
            << made(2, 4, number(3 << 2 | 2) + number(0), "ab") << QByteArray("ab")
            << int(Bps::Error::Malformed);
        QTest::newRow("action longer than the target")
            << made(0, 4, number(4 << 2 | 1) + "abcde", {}) << QByteArray()
            << int(Bps::Error::Malformed);
        QTest::newRow("target read past the patch's actions")
            << made(0, 4, number(3 << 2 | 1) + "ab", {}) << QByteArray()
            << int(Bps::Error::Malformed);
        QTest::newRow("actions end before the target is built")
            << made(0, 4, number(1 << 2 | 1) + "ab", {}) << QByteArray()
            << int(Bps::Error::WrongTarget);
        QTest::newRow("a target of gigabytes")
            << made(0, quint64(2) << 30, {}, {}) << QByteArray() << int(Bps::Error::TooLarge);
        QTest::newRow("a number that never ends")
            << withCrc("BPS1" + QByteArray(40, '\x7F') + QByteArray(12, '\0')) << QByteArray()
            << int(Bps::Error::Malformed);
    }
    void refusals() {
        QFETCH(QByteArray, patch);
        QFETCH(QByteArray, source);
        QFETCH(int, kind);
        try {
            Bps::apply(patch, source);
            QFAIL("the patch was applied");
        } catch (const Bps::Error &error) {
            QCOMPARE(int(error.kind), kind);
        }
    }
};

QTEST_GUILESS_MAIN(TestBps)
#include "tst_bps.moc"
