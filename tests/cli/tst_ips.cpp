/*
 * Tests the making, reading and applying of IPS patches at the limits of the format. Small
 * builders put together images, edits and raw patches, and data tables pair them with the expected
 * target, patch size or error. Encoded patches go through a second decoder written here as well as
 * through Ips::apply, so a mistake shared by the encoder and its own reader still shows. Many rows
 * turn on three limits: a record's offset has 3 bytes, its length 2, and the offset that spells
 * "EOF" cannot start a record.
 */
#include "Bps.h"
#include "Ips.h"
#include "LevelRecords.h"
#include "RomLayout.h"
#include "SampleRom.h"

#include <QtTest>

#include <optional>
#include <vector>

namespace {

constexpr int MiB = 1024 * 1024;

// A reader written here from the format's description alone, so that the encoder is checked
// against the format and not against its own apply. It keeps where each record starts.
struct Decoded {
    QByteArray target;
    // Kept in patch order, one entry per record, so its length also serves as the expected record
    // count.
    std::vector<quint32> starts;
    bool truncates = false;
};

// Applies the patch to a copy of the source and returns nothing if the magic is missing, a record
// is cut off or stray bytes follow the end.
std::optional<Decoded> decodeIndependently(const QByteArray &patch, const QByteArray &source) {
    if (!patch.startsWith("PATCH"))
        return std::nullopt;
    // Reads a big-endian number: the bytes 01 02 give 1 * 256 + 2 = 258. It does not check the
    // length, so the callers make sure first that the bytes are there.
    auto number = [&](qsizetype at, int count) {
        quint32 value = 0;
        for (int i = 0; i < count; ++i)
            value = value * 256 + quint8(patch[at + i]);
        return value;
    };
    Decoded d;
    d.target = source;
    qsizetype at = 5;
    // The marker is tested before the offset is read, so a record at offset 0x454F46, the letters
    // "EOF", would end the loop early. That is why an encoder has to avoid this start.
    while (at + 3 <= patch.size() && patch.mid(at, 3) != "EOF") {
        if (at + 5 > patch.size())
            return std::nullopt;
        const quint32 offset = number(at, 3);
        const quint32 size = number(at + 3, 2);
        d.starts.push_back(offset);
        at += 5;
        QByteArray bytes;
        // A length of zero marks a run: two bytes of count and one byte of value follow in place
        // of the data.
        if (size == 0) {
            if (at + 3 > patch.size())
                return std::nullopt;
            bytes = QByteArray(number(at, 2), patch[at + 2]);
            at += 3;
        } else {
            // If the patch ends inside the data, mid returns fewer bytes, but at still moves on by
            // the full size. It then lies past the end, the loop stops and the check for the end
            // marker fails.
            bytes = patch.mid(at, size);
            at += size;
        }
        // Grows the target with zeros before writing: for a 10-byte target and 2 bytes at offset
        // 12, four zeros are added and the last two of them replaced.
        if (d.target.size() < qsizetype(offset + bytes.size()))
            d.target.append(QByteArray(offset + bytes.size() - d.target.size(), '\0'));
        d.target.replace(offset, bytes.size(), bytes);
    }
    if (at + 3 > patch.size())
        return std::nullopt;
    at += 3;
    // Exactly three bytes after the marker give the size to cut the target to. None at all is fine
    // too; any other number makes the patch invalid.
    if (patch.size() - at == 3) {
        d.truncates = true;
        d.target.truncate(number(at, 3));
    } else if (patch.size() != at) {
        return std::nullopt;
    }
    return d;
}

// Writes the lowest count bytes of value, highest first, so bigEndian(4, 3) gives 00 00 04. Bits
// above those bytes are dropped.
QByteArray bigEndian(quint32 value, int count) {
    QByteArray out;
    for (int i = count - 1; i >= 0; --i)
        out += char((value >> (8 * i)) & 0xFF);
    return out;
}

// The bytes must not be empty, as a length of 0 would be read as a run, nor longer than 0xFFFF,
// the most that two bytes can hold.
QByteArray record(quint32 offset, const QByteArray &bytes) {
    return bigEndian(offset, 3) + bigEndian(quint32(bytes.size()), 2) + bytes;
}

// Takes 8 bytes whatever the count: 3 of offset, 2 zero bytes, 2 of count and the value. The size
// sums further down build on this.
QByteArray runRecord(quint32 offset, quint32 count, char value) {
    return bigEndian(offset, 3) + bigEndian(0, 2) + bigEndian(count, 2) + value;
}

// The sample image at size bytes, with something in every bank as a real image has.
QByteArray image(int size) {
    QByteArray rom = SampleRom::withInternalHeader(SampleRom::image(), std::max(size, MiB));
    rom.resize(size);
    // Every 97th byte from 0x80000 on gets the low byte of i / 97. The first is 5405, or 0x151D,
    // and so stores 1D; the next stores 1E.
    for (int i = 0x80000; i < size; i += 97)
        rom[i] = char(i / 97);
    return rom;
}

// Replaces the records of levels 1 to levels and sets the four game values, without changing the
// size. The argument is a copy, so the clean image stays usable as the source.
QByteArray hackOf(const QByteArray &clean, int levels) {
    QByteArray hack = clean;
    for (int level = 1; level <= levels; ++level) {
        LevelCellArray cells;
        for (int i = 1; i <= 68; ++i)
            cells[i] = quint8((i * 5 + level) % 16);
        const LevelRecord packed = PackLevelCells(cells);
        hack.replace(
            int(levelAddress(level)), LevelRecordSize,
            QByteArray(reinterpret_cast<const char *>(packed.bytes.data()), LevelRecordSize));
    }
    hack[GroupSizeAddress] = char(7);
    hack[TrackingAddress] = char(0);
    hack[CreditsAddress] = char(9);
    hack[BossHitsAddress] = char(30);
    return hack;
}

// Bytes that differ from their neighbours and from every byte of the alternating source below.
QByteArray distinct(int count) {
    // The values go from 0x80 to 0xBF and start over, so no two neighbours are equal and there is
    // no run for the encoder to find.
    QByteArray out;
    for (int i = 0; i < count; ++i)
        out += char(0x80 + i % 64);
    return out;
}

QByteArray alternating(int size) {
    // Has 0x10 at even and 0x20 at odd offsets. Unchanged stretches therefore hold no runs, which
    // would disturb the exact size sums.
    QByteArray out(size, '\x10');
    for (int i = 1; i < size; i += 2)
        out[i] = '\x20';
    return out;
}

// Takes bytes by value, so the caller's array is untouched, and replaces as many bytes as it puts
// in, so nothing shifts.
QByteArray changed(QByteArray bytes, qsizetype at, const QByteArray &with) {
    return bytes.replace(at, with.size(), with);
}

} // namespace

