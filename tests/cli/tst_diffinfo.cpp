// diff, info and export run as the real program at the ends of their ranges: level 100 (the
// table's first record), bytes just outside the records, images of different sizes, every level
// changed, the first and last levels asked for, and a copier header whose first bytes are zero.
#include "CliRun.h"
#include "Crc32.h"
#include "LevelRecords.h"
#include "LevelText.h"
#include "RomFixture.h"
#include "RomLayout.h"
#include "SampleRom.h"

#include <QCryptographicHash>
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

namespace {

constexpr int MiB = 1024 * 1024;

QByteArray sample(int size = MiB) {
    return SampleRom::withInternalHeader(SampleRom::image(), size);
}

QByteArray recordOf(const LevelCellArray &cells) {
    const LevelRecord record = PackLevelCells(cells);
    return QByteArray(reinterpret_cast<const char *>(record.bytes.data()), LevelRecordSize);
}

// Overwrites exactly one record in place, so the image keeps its length. levelAddress counts from
// the start of the image, so for a file with a copier header the caller must pass that header's
// size, or the record lands 512 bytes too early.
void putLevel(QByteArray &image, int level, const LevelCellArray &cells, int header = 0) {
    image.replace(header + int(levelAddress(level)), LevelRecordSize, recordOf(cells));
}

// Pads the CRC to eight hex digits, so 0x1234 reads 00001234. The first arg call fills %1, the
// second fills %2 and %3 together.
QString hashes(QByteArrayView bytes) {
    return QStringLiteral("CRC32 %1, MD5 %2, SHA-1 %3")
        .arg(crc32(bytes), 8, 16, QLatin1Char('0'))
        .arg(
            QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex()),
            QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex()));
}

} // namespace

// The tests share one temporary directory and reuse names such as a.sfc and rom.sfc in it, so they
// rely on init to empty it. A test with a matching _data function runs once for each of its rows.
class TestDiffInfo : public QObject {
    Q_OBJECT

    QTemporaryDir mDir;

    QString path(const QString &name) const { return QDir(mDir.path()).filePath(name); }

    QString file(const QString &name, const QByteArray &bytes) const {
        const QString p = path(name);
        RomFixture::writeFile(p, bytes);
        return p;
    }

private slots:
    // Qt Test calls this before each test function and each data row. removeRecursively deletes
    // the directory itself along with its content, so mkpath has to make it again before a file
    // can be written.
    void init() {
        QDir(mDir.path()).removeRecursively();
        QDir().mkpath(mDir.path());
    }

    // Changes one cell and expects the whole report, byte for byte: both paths, the level, the
    // cell with its old and new value in hex, and the rows of the new version. Exit status 1
    // stands for images that differ.
    void diffLevel100Alone() {
        const QByteArray a = sample();
        QByteArray b = a;
        LevelCellArray cells = SampleRom::demoLevel(100);
        cells[68] = 0xF; // the last cell of the last row
        putLevel(b, 100, cells);
        const QString pathA = file("a.sfc", a);
        const QString pathB = file("b.sfc", b);
        const CliResult result = runCli({"diff", pathA, pathB});
        QCOMPARE(result.status, 1);
        const QString was = QString::fromLatin1(LevelText::levelRows(SampleRom::demoLevel(100)));
        QString rows = QString::fromLatin1(LevelText::levelRows(cells));
        // Only the last row differs; it carries the old one as a comment.
        QStringList lines = rows.split('\n');
        // Index 8 is the ninth row, which ends with cell 68. The old row is trimmed, so the
        // comment carries its cells without the indentation; the join below puts back the line
        // breaks that the split removed.
        lines[8] += "   # was " + was.split('\n')[8].trimmed();
        QCOMPARE(QString::fromUtf8(result.out),
                 "# " + QDir::toNativeSeparators(pathA) + " -> " + QDir::toNativeSeparators(pathB) +
                     "\n\nlevel 100\n# cells 68: 5 -> F\n" + lines.join('\n'));
    }

