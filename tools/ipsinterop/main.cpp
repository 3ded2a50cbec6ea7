// ips-interop images FOLDER | create CLEAN HACK PATCH | apply PATCH ROM OUT: writes the pairs
// of synthetic images (FOLDER/NAME.clean, FOLDER/NAME.hack) and prints their names, or runs
// tarvelo-cli's IPS codec on files, for scripts/check-ips-interop.
#include "Ips.h"
#include "LevelRecords.h"
#include "RomLayout.h"
#include "SampleRom.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <tuple>

namespace {

constexpr int MiB = 1024 * 1024;

// Empty optional stands for a file that could not be opened. A file that opens but holds nothing
// gives an empty array, which main still accepts as input.
std::optional<QByteArray> readBytes(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

// The sample image at size bytes, with something in every bank as a real image has.
QByteArray image(int size) {
    // The header is made on an image of at least 1 MiB and the result is then set to the size
    // asked for.
    QByteArray rom = SampleRom::withInternalHeader(SampleRom::image(), std::max(size, MiB));
    rom.resize(size);
    // The sample image ends at 0x80000, so this fills the part beyond it: one byte in 97 is set
    // and the zeros between stay. The first value is 524288 / 97 = 5405, kept as its low byte
    // 0x1D, and the next is one higher, wrapping after 0xFF.
    for (int i = 0x80000; i < size; i += 97)
        rom[i] = char(i / 97);
    return rom;
}

// Rewrites levels 1 to the given count and two of the game-wide values, without changing the
// image's size. Cell codes step by 5 modulo 16, so level 1 begins 6, 11, 0, 5 and sixteen cells in
// a row hold sixteen different codes. Levels sixteen apart get equal cells.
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
    hack[CreditsAddress] = char(9);
    return hack;
}

// Overwrites in place of inserting, so later bytes keep their offsets. The array is taken by
// value, which leaves the caller's image as it was.
QByteArray changed(QByteArray bytes, qsizetype at, const QByteArray &with) {
    return bytes.replace(at, with.size(), with);
}

// Bytes that differ from their neighbours, as code or graphics do.
QByteArray varied(int count) {
    QByteArray out;
    // The sequence begins 0, 131, 6, 137. Neighbours differ by 131 or 132 modulo 256, so no two
    // adjacent bytes are equal and there is no run to compress.
    for (int i = 0; i < count; ++i)
        out += char((i * 131 + i / 7) & 0xFF);
    return out;
}

bool images(const QString &folder) {
    const QByteArray clean = image(MiB);
    const QByteArray large = image(5 * MiB);
    const QByteArray huge = image(17 * MiB);
    // The end marker of an IPS patch is the text "EOF", which read as an offset is 0x454F46. That
    // lies beyond 4 MiB, hence the 5 MiB image for the two pairs that change bytes exactly there.
    const int eof = int(Ips::EndMarker);
    // The pairs press on the limits of the format. An IPS record holds at most 65535 bytes, so the
    // 200000 rewritten bytes and the 70000 zeros need splitting. Offsets have 24 bits, and the
    // last pair's 64 bytes put 16 below the 16 MiB line and 48 above it. Other pairs have no
    // change at all, a target longer than the source, or a shorter one.
    const QList<std::tuple<const char *, QByteArray, QByteArray>> pairs = {
        {"one-level", clean, hackOf(clean, 1)},
        {"all-levels", clean, hackOf(clean, 100)},
        {"same-image", clean, clean},
        {"runs", clean,
         changed(changed(clean, 0x20000, QByteArray(40000, '\xFF')), 0x40000,
                 varied(20) + QByteArray(30, 'r') + varied(20))},
        {"code-rewritten", clean, changed(clean, 0x30000, varied(200000))},
        {"copier-header-added", clean, QByteArray(512, '\0') + clean},
        {"grown", clean, clean + varied(100000) + QByteArray(70000, '\0') + varied(10)},
        {"grown-by-zeros", clean, clean + QByteArray(MiB, '\0')},
        {"cut", clean, hackOf(clean, 3).left(768 * 1024)},
        {"change-at-eof-offset", large, changed(large, eof, "\x01")},
        {"run-at-eof-offset", large, changed(large, eof, QByteArray(300, 'r'))},
        {"changes-across-16-mib", huge, changed(huge, 0xFFFFF0, varied(64))},
    };
    for (const auto &[name, source, target] : pairs) {
        const QString base = folder + QLatin1Char('/') + QLatin1String(name);
        if (!SampleRom::writeBytes(base + QStringLiteral(".clean"), source) ||
            !SampleRom::writeBytes(base + QStringLiteral(".hack"), target)) {
            std::fprintf(stderr, "ips-interop: cannot write %s\n", qPrintable(base));
            return false;
        }
        // Printed after both files are written, so a name on standard output stands for a complete
        // pair. The first failure ends the loop.
        std::printf("%s\n", name);
    }
    return true;
}

} // namespace

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() == 2 && args[0] == QLatin1String("images"))
        return images(args[1]) ? 0 : 1;
    if (args.size() != 4 ||
        (args[0] != QLatin1String("create") && args[0] != QLatin1String("apply"))) {
        std::fprintf(stderr, "usage: ips-interop images FOLDER | create CLEAN HACK PATCH | "
                             "apply PATCH ROM OUT\n");
        return 2;
    }
    // Both commands take their two inputs in the order the codec wants them: clean then hack for
    // create, patch then image for apply.
    const std::optional<QByteArray> first = readBytes(args[1]);
    const std::optional<QByteArray> second = readBytes(args[2]);
    if (!first || !second) {
        // Tests whether the first file was read, not whether it has content. If both failed, the
        // first is named.
        std::fprintf(stderr, "ips-interop: cannot read %s\n",
                     qPrintable(first ? args[2] : args[1]));
        return 1;
    }
    QByteArray out;
    // A refusal by the codec ends the program before the output file is opened, so a file already
    // there keeps its content.
    try {
        out = args[0] == QLatin1String("create") ? Ips::encode(*first, *second)
                                                 : Ips::apply(*first, *second);
    } catch (const Ips::Error &error) {
        std::fprintf(stderr, "ips-interop: refused (kind %d, offset %s)\n", int(error.kind),
                     QByteArray::number(error.offset).constData());
        return 1;
    }
    if (!SampleRom::writeBytes(args[3], out)) {
        std::fprintf(stderr, "ips-interop: cannot write %s\n", qPrintable(args[3]));
        return 1;
    }
    return 0;
}
