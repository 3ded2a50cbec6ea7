// The two commands that write into a ROM in place (import, checksum --fix) run as the real
// program on files that are not SNES images, or whose internal header breaks one rule: each is
// refused untouched, with the rule and its numbers named, and written with --any-file.
#include "CliRun.h"
#include "LevelRecords.h"
#include "RomFixture.h"
#include "RomLayout.h"
#include "SampleRom.h"

#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

namespace {

constexpr int MiB = 1024 * 1024;
// Where the LoROM internal header starts in the image. The tests reach its fields by offset: the
// title from 0, the map mode at 0x15, the size byte at 0x17, the complement at 0x1C and the
// checksum at 0x1E.
constexpr int Base = 0x7FC0;

// Upper-case digits behind a lower-case prefix, as the program prints them. toUpper also turns the
// prefix into 0X, so it is put back last; hex(0x7fc0, 4) gives 0x7FC0.
QString hex(uint value, int digits) {
    return QStringLiteral("0x%1")
        .arg(value, digits, 16, QLatin1Char('0'))
        .toUpper()
        .replace(QStringLiteral("0X"), QStringLiteral("0x"));
}

// Reads low byte first: 34 12 is 0x1234. Without the quint8 casts a byte from 0x80 up could be
// sign-extended and spoil the high half.
quint16 wordAt(const QByteArray &image, int at) {
    return quint16(quint8(image[at]) | quint8(image[at + 1]) << 8);
}

void putWord(QByteArray &image, int at, quint16 value) {
    image[at] = char(value & 0xFF);
    image[at + 1] = char(value >> 8);
}

// What an all-zero place says: every rule broken.
QString zeroPlace(const QString &layout, int base, qint64 size) {
    // The layout name goes in twice, as the place and as the kind of map mode that was expected
    // there. The size is that of the whole image, not of the header.
    return QStringLiteral("%1 at %2: map mode 0x00 is not a %1 mode, size byte 0x00 does not fit "
                          "an image of %3 bytes, checksum 0x0000 and complement 0x0000 do not "
                          "add up to 0xFFFF, the title is not printable")
        .arg(layout, hex(uint(base), 4))
        .arg(size);
}

// The sum the checksum must hold for an image of a power-of-two size, its four bytes counted as
// FF FF 00 00.
quint16 imageSum(const QByteArray &image, int at) {
    // The four bytes count 0xFF + 0xFF = 510 whatever they hold now. A checksum and its complement
    // also add 510, since each byte and its inverse make 0xFF (0x34 + 0xCB), so the sum is still
    // right once the pair has been written.
    quint32 sum = 0;
    for (qsizetype i = 0; i < image.size(); ++i)
        sum += quint8(i >= at && i < at + 4 ? "\xFF\xFF\x00\x00"[i - at] : image[i]);
    return quint16(sum);
}

} // namespace

class TestRomWrites : public QObject {
    Q_OBJECT

    QTemporaryDir mDir;

    QString path(const QString &name) const { return QDir(mDir.path()).filePath(name); }

private slots:
    // QtTest calls this before each test function and each data row. removeRecursively takes the
    // directory itself away too, so it is made again under the same path and no row sees the files
    // of another.
    void init() {
        QDir(mDir.path()).removeRecursively();
        QDir().mkpath(mDir.path());
    }

    void refusedUnlessAnyFile_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        // What the message says between "(" and ")"; empty for a file of random bytes.
        QTest::addColumn<QString>("faults");

        // A fixed seed gives the same noise on each run, so a failure can be repeated.
        QRandomGenerator random(2261);
        QByteArray noise(3000000, '\0');
        for (char &c : noise)
            c = char(random.generate() & 0xFF);
        QTest::newRow("3 MB of noise named song.mp3") << "song.mp3" << noise << QString();

        // The zeros added up to 1 MiB cover both header places, so the refusal has to list every
        // fault twice, LoROM first.
        QByteArray plain = SampleRom::image();
        plain.resize(MiB, '\0');
        QTest::newRow("the sample without internal header")
            << "plain.sfc" << plain
            << zeroPlace("LoROM", Base, MiB) + "; " + zeroPlace("HiROM", 0xFFC0, MiB);