class TestIps : public QObject {
    Q_OBJECT

private slots:
    void roundTrips_data() {
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QByteArray>("target");
        const QByteArray clean = image(MiB);
        QTest::newRow("one level and the four values") << clean << hackOf(clean, 1);
        QTest::newRow("all 100 levels and the four values") << clean << hackOf(clean, 100);
        QTest::newRow("the same image") << clean << clean;
        QTest::newRow("a copier header put in front") << clean << QByteArray(512, '\0') + clean;
        QTest::newRow("target longer than the source") << clean << clean + distinct(70000);
        QTest::newRow("target longer by zeros") << clean << clean + QByteArray(5000, '\0');
        QTest::newRow("target shorter than the source") << clean << clean.left(600000);
        // With nothing to compare against, the whole target has to come out of the patch.
        QTest::newRow("empty source") << QByteArray() << QByteArray("abcabcabcabcabcabc");
        QTest::newRow("empty target") << QByteArray("abc") << QByteArray();
        QTest::newRow("one changed byte at each end")
            << clean << changed(changed(clean, 0, "\x01"), clean.size() - 1, "\x02");
        QTest::newRow("a run of one byte within changed bytes")
            << clean << changed(clean, 4096, distinct(30) + QByteArray(3000, 'r') + distinct(30));
        // One record covers at most 65535 bytes, so 200000 need at least four.
        QTest::newRow("a run longer than a record")
            << clean << changed(clean, 4096, QByteArray(200000, 'r'));

        // Readers take a record that starts at "EOF" read as an offset for the end.
        const QByteArray large = image(5 * MiB);
        // The marker read as an offset is 0x454F46 = 4542278, which a 1 MiB image does not reach;
        // 5 MiB is 5242880 bytes.
        const int eof = int(Ips::EndMarker);
        QTest::newRow("a change at the EOF offset") << large << changed(large, eof, "\xEE");
        QTest::newRow("a run from the EOF offset")
            << large << changed(large, eof, QByteArray(300, 'r'));
        // The change starts 0xFFFF bytes before the marker's offset. A first record of full length
        // would end right there and make the second start at "EOF", so the split has to fall
        // elsewhere.
        QTest::newRow("changed bytes split into records at the EOF offset")
            << alternating(5 * MiB) << changed(alternating(5 * MiB), eof - 0xFFFF, distinct(70000));

        // No record starts at 16 MiB or above; one just below reaches 0xFFFF bytes further.
        const QByteArray huge = image(17 * MiB);
        // Sixteen of the bytes lie below 0x1000000 and sixteen from there on, so the upper half
        // must be written by a record that starts lower.
        QTest::newRow("changes across 16 MiB")
            << huge << changed(huge, 0xFFFFF0, QByteArray(32, 'r'));
        QTest::newRow("a change past 16 MiB alone")
            << huge << changed(changed(huge, 0x200000, "\x01"), 0x1000005, "\x01");
        // A record at 0xFFFFFF with 0xFFFF bytes covers offsets up to 0xFFFFFF + 0xFFFE =
        // 0x100FFFD, this very byte.
        QTest::newRow("a change at the last offset a record reaches")
            << huge << changed(huge, 0xFFFFFF + 0xFFFE, "\x01");
        QTest::newRow("the longest target a cut gives") << huge << huge.left(0xFFFFFF);
        QTest::newRow("grown with zeros past 16 MiB") << clean << clean.leftJustified(0x1000100, 0);
    }
    void roundTrips() {
        QFETCH(QByteArray, source);
        QFETCH(QByteArray, target);
        const QByteArray patch = Ips::encode(source, target);
        const std::optional<Decoded> decoded = decodeIndependently(patch, source);
        QVERIFY(decoded);
        QVERIFY(decoded->target == target);
        // The size after the marker may appear only when the target is shorter than the source; in
        // all other rows it would be superfluous.
        QCOMPARE(decoded->truncates, target.size() < source.size());
        for (quint32 start : decoded->starts) {
            QVERIFY2(start < 0x1000000, qPrintable(QString::number(start, 16)));
            QVERIFY(start != Ips::EndMarker);
        }
        QVERIFY(Ips::apply(patch, source) == target);
        QCOMPARE(Ips::readInfo(patch).records, int(decoded->starts.size()));
    }