    void diffOutsideTheLevels_data() {
        QTest::addColumn<QList<int>>("offsets");
        QTest::addColumn<QString>("says");
        const int after100 = int(levelAddress(100)) + LevelRecordSize;
        QTest::newRow("one byte far from the levels")
            << QList<int>{0x40000}
            << "# the images also differ in 1 byte outside the levels and values, at 0x40000\n";
        // This byte is expected to count as outside the levels, so it belongs to no record,
        // neither level 100's nor a following one.
        QTest::newRow("the byte after level 100's record")
            << QList<int>{after100}
            << QStringLiteral("# the images also differ in 1 byte outside the levels and values, "
                              "at 0x%1\n")
                   .arg(QString::number(after100, 16).toUpper());
        QTest::newRow("the byte before the table")
            << QList<int>{int(LevelTableBase) - 1}
            << "# the images also differ in 1 byte outside the levels and values, at 0xBB57\n";
        QTest::newRow("the byte after the last record of the table")
            << QList<int>{int(levelAddress(99)) + LevelRecordSize}
            << QStringLiteral("# the images also differ in 1 byte outside the levels and values, "
                              "at 0x%1\n")
                   .arg(QString::number(int(levelAddress(99)) + LevelRecordSize, 16).toUpper());
        // The offsets are listed highest first, yet the report must name the lowest one and not
        // the first in the list.
        QTest::newRow("the image's last byte and one before the credits")
            << QList<int>{MiB - 1, int(CreditsAddress) - 1}
            << QStringLiteral("# the images also differ in 2 bytes outside the levels and values, "
                              "the first at 0x%1\n")
                   .arg(QString::number(int(CreditsAddress) - 1, 16).toUpper());
    }
    void diffOutsideTheLevels() {
        QFETCH(QList<int>, offsets);
        QFETCH(QString, says);
        const QByteArray a = sample();
        QByteArray b = a;
        // XOR with a nonzero constant changes the byte whatever it held before, so every listed
        // offset is a real difference.
        for (int at : offsets)
            b[at] = char(b[at] ^ 0x5A);
        const QString pathA = file("a.sfc", a);
        // Behind a copier header, so that the offsets are seen to be the image's.
        QByteArray header(CopierHeaderSize, '\0');
        const QString pathB = file("b.smc", header + b);
        const CliResult result = runCli({"diff", pathA, pathB});
        QCOMPARE(result.status, 1);
        // In the first row this means 0x40000 and not 0x40200, where the byte lies in the second
        // file behind its 512 header bytes. No level section appears, as no record changed.
        QCOMPARE(QString::fromUtf8(result.out), "# " + QDir::toNativeSeparators(pathA) + " -> " +
                                                    QDir::toNativeSeparators(pathB) + "\n" + says);
    }

    // The second file is 2097664 bytes long on disk, and the report must give 2097152, its size
    // once the 512 header bytes are taken off. The exact comparison also shows that nothing about
    // levels or single bytes follows the size line.
    void diffOfDifferentSizes() {
        const QString pathA = file("a.sfc", sample(MiB));
        const QString pathB = file("b.smc", QByteArray(CopierHeaderSize, '\0') + sample(2 * MiB));
        const CliResult result = runCli({"diff", pathA, pathB});
        QCOMPARE(result.status, 1);
        QCOMPARE(QString::fromUtf8(result.out),
                 "# " + QDir::toNativeSeparators(pathA) + " -> " + QDir::toNativeSeparators(pathB) +
                     "\n# the images differ in size: 1048576 and 2097152 bytes without a copier "
                     "header\n");
    }

    // A header of 0x33 bytes in just one of the files must not count as a difference, so the exit
    // status is 0.
    void diffOfIdenticalImages() {
        const QString pathA = file("a.sfc", sample());
        const QString pathB = file("b.smc", QByteArray(CopierHeaderSize, '\x33') + sample());
        const CliResult result = runCli({"diff", pathA, pathB});
        QCOMPARE(result.status, 0);
        QCOMPARE(QString::fromUtf8(result.out), "# " + QDir::toNativeSeparators(pathA) + " and " +
                                                    QDir::toNativeSeparators(pathB) +
                                                    ": the levels and the values are the same\n");
    }

