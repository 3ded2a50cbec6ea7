/*
 * Tests the Bps module's encoder, decoder and checks on patches in the BPS format. Patches from
 * Bps::encode are read back twice, by Bps::apply and by a separate decoder written here, so that a
 * mistake shared by encode and apply still shows. Small builders (number, action, offset,
 * handMade) put together patches byte by byte, both valid ones and ones that must be refused with
 * a given error kind and, in one test, a given place. Other tests hold patch sizes under fixed
 * limits. The source and target images come from generators with fixed seeds, so each run sees the
 * same bytes.
 */
#include "Bps.h"
#include "Crc32.h"
#include "LevelRecords.h"
#include "RomLayout.h"
#include "SampleEdits.h"
#include "SampleRom.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QtTest>

#include <optional>

#ifdef Q_OS_UNIX
#include <sys/mman.h>
#endif

namespace {

// A decoder written here from the format's description alone, so that the encoder is checked
// against the format and not against its own apply.
struct Decoded {
    quint64 sourceSize = 0;
    quint64 targetSize = 0;
    QByteArray target;
    // The three CRC32s are the footer's words as stored; the decoder does not verify them, the
    // test that uses it does.
    quint32 sourceCrc = 0;
    quint32 targetCrc = 0;
    quint32 patchCrc = 0;
};

// Gives nullopt when the signature is wrong, the patch is too short, or a number runs into the
// footer. The offsets are not range-checked, so it is meant for patches that should be valid.
std::optional<Decoded> decodeIndependently(const QByteArray &patch, const QByteArray &source) {
    // 16 bytes are the 4 of the signature and the 12 of the footer.
    if (patch.size() < 16 || !patch.startsWith("BPS1"))
        return std::nullopt;
    qsizetype at = 4;
    const qsizetype end = patch.size() - 12;
    // Reads seven bits a byte, lowest first; the high bit marks the last byte. Each further byte
    // also adds the new shift, so no value has two spellings. 0x2C 0x81 gives 44, then 44 + 128 =
    // 172, then 172 + 1 * 128 = 300.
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
    // The declarators are initialised from left to right, and that order is what matches the
    // header: source size, target size, metadata length.
    const auto s = number(), t = number(), m = number();
    if (!s || !t || !m)
        return std::nullopt;
    d.sourceSize = *s;
    d.targetSize = *t;
    at += qsizetype(*m);
    QByteArray out;
    // Both positions live across actions: each copy's offset counts from where the previous copy
    // of the same kind ended, and the two do not affect each other.
    qint64 sourceRel = 0, targetRel = 0;
    while (at < end) {
        const auto data = number();
        if (!data)
            return std::nullopt;
        // The low two bits are the action and the rest is the length less one: 35 is action 3 with
        // length 9.
        const qsizetype length = qsizetype(*data >> 2) + 1;
        const int action = int(*data & 3);
        if (action == 0) {
            // A source read has no offset of its own: it takes the source bytes at the position
            // the output has reached.
            out += source.mid(out.size(), length);
        } else if (action == 1) {
            out += patch.mid(at, length);
            at += length;
        } else {
            const auto raw = number();
            if (!raw)
                return std::nullopt;
            // The lowest bit is the sign and the rest the distance: 8 means +4, 9 means -4.
            const qint64 offset = (*raw & 1 ? -1 : 1) * qint64(*raw >> 1);
            if (action == 2) {
                sourceRel += offset;
                out += source.mid(sourceRel, length);
                sourceRel += length;
            } else {
                targetRel += offset;
                // Has to go byte by byte, because a copy may read bytes that it has only just
                // appended. That is how one stored "x" grows into a run.
                for (qsizetype k = 0; k < length; ++k)
                    out += out[targetRel++];
            }
        }
    }
    d.target = out;
    // The footer's order is source, target, patch, four bytes each, lowest byte first.
    d.sourceCrc = word(end);
    d.targetCrc = word(end + 4);
    d.patchCrc = word(end + 8);
    return d;
}

// The QByteArray constructor copies the bytes, so the result does not depend on the local record.
QByteArray cellsBytes(const LevelCellArray &cells) {
    const LevelRecord record = PackLevelCells(cells);
    return QByteArray(reinterpret_cast<const char *>(record.bytes.data()), LevelRecordSize);
}

// A level that differs from the sample's in every byte of its record.
LevelCellArray designed(int level) {
    // The seed depends on the level alone, so a level gets the same cells in each run and its
    // neighbour gets others.
    QRandomGenerator random(quint32(level) * 7919u);
    LevelCellArray cells;
    // Cells are numbered from 1 to 68, and each gets a code from 0 to 15.
    for (int i = 1; i <= 68; ++i)
        cells[i] = quint8(random.bounded(16));
    return cells;
}

// Cuts or zero-fills the sample to the wanted size, then marks each 97th byte from 0x80000 on. The
// marks are the low byte of i / 97, so they go up by one from mark to mark and wrap at 256: the
// first is 5405, stored as 29.
QByteArray image(int size) {
    QByteArray rom = SampleRom::image();
    rom.resize(size, '\0');
    // Something in every bank, as a real image has.
    for (int i = 0x80000; i < size; i += 97)
        rom[i] = char(i / 97);
    return rom;
}

// Replaces the records of levels 1 to the given count and then sets four single bytes elsewhere,
// the same four whatever the count.
QByteArray hackOf(const QByteArray &clean, int levels) {
    QByteArray hack = clean;
    for (int level = 1; level <= levels; ++level) {
        QByteArray record = cellsBytes(designed(level));
        // A designed byte that happens to equal the clean one is changed, 0x20 to 0x31 for
        // example. Otherwise a patch could get shorter by reading that byte from the source, and
        // the size limits would hang on chance.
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

// The inverse of the decoder's number(). The decrement takes back what the decoder adds for each
// further byte: 300 gives 0x2C with 2 left, 2 becomes 1, and 1 is written as 0x81. 128 gives 0x00
// 0x80.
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

// Overwrites the last four bytes, which must already be there, with the CRC32 of everything before
// them. The footer's source and target CRC32s are covered too, so they have to be final by now.
QByteArray withPatchCrc(QByteArray p) {
    const quint32 crc = crc32(QByteArrayView(p).first(p.size() - 4));
    for (int i = 0; i < 4; ++i)
        p[p.size() - 4 + i] = char((crc >> (8 * i)) & 0xFF);
    return p;
}

// A patch written by hand, as another encoder may write it: the header, the metadata, the
// actions, and the CRC32s of source, target and patch.
QByteArray handMade(const QByteArray &source, const QByteArray &target, const QByteArray &metadata,
                    const QByteArray &actions, quint64 targetSize) {
    // The target only supplies its CRC32; whether the actions really build it is not looked at.
    // The zero word at the end holds the place that withPatchCrc fills. The size is a parameter of
    // its own so that a header can claim a length the target does not have.
    const QByteArray p = "BPS1" + number(quint64(source.size())) + number(targetSize) +
                         number(quint64(metadata.size())) + metadata + actions +
                         le32(crc32(source)) + le32(crc32(target)) + le32(0);
    return withPatchCrc(p);
}

// The usual case, where the header tells the target's true length.
QByteArray handMade(const QByteArray &source, const QByteArray &target, const QByteArray &metadata,
                    const QByteArray &actions) {
    return handMade(source, target, metadata, actions, quint64(target.size()));
}

// The length must be at least 1, since the format stores it less one: a target copy of 9 bytes is
// 8 << 2 | 3 = 35, written as the byte 0xA3.
QByteArray action(int kind, quint64 length) {
    return number((length - 1) << 2 | quint64(kind));
}

// Puts the sign in the lowest bit: 4 becomes 8, and -4 becomes 9.
QByteArray offset(qint64 delta) {
    return number(delta < 0 ? quint64(-delta) << 1 | 1 : quint64(delta) << 1);
}

// The order matters, since the values 0 to 3 are the action codes written into the patch.
enum { SourceRead, TargetRead, SourceCopy, TargetCopy };

} // namespace

class TestBps : public QObject {
    Q_OBJECT

private slots:
    // The other tests use crc32() both to build patches and to check them, so a wrong one could
    // agree with itself. These fixed values pin it down from outside.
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
        // QByteArray(clean) makes a copy to work on, since replace() changes the array it is
        // called on.
        QTest::newRow("one changed byte at each end")
            << clean
            << QByteArray(clean).replace(0, 1, "\x01").replace(clean.size() - 1, 1, "\x02");
        QTest::newRow("a long run of one byte")
            << clean << QByteArray(clean).replace(4096, 3000, QByteArray(3000, 'r'));
        QTest::newRow("a short image with its halves swapped")
            << QByteArray("the first half, then the second half.")
            << QByteArray(" then the second half.the first half,");
        QTest::newRow("empty source, a run copied from just behind itself")
            << QByteArray() << QByteArray(5000, 'z');
        // Each edit brings its own name and target image, so an edit added to SampleEdits becomes
        // a row here without further change.
        const QByteArray sample = SampleEdits::clean(1024 * 1024);
        for (const SampleEdits::Edit &edit : SampleEdits::edits(sample))
            QTest::newRow(edit.name) << sample << edit.hack;
        QTest::newRow("the target is the source backwards") << sample.left(4096) << [&] {
            QByteArray b = sample.left(4096);
            std::reverse(b.begin(), b.end());
            return b;
        }();
    }
    // Holds the header and footer against the real sizes and CRC32s and the decoded target against
    // the wanted one, and only then asks Bps::apply for the same result.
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

    // As small as the widely used tool's best on the same edits of a 1 MiB image: its delta
    // mode's size, or its linear mode's where that is smaller (nothing moved).
    void patchSizes_data() {
        QTest::addColumn<int>("levels");
        QTest::addColumn<int>("limit");
        // The limit is the largest number of bytes allowed for the whole patch, header and footer
        // included.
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

    void movedDataPatchSizes_data() {
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<int>("limit");
        // Matched to the edits by position, so a new, removed or moved edit needs the same change
        // here.
        const int limits[] = {82, 3547, 71, 39, 40, 431, 830, 1317, 2083};
        const QByteArray clean = SampleEdits::clean(1024 * 1024);
        const std::vector<SampleEdits::Edit> edits = SampleEdits::edits(clean);
        // A different count returns before the loop could index past the limits.
        QCOMPARE(edits.size(), std::size(limits));
        for (std::size_t i = 0; i < edits.size(); ++i)
            QTest::newRow(edits[i].name) << clean << edits[i].hack << limits[i];
        // Both changed bytes are found together, with the zeros around them, in the second
        // half, at a place no hashed block starts: one copy, 4 bytes less than storing them.
        QByteArray source(8192, '\0');
        // The pairs lie equally far apart: 5001 - 1000 and 6001 - 2000 are both 4001. One copy
        // that reads 4001 bytes further on therefore brings both the 5 and the 7.
        source[1000] = 3;
        source[2000] = 4;
        source[5001] = 5;
        source[6001] = 7;
        QByteArray target = source;
        target[1000] = 5;
        target[2000] = 7;
        QTest::newRow("changed bytes that a copy from out of step covers")
            << source << target << 28;
    }
    void movedDataPatchSizes() {
        QFETCH(QByteArray, source);
        QFETCH(QByteArray, target);
        QFETCH(int, limit);
        const QByteArray patch = Bps::encode(source, target);
        QVERIFY2(patch.size() <= limit, qPrintable(QString::number(patch.size())));
        // A small patch proves nothing unless it still builds the target.
        QVERIFY(Bps::apply(patch, source) == target);
    }

    void metadata_data() {
        QTest::addColumn<QByteArray>("notes");
        QTest::newRow("none") << QByteArray();
        QTest::newRow("UTF-8 notes")
            << QStringLiteral("Επίπεδα 1–100, ξανά από την αρχή\n").toUtf8();
        // One byte holds a number up to 127, and 300 needs two. The size check at the end of the
        // test counts that extra byte.
        QTest::newRow("notes past 127 bytes, a two-byte length") << QByteArray(300, 'n');
    }
    void metadata() {
        QFETCH(QByteArray, notes);
        const QByteArray clean = image(600 * 1024);
        const QByteArray hack = hackOf(clean, 3);
        const QByteArray bare = Bps::encode(clean, hack);
        const QByteArray patch = Bps::encode(clean, hack, notes);
        // readInfo() gets the patch alone: the notes can be read without the source image.
        QCOMPARE(Bps::readInfo(patch).metadata, notes);
        QVERIFY(Bps::apply(patch, clean) == hack);
        const std::optional<Decoded> decoded = decodeIndependently(patch, clean);
        QVERIFY(decoded && decoded->target == hack);
        // The notes and their length are all that the patch gains.
        QCOMPARE(patch.size(), bare.size() + notes.size() + (notes.size() > 127 ? 1 : 0));
    }

    // Patches another encoder may write, with actions ours does not choose.
    void handMadePatchesApply_data() {
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QByteArray>("patch");
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<QByteArray>("metadata");
        const QByteArray digits = "0123456789";
        const QByteArray notes = QStringLiteral("<notes>Ελληνικά, UTF-8</notes>").toUtf8();
        QTest::newRow("metadata, then the source read whole")
            << digits << handMade(digits, digits, notes, action(SourceRead, 10)) << digits << notes;
        // The first copy ends at 10, the end of the digits, so -10 leads back to 0 and the next
        // four bytes are "0123".
        QTest::newRow("source copy forward, then backward")
            << digits
            << handMade(digits, "7890123", {},
                        action(SourceCopy, 3) + offset(7) + action(SourceCopy, 4) + offset(-10))
            << QByteArray("7890123") << QByteArray();
        // The first copy ends at 8, and -4 brings it back to 4. An offset counted from the copy's
        // start would give 0.
        QTest::newRow("source copy of the same bytes twice, the second from behind")
            << digits
            << handMade(digits, "45674567", {},
                        action(SourceCopy, 4) + offset(4) + action(SourceCopy, 4) + offset(-4))
            << QByteArray("45674567") << QByteArray();
        // One byte is stored and nine are copied from position 0, where just one exists when the
        // copy begins. An implementation that moves the block in one go would read bytes not yet
        // written.
        QTest::newRow("a run: target copy from just behind itself")
            << QByteArray()
            << handMade({}, "xxxxxxxxxx", {},
                        action(TargetRead, 1) + "x" + action(TargetCopy, 9) + offset(0))
            << QByteArray("xxxxxxxxxx") << QByteArray();
        QTest::newRow("target copy overlapping its own output by two")
            << QByteArray()
            << handMade({}, "abababab", {},
                        action(TargetRead, 2) + "ab" + action(TargetCopy, 6) + offset(0))
            << QByteArray("abababab") << QByteArray();
        // The first copy reads positions 0 to 2 and stops at 3; -2 then leads to 1, which gives
        // "bc".
        QTest::newRow("target copies measured from where the last one ended")
            << QByteArray()
            << handMade({}, "abcabcbc", {},
                        action(TargetRead, 3) + "abc" + action(TargetCopy, 3) + offset(0) +
                            action(TargetCopy, 2) + offset(-2))
            << QByteArray("abcabcbc") << QByteArray();
        // The source copies read position 9, then 10 - 2 = 8, for "98". The target copy still
        // starts from its own 0, so +2 finds "xy98". With one shared pointer the row would fail.
        QTest::newRow("every action, the source and target pointers apart")
            << digits
            << handMade(digits, "01xy98xy98", {},
                        action(SourceRead, 2) + action(TargetRead, 2) + "xy" +
                            action(SourceCopy, 1) + offset(9) + action(SourceCopy, 1) + offset(-2) +
                            action(TargetCopy, 4) + offset(2))
            << QByteArray("01xy98xy98") << QByteArray();
    }
    void handMadePatchesApply() {
        QFETCH(QByteArray, source);
        QFETCH(QByteArray, patch);
        QFETCH(QByteArray, target);
        QFETCH(QByteArray, metadata);
        const std::optional<Decoded> decoded = decodeIndependently(patch, source);
        // Runs first, so that a mistake in a row is not taken for one in Bps::apply.
        QVERIFY(decoded && decoded->target == target); // the row itself is right
        QCOMPARE(Bps::apply(patch, source), target);
        QCOMPARE(Bps::readInfo(patch).metadata, metadata);
    }

    // Each refused with the place where its fault starts: the header's number or the action.
    void malformedPatches_data() {
        QTest::addColumn<QByteArray>("patch");
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("offset");
        const QByteArray digits = "0123456789";
        // "BPS1", one byte each for the sizes and the metadata's length: actions start at 7.
        QTest::newRow("metadata longer than the patch")
            << withPatchCrc("BPS1" + number(0) + number(1) + number(100) + "notes" +
                            QByteArray(12, '\0'))
            << QByteArray() << int(Bps::Error::Malformed) << 6;
        QTest::newRow("metadata length of 2^64 - 1")
            << withPatchCrc("BPS1" + number(0) + number(1) + number(~quint64(0)) +
                            QByteArray(12, '\0'))
            << QByteArray() << int(Bps::Error::Malformed) << 6;
        // The place is that of the action itself, 7, and not that of its offset number one byte
        // later.
        QTest::newRow("source copy before the start of the source")
            << handMade(digits, "01", {}, action(SourceCopy, 2) + offset(-1)) << digits
            << int(Bps::Error::Malformed) << 7;
        // The first copy ends at 4, so -5 leads to -1. Its action and offset take one byte each,
        // which puts the second action at 9.
        QTest::newRow("source copy back past the start after another")
            << handMade(digits, "234", {},
                        action(SourceCopy, 2) + offset(2) + action(SourceCopy, 1) + offset(-5))
            << digits << int(Bps::Error::Malformed) << 9;
        // The target read takes three bytes, one for the action and two of data, so the faulty
        // copy starts at 7 + 3 = 10.
        QTest::newRow("target copy before the start of the target")
            << handMade({}, "aaaa", {},
                        action(TargetRead, 2) + "aa" + action(TargetCopy, 2) + offset(-1))
            << QByteArray() << int(Bps::Error::Malformed) << 10;
        // Two bytes exist, at 0 and 1, and +2 points just behind them. Unlike the runs above,
        // there is no first byte to start from.
        QTest::newRow("target copy of bytes not built yet")
            << handMade({}, "aaaa", {},
                        action(TargetRead, 2) + "aa" + action(TargetCopy, 2) + offset(2))
            << QByteArray() << int(Bps::Error::Malformed) << 10;
        // Nine bytes without the end mark fill 63 bits, and the tenth brings seven more.
        QTest::newRow("an offset that overflows 64 bits")
            << handMade(digits, "01", {},
                        action(SourceCopy, 2) + QByteArray(9, '\x7F') + QByteArray(1, '\xFF'))
            << digits << int(Bps::Error::Malformed) << 7;
        // This number does fit in 64 bits, unlike the one above. Without its sign bit it is still
        // 2^62, far beyond the ten source bytes.
        QTest::newRow("an offset of 2^63, past any image")
            << handMade(digits, "01", {}, action(SourceCopy, 2) + number(quint64(1) << 63))
            << digits << int(Bps::Error::Malformed) << 7;
        QTest::newRow("a length that overflows 64 bits")
            << handMade(digits, "01", {}, QByteArray(9, '\x7F') + QByteArray(1, '\xFF')) << digits
            << int(Bps::Error::Malformed) << 7;
        // The source size of 0 takes the byte at 4, so the target size that is refused starts at
        // 5.
        QTest::newRow("a target size past the limit")
            << handMade({}, {}, {}, {}, Bps::MaximumSize + 1) << QByteArray()
            << int(Bps::Error::TooLarge) << 5;
        QTest::newRow("a source size past the limit")
            << withPatchCrc("BPS1" + number(Bps::MaximumSize + 1) + number(0) + number(0) +
                            QByteArray(12, '\0'))
            << QByteArray() << int(Bps::Error::TooLarge) << 4;
    }
    void malformedPatches() {
        QFETCH(QByteArray, patch);
        QFETCH(QByteArray, source);
        QFETCH(int, kind);
        QFETCH(int, offset);
        try {
            Bps::apply(patch, source);
            // QFAIL returns from the test, so a patch that is applied without an error does not
            // pass silently.
            QFAIL("the patch was applied");
        } catch (const Bps::Error &error) {
            QCOMPARE(int(error.kind), kind);
            QCOMPARE(error.offset, quint64(offset));
        }
    }

    void sizeCheck_data() {
        QTest::addColumn<quint64>("sourceSize");
        QTest::addColumn<quint64>("targetSize");
        QTest::addColumn<bool>("refused");
        // The limit itself is still allowed; the two rows after this one go a single byte past it,
        // each on one side.
        QTest::newRow("both at the limit") << Bps::MaximumSize << Bps::MaximumSize << false;
        QTest::newRow("source one byte past") << Bps::MaximumSize + 1 << quint64(0) << true;
        QTest::newRow("target one byte past") << quint64(0) << Bps::MaximumSize + 1 << true;
        // Added up in 64 bits these two would wrap to 0, so a check of the sum alone would let
        // them through.
        QTest::newRow("sizes of 2^63") << (quint64(1) << 63) << (quint64(1) << 63) << true;
    }
    void sizeCheck() {
        QFETCH(quint64, sourceSize);
        QFETCH(quint64, targetSize);
        QFETCH(bool, refused);
        try {
            Bps::checkSizes(sourceSize, targetSize);
            // Reached only when nothing was thrown, so a size that should be refused fails here,
            // and one that should pass but throws fails in the handler.
            QVERIFY(!refused);
        } catch (const Bps::Error &error) {
            QVERIFY(refused);
            QCOMPARE(error.kind, Bps::Error::TooLarge);
            // The error has to carry the sizes that were asked for, unchanged.
            QCOMPARE(error.info.sourceSize, sourceSize);
            QCOMPARE(error.info.targetSize, targetSize);
        }
    }

#ifdef Q_OS_UNIX
    // An image one byte past the limit, as address space that may not be read: encode must
    // refuse it before it reads or builds anything, or the test dies on the first read.
    void encodeRefusesTooLargeUnread_data() {
        QTest::addColumn<bool>("asSource");
        QTest::newRow("too large a source") << true;
        QTest::newRow("too large a target") << false;
    }
    void encodeRefusesTooLargeUnread() {
        QFETCH(bool, asSource);
        const std::size_t size = std::size_t(Bps::MaximumSize) + 1;
        // PROT_NONE makes any access fault, and MAP_NORESERVE asks for the address range without
        // setting swap space aside for it.
        void *memory =
            ::mmap(nullptr, size, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        QVERIFY(memory != MAP_FAILED);
        // A view only holds the address and the length. A QByteArray made from the same memory
        // would copy it and fault before encode is even called.
        const QByteArrayView huge(static_cast<const char *>(memory), qsizetype(size));
        const QByteArray small = "abc";
        // The outcome is kept and checked after munmap, since a failing QVERIFY returns at once
        // and would leave the range mapped.
        bool refused = false;
        try {
            Bps::encode(asSource ? huge : QByteArrayView(small),
                        asSource ? QByteArrayView(small) : huge);
        } catch (const Bps::Error &error) {
            refused = error.kind == Bps::Error::TooLarge;
        }
        ::munmap(memory, size);
        QVERIFY(refused);
    }
#endif

    void refusals_data() {
        QTest::addColumn<QByteArray>("patch");
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<int>("kind");
        const QByteArray source = image(600 * 1024);
        const QByteArray good = Bps::encode(source, hackOf(source, 3));
        // Renews the patch's own CRC32 after a change, so that the patch is not refused as Damaged
        // before the fault under test is reached.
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
        // The CRC32 is left as it was on purpose: this row is about the mismatch itself.
        flipped[20] = char(flipped[20] ^ 1);
        QTest::newRow("one bit flipped") << flipped << source << int(Bps::Error::Damaged);
        // This base has the right size, so only its CRC32 can give it away; the next row is the
        // one where the size differs.
        QTest::newRow("wrong base image")
            << good << hackOf(source, 1) << int(Bps::Error::WrongSourceCrc);
        QTest::newRow("base of another size")
            << good << source.left(source.size() - 1) << int(Bps::Error::WrongSourceSize);
        QByteArray wrongTarget = good;
        // The target's CRC32 starts 8 bytes from the end, between the source's at 12 and the
        // patch's at 4.
        wrongTarget[wrongTarget.size() - 8] = char(wrongTarget[wrongTarget.size() - 8] ^ 1);
        QTest::newRow("target CRC that the actions do not give")
            << withCrc(wrongTarget) << source << int(Bps::Error::WrongTarget);
        // Hand-made patches: header, actions, then the footer with the right CRC32s.
        auto made = [&](quint64 sourceSize, quint64 targetSize, const QByteArray &actions,
                        const QByteArray &base) {
            // The sizes are free to disagree with the base and the actions. The target's CRC32
            // stays 0, so the rows that expect Malformed must be refused for their actions: a
            // wrong result is another kind, WrongTarget.
            QByteArray p = "BPS1" + number(sourceSize) + number(targetSize) + number(0) + actions;
            p += le32(crc32(base)) + le32(0) + le32(0);
            return withCrc(p);
        };
        // A copy of four bytes from position 0 while the target is still empty.
        QTest::newRow("target copy before anything is built")
            << made(0, 4, number(3 << 2 | 3) + number(0), {}) << QByteArray()
            << int(Bps::Error::Malformed);
        // One byte is stored, and the number 3 then means a distance of 1 with the sign set, which
        // leads to -1.
        QTest::newRow("target copy back before the start")
            << made(0, 4, number(0 << 2 | 1) + "a" + number(2 << 2 | 3) + number(3), {})
            << QByteArray() << int(Bps::Error::Malformed);
        QTest::newRow("source read past the source's end")
            << made(1, 4, number(3 << 2 | 0), "a") << QByteArray("a") << int(Bps::Error::Malformed);
        QTest::newRow("source copy past the source's end")
            << made(2, 4, number(3 << 2 | 2) + number(0), "ab") << QByteArray("ab")
            << int(Bps::Error::Malformed);
        // The header promises four bytes and the action brings five; all five are in the patch, so
        // only the target's size is exceeded.
        QTest::newRow("action longer than the target")
            << made(0, 4, number(4 << 2 | 1) + "abcde", {}) << QByteArray()
            << int(Bps::Error::Malformed);
        // The action asks for four bytes with two left before the footer, whose bytes must not be
        // taken as data.
        QTest::newRow("target read past the patch's actions")
            << made(0, 4, number(3 << 2 | 1) + "ab", {}) << QByteArray()
            << int(Bps::Error::Malformed);
        // The two bytes are valid in themselves, so the fault shows only at the end, as a target
        // that is too short.
        QTest::newRow("actions end before the target is built")
            << made(0, 4, number(1 << 2 | 1) + "ab", {}) << QByteArray()
            << int(Bps::Error::WrongTarget);
        // The size is refused from the header alone, although the patch has no actions at all.
        QTest::newRow("a target of gigabytes")
            << made(0, quint64(2) << 30, {}, {}) << QByteArray() << int(Bps::Error::TooLarge);
        // None of the 40 bytes has the high bit that ends a number.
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
            // Only the kind is compared here; malformedPatches checks the place as well.
            QCOMPARE(int(error.kind), kind);
        }
    }
};

QTEST_GUILESS_MAIN(TestBps)
#include "tst_bps.moc"