    // What the smallest patch for each edit costs: 5 bytes of "PATCH", 3 of "EOF", 5 for each
    // record's offset and size and its bytes after, or 3 more for a run.
    void compactPatches_data() {
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<int>("size");
        const QByteArray source = alternating(4096);
        QTest::newRow("no change") << source << source << 8;
        QTest::newRow("one byte") << source << changed(source, 100, "\x01") << 8 + 6;
        // Joined, the bytes 100 to 105 cost 5 + 6 = 11. Two records of one byte would cost 12.
        QTest::newRow("four unchanged bytes between two changes, written over")
            << source << changed(changed(source, 100, "\x01"), 105, "\x01") << 8 + 5 + 6;
        // Here joining would cost 5 + 8 = 13, so two records at 6 each win. With five bytes
        // between the changes both ways would cost 12.
        QTest::newRow("six unchanged bytes between two changes, stepped over")
            << source << changed(changed(source, 100, "\x01"), 107, "\x01") << 8 + 12;
        // A run costs 8 and a plain record 5 + 4 = 9. With three equal bytes both would cost 8.
        QTest::newRow("four equal bytes as a run")
            << source << changed(source, 100, "rrrr") << 8 + 8;
        QTest::newRow("nine equal bytes starting changed bytes")
            << source << changed(source, 100, QByteArray(9, 'r') + distinct(20)) << 8 + 8 + 5 + 20;
        // A run inside changed bytes costs its own 8 and another 5 to start a record after it, so
        // it pays from 14 bytes on: 25 + 8 + 25 = 58 against 5 + 54 = 59.
        QTest::newRow("fourteen equal bytes within changed bytes")
            << source << changed(source, 100, distinct(20) + QByteArray(14, 'r') + distinct(20))
            << 8 + 25 + 8 + 25;
        // Split around the run this would cost 25 + 8 + 26 = 59, one more than the single record's
        // 5 + 53 = 58.
        QTest::newRow("twelve equal bytes within changed bytes, as bytes")
            << source << changed(source, 100, distinct(20) + QByteArray(12, 'r') + distinct(21))
            << 8 + 5 + 53;
        // No record follows the run, so it has to save only its own 8 bytes: 25 + 8 = 33 against 5
        // + 29 = 34.
        QTest::newRow("nine equal bytes ending changed bytes")
            << source << changed(source, 100, distinct(20) + QByteArray(9, 'r')) << 8 + 25 + 8;
        QTest::newRow("3000 equal bytes")
            << source << QByteArray(3000, 'r') + source.mid(3000) << 8 + 8;
        QTest::newRow("70000 equal bytes, two runs")
            << alternating(80000) << changed(alternating(80000), 0, QByteArray(70000, 'r'))
            << 8 + 8 + 8;
        QTest::newRow("70000 changed bytes, two records")
            << alternating(80000) << changed(alternating(80000), 10, distinct(70000))
            << 8 + 5 + 0xFFFF + 5 + (70000 - 0xFFFF);
        QTest::newRow("cut shorter") << source << source.left(1000) << 8 + 3;
        // One record that writes the last zero is enough, because the gap before it is filled with
        // zeros when the patch is applied.
        QTest::newRow("grown by zeros") << source << source + QByteArray(100, '\0') << 8 + 6;
        QTest::newRow("grown by equal bytes") << source << source + QByteArray(100, 'r') << 8 + 8;
        QTest::newRow("a change at the EOF offset, written from the byte before")
            << alternating(5 * MiB) << changed(alternating(5 * MiB), Ips::EndMarker, "\x01")
            << 8 + 7;
        // The first record holds the byte before the marker's offset and the first r, 5 + 2 = 7; a
        // run of the other eleven adds 8. A single record of 13 bytes would cost 18.
        QTest::newRow("a run from the EOF offset, its first byte with the byte before")
            << alternating(5 * MiB) << changed(alternating(5 * MiB), Ips::EndMarker, "rrrrrrrrrrrr")
            << 8 + 7 + 8;
        // The record starts at 0xFFFFFF and carries six unchanged bytes before the changed one at
        // 0x1000005, so it holds 7 bytes.
        QTest::newRow("a change past 16 MiB, written from the highest start")
            << alternating(17 * MiB) << changed(alternating(17 * MiB), 0x1000005, "\x01")
            << 8 + 5 + 7;
    }
    void compactPatches() {
        QFETCH(QByteArray, source);
        QFETCH(QByteArray, target);
        QFETCH(int, size);
        const QByteArray patch = Ips::encode(source, target);
        QCOMPARE(patch.size(), size);
        QVERIFY(Ips::apply(patch, source) == target);
    }

