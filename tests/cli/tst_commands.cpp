/*
 * Runs the command-line program's commands on files made for the purpose and checks the exit
 * status, the text printed and the bytes left on the disk. The free functions build the inputs and
 * the expected results: a 1 MiB sample image with or without a copier header, a changed copy of
 * it, and pictures drawn with the editor's own drawing code. A test writes its files into one
 * shared temporary folder, calls runCli with the arguments and, where needed, standard input or a
 * locale, then compares. Throughout, status 0 means done or equal, 1 means that diff or checksum
 * found a difference, and 2 means a refusal, after which the files concerned must be as they were.
 * Many tests snapshot a file with FileState::of just before the call, so the snapshot has to come
 * after any other preparation of that file.
 */
#include "Assets.h"
#include "Bps.h"
#include "CliRun.h"
#include "Crc32.h"
#include "GridGeometry.h"
#include "LevelDrawing.h"
#include "LevelRecords.h"
#include "LevelText.h"
#include "RomFixture.h"
#include "RomLayout.h"
#include "SampleRom.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

// An int, which is enough for the sums here: the largest, 256 * MiB + 1024, is 268436480, and that
// one is computed as qint64.
constexpr int MiB = 1024 * 1024;

// The sample image at 1 MiB with its internal header, optionally behind a copier header.
QByteArray sampleImage(bool copierHeader = false) {
    // The checksum in the internal header is expected to be right for this size: the info and
    // checksum tests rely on an untouched sample matching.
    const QByteArray image = SampleRom::withInternalHeader(SampleRom::image(), MiB);
    if (!copierHeader)
        return image;
    // Zeros except for the first byte, so a test that wants a header of its own can change any
    // other byte and recognise it in the output.
    QByteArray header(CopierHeaderSize, '\0');
    // The size in blocks of 8 KiB: 1048576 / 8192 = 128, stored as the byte 0x80.
    header[0] = char(MiB / 8192);
    return header + image;
}

// A level as the editor draws it: its own drawing of the grid, with the sprites it shows, on the
// grid's colour. What render must write, pixel for pixel.
QImage editorGrid(const LevelCellArray &cells) {
    // The images live in this array and the set holds pointers into it, so the array has to
    // outlive the drawLevelImage call and must not be moved or resized in between.
    std::array<QImage, 16> sprites;
    SpriteSet set{};
    // One sprite for each value a cell can take, 0 to 15, the same values the level text writes as
    // 0 to F.
    for (std::size_t code = 0; code < 16; ++code) {
        sprites[code] = Assets::bubbleSprite(int(code));
        set[code] = &sprites[code];
    }
    QImage grid(Grid::Size, QImage::Format_RGB32);
    // Filled before drawing, because the pixels that no bubble covers keep this colour.
    // renderOneLevel looks for it again at the edge of the picture.
    grid.fill(qRgb(0x1F, 0x3A, 0x4B));
    drawLevelImage(cells, grid, set);
    return grid;
}

// Every pixel as a factor x factor block.
QImage enlarged(const QImage &image, int factor) {
    // RGB32, like editorGrid's result, so that comparing two pictures compares their pixels and
    // does not fail on the format.
    QImage out(image.size() * factor, QImage::Format_RGB32);
    // Integer division picks the source pixel: with a factor of 3, x from 0 to 2 reads column 0
    // and x = 5 reads column 1. The loops run over the output, so no output pixel is left unset.
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x)
            out.setPixel(x, y, image.pixel(x / factor, y / factor));
    return out;
}

// The program's output is read as UTF-8, which the Greek messages and the «» quotes need. Two
// tests below have a local variable called text that hides this function, and they call
// QString::fromUtf8 directly instead.
QString text(const QByteArray &bytes) {
    return QString::fromUtf8(bytes);
}

// A hack of the sample: level 5 and the credits changed.
QByteArray hacked(const QByteArray &file, int header) {
    // The caller's bytes stay as they are. The header argument is the number of bytes ahead of the
    // image, 0 or 512, and is added to each image address; a wrong value would change the wrong
    // place without any error.
    QByteArray hack = file;
    LevelCellArray cells;
    // Cells count from 1. The multiples of 5 modulo 16 give a first row of 5 A F 4 9 E 3 8 (cell 4
    // is 20 % 16 = 4), which the diff test expects word for word.
    for (int i = 1; i <= 68; ++i)
        cells[i] = quint8((i * 5) % 16);
    const LevelRecord record = PackLevelCells(cells);
    // Replaces as many bytes as it inserts, so the file keeps its size and the addresses behind
    // the record stay valid.
    hack.replace(header + int(levelAddress(5)), LevelRecordSize,
                 QByteArray(reinterpret_cast<const char *>(record.bytes.data()), LevelRecordSize));
    // The sample has 5 here, so diff reports the credits as well as the level. The checksum in the
    // internal header is left as it was.
    hack[header + int(CreditsAddress)] = char(9);
    return hack;
}

// A BPS patch ends with three little-endian CRC32 values: of the source, of the target and of the
// patch itself. The caller takes the first 8 of these 12 bytes.
QByteArray footerCrcs(const QByteArray &patch) {
    return patch.right(12);
}

// Lowest byte first, as the patch stores its numbers: 0x12345678 becomes 78 56 34 12.
QByteArray le32(quint32 v) {
    QByteArray out;
    for (int i = 0; i < 4; ++i)
        out += char((v >> (8 * i)) & 0xFF);
    return out;
}

} // namespace

// The tests share nothing but the folder mDir, and Qt Test calls init before each test function
// and each of its data rows, so no test can rely on files of another. A function whose name ends
// in _data supplies the rows for the function of the same name. QCOMPARE and QVERIFY return from
// the function when they fail, so anything that must be undone has to be undone before them.
class TestCommands : public QObject {
    Q_OBJECT

    QTemporaryDir mDir;

    // An absolute path inside the shared folder, so the result does not depend on the working
    // directory. Nothing is created: tests also use it for names that must not exist.
    QString path(const QString &name) const { return QDir(mDir.path()).filePath(name); }

    // Returns the path it has written, so the call can stand directly among the arguments of
    // runCli. A second call with the same name in one test puts new bytes at the same path.
    QString romFile(const QString &name, const QByteArray &bytes) const {
        const QString p = path(name);
        RomFixture::writeFile(p, bytes);
        return p;
    }

private slots:
    void init() {
        // Every test starts in an empty folder, so that a stray file shows.
        QDir(mDir.path()).removeRecursively();
        // removeRecursively deletes the folder itself along with its contents, so it is made again
        // at the same path, the one mDir still holds.
        QDir().mkpath(mDir.path());
    }