        // A header that passes at the LoROM place, the starting point of the rows below. The HiROM
        // place stays all zero in them, so its faults end each expected message.
        const QByteArray good = SampleRom::withInternalHeader(SampleRom::image(), MiB);
        const QString hiRom = "; " + zeroPlace("HiROM", 0xFFC0, MiB);
        const quint16 complement = wordAt(good, Base + 0x1C);
        const quint16 checksum = wordAt(good, Base + 0x1E);
        // Works on a copy of the good image, so that a row breaks one rule and the message must
        // name that fault alone for LoROM.
        const auto broken = [&](const char *row, const QString &fault, auto change) {
            QByteArray bytes = good;
            change(bytes);
            QTest::newRow(row) << "rom.sfc" << bytes << "LoROM at 0x7FC0: " + fault + hiRom;
        };
        broken("map mode of the other layout", "map mode 0x21 is not a LoROM mode",
               [](QByteArray &b) { b[Base + 0x15] = char(0x21); });
        // The size byte n stands for 1 KiB << n: 0x0A is 1048576 bytes, this image exactly, while
        // 0x0B is 2 MiB and 0x09 is 512 KiB.
        broken("size byte a step too large",
               "size byte 0x0B does not fit an image of 1048576 bytes",
               [](QByteArray &b) { b[Base + 0x17] = char(0x0B); });
        broken("size byte a step too small",
               "size byte 0x09 does not fit an image of 1048576 bytes",
               [](QByteArray &b) { b[Base + 0x17] = char(0x09); });
        // One more on the checksum brings the pair to 0x10000 instead of 0xFFFF. The expected text
        // repeats the same quint16 sum, so both wrap alike.
        broken("checksum alone wrong",
               QStringLiteral("checksum %1 and complement %2 do not add up to 0xFFFF")
                   .arg(hex(quint16(checksum + 1), 4), hex(complement, 4)),
               [&](QByteArray &b) { putWord(b, Base + 0x1E, quint16(checksum + 1)); });
        // Flipping one bit of the high byte moves the complement by 256, up or down, so the pair
        // can no longer add up.
        broken("complement alone wrong",
               QStringLiteral("checksum %1 and complement %2 do not add up to 0xFFFF")
                   .arg(hex(checksum, 4), hex(quint16(complement ^ 0x0100), 4)),
               [&](QByteArray &b) { putWord(b, Base + 0x1C, quint16(complement ^ 0x0100)); });
        broken("a control byte in the title", "the title is not printable",
               [](QByteArray &b) { b[Base + 7] = char(0x07); });
    }
    void refusedUnlessAnyFile() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, faults);
        // The fixture's own promise: nothing but zeros where a HiROM header would stand.
        if (name != "song.mp3")
            QCOMPARE(bytes.mid(0xFFC0, 0x40), QByteArray(0x40, '\0'));
        const QString rom = path(name);
        const QString shown = QDir::toNativeSeparators(rom);
        const QString levels = path("levels.txt");
        RomFixture::writeFile(levels, "credits 77\n");

        // A command line and what its refusal says after the closing bracket; the part before it
        // is the same for both commands.
        struct Run {
            QStringList arguments;
            QString ending;
        };
        const QList<Run> runs = {
            {{"import", rom, levels}, "; nothing was written; --any-file writes all the same\n"},
            {{"checksum", rom, "--fix"},
             ", so there is no checksum to check; nothing was written; --any-file writes all the "
             "same\n"},
        };
        for (const Run &run : runs) {
            RomFixture::writeFile(rom, bytes);
            QVERIFY(ageFile(rom));
            // Taken after the file is written and aged, right before the run, so that a difference
            // afterwards can come from the program alone.
            const FileState before = FileState::of(rom);
            const CliResult result = runCli(run.arguments);
            QCOMPARE(result.status, 2);
            const QString err = QString::fromUtf8(result.err);
            const QString start = "tarvelo-cli: " + shown + ": no SNES internal header found (";
            // The faults of the noise are not spelled out in its row, so there just the two ends
            // of the message are compared; the other rows must match to the last character.
            if (faults.isEmpty()) {
                QVERIFY2(err.startsWith(start) && err.endsWith(")" + run.ending), qPrintable(err));
            } else {
                QCOMPARE(err, start + faults + ")" + run.ending);
            }
            QVERIFY(FileState::of(rom) == before);
            QVERIFY(result.out.isEmpty());
        }

        // info names the same faults and claims no header.
        const CliResult info = runCli({"info", rom});
        QCOMPARE(info.status, 0);
        const QString out = QString::fromUtf8(info.out);
        if (!faults.isEmpty())
            QVERIFY2(out.contains("\nInternal header: none: no place passes the SNES rules (" +
                                  faults + ")\n"),
                     qPrintable(out));
        QVERIFY2(out.contains("\nInternal header: none: "), qPrintable(out));
        // The line break and the capital matter: the fault text itself speaks of a map mode, a
        // size byte and a checksum, but never at the start of a line.
        for (const char *claim : {"\nTitle:", "\nMap mode:", "\nSize byte:", "\nChecksum:"})
            QVERIFY2(!out.contains(claim), qPrintable(out));
        const CliResult check = runCli({"checksum", rom});
        QCOMPARE(check.status, 2);
        QVERIFY(check.err.contains("no SNES internal header found"));

        // --any-file goes on: import writes its value, checksum --fix the four bytes of the
        // likelier place.
        RomFixture::writeFile(rom, bytes);
        const CliResult imported = runCli({"import", rom, levels, "--any-file"});
        QVERIFY2(imported.status == 0, imported.err.constData());
        // One byte changes, the credits value. The header's checksum words stay as they were, even
        // though the sum of the image has moved.
        QByteArray expected = bytes;
        expected[int(CreditsAddress)] = char(77);
        QCOMPARE(RomFixture::readFile(rom), expected);

        if (name == "song.mp3")
            return; // which place noise scores higher is not this test's matter
        // Written afresh because import has changed the file, and the sum below is taken over the
        // row's own bytes.
        RomFixture::writeFile(rom, bytes);
        const CliResult fixed = runCli({"checksum", rom, "--fix", "--any-file"});
        QVERIFY2(fixed.status == 0, fixed.err.constData());
        expected = bytes;
        // Rows that get this far are 1 MiB long, a power of two as imageSum needs. The complement
        // goes first, the checksum two bytes later. The LoROM place is expected even in the row
        // where both places are all zero.
        const quint16 sum = imageSum(bytes, Base + 0x1C);
        putWord(expected, Base + 0x1C, quint16(sum ^ 0xFFFF));
        putWord(expected, Base + 0x1E, sum);
        QCOMPARE(RomFixture::readFile(rom), expected);
    }