    void importOfEveryLevel_data() {
        QTest::addColumn<int>("header");
        QTest::newRow("headerless") << 0;
        QTest::newRow("headered") << int(CopierHeaderSize);
    }
    // Builds the expected file from the same cells as the text to import. Only the records are
    // replaced in it, so comparing the whole file also shows that the copier header, the game
    // values and the rest stay as they were.
    void importOfEveryLevel() {
        QFETCH(int, header);
        const QByteArray original = QByteArray(header, '\0') + sample();
        LevelSet set;
        QByteArray expected = original;
        for (int level = 1; level <= LevelCount; ++level) {
            LevelCellArray cells;
            // Neighbouring levels get shifted patterns, so a record written one place off shows
            // up: cell 1 is (7 + 1) % 16 = 8 in level 1 and (14 + 1) % 16 = 15 in level 2.
            for (int cell = 1; cell <= LevelCellCount; ++cell)
                cells[cell] = quint8((level * 7 + cell) % 16);
            set.levels.emplace(level, cells);
            putLevel(expected, level, cells, header);
        }
        const QString rom = file("rom.sfc", original);
        const QString text = file("levels.txt", LevelText::write(set));
        const CliResult result = runCli({"import", rom, text});
        QVERIFY2(result.status == 0, result.err.constData());
        QVERIFY2(result.out.contains("levels 1-100\n"), result.out.constData());
        QCOMPARE(RomFixture::readFile(rom), expected);
        // And back out, every level as written.
        const CliResult exported = runCli({"export", rom});
        QCOMPARE(LevelText::read(exported.out).levels, set.levels);
    }

    // The expected lists are ascending and free of repeats: 99-100,1 gives 1, 99, 100, and 3-5,4-6
    // gives levels 4 and 5 once.
    void exportRanges_data() {
        QTest::addColumn<QString>("range");
        QTest::addColumn<QList<int>>("levels");
        QList<int> first10;
        for (int level = 1; level <= 10; ++level)
            first10.append(level);
        QTest::newRow("1-10") << "1-10" << first10;
        QTest::newRow("100") << "100" << QList<int>{100};
        QTest::newRow("1") << "1" << QList<int>{1};
        QTest::newRow("99-100 and 1") << "99-100,1" << QList<int>{1, 99, 100};
        QTest::newRow("overlapping ranges") << "3-5,4-6" << QList<int>{3, 4, 5, 6};
    }
    void exportRanges() {
        QFETCH(QString, range);
        QFETCH(QList<int>, levels);
        const QString rom = file("rom.sfc", sample());
        const CliResult result = runCli({"export", rom, "--levels", range});
        QVERIFY2(result.status == 0, result.err.constData());
        const LevelSet set = LevelText::read(result.out);
        QList<int> got;
        for (const auto &[level, cells] : set.levels) {
            got.append(level);
            QCOMPARE(cells, SampleRom::demoLevel(level));
        }
        QCOMPARE(got, levels);
        // The values come whatever the range.
        QCOMPARE(set.values[GameValue::Credits], std::optional<quint8>(SampleRom::Credits));
    }

    void headerWithZeroFirstBytes_data() {
        QTest::addColumn<char>("fill");
        QTest::newRow("a header of zeros") << '\0';
        QTest::newRow("a header of FF") << '\xFF';
    }
    // Both rows start the header with two zero bytes; in the second, 510 bytes of FF follow them.
    // Either way the header must be recognised and kept out of the image.
    void headerWithZeroFirstBytes() {
        QFETCH(char, fill);
        QByteArray header(CopierHeaderSize, fill);
        header[0] = header[1] = '\0';
        const QByteArray image = sample();
        const QByteArray whole = header + image;
        const QString rom = file("rom.smc", whole);
        const CliResult info = runCli({"info", rom});
        QCOMPARE(info.status, 0);
        const QString out = QString::fromUtf8(info.out);
        // The size is 1048576 + 512 = 1049088. The line breaks at both ends of the sought text tie
        // the match to whole lines.
        QVERIFY2(out.contains("\nSize: 1049088 bytes\nCopier header: yes, 512 bytes\n"),
                 qPrintable(out));
        QVERIFY2(out.contains("\nWhole file: " + hashes(whole) + "\n"), qPrintable(out));
        QVERIFY2(out.contains("\nImage without header: " + hashes(image) + "\n"), qPrintable(out));
        // The address is counted in the image; in this file the internal header sits 512 bytes
        // later, at 0x81C0.
        QVERIFY2(out.contains("\nInternal header: LoROM at 0x7FC0\n"), qPrintable(out));
        QVERIFY2(out.contains("\nGroup size: 3\nGuide line: yes\nCredits: 5\nBoss hits: 12\n"),
                 qPrintable(out));

        const CliResult exported = runCli({"export", rom});
        QCOMPARE(exported.status, 0);
        const LevelSet set = LevelText::read(exported.out);
        // Needed before the loop, because an empty set would pass through it without a single
        // comparison.
        QCOMPARE(set.levels.size(), std::size_t(LevelCount));
        for (const auto &[level, cells] : set.levels)
            QCOMPARE(cells, SampleRom::demoLevel(level));
    }
};

QTEST_GUILESS_MAIN(TestDiffInfo)
#include "tst_diffinfo.moc"