    // Status 0 rows look for their text on standard output, the others on the error stream. The
    // names a, b and a.sfc stand for files the test does not make, yet the expected messages are
    // about the arguments: a wrong command line has to be reported as such, not as a missing file.
    void usage_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("shows");
        QTest::newRow("--help") << QStringList{"--help"} << 0 << "render ROM (--level N | --all)";
        QTest::newRow("a command's --help") << QStringList{"import", "--help"} << 0 << "--dry-run";
        QTest::newRow("--version") << QStringList{"--version"} << 0 << "tarvelo-cli 0.1.0";
        QTest::newRow("no command") << QStringList{} << 2 << "a command is needed";
        QTest::newRow("unknown command")
            << QStringList{"frobnicate"} << 2 << "unknown command «frobnicate»";
        // The message gives the option's name without its dashes.
        QTest::newRow("unknown option")
            << QStringList{"info", "--fast", "x"} << 2 << "unknown option «fast»";
        QTest::newRow("missing argument")
            << QStringList{"diff", "a.sfc"} << 2 << "diff takes ROM_A ROM_B";
        QTest::newRow("too many arguments")
            << QStringList{"info", "a", "b"} << 2 << "info takes ROM";
        QTest::newRow("patch without -o")
            << QStringList{"patch", "a", "b"} << 2 << "-o FILE is needed";
        // The two options exclude each other, although each is valid alone.
        QTest::newRow("render with --level and --all")
            << QStringList{"render", "a", "--level", "1", "--all", "-o", "x.png"} << 2
            << "either --level N or --all";
        // Levels count from 1, so 0 is the value just below the range; the message has to quote
        // what was typed and give both bounds.
        QTest::newRow("render --level 0")
            << QStringList{"render", "a", "--level", "0", "-o", "x.png"} << 2
            << "--level «0»: expected a number from 1 to 100";
        QTest::newRow("render --scale 17")
            << QStringList{"render", "a", "--all", "--scale", "17", "-o", "x.png"} << 2
            << "--scale «17»";
        // Two ways for a range to be wrong: this one starts below level 1, the next has numbers
        // that are each valid but runs backwards. In both the whole range is quoted, not just one
        // end.
        QTest::newRow("export --levels 0-3")
            << QStringList{"export", "a", "--levels", "0-3"} << 2 << "--levels «0-3»";
        QTest::newRow("export --levels 5-2")
            << QStringList{"export", "a", "--levels", "5-2"} << 2 << "--levels «5-2»";
    }
    void usage() {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, shows);
        const CliResult result = runCli(arguments);
        QCOMPARE(result.status, status);
        // Help and version texts belong on standard output and complaints on the error stream, so
        // a message sent to the wrong one fails here.
        const QString output = text(status == 0 ? result.out : result.err);
        QVERIFY2(output.contains(shows), qPrintable(output));
        // init left the folder empty and this test writes nothing, so whatever is found here came
        // from the command.
        QVERIFY(QDir(mDir.path()).isEmpty());
    }

    void info_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("copierHeader");
        QTest::newRow("headerless .sfc") << "clean.sfc" << false;
        QTest::newRow("headered .smc") << "clean.smc" << true;
        QTest::newRow("headered .fig") << "clean.fig" << true;
    }
    void info() {
        QFETCH(QString, name);
        QFETCH(bool, copierHeader);
        const QString rom = romFile(name, sampleImage(copierHeader));
        const CliResult result = runCli({"info", rom});
        QCOMPARE(result.status, 0);
        const QString out = text(result.out);
        QVERIFY2(out.contains("File: " + QDir::toNativeSeparators(rom)), qPrintable(out));
        // The size is that of the file, header included: 1048576 bytes, or 1049088 with the 512 of
        // a copier header.
        QVERIFY(out.contains(QStringLiteral("Size: %1 bytes").arg(MiB + (copierHeader ? 512 : 0))));
        QVERIFY(out.contains(copierHeader ? "Copier header: yes, 512 bytes" : "Copier header: no"));
        // Computed from the headerless sample in every row, so a headered file has to show the
        // same CRC32 as a bare one. Eight lower-case digits, padded with zeros on the left.
        const QString imageCrc =
            QStringLiteral("%1").arg(crc32(sampleImage()), 8, 16, QLatin1Char('0'));
        QVERIFY(out.contains("Image without header: CRC32 " + imageCrc));
        // An address in the image, not in the file: it stays 0x7FC0 even when a copier header
        // moves the bytes 512 further on.
        QVERIFY(out.contains("Internal header: LoROM at 0x7FC0"));
        // The title field is 21 bytes padded with spaces; the padding must not show inside the
        // quotes.
        QVERIFY(out.contains("Title: \"TARVELO SAMPLE\""));
        // The byte is a power of two in KiB: 0x0A is 10, and 2 to the 10th is 1024.
        QVERIFY(out.contains("Size byte: 0x0A (1024 KiB)"));
        QVERIFY(out.contains("matches the image"));
        // One string over four lines, so the order of the values and the absence of anything
        // between them are checked too.
        QVERIFY(out.contains("Group size: 3\nGuide line: yes\nCredits: 5\nBoss hits: 12\n"));
    }

    // Values outside what the editor offers are shown as it would take them: a group size of 0
    // reads as 1, and any tracking byte but 0, here 7, reads as yes. The two bytes are changed
    // without renewing the checksum, which is why the image no longer matches it.
    void infoShowsValuesAsTheEditorDoes() {
        QByteArray image = sampleImage();
        image[GroupSizeAddress] = char(0);
        image[TrackingAddress] = char(7);
        const CliResult result = runCli({"info", romFile("odd.sfc", image)});
        QCOMPARE(result.status, 0);
        QVERIFY(text(result.out).contains("Group size: 1\nGuide line: yes\n"));
        QVERIFY(text(result.out).contains("does not match the image"));
    }

    void exportThenImportGivesTheIdenticalFile_data() {
        QTest::addColumn<bool>("copierHeader");
        QTest::newRow("headerless") << false;
        QTest::newRow("headered") << true;
    }
    // Checks the round trip: what export writes, import must read back as no change at all. The
    // export is compared between a file and standard output, and between a headered and a
    // headerless file of the same image, before the import is tried.
    void exportThenImportGivesTheIdenticalFile() {
        QFETCH(bool, copierHeader);
        const QByteArray original = sampleImage(copierHeader);
        const QString rom = romFile("rom.smc", original);
        const QString levels = path("levels.txt");
        QCOMPARE(runCli({"export", rom, "-o", levels}).status, 0);
        // The same image gives the same bytes, with or without a header, to a file or not.
        const CliResult toOut = runCli({"export", rom});
        QCOMPARE(toOut.status, 0);
        QCOMPARE(toOut.out, RomFixture::readFile(levels));
        // The header is turned round here: the headerless row exports a headered file and the
        // other way about, so the text cannot depend on the copier header.
        QCOMPARE(runCli({"export", romFile("other.sfc", sampleImage(!copierHeader))}).out,
                 toOut.out);

        const QString copy = romFile("copy.smc", original);
        // Comes before the snapshot, so that whatever ageFile does to the file is already part of
        // the state to be kept.
        QVERIFY(ageFile(copy));
        const FileState before = FileState::of(copy);
        const CliResult import = runCli({"import", copy, levels});
        // Having nothing to change is a success, not a refusal.
        QCOMPARE(import.status, 0);
        QVERIFY2(text(import.out).contains("nothing to change"), import.out.constData());
        // The file must be left alone, not rewritten with equal bytes; the comparison of contents
        // below could not tell the two apart.
        QVERIFY(FileState::of(copy) == before);
        QCOMPARE(RomFixture::readFile(copy), original);
    }

    void importWritesOnlyTheRecordsAndValuesThatChanged_data() {
        QTest::addColumn<int>("header");
        QTest::newRow("headerless") << 0;
        QTest::newRow("headered") << 512;
    }
    // Edits an exported text in four places, imports it first as a dry run and then for good, and
    // compares the whole file with an expectation made from the original. Any byte written beyond
    // the four edits fails the last comparison.
    void importWritesOnlyTheRecordsAndValuesThatChanged() {
        QFETCH(int, header);
        // The marks are put in before the export, so that they are part of the original the file
        // is compared with. A record written one byte too long would overwrite one of them.
        QByteArray original = sampleImage(header != 0);
        // The byte after each record belongs to the game and must stay.
        for (int level = 1; level <= LevelCount; ++level)
            original[header + int(levelAddress(level)) + LevelRecordSize] = char(0xA5);
        const QString rom = romFile("rom.sfc", original);
        const QString levels = path("levels.txt");
        QCOMPARE(runCli({"export", rom, "-o", levels}).status, 0);
        QByteArray edited = RomFixture::readFile(levels);
        // Level 100 lives in the table's first record: its first cell is 2, now F.
        edited.replace("\nlevel 100\n2 3 4", "\nlevel 100\nF 3 4");
        // A second record, so that each record written is seen to carry its own bytes.
        const qsizetype cell99 = edited.indexOf("\nlevel 99\n") + 10;
        // The cell is one hexadecimal digit, so a single character is parsed in base 16.
        const int was99 = QByteArray(1, edited[cell99]).toInt(nullptr, 16);
        // Flipping the lowest bit gives a value that differs and still lies between 0 and 15: 6
        // becomes 7, and 7 becomes 6.
        const int now99 = was99 ^ 1;
        edited[cell99] = "0123456789ABCDEF"[now99];
        // QByteArray::replace does nothing when the text is not found. The dry run's lines below
        // would then be missing, so a changed export format shows there.
        edited.replace("credits 5\n", "credits 6\n");
        edited.replace("guide-line yes\n", "guide-line no\n");
        RomFixture::writeFile(levels, edited);

        // The dry run has to come first: it needs the file unchanged, and the comparison after it
        // shows that the real import starts from the original bytes.
        const CliResult dry = runCli({"import", rom, levels, "--dry-run"});
        QCOMPARE(dry.status, 0);
        // The report goes by level number, so level 99 comes before level 100 although level 100
        // is first in the table.
        const QString line99 = QStringLiteral("level 99: cells 1: %1 -> %2\n")
                                   .arg(QLatin1Char("0123456789ABCDEF"[was99]))
                                   .arg(QLatin1Char("0123456789ABCDEF"[now99]));
        QVERIFY2(
            text(dry.out).contains("would change:\n" + line99 + "level 100: cells 1: 2 -> F\n"),
            dry.out.constData());
        QVERIFY(text(dry.out).contains("guide-line: yes -> no\ncredits: 5 -> 6\n"));
        QCOMPARE(RomFixture::readFile(rom), original);

        const CliResult result = runCli({"import", rom, levels});
        QCOMPARE(result.status, 0);
        // Built from the original and changed byte by byte. The internal checksum is not among the
        // changes, so import has to leave it as it is, even though the image no longer matches it
        // afterwards.
        QByteArray expected = original;
        const int first = header + int(LevelTableBase);
        // A byte holds two cells, the first in the high half. Cell 1 goes from 2 to F, so only the
        // high four bits change and the low four, which are cell 2, are kept: 0x23 would become
        // 0xF3.
        expected[first] = char((0xF << 4) | (quint8(original[first]) & 0x0F));
        const int first99 = header + int(levelAddress(99));
        expected[first99] = char((now99 << 4) | (quint8(original[first99]) & 0x0F));
        expected[header + int(CreditsAddress)] = char(6);
        // A guide line set to no is stored as 0.
        expected[header + int(TrackingAddress)] = char(0);
        QCOMPARE(RomFixture::readFile(rom), expected);
    }

    // A lone "-" stands for standard input in place of the text file. The text names a single
    // value: a level text may leave out the rest, which then stays as it is.
    void importReadsStandardInput() {
        const QString rom = romFile("rom.sfc", sampleImage());
        const CliResult result = runCli({"import", rom, "-"}, "boss-hits 200\n");
        QCOMPARE(result.status, 0);
        // Both sides are quint8 because 200 does not fit in a signed char and would otherwise be
        // read as -56.
        QCOMPARE(quint8(RomFixture::readFile(rom)[BossHitsAddress]), quint8(200));
    }

    // Each row replaces one piece of a good export by a faulty one and gives the place expected in
    // the message, as line and column, both from 1. The replaced piece starts with a newline, so
    // it matches whole lines.
    void importRefusesBadTextsWritingNothing_data() {
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("to");
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("reason");
        // Line 30 of the export is "level 3", line 31 its first row.
        const QByteArray level3 = "\nlevel 3\n2 7 2 7 2 7 2 7\n";
        // Cells stand in the odd columns, so the sixth, now X, is in column 11.
        QTest::newRow("bad code") << level3 << QByteArray("\nlevel 3\n2 7 2 7 2 X 2 7\n")
                                  << ":31:11:"
                                  << "«X» is not a bubble code";
        // Seven cells with spaces between them take 13 columns; the fault is placed just past
        // them, at column 14, where the eighth should be.
        QTest::newRow("short row")
            << level3 << QByteArray("\nlevel 3\n2 7 2 7 2 7 2\n") << ":31:14:"
            << "has 7 cells; it needs 8";
        QTest::newRow("level out of range")
            << level3 << QByteArray("\nlevel 300\n2 7 2 7 2 7 2 7\n") << ":30:7:"
            << "not a number from 1 to 100";
        QTest::newRow("repeated level")
            << level3 << QByteArray("\nlevel 2\n2 7 2 7 2 7 2 7\n") << ":30:7:"
            << "level 2 again: it was given on line 19";
        // 256 is the first value that does not fit in a byte. The number starts in column 11,
        // after the ten characters of "boss-hits ".
        QTest::newRow("value out of bounds")
            << QByteArray("\nboss-hits 12\n") << QByteArray("\nboss-hits 256\n") << ":6:11:"
            << "not a number from 0 to 255";
        // The byte C3 opens a two-byte sequence, and the newline after it cannot complete it. The
        // fault lies inside a comment, at column 14, so even text that import would skip has to be
        // valid.
        QTest::newRow("bad UTF-8")
            << level3 << QByteArray("\nlevel 3 # caf\xC3\n2 7 2 7 2 7 2 7\n") << ":30:14:"
            << "not valid UTF-8";
    }
    void importRefusesBadTextsWritingNothing() {
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QFETCH(QString, where);
        QFETCH(QString, reason);
        const QString rom = romFile("rom.sfc", sampleImage());
        const QString levels = path("levels.txt");
        QCOMPARE(runCli({"export", rom, "-o", levels}).status, 0);
        QByteArray textBytes = RomFixture::readFile(levels);
        // Level 1 is changed too, ahead of the fault: it must not be written either.
        textBytes.replace("\nlevel 1\n2 2", "\nlevel 1\n9 2");
        // Makes sure the row still fits the export's format: without it, a piece that is not found
        // would leave the text good and the test would fail for a misleading reason.
        QVERIFY(textBytes.contains(from));
        textBytes.replace(from, to);
        RomFixture::writeFile(levels, textBytes);
        QVERIFY(ageFile(rom));
        const FileState before = FileState::of(rom);
        const CliResult result = runCli({"import", rom, levels});
        // The whole text has to be read and checked before the first byte is written, because the
        // valid change to level 1 comes before the fault.
        QCOMPARE(result.status, 2);
        const QString err = text(result.err);
        QVERIFY2(err.contains(QDir::toNativeSeparators(levels) + where), qPrintable(err));
        QVERIFY2(err.contains(reason), qPrintable(err));
        QVERIFY(err.contains("nothing was written to " + QDir::toNativeSeparators(rom)));
        QVERIFY(FileState::of(rom) == before);
    }

    // The reason is the text expected right after the file's path, so each row also checks which
    // file is blamed.
    void refusedRomFiles_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << "missing"
                                 << "no such file";
        QTest::newRow("a folder") << "folder"
                                  << "not a regular file";
        QTest::newRow("too short for the game") << "short"
                                                << "too small for the game's image";