    void refusedEdits_data() {
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<quint64>("offset");
        const QByteArray huge = image(17 * MiB);
        QTest::newRow("a change one byte past the reach of any record")
            << huge << changed(huge, 0xFFFFFF + 0xFFFF, "\x01") << quint64(0xFFFFFF + 0xFFFF);
        // The first bytes of this change can be reached from 0xFFFFFF. The error must name the
        // first offset that cannot, 0x100FFFE, and not the start of the change.
        QTest::newRow("changes from 16 MiB to past the reach")
            << huge << changed(huge, 0x1000000, QByteArray(0x10000, 'r'))
            << quint64(0xFFFFFF + 0xFFFF);
        // Here the offset in the error is the size asked for: 0x1000000 is one more than three
        // bytes can hold.
        QTest::newRow("a cut to 16 MiB, which 3 bytes cannot give")
            << huge << huge.left(0x1000000) << quint64(0x1000000);
        // The target is 0x100FFFF bytes long. Growing takes a record that writes the last byte,
        // and that one lies at 0x100FFFE, one past the reach.
        QTest::newRow("grown with zeros to a last byte past the reach")
            << QByteArray() << QByteArray(0xFFFFFF + 0x10000, '\0') << quint64(0xFFFFFF + 0xFFFF);
    }
    void refusedEdits() {
        QFETCH(QByteArray, source);
        QFETCH(QByteArray, target);
        QFETCH(quint64, offset);
        try {
            Ips::encode(source, target);
            QFAIL("a patch was made");
        } catch (const Ips::Error &error) {
            QCOMPARE(int(error.kind), int(Ips::Error::OutOfReach));
            QCOMPARE(error.offset, offset);
        }
    }