#ifndef Q_OS_WIN
    // What a Greek user reads of a file that holds no image, whole in its punctuation: the two
    // places apart by the upper dot, the Greek semicolon being a question mark.
    void greekRefusal() {
        QByteArray song(3000000, '\0');
        // A formula instead of random numbers keeps the file, and so the message, the same on each
        // run.
        for (qsizetype i = 0; i < song.size(); ++i)
            song[i] = char((i * 7919) >> 3);
        const QString rom = path("song.mp3");
        RomFixture::writeFile(rom, song);
        const QString text = path("levels.txt");
        RomFixture::writeFile(text, "credits 3\n");
        // The empty second argument is standard input, the third the locale the program runs
        // under.
        const CliResult result = runCli({"import", rom, text}, {}, "el_GR.UTF-8");
        QCOMPARE(result.status, 2);
        const QString err = QString::fromUtf8(result.err);
        QVERIFY2(err.startsWith("tarvelo-cli: " + rom +
                                ": δεν βρέθηκε εσωτερική κεφαλίδα SNES (LoROM "
                                "στη θέση 0x7FC0: "),
                 qPrintable(err));
        QVERIFY2(err.contains("· HiROM στη θέση 0xFFC0: "), qPrintable(err));
        QVERIFY2(err.endsWith(")· τίποτα δεν γράφτηκε· το --any-file γράφει παρ' όλα αυτά\n"),
                 qPrintable(err));
        QVERIFY(!err.contains(QLatin1Char(';')));
        QCOMPARE(RomFixture::readFile(rom), song);
    }
#endif

    // The rules allow what real cartridges hold: these are written without --any-file.
    void plausibleHeadersAreWritten_data() {
        QTest::addColumn<int>("mapMode");
        QTest::addColumn<int>("imageSize");
        QTest::newRow("fast LoROM 0x30") << 0x30 << MiB;
        QTest::newRow("SA-1 0x23") << 0x23 << MiB;
        // 1.5 MiB is no power of two; the size byte then names the next one up, 2 MiB, which is
        // 0x0B. The sum needs no brackets, as + binds tighter than <<.
        QTest::newRow("an image of 1.5 MiB, size byte 0x0B") << 0x20 << MiB + MiB / 2;
    }
    void plausibleHeadersAreWritten() {
        QFETCH(int, mapMode);
        QFETCH(int, imageSize);
        QByteArray bytes = SampleRom::withInternalHeader(SampleRom::image(), imageSize);
        // Changing the mode after the header is built leaves the checksum stale, but the rule asks
        // just that checksum and complement add up to 0xFFFF, and those two are not touched.
        bytes[Base + 0x15] = char(mapMode);
        const QString rom = path("rom.sfc");
        RomFixture::writeFile(rom, bytes);
        const QString levels = path("levels.txt");
        RomFixture::writeFile(levels, "credits 77\n");
        const CliResult result = runCli({"import", rom, levels});
        QVERIFY2(result.status == 0, result.err.constData());
        QCOMPARE(quint8(RomFixture::readFile(rom)[int(CreditsAddress)]), quint8(77));
    }
};

QTEST_GUILESS_MAIN(TestRomWrites)
#include "tst_romwrites.moc"