#ifdef Q_OS_UNIX
        QTest::newRow("a FIFO") << "fifo"
                                << "not a regular file";
#endif
    }
    // Gives the same unusable ROM path to four commands and expects the same message from each.
    // Only the path's kind differs between the rows; for "missing" nothing is made at all.
    void refusedRomFiles() {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        const QString rom = path("rom.sfc");
        // The folder gets the ROM's own name, ending included, so the name alone cannot give it
        // away.
        if (kind == "folder")
            QVERIFY(QDir().mkpath(rom));
        if (kind == "short")
            RomFixture::writeFile(rom, QByteArray(0x7A5F8, '\0'));
#ifdef Q_OS_UNIX
        // Opening a FIFO to read normally waits until something opens it to write, so the commands
        // have to look at the kind of file before opening it, or this row would hang.
        if (kind == "fifo")
            QCOMPARE(::mkfifo(QFile::encodeName(rom).constData(), 0600), 0);
#endif
        // Hides the function text in the rest of this test, which is why the output is converted
        // with QString::fromUtf8 below.
        const QString text = path("levels.txt");
        // A valid text, so that import has no other reason to refuse than the ROM.
        RomFixture::writeFile(text, "credits 1\n");
        const FileState before = FileState::of(rom);
        for (const QStringList &arguments :
             {QStringList{"export", rom}, QStringList{"import", rom, text},
              QStringList{"diff", rom, rom},
              QStringList{"render", rom, "--all", "-o", path("x.png")}}) {
            const CliResult result = runCli(arguments);
            QCOMPARE(result.status, 2);
            QVERIFY2(QString::fromUtf8(result.err)
                         .contains(QDir::toNativeSeparators(rom) + ": " + reason),
                     result.err.constData());
        }
        QVERIFY(FileState::of(rom) == before);
        // Of the four commands, render is the one given an output file; a refused ROM must not
        // leave an empty picture behind.
        QVERIFY(!QFile::exists(path("x.png")));
    }

    void importIntoAWriteProtectedFileWritesNothing() {
        const QString rom = romFile("rom.sfc", sampleImage());
        const QString text = path("levels.txt");
        RomFixture::writeFile(text, "credits 1\n");
        QVERIFY(setUnwritable(rom, true));
        const FileState before = FileState::of(rom);
        const CliResult result = runCli({"import", rom, text});
        // The protection is lifted before the first check: a failing QCOMPARE returns at once and
        // would leave the file protected.
        QVERIFY(setUnwritable(rom, false));
        QCOMPARE(result.status, 2);
        QVERIFY2(QString::fromUtf8(result.err).contains(QDir::toNativeSeparators(rom)),
                 result.err.constData());
        QVERIFY(FileState::of(rom) == before);
        // Reading needs no write permission.
        QVERIFY(setUnwritable(rom, true));
        const CliResult exported = runCli({"export", rom});
        QVERIFY(setUnwritable(rom, false));
        QCOMPARE(exported.status, 0);
    }

    // Compares files with and without a copier header throughout, so a difference in the header
    // alone must not count. Then the output is used as input: it has to be a valid level text that
    // turns the first image into the second.
    void diff() {
        const QString a = romFile("a.sfc", sampleImage());
        const QString b = romFile("b.smc", hacked(sampleImage(true), 512));
        const CliResult same = runCli({"diff", a, romFile("a2.smc", sampleImage(true))});
        // Like the Unix diff, 0 means the same and 1 means different, which leaves 2 for errors.
        QCOMPARE(same.status, 0);
        QVERIFY(text(same.out).contains("the levels and the values are the same"));

        const CliResult result = runCli({"diff", a, b});
        QCOMPARE(result.status, 1);
        const QString out = text(result.out);
        QVERIFY2(out.contains("credits 9   # was 5\n"), qPrintable(out));
        // The old cells are 0 in this level, and the new ones are those that hacked computes: cell
        // 1 is 5 and cell 2 is A.
        QVERIFY(out.contains("\nlevel 5\n# cells 1: 0 -> 5, 2: 0 -> A,"));
        QVERIFY(out.contains("\n5 A F 4 9 E 3 8   # was 0 0 0 0 0 0 0 0\n"));
        // Levels that are the same are left out. As a search for "level 4" it covers levels 40 to
        // 49 too.
        QVERIFY(!out.contains("level 4"));
        // The difference reads as a level text that makes a into b.
        const QString diffText = path("diff.txt");
        RomFixture::writeFile(diffText, result.out);
        // The "# was" parts are comments to import, so it takes just the new values. The diff that
        // follows must then find nothing, with a headerless and b still headered.
        QCOMPARE(runCli({"import", a, diffText}).status, 0);
        QCOMPARE(runCli({"diff", a, b}).status, 0);
    }

    // The file names end differently on purpose, and the header flags vary separately for the
    // clean file, the hack and the base. The expected result follows the base: it has a header if,
    // and only if, the base has one.
    void patchAndApply_data() {
        QTest::addColumn<QString>("cleanName");
        QTest::addColumn<bool>("cleanHeader");
        QTest::addColumn<QString>("hackName");
        QTest::addColumn<bool>("hackHeader");
        QTest::addColumn<QString>("baseName");
        QTest::addColumn<bool>("baseHeader");
        QTest::newRow(".sfc to .sfc, headerless")
            << "c.sfc" << false << "h.sfc" << false << "b.sfc" << false;
        QTest::newRow(".smc to .smc, headered")
            << "c.smc" << true << "h.smc" << true << "b.smc" << true;
        QTest::newRow("made from headered .fig, applied to a headerless .sfc")
            << "c.fig" << true << "h.fig" << true << "b.sfc" << false;
        QTest::newRow("made from headerless .sfc, applied to a headered .fig")
            << "c.sfc" << false << "h.sfc" << false << "b.fig" << true;
        QTest::newRow("headered clean, headerless hack, headered .smc base")
            << "c.smc" << true << "h.sfc" << false << "b.smc" << true;
    }
    void patchAndApply() {
        QFETCH(QString, cleanName);
        QFETCH(bool, cleanHeader);
        QFETCH(QString, hackName);
        QFETCH(bool, hackHeader);
        QFETCH(QString, baseName);
        QFETCH(bool, baseHeader);
        const QString clean = romFile(cleanName, sampleImage(cleanHeader));
        // The hack is made on the bare image with offset 0 and a header is put in front only where
        // the row asks for one, so the expected image is the same in each row.
        const QByteArray hackImage = hacked(sampleImage(), 0);
        const QString hack =
            romFile(hackName, hackHeader ? sampleImage(true).left(512) + hackImage : hackImage);
        const QString patch = path("hack.bps");
        const CliResult made = runCli({"patch", clean, hack, "-o", patch});
        QCOMPARE(made.status, 0);
        const QByteArray bps = RomFixture::readFile(patch);
        QVERIFY(bps.startsWith("BPS1"));
        // The patch describes the images without their copier headers.
        QCOMPARE(footerCrcs(bps).left(8), le32(crc32(sampleImage())) + le32(crc32(hackImage)));
        // The size reported has to be that of the file as it is on the disk.
        QVERIFY(text(made.out).contains(QStringLiteral("%1 bytes").arg(bps.size())));

        QByteArray base = sampleImage(baseHeader);
        if (baseHeader)
            base[1] = char(0x42); // a header of its own, which the output keeps
        // Written after the patch is made, from bytes kept in base, so that the output and the
        // untouched base can both be compared with them.
        const QString baseFile = romFile(baseName, base);
        // Takes over the base's ending, the last four characters: b.smc gives out.smc.
        const QString out = path("out" + baseName.right(4));
        const CliResult applied = runCli({"apply", patch, baseFile, "-o", out});
        QCOMPARE(applied.status, 0);
        // The header comes from the base, with its changed second byte, and the image from the
        // patch. A header taken from the clean file or the hack would lack the 0x42.
        QCOMPARE(RomFixture::readFile(out),
                 (baseHeader ? base.left(512) : QByteArray()) + hackImage);
        QCOMPARE(RomFixture::readFile(baseFile), base);
        // The clean file, the hack, the patch, the base and the output make five. A temporary file
        // left by either command would make it six.
        QCOMPARE(QDir(mDir.path()).entryList(QDir::Files).size(), 5);
    }

    // The marks in a reason are filled in by the test: %1 is the patch's path, %2 the CRC32 of the
    // wrong base, %3 that of the right one and %4 the output's path. A row uses those it needs.
    void applyRefusals_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("wrong base image") << "wrong-base"
                                          << "not the image %1 was made for: its CRC32 without a "
                                             "copier header is %2, the patch expects %3";
        QTest::newRow("existing output") << "exists"
                                         << "%4: the file exists; --force replaces it";
        QTest::newRow("output is a folder") << "folder"
                                            << "%4: not a regular file";
        QTest::newRow("damaged patch") << "damaged"
                                       << "%1: the patch is damaged";
        QTest::newRow("not a patch") << "not-bps"
                                     << "%1: not a BPS patch";
        QTest::newRow("patch missing") << "no-patch"
                                       << "%1: no such file";
        // IPS, told by its magic: each malformed patch named, at the byte where it goes wrong.
        // The rows give the patch's bytes in hexadecimal after "ips:" ("PATCH" is 5041544348).
        QTest::newRow("IPS cut inside a record's bytes")
            << "ips:5041544348 001000 0004 6162"
            << "%1: the IPS patch is cut short in the record at byte 5";
        QTest::newRow("IPS cut inside a record's header")
            << "ips:5041544348 001000"
            << "%1: the IPS patch is cut short in the record at byte 5";
        // One complete record takes 3 + 2 + 1 = 6 bytes, from 5 to 10. At byte 11 a further record
        // or the EOF mark is needed and nothing is there.
        QTest::newRow("IPS without EOF")
            << "ips:5041544348 001000 0001 61"
            << "%1: the IPS patch is cut short in the record at byte 11";
        // A length of 0 announces a run: a 2-byte count and the byte to repeat. This count is 0 as
        // well, so the run would write nothing, and that is refused.
        QTest::newRow("IPS run of no bytes") << "ips:5041544348 001000 0000 0000 41 454F46"
                                             << "%1: the IPS patch is malformed at byte 5";
        // The EOF mark takes bytes 5 to 7, so the four bytes left over begin at byte 8.
        QTest::newRow("IPS with bytes after EOF") << "ips:5041544348 454F46 00100000"
                                                  << "%1: the IPS patch is malformed at byte 8";