    void appliedPatches_data() {
        QTest::addColumn<QByteArray>("patch");
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<int>("records");
        // The highest offset that a record writes, counted before any cut: a record of 4 bytes at
        // 8 gives 11 even if the target is then cut to 10 bytes.
        QTest::addColumn<quint64>("highest");
        QTest::addColumn<qint64>("truncatedSize"); // -1: the patch does not truncate
        // Applied to "0123456789".
        QTest::newRow("no record")
            << QByteArray("PATCHEOF") << QByteArray("0123456789") << 0 << quint64(0) << qint64(-1);
        QTest::newRow("bytes within the source")
            << "PATCH" + record(2, "ab") + "EOF" << QByteArray("01ab456789") << 1 << quint64(3)
            << qint64(-1);
        // The run covers offsets 1 to 6 and the later record only 3, so the highest offset comes
        // from the first record and not the last.
        QTest::newRow("a run and bytes, the later written over the earlier")
            << "PATCH" + runRecord(1, 6, 'r') + record(3, "x") + "EOF" << QByteArray("0rrxrrr789")
            << 2 << quint64(6) << qint64(-1);
        // The length 14 has to be given, since a QByteArray made from the literal alone would stop
        // at its first zero byte.
        QTest::newRow("bytes past the end, the gap filled with zeros")
            << "PATCH" + record(12, "ab") + "EOF" << QByteArray("0123456789\0\0ab", 14) << 1
            << quint64(13) << qint64(-1);
        QTest::newRow("a run past the end")
            << "PATCH" + runRecord(9, 3, 'r') + "EOF" << QByteArray("012345678rrr") << 1
            << quint64(11) << qint64(-1);
        QTest::newRow("cut shorter") << "PATCH" + record(1, "a") + "EOF" + bigEndian(4, 3)
                                     << QByteArray("0a23") << 1 << quint64(1) << qint64(4);
        QTest::newRow("cut through what a record wrote")
            << "PATCH" + record(8, "abcd") + "EOF" + bigEndian(10, 3) << QByteArray("01234567ab")
            << 1 << quint64(11) << qint64(10);
        QTest::newRow("cut through a long run")
            << "PATCH" + runRecord(8, 1000, 'r') + "EOF" + bigEndian(10, 3)
            << QByteArray("01234567rr") << 1 << quint64(1007) << qint64(10);
        QTest::newRow("cut to nothing") << "PATCH" + record(1, "a") + "EOF" + bigEndian(0, 3)
                                        << QByteArray() << 1 << quint64(1) << qint64(0);
        // The size 0x20 is larger than the 10-byte target, which is left alone, but readInfo still
        // reports it as written in the patch.
        QTest::newRow("a cut longer than the target leaves it as it is")
            << "PATCH" + record(1, "a") + "EOF" + bigEndian(0x20, 3) << QByteArray("0a23456789")
            << 1 << quint64(1) << qint64(0x20);
        QTest::newRow("a run from the highest start as far as it reaches")
            << "PATCH" + runRecord(0xFFFFFF, 0xFFFF, 'r') + "EOF"
            << QByteArray("0123456789") + QByteArray(0xFFFFFF - 10, '\0') + QByteArray(0xFFFF, 'r')
            << 1 << quint64(0xFFFFFF + 0xFFFE) << qint64(-1);
    }
    void appliedPatches() {
        QFETCH(QByteArray, patch);
        QFETCH(QByteArray, target);
        QFETCH(int, records);
        QFETCH(quint64, highest);
        QFETCH(qint64, truncatedSize);
        QVERIFY(Ips::isIps(patch));
        QVERIFY(Ips::apply(patch, "0123456789") == target);
        const Ips::Info info = Ips::readInfo(patch);
        QCOMPARE(info.records, records);
        QCOMPARE(info.highestOffset, highest);
        QCOMPARE(info.truncates, truncatedSize >= 0);
        // Skipped without a cut, where the -1 in the table would turn into a huge unsigned number.
        if (info.truncates)
            QCOMPARE(info.truncatedSize, quint64(truncatedSize));
    }

