// make-fuzz-seeds FOLDER: writes the seed corpus of every fuzzer into FOLDER/<fuzzer>/, from
// the synthetic sample ROM image and a few hand-made inputs at the edges that matter.
#include "Bps.h"
#include "BpsInput.h"
#include "EditorState.h"
#include "Ips.h"
#include "IpsInput.h"
#include "LevelRecords.h"
#include "LevelText.h"
#include "SampleRom.h"
#include "StartUpInput.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

namespace {

using StartUpInput::Layout;

// Gathers the outcome of every write in one flag, so the seed functions need no error handling and
// main can turn it into the exit code.
class SeedWriter {
public:
    explicit SeedWriter(const QString &folder)
        : mFolder(folder) {}

    bool ok() const { return mOk; }

    // Replaces an existing file of the same name, so two seeds of one fuzzer need different names.
    // After a failure mOk stays false and the later seeds are still tried.
    void add(const QString &fuzzer, const QString &name, const QByteArray &bytes) {
        const QString folder = mFolder + QLatin1Char('/') + fuzzer;
        QFile file(folder + QLatin1Char('/') + name);
        // The folder has to exist before the file is opened, because QFile creates the file but
        // not the folders above it.
        if (!QDir().mkpath(folder) || !file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(bytes) != bytes.size()) {
            std::fprintf(stderr, "make-fuzz-seeds: cannot write %s\n", qPrintable(file.fileName()));
            mOk = false;
        }
    }

private:
    QString mFolder;
    bool mOk = true;
};

// Two bytes in file order, low one first: word(0x00, 0x80) is 0x8000 in little-endian order, or
// -32768 as a signed 16-bit number.
QByteArray word(quint8 low, quint8 high) {
    const char bytes[] = {char(low), char(high)};
    return QByteArray(bytes, 2);
}

void startUpSeeds(SeedWriter &seeds) {
    const QString fuzzer = QStringLiteral("fuzz-startup");
    // encodeRaw puts one layout byte in front, which decode takes off again, so these four become
    // files of 0, 1, 2 and 5 bytes.
    seeds.add(fuzzer, "raw-empty", StartUpInput::encodeRaw({}));
    seeds.add(fuzzer, "raw-one-byte", StartUpInput::encodeRaw(QByteArray(1, '\x01')));
    seeds.add(fuzzer, "raw-header-word", StartUpInput::encodeRaw(word(0x80, 0x00)));
    seeds.add(fuzzer, "raw-negative-word", StartUpInput::encodeRaw(word(0x00, 0x80) + "xyz"));

    // The sample image as it lies in the places start-up reads, headerless and behind a header.
    for (bool withHeader : {false, true}) {
        const QByteArray image = SampleRom::image(withHeader);
        const qint16 header = withHeader ? CopierHeaderSize : 0;
        const quint8 flags = withHeader ? StartUpInput::WithHeader : 0;
        const QString kind = withHeader ? QStringLiteral("header") : QStringLiteral("plain");
        for (int level : {2, 4}) {
            // Cut from the image once and shared by the three seeds below, which differ only in
            // flags and size delta.
            const QByteArray payload = StartUpInput::placesPayload(image, header, level);
            seeds.add(fuzzer, QStringLiteral("sample-%1-level-%2").arg(kind).arg(level),
                      StartUpInput::encodeSized(Layout::Places, flags | StartUpInput::FullImageSize,
                                                0, 0, level, payload));
            // Exactly long enough, and one byte short of the highest offset.
            seeds.add(fuzzer, QStringLiteral("sample-%1-level-%2-minimum").arg(kind).arg(level),
                      StartUpInput::encodeSized(Layout::Places, flags | StartUpInput::SaveUnchanged,
                                                0, 0, level, payload));
            // Without CoarseDelta the delta counts single bytes, so -1 gives a file one byte
            // shorter than the seed above.
            seeds.add(fuzzer, QStringLiteral("sample-%1-level-%2-short").arg(kind).arg(level),
                      StartUpInput::encodeSized(Layout::Places, flags, -1, 0, level, payload));
        }
    }

    // Values out of range: group sizes 0 and 255, guide-line flag 2, on a filled image.
    QByteArray outOfRange = word(0x00, 0x00) + QByteArray(1, '\0') + QByteArray(1, '\x02');
    // The payload is four bytes: the first word, the group size and the guide-line flag. It has
    // nothing left for the later places, so they keep the fill byte 0xFF.
    seeds.add(fuzzer, "group-zero-flag-two",
              StartUpInput::encodeSized(Layout::Places, StartUpInput::SaveUnchanged, 3, '\xFF', 7,
                                        outOfRange));
    outOfRange[2] = '\xFF';
    // mid(2) drops the old first word, so the payload is 01 00 FF 02: the word 1, group size 255
    // and again flag 2.
    seeds.add(fuzzer, "group-255",
              StartUpInput::encodeSized(Layout::Places, StartUpInput::WithHeader, 0, '\x11', 50,
                                        word(0x01, 0x00) + outOfRange.mid(2)));
    // A negative first word on a whole image behind a header, and on one without.
    seeds.add(fuzzer, "negative-word-header-size",
              StartUpInput::encodeSized(Layout::Head,
                                        StartUpInput::WithHeader | StartUpInput::FullImageSize, 0,
                                        0, 1, word(0x00, 0x80)));
    seeds.add(fuzzer, "negative-word-plain-size",
              StartUpInput::encodeSized(Layout::Head, StartUpInput::FullImageSize, 0, 0, 1,
                                        word(0xFF, 0xFF)));
    // The credits byte at the very end of a file that holds nothing else.
    seeds.add(fuzzer, "credits-at-tail",
              StartUpInput::encodeSized(Layout::Tail, 0, 0, 0, 1, QByteArray(1, '\x05')));
}

QByteArray recordBytes(const LevelRecord &record) {
    return QByteArray(reinterpret_cast<const char *>(record.bytes.data()), LevelRecordSize);
}

// Each seed is a packed record, then the unpacked cells, then an address text. The first two have
// fixed lengths, so the text starts at LevelRecordSize + LevelCellCount.
void levelCodecSeeds(SeedWriter &seeds) {
    const QString fuzzer = QStringLiteral("fuzz-level-codec");
    for (int level : {1, 2, 3, 4, 100}) {
        const LevelCellArray cells = SampleRom::demoLevel(level);
        const QByteArray record = recordBytes(PackLevelCells(cells));
        seeds.add(
            fuzzer, QStringLiteral("sample-level-%1").arg(level),
            record +
                QByteArray(reinterpret_cast<const char *>(cells.bytes.data()), LevelCellCount) +
                levelAddressTexts()[level].toLatin1());
    }
    seeds.add(fuzzer, "all-ones", QByteArray(LevelRecordSize + LevelCellCount, '\xFF') + "FFFF");
    seeds.add(fuzzer, "odd-address-text",
              QByteArray(LevelRecordSize + LevelCellCount, '\xA5') + QByteArray(" bb5"));
}

// The first byte tells the encoding of the rest, 0 for UTF-8 and 1 for UTF-16. The UTF-16 units
// are written in the byte order of the machine that runs this.
void listTextSeeds(SeedWriter &seeds) {
    const QString fuzzer = QStringLiteral("fuzz-list-text");
    const char utf8 = 0;
    const char utf16 = 1;
    // The seed names carry the text in hex, which keeps spaces and signs out of file names: "10"
    // becomes utf8-3130, and the empty text just utf8-.
    for (const char *text : {"0", "9", "10", "99", "100", "255", "256", "00", "007", "-1", "+1",
                             " 1", "1 ", "1e2", "0x1F", ""})
        seeds.add(fuzzer,
                  QStringLiteral("utf8-%1").arg(QString::fromLatin1(QByteArray(text).toHex())),
                  utf8 + QByteArray(text));
    // Digits of other scripts, which a lenient number parser might take for 0..9.
    seeds.add(fuzzer, "utf8-fullwidth-12", utf8 + QString::fromUtf16(u"\uFF11\uFF12").toUtf8());
    seeds.add(fuzzer, "utf8-arabic-indic-5", utf8 + QString::fromUtf16(u"\u0665").toUtf8());
    const QString greekText = QString::fromUtf16(u"12\u0391");
    // size() counts 16-bit units, so the byte count is twice that: 6 for these three characters.
    seeds.add(fuzzer, "utf16-greek-after-digits",
              utf16 + QByteArray(reinterpret_cast<const char *>(greekText.utf16()),
                                 greekText.size() * 2));
    // The explicit length is needed because fromUtf16 would otherwise stop at the NUL. 2, 5, NUL
    // and 5 are four units, the 8 bytes written below.
    const QString withNul = QString::fromUtf16(u"25\u00005", 4);
    seeds.add(fuzzer, "utf16-nul-inside",
              utf16 + QByteArray(reinterpret_cast<const char *>(withNul.utf16()), 8));
}

// Copies the floats bit for bit in host byte order, so NaN, infinities and denormals reach the
// seed unchanged.
QByteArray floats(quint8 mode, float x, float y) {
    QByteArray bytes(1, char(mode));
    bytes.append(reinterpret_cast<const char *>(&x), sizeof x);
    bytes.append(reinterpret_cast<const char *>(&y), sizeof y);
    return bytes;
}

// After the mode byte come x and y in eighths of a pixel, 16 bits each with the low byte first,
// then a signed ulp count for each. For example 125 * 8 + 4 = 1004 stands for 125.5 pixels and is
// stored as EC 03.
QByteArray eighths(quint8 mode, int x8, int y8, qint8 xUlps = 0, qint8 yUlps = 0) {
    QByteArray bytes(1, char(mode));
    for (int value : {x8, y8}) {
        bytes.append(char(value & 0xFF));
        bytes.append(char((value >> 8) & 0xFF));
    }
    bytes.append(char(xUlps));
    bytes.append(char(yUlps));
    return bytes;
}

void cellAtSeeds(SeedWriter &seeds) {
    const QString fuzzer = QStringLiteral("fuzz-cell-at");
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const float denormal = std::numeric_limits<float>::denorm_min();
    seeds.add(fuzzer, "origin", floats(0, 0, 0));
    // NaN compares false with every number, so a test such as x < 0 || x > limit does not catch
    // it.
    seeds.add(fuzzer, "nan", floats(0, nan, 14));
    seeds.add(fuzzer, "infinity", floats(0, -inf, inf));
    seeds.add(fuzzer, "denormals", floats(0, denormal, -denormal));
    // Both values are finite but far outside the range of int, where converting a float to int is
    // undefined.
    seeds.add(fuzzer, "huge", floats(0, 3.0e38f, 1.0e20f));
    // The rounding edges in eighth pixels: halves of the row bands and of the last cells.
    seeds.add(fuzzer, "last-row-half", eighths(1, 84 * 8, 125 * 8 + 4));
    seeds.add(fuzzer, "even-row-press-edge", eighths(1, 93 * 8, 0));
    seeds.add(fuzzer, "odd-row-drag-edge", eighths(1, 83 * 8, 14 * 8));
    seeds.add(fuzzer, "odd-row-first-strip", eighths(1, 5 * 8 + 4, 27 * 8 + 4));
    // 140 and 108 eighths are 17.5 and 13.5 pixels. This is the one seed with ulp counts other
    // than 0.
    seeds.add(fuzzer, "row-band-half-minus-ulp", eighths(2, 17 * 8 + 4, 13 * 8 + 4, -1, -1));
}

} // namespace