#ifdef Q_OS_UNIX
        QTest::newRow("output is a FIFO") << "fifo"
                                          << "%4: not a regular file";
#endif
    }
    // Makes a good patch first, then spoils one thing according to the row, and checks that apply
    // names it and leaves the folder as it found it. The preparation has to be complete before the
    // two snapshots are taken.
    void applyRefusals() {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        const QByteArray cleanImage = sampleImage();
        const QByteArray hackImage = hacked(cleanImage, 0);
        // Another image of the same size: neither the patch's base nor its result.
        QByteArray otherImage = cleanImage;
        // One flipped bit changes the CRC32 but not the size, so the image can be told from the
        // right one only by its checksum.
        otherImage[0x100] = char(otherImage[0x100] ^ 0x01);
        const QString clean = romFile("clean.sfc", cleanImage);
        const QString patch = path("hack.bps");
        QCOMPARE(runCli({"patch", clean, romFile("hack.sfc", hackImage), "-o", patch}).status, 0);
        QString base = clean;
        const QString out = path("out.sfc");
        // The other base is written in this row alone; the remaining rows use the right base, so
        // that the patch or the output is the only fault.
        if (kind == "wrong-base")
            base = romFile("other.sfc", otherImage);
        if (kind == "exists")
            RomFixture::writeFile(out, "keep me");
        if (kind == "folder")
            QDir().mkpath(out);
        // The patch ends with a CRC32 of its own bytes, so one flipped bit near the start is
        // enough to be noticed, wherever it falls.
        if (kind == "damaged") {
            QByteArray bytes = RomFixture::readFile(patch);
            bytes[10] = char(bytes[10] ^ 0x40);
            RomFixture::writeFile(patch, bytes);
        }
        if (kind == "not-bps")
            RomFixture::writeFile(patch, "UPS1 something else entirely");
        // mid(4) drops the "ips:" mark, and the spaces that set the fields apart in the row are
        // removed before the digits become bytes. The file keeps its .bps name, so the format has
        // to be told by the content.
        if (kind.startsWith("ips:"))
            RomFixture::writeFile(patch, QByteArray::fromHex(kind.mid(4).remove(' ').toLatin1()));
        if (kind == "no-patch")
            QFile::remove(patch);
#ifdef Q_OS_UNIX
        if (kind == "fifo")
            QCOMPARE(::mkfifo(QFile::encodeName(out).constData(), 0600), 0);
#endif
        const FileState outBefore = FileState::of(out);
        // QDir::System is needed for the list to contain a FIFO on Unix. Comparing the lists shows
        // any extra file, such as a half-written output.
        const QStringList before =
            QDir(mDir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
        const CliResult result = runCli({"apply", patch, base, "-o", out});
        QCOMPARE(result.status, 2);
        // Upper-case digits, as this message has them; info prints the same kind of value in lower
        // case.
        auto crc = [](const QByteArray &b) {
            return QStringLiteral("%1").arg(crc32(b), 8, 16, QLatin1Char('0')).toUpper();
        };
        const QString expected = QString(reason)
                                     .replace("%1", QDir::toNativeSeparators(patch))
                                     .replace("%2", crc(otherImage))
                                     .replace("%3", crc(cleanImage))
                                     .replace("%4", QDir::toNativeSeparators(out));
        QVERIFY2(text(result.err).contains(expected), result.err.constData());
        // In this row the reason begins after the file's name, so the start is checked separately:
        // the file blamed has to be the base, not the patch.
        if (kind == "wrong-base")
            QVERIFY(text(result.err).startsWith("tarvelo-cli: " + QDir::toNativeSeparators(base)));
        QVERIFY(FileState::of(out) == outBefore);
        QCOMPARE(
            QDir(mDir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
            before);

        // The same call with --force goes through, which shows that the existing file was the only
        // obstacle. It comes last because it does change the output.
        if (kind == "exists") {
            QCOMPARE(runCli({"apply", patch, base, "-o", out, "--force"}).status, 0);
            QCOMPARE(RomFixture::readFile(out), hackImage);
        }
    }

    // An image that already is the patch's result is said to be so, and nothing is written; a
    // patch made from two headered files (its source the whole file) applies to a headered
    // file whole.
    void applyToAPatchedOrHeaderedBase() {
        const QByteArray cleanImage = sampleImage();
        const QByteArray hackImage = hacked(cleanImage, 0);
        const QString patch = path("hack.bps");
        // Also writes h.sfc, which is used as a base just below, under its own path.
        QCOMPARE(runCli({"patch", romFile("c.sfc", cleanImage), romFile("h.sfc", hackImage), "-o",
                         patch})
                     .status,
                 0);
        const QString out = path("out.sfc");
        const CliResult already = runCli({"apply", patch, path("h.sfc"), "-o", out});
        QCOMPARE(already.status, 0);
        QVERIFY2(text(already.out)
                     .contains(QDir::toNativeSeparators(path("h.sfc")) + ": already patched"),
                 already.out.constData());
        QVERIFY(!QFile::exists(out));

        // The whole files, copier headers and all, as another tool makes such a patch.
        QByteArray header(CopierHeaderSize, '\0');
        // 0x40 is 64 blocks of 8 KiB, or 512 KiB, which is not the size of this 1 MiB image. A
        // header worked out from the size therefore differs from this one, and the last case of
        // this test depends on that.
        header[0] = char(0x40);
        QByteArray headeredHack = header + hackImage;
        // A change inside the header, so the result is right only if the patch was applied to the
        // whole file, header included.
        headeredHack[7] = char(0x99);
        const QString headered = path("whole.bps");
        // Made with Bps::encode directly, because the patch command leaves copier headers out and
        // could not produce such a patch.
        RomFixture::writeFile(headered, Bps::encode(header + cleanImage, headeredHack));
        const QString base = romFile("base.smc", header + cleanImage);
        // No --force is needed: the run before found the base already patched and wrote no output.
        const CliResult whole = runCli({"apply", headered, base, "-o", out});
        QCOMPARE(whole.status, 0);
        QVERIFY2(text(whole.out).contains("the patch applied to the whole of"),
                 whole.out.constData());
        QCOMPARE(RomFixture::readFile(out), headeredHack);

        // Such a patch and a headerless image: applied behind the header a copier leaves (the
        // size in 8 KiB blocks), when that is the patch's base, and refused when it is not.
        QByteArray sized(CopierHeaderSize, '\0');
        // 1048576 / 8192 = 128, so the header a program can work out from the bare image is the
        // one this patch was made with.
        sized[0] = char(MiB / 8192);
        const QString sizedPatch = path("sized.bps");
        RomFixture::writeFile(sizedPatch, Bps::encode(sized + cleanImage, sized + hackImage));
        const QString bare = romFile("bare.sfc", cleanImage);
        const QString bareOut = path("bare-out.sfc");
        const CliResult behind = runCli({"apply", sizedPatch, bare, "-o", bareOut});
        QCOMPARE(behind.status, 0);
        QVERIFY2(text(behind.out).contains("behind the copier header it was made with"),
                 behind.out.constData());
        // The header serves only to apply the patch and is taken off again: a bare base gives a
        // bare result.
        QCOMPARE(RomFixture::readFile(bareOut), hackImage);
        // Here the header worked out from the size has 0x80 in its first byte where the patch
        // expects 0x40. The source does not match, so the message gives the size the patch was
        // made from: 1048576 + 512 = 1049088 bytes.
        const CliResult refused = runCli({"apply", headered, bare, "-o", path("none.sfc")});
        QCOMPARE(refused.status, 2);
        QVERIFY2(
            text(refused.err)
                .contains(QStringLiteral("was made from an image with a copier header (%1 bytes), "
                                         "and this one has none")
                              .arg(MiB + 512)),
            refused.err.constData());
        QVERIFY(!QFile::exists(path("none.sfc")));
    }

    // IPS both ways, told by its magic whatever its name, and notes carried by a BPS patch.
    void ipsPatchesAndNotes() {
        const QByteArray cleanImage = sampleImage();
        const QByteArray hackImage = hacked(cleanImage, 0);
        const QString clean = romFile("c.sfc", cleanImage);
        const QString hack = romFile("h.sfc", hackImage);
        // An ending that says nothing about the format, so --ips has to choose it when writing and
        // the magic has to reveal it when reading.
        const QString ips = path("hack.bin");
        QCOMPARE(runCli({"patch", clean, hack, "-o", ips, "--ips"}).status, 0);
        QVERIFY(RomFixture::readFile(ips).startsWith("PATCH"));
        const QString out = path("out.sfc");
        QCOMPARE(runCli({"apply", ips, clean, "-o", out}).status, 0);
        QCOMPARE(RomFixture::readFile(out), hackImage);

        // The notes file given exists, so the refusal can only be about the combination of the two
        // options, which is refused instead of the notes being dropped in silence.
        const CliResult both =
            runCli({"patch", clean, hack, "-o", path("x.ips"), "--ips", "--notes", ips});
        QCOMPARE(both.status, 2);
        QVERIFY(text(both.err).contains("--notes: an IPS patch has no room for notes"));

        const QString notes = path("notes.txt");
        RomFixture::writeFile(notes, "Πίστες του Γιώργου, v2\n");
        const QString bps = path("hack.bps");
        QCOMPARE(runCli({"patch", clean, hack, "-o", bps, "--notes", notes}).status, 0);
        // The output exists from the IPS run, so --force is needed. The notes are printed while
        // the patch is applied, and the image must come out the same as without them.
        const CliResult applied = runCli({"apply", bps, clean, "-o", out, "--force"});
        QCOMPARE(applied.status, 0);
        QVERIFY2(text(applied.out)
                     .contains(QDir::toNativeSeparators(bps) +
                               ": the patch's notes:\nΠίστες του Γιώργου, v2\n"),
                 applied.out.constData());
        QCOMPARE(RomFixture::readFile(out), hackImage);
    }

    void checksum_data() {
        QTest::addColumn<int>("header");
        QTest::newRow("headerless") << 0;
        QTest::newRow("headered") << 512;
    }
    // Goes through the three outcomes in turn: a good image gives 0, a changed one gives 1 without
    // being touched, and --fix makes it good again. The later steps build on the file the earlier
    // ones left.
    void checksum() {
        QFETCH(int, header);
        QByteArray image = sampleImage(header != 0);
        const QString rom = romFile("rom.sfc", image);
        const CliResult good = runCli({"checksum", rom});
        QVERIFY2(good.status == 0, good.err.constData());
        QVERIFY(text(good.out).contains("match the image"));

        // The header's size is added because 0x40000 is an address in the image; the byte lies
        // outside the internal header.
        image[header + 0x40000] = char(0x10);
        RomFixture::writeFile(rom, image);
        QVERIFY(ageFile(rom));
        const FileState before = FileState::of(rom);
        const CliResult bad = runCli({"checksum", rom});
        QCOMPARE(bad.status, 1);
        QVERIFY2(text(bad.out).contains("do not match the image"), bad.out.constData());
        // Without --fix the command reports and does not write.
        QVERIFY(FileState::of(rom) == before);

        const CliResult fixed = runCli({"checksum", rom, "--fix"});
        QCOMPARE(fixed.status, 0);
        QByteArray expected = image;
        // The complement is stored at 0x7FDC and the checksum at 0x7FDE, each low byte first. A
        // value and its complement add up to 0xFF in each byte pair, so the four bytes contribute
        // 0x1FE whatever the checksum is, and changing them does not change the sum.
        const int at = header + 0x7FDC;
        // 0x10 more than before: the complement down by 0x10, the checksum up.
        const quint16 complement = quint16(quint8(image[at]) | quint8(image[at + 1]) << 8) - 0x10;
        // Storing in a quint16 keeps the low 16 bits, as the checksum itself does, so a sum
        // passing 0xFFFF goes on from 0.
        const quint16 sum = quint16(quint8(image[at + 2]) | quint8(image[at + 3]) << 8) + 0x10;
        expected[at] = char(complement & 0xFF);
        expected[at + 1] = char(complement >> 8);
        expected[at + 2] = char(sum & 0xFF);
        expected[at + 3] = char(sum >> 8);
        // Compares the whole file, so the fix may touch these four bytes and nothing else, the
        // copier header included.
        QCOMPARE(RomFixture::readFile(rom), expected);
        QCOMPARE(runCli({"checksum", rom}).status, 0);
    }

    void renderOneLevel() {
        const QString rom = romFile("rom.smc", sampleImage(true));
        const QString png = path("level2.png");
        const CliResult result = runCli({"render", rom, "--level", "2", "-o", png, "--scale", "3"});
        QCOMPARE(result.status, 0);
        // The grid is 96 x 126 pixels, so a scale of 3 gives 288 x 378.
        QVERIFY2(text(result.out).contains("288 x 378 pixels"), result.out.constData());
        const QImage picture(png);
        QCOMPARE(picture.size(), QSize(96 * 3, 126 * 3));
        // The picture read from the file may have another pixel format, so it is converted before
        // it is compared with the enlarged grid.
        QCOMPARE(picture.convertToFormat(QImage::Format_RGB32),
                 enlarged(editorGrid(SampleRom::demoLevel(2)), 3));
        // The odd rows' end strips show the grid's own colour.
        QCOMPARE(picture.pixel(0, 3 * 14), qRgb(0x1F, 0x3A, 0x4B));
        // The output exists and --force is not given, so this is refused. The call leaves out
        // --scale, so the size checked next shows that the first picture is still there.
        QCOMPARE(runCli({"render", rom, "--level", "2", "-o", png}).status, 2);
        QCOMPARE(QImage(png).size(), QSize(96 * 3, 126 * 3));
    }

#ifndef Q_OS_WIN
    // A Windows program takes its language from the user's settings, not from these variables.
    void greekUnderAGreekLocale_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("shows");
        QTest::newRow("help") << QStringList{"--help"} << 0 << "Χρήση: tarvelo-cli ΕΝΤΟΛΗ";
        QTest::newRow("a missing file")
            << QStringList{"info", "missing.sfc"} << 2 << "missing.sfc: το αρχείο δεν υπάρχει";
        // "credits " takes eight columns, so the number starts in column 9. Standard input has no
        // path, and its Greek name stands in the message where a file's would.
        QTest::newRow("a bad text")
            << QStringList{"import", "rom.sfc", "-"} << 2
            << "τυπική είσοδος:1:9: το «300» δεν είναι αριθμός από 0 έως 255";
        QTest::newRow("info") << QStringList{"info", "rom.sfc"} << 0 << "Κεφαλίδα αντιγραφέα: όχι";
    }
    void greekUnderAGreekLocale() {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, shows);
        // Made for all the rows; missing.sfc is left out on purpose.
        romFile("rom.sfc", sampleImage());
        // Names in the rows are turned into paths in the test folder here, because a _data
        // function runs once, before the folder is set up for each row.
        for (QString &argument : arguments)
            if (argument.endsWith(".sfc"))
                argument = path(argument);
        // The input is passed in each row, but matters only to the one that gives import a "-".
        const CliResult result = runCli(arguments, "credits 300\n", "el_GR.UTF-8");
        QCOMPARE(result.status, status);
        const QString output = text(status == 0 ? result.out : result.err);
        QVERIFY2(output.contains(shows), qPrintable(output));
    }