    void refusedPatches_data() {
        QTest::addColumn<QByteArray>("patch");
        QTest::addColumn<qint64>("sourceSize");
        QTest::addColumn<int>("kind");
        // For a damaged record this is where the record starts, not where the bytes run out; for
        // bad bytes after the marker it is the position just behind "EOF".
        QTest::addColumn<quint64>("offset");
        const QByteArray one = "PATCH" + record(2, "ab"); // the second record starts at 12
        QTest::newRow("no magic") << QByteArray("PK\3\4 a zip file, not a patch") << qint64(16)
                                  << int(Ips::Error::NotIps) << quint64(0);
        QTest::newRow("shorter than the magic")
            << QByteArray("PATC") << qint64(16) << int(Ips::Error::NotIps) << quint64(0);
        QTest::newRow("a BPS patch")
            << Bps::encode("abc", "abd") << qint64(3) << int(Ips::Error::NotIps) << quint64(0);
        QTest::newRow("the magic alone")
            << QByteArray("PATCH") << qint64(16) << int(Ips::Error::Truncated) << quint64(5);
        QTest::newRow("cut inside the first record's offset")
            << QByteArray("PATCH\0\0", 7) << qint64(16) << int(Ips::Error::Truncated) << quint64(5);
        QTest::newRow("cut inside the second record's size")
            << one + bigEndian(3, 3) + QByteArray(1, '\0') << qint64(16)
            << int(Ips::Error::Truncated) << quint64(12);
        QTest::newRow("cut inside a record's bytes")
            << one + bigEndian(3, 3) + bigEndian(4, 2) + "xyz" << qint64(16)
            << int(Ips::Error::Truncated) << quint64(12);
        // Six bytes keep the offset, the zero length and just one of the two count bytes.
        QTest::newRow("cut inside a run's count")
            << one + runRecord(3, 5, 'r').left(6) << qint64(16) << int(Ips::Error::Truncated)
            << quint64(12);
        QTest::newRow("cut before a run's value")
            << one + runRecord(3, 5, 'r').chopped(1) << qint64(16) << int(Ips::Error::Truncated)
            << quint64(12);
        QTest::newRow("no EOF after the last record")
            << one << qint64(16) << int(Ips::Error::Truncated) << quint64(12);
        QTest::newRow("EOF cut short")
            << one + "EO" << qint64(16) << int(Ips::Error::Truncated) << quint64(12);
        QTest::newRow("one byte of the size after EOF")
            << one + "EOF" + "\x01" << qint64(16) << int(Ips::Error::Truncated) << quint64(15);
        QTest::newRow("two bytes of the size after EOF")
            << one + "EOF" + bigEndian(1, 2) << qint64(16) << int(Ips::Error::Truncated)
            << quint64(15);
        // Four bytes are too many for a size, so the patch counts as malformed and not as cut
        // short.
        QTest::newRow("a byte after the size after EOF")
            << one + "EOF" + bigEndian(1, 4) << qint64(16) << int(Ips::Error::Malformed)
            << quint64(15);
        // The offset is taken for the end marker at 5, so reading goes on at 8. Seven bytes remain
        // there, neither none nor the three of a size.
        QTest::newRow("a record at the EOF offset, as a careless writer leaves it")
            << "PATCH" + record(Ips::EndMarker, "ab") + "EOF" << qint64(16)
            << int(Ips::Error::Malformed) << quint64(8);
        QTest::newRow("a run of no bytes") << one + runRecord(3, 0, 'r') + "EOF" << qint64(16)
                                           << int(Ips::Error::Malformed) << quint64(12);
        // The patch has no records, so the target would be as long as the source, which is one
        // byte over the limit.
        QTest::newRow("a target past the size limit")
            << QByteArray("PATCHEOF") << qint64(Bps::MaximumSize + 1) << int(Ips::Error::TooLarge)
            << quint64(0);
    }
    void refusedPatches() {
        QFETCH(QByteArray, patch);
        QFETCH(qint64, sourceSize);
        QFETCH(int, kind);
        QFETCH(quint64, offset);
        const QByteArray source(sourceSize, 's');
        // Only the magic decides here: patches that are cut short or malformed still count as IPS,
        // even though apply refuses them.
        QCOMPARE(Ips::isIps(patch), kind != Ips::Error::NotIps);
        try {
            Ips::apply(patch, source);
            QFAIL("the patch was applied");
        } catch (const Ips::Error &error) {
            QCOMPARE(int(error.kind), kind);
            QCOMPARE(error.offset, offset);
            // The size is compared for this kind of error alone; the other rows leave it
            // unchecked.
            if (kind == Ips::Error::TooLarge)
                QCOMPARE(error.size, quint64(sourceSize));
        }
    }
};

QTEST_GUILESS_MAIN(TestIps)
#include "tst_ips.moc"