void levelTextSeeds(SeedWriter &seeds) {
    const QString fuzzer = QStringLiteral("fuzz-level-text");
    LevelSet set;
    set.values[GameValue::GroupSize] = SampleRom::GroupSize;
    set.values[GameValue::Tracking] = SampleRom::Tracking;
    set.values[GameValue::Credits] = SampleRom::Credits;
    set.values[GameValue::BossHits] = SampleRom::BossHits;
    for (int level : {1, 2, 3, 4, 100})
        set.levels.emplace(level, SampleRom::demoLevel(level));
    seeds.add(fuzzer, "sample-levels", LevelText::write(set));
    seeds.add(fuzzer, "values-only", "group-size 9\nguide-line no\ncredits 0\nboss-hits 255\n");
    // Starts with the UTF-8 byte order mark and a comment holding a Greek letter. The rows under
    // "level 7" are borrowed from level 1: the newline in the search text keeps it from matching
    // "level 100", and + 8 skips that heading. Only the borrowed part needs its line ends
    // replaced.
    seeds.add(fuzzer, "windows-lines-and-mark",
              "\xEF\xBB\xBF# \xCE\xB1\r\nlevel 7\r\n" +
                  LevelText::write(set)
                      .mid(LevelText::write(set).indexOf("level 1\n") + 8, 130)
                      .replace("\n", "\r\n"));
    seeds.add(fuzzer, "short-row", "level 5\n1 2 3\n");
}