#endif

    // Builds the whole sheet a second time from the editor's drawing and compares every pixel, so
    // a shifted tile, a wrong level or a stray mark between the tiles fails.
    void renderAllLevels() {
        const QString rom = romFile("rom.sfc", sampleImage());
        const QString png = path("all.png");
        QCOMPARE(runCli({"render", rom, "--all", "-o", png}).status, 0);
        const QImage sheet = QImage(png).convertToFormat(QImage::Format_RGB32);
        // Ten tiles a row, each its label (11 pixels high) over the grid, 6 pixels apart.
        QCOMPARE(sheet.size(), QSize(6 + 10 * (96 + 6), 6 + 10 * (11 + 126 + 6)));
        // The editor's grids in their tiles on the sheet's colour; in the labels, whose figures
        // tst_atlas reads, each pixel is the sheet's colour or the figures'.
        const QRgb figure = qRgb(0xE8, 0xEE, 0xF2);
        // Starts as plain background; the loop adds the figures and the grids, and the gaps
        // between the tiles keep this colour.
        QImage expected(sheet.size(), QImage::Format_RGB32);
        expected.fill(qRgb(0x0E, 0x1A, 0x22));
        // Levels count from 1 and tiles from 0, hence level - 1. Level 12 is in column 1, row 1,
        // at x = 6 + 102 = 108 and y = 6 + 143 = 149.
        for (int level = 1; level <= 100; ++level) {
            const int x = 6 + (level - 1) % 10 * (96 + 6);
            const int y = 6 + (level - 1) / 10 * (11 + 126 + 6);
            // Copies from the sheet only the pixels that have exactly the figures' colour. A pixel
            // of any other colour stays background in the expected picture and so makes the
            // comparison fail.
            for (int ly = y; ly < y + 11; ++ly)
                for (int lx = x; lx < x + 96; ++lx)
                    if (sheet.pixel(lx, ly) == figure)
                        expected.setPixel(lx, ly, figure);
            // The grid goes 11 pixels below the top of the tile, under the label, at its natural
            // size, since no --scale was given.
            const QImage grid = editorGrid(SampleRom::demoLevel(level));
            for (int gy = 0; gy < 126; ++gy)
                for (int gx = 0; gx < 96; ++gx)
                    expected.setPixel(x + gx, y + 11 + gy, grid.pixel(gx, gy));
        }
        QCOMPARE(sheet, expected);
        // Not only empty levels: level 1's tile shows bubbles.
        QVERIFY(editorGrid(SampleRom::demoLevel(1)) != editorGrid(LevelCellArray{}));
    }

    // Every size limit is checked before anything is made or written: an image past what a
    // patch describes is refused with its size, and no patch is left, never an abort after it.
    void patchOfAnImageTooLargeWritesNothing_data() {
        QTest::addColumn<bool>("largeClean");
        QTest::newRow("the clean image too large") << true;
        QTest::newRow("the hack too large") << false;
    }
    // The large image is tried as the clean file and as the hack, because both are read and either
    // could slip past a check made on one of them.
    void patchOfAnImageTooLargeWritesNothing() {
        QFETCH(bool, largeClean);
        const QString small = romFile("small.sfc", sampleImage());
        // Sparse: the file's size is past the limit, its blocks are not on the disk.
        const QString large = path("large.sfc");
        {
            // The braces close the file before the command opens it.
            QFile file(large);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // 268435456 + 1024 = 268436480 bytes. The limit in the message, 268435968, is 256 MiB
            // plus the 512 bytes of a copier header, so this file is 512 bytes past it.
            QVERIFY(file.resize(qint64(256) * MiB + 1024));
        }
        const QString out = path("out.bps");
        const CliResult result =
            runCli({"patch", largeClean ? large : small, largeClean ? small : large, "-o", out});
        QCOMPARE(result.status, 2);
        // The message names the large file in both rows, with its size and the limit.
        QVERIFY2(text(result.err)
                     .contains(QDir::toNativeSeparators(large) +
                               ": too large for a SNES image: 268436480 bytes, at "
                               "most 268435968"),
                 result.err.constData());
        // An exception that nothing catches usually makes the C++ runtime print a line with this
        // word; the refusal has to be an ordinary message instead.
        QVERIFY(!result.err.contains("terminate"));
        QVERIFY(!QFile::exists(out));
        // The two input files and nothing else. Hidden files are counted as well, so a temporary
        // file with a dot in front would be found.
        QCOMPARE(QDir(mDir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
    }
};

// Runs the tests with a QCoreApplication, so no display is needed; QImage works without a GUI
// application. The moc file is included below because the class with Q_OBJECT is defined in a
// source file, and it has to come after the class.
QTEST_GUILESS_MAIN(TestCommands)
#include "tst_commands.moc"