// The first byte says what follows: 0 a finished patch, 1 a source and a target joined, 3 an edit
// script.
void bpsSeeds(SeedWriter &seeds) {
    const QString fuzzer = QStringLiteral("fuzz-bps");
    const QByteArray source = BpsInput::source();
    QByteArray target = source;
    // 34 bytes replace 34, so the target keeps the source's length and offset 0x200 below still
    // means the same place in both. The run covers 0x58 to 0x79.
    target.replace(0x58, 34, QByteArray(34, '\x21'));
    target[0x200] = char(0x77);
    seeds.add(fuzzer, "patch-of-the-source", QByteArray(1, '\0') + Bps::encode(source, target));
    seeds.add(fuzzer, "patch-longer-target",
              QByteArray(1, '\0') + Bps::encode(source, source + QByteArray(100, 'x')));
    // 300 bytes take in the run at 0x58 but not the single byte at 0x200, which is 512.
    seeds.add(fuzzer, "pair", QByteArray(1, '\1') + source.left(300) + target.left(300));
    seeds.add(fuzzer, "patch-with-metadata",
              QByteArray(1, '\0') + Bps::encode(source, target, "notes"));
    // Edit scripts: notes, then moved data, new bytes, a run and data in place.
    const char script[] = "\x05notes"
                          "\x00\x40\x00\x40"
                          "\x01\x00\x00\x03wxyz"
                          "\x02\x01\x00\x20"
                          "\x03\x00\x00\xFF"
                          "\x00\x00\x00\x22";
    // The script contains zero bytes, so its length must come from sizeof, less the closing NUL.
    // Measured as a C string it would end after the six bytes of the notes.
    seeds.add(fuzzer, "edits", QByteArray(1, '\3') + QByteArray(script, sizeof script - 1));
}

// The lowest count bytes of value, highest first, as IPS stores its numbers: bigEndian(0x7F0, 3)
// gives 00 07 F0. Higher bits are dropped.
QByteArray bigEndian(quint32 value, int count) {
    QByteArray out;
    for (int i = count - 1; i >= 0; --i)
        out += char((value >> (8 * i)) & 0xFF);
    return out;
}

void ipsSeeds(SeedWriter &seeds) {
    const QString fuzzer = QStringLiteral("fuzz-ips");
    const QByteArray apply(1, '\0');
    const QByteArray source = IpsInput::source();
    QByteArray target = source;
    target.replace(0x58, 34, QByteArray(34, '\x21'));
    target[0x200] = char(0x77);
    seeds.add(fuzzer, "patch-of-the-source", apply + Ips::encode(source, target));
    seeds.add(fuzzer, "patch-longer-target",
              apply + Ips::encode(source, source + QByteArray(100, 'x')));
    // IPS records can only write bytes, so a shorter target also needs the length to cut to.
    seeds.add(fuzzer, "patch-shorter-target", apply + Ips::encode(source, source.left(1000)));
    // Records at the offsets that matter: just before the one that reads as "EOF", and from
    // the highest start as far as a run reaches.
    seeds.add(fuzzer, "record-before-eof-offset",
              apply + "PATCH" + bigEndian(Ips::EndMarker - 1, 3) + bigEndian(2, 2) + "ab" + "EOF");
    // Zeros written past the source change nothing, so the target differs first at "EOF".
    seeds.add(fuzzer, "change-only-at-eof-offset",
              apply + "PATCH" + bigEndian(Ips::EndMarker - 2, 3) + bigEndian(3, 2) +
                  QByteArray("\0\0x", 3) + "EOF");
    // A record size of 0 marks a run, followed by its length and the byte to repeat. From
    // 0xFFFFFF, the highest three-byte offset, 0xFFFF bytes end just before 0x100FFFE.
    seeds.add(fuzzer, "run-from-highest-start",
              apply + "PATCH" + bigEndian(0xFFFFFF, 3) + bigEndian(0, 2) + bigEndian(0xFFFF, 2) +
                  "r" + "EOF");
    // The three bytes after "EOF" are the length to cut to. The run covers 0x7F0 to 0x8EF, so a
    // cut at 0x800 keeps its first 16 bytes.
    seeds.add(fuzzer, "run-through-the-cut",
              apply + "PATCH" + bigEndian(0x7F0, 3) + bigEndian(0, 2) + bigEndian(0x100, 2) + "r" +
                  "EOF" + bigEndian(0x800, 3));
    // Both parts are 300 bytes long, so splitting the rest in half gives back exactly these two.
    seeds.add(fuzzer, "pair", QByteArray(1, '\1') + source.left(300) + target.left(300));
}

// Exits with 2 on wrong usage, 1 when a seed could not be written and 0 otherwise.
int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: make-fuzz-seeds FOLDER\n");
        return 2;
    }
    SeedWriter seeds(args[0]);
    startUpSeeds(seeds);
    levelCodecSeeds(seeds);
    listTextSeeds(seeds);
    cellAtSeeds(seeds);
    levelTextSeeds(seeds);
    bpsSeeds(seeds);
    ipsSeeds(seeds);
    return seeds.ok() ? 0 : 1;
}
