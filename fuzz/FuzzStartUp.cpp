// The start-up path on arbitrary file contents and sizes: the header rule, the size checks,
// the level loads and the settings loads, then (when asked) a save without any edit.
#include "EditorError.h"
#include "EditorState.h"
#include "FuzzCheck.h"
#include "GameSettings.h"
#include "LevelRecords.h"
#include "RomFile.h"
#include "StartUpInput.h"

#include <QString>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// One in-memory file serves every run; the editor reaches it by path like any other file.
int romFd = -1;
QString romPath;

void writeRom(const QByteArray &bytes) {
    if (::ftruncate(romFd, bytes.size()) != 0 ||
        ::pwrite(romFd, bytes.constData(), size_t(bytes.size()), 0) != bytes.size()) {
        std::perror("fuzz-startup: cannot write the ROM file");
        std::abort();
    }
}

// Whether the file holds exactly expected, but for the bytes at the offsets in changed, which
// must hold the values given there.
bool romIs(const QByteArray &expected, const QList<std::pair<qsizetype, char>> &changed = {}) {
    static QByteArray actual;
    struct stat info {};
    FUZZ_REQUIRE(::fstat(romFd, &info) == 0, "the ROM file vanished");
    if (info.st_size != expected.size())
        return false;
    actual.resize(expected.size());
    FUZZ_REQUIRE(::pread(romFd, actual.data(), size_t(actual.size()), 0) == actual.size(),
                 "the ROM file cannot be read back");
    qsizetype from = 0;
    for (const auto &[offset, value] : changed) {
        if (actual[offset] != value ||
            std::memcmp(actual.constData() + from, expected.constData() + from,
                        size_t(offset - from)) != 0)
            return false;
        from = offset + 1;
    }
    return std::memcmp(actual.constData() + from, expected.constData() + from,
                       size_t(expected.size() - from)) == 0;
}

bool inside(const QByteArray &file, qint64 offset, qint64 count) {
    return offset >= 0 && offset + count <= file.size();
}

// The header rule: a file 512 bytes over a whole KiB, as a copier leaves it, gives 512,
// whatever its first bytes; anything else 0. Returns the headers a correct editor may choose.
QList<qint16> allowedHeaders(const QByteArray &file) {
    if (file.size() % 1024 == 512)
        return {CopierHeaderSize};
    return {0};
}

void checkDetectHeader(EditorState &state, const QByteArray &file, bool accepted) {
    if (!accepted) {
        FUZZ_REQUIRE(state.HeaderSize == 0, "a refused file set HeaderSize");
        // Refused only when the header the rule gives leaves no room for the image.
        const QList<qint16> headers = file.size() >= 2 ? allowedHeaders(file) : QList<qint16>{};
        if (headers.size() == 1)
            FUZZ_REQUIRE(file.size() < headers[0] + MinimumImageSize,
                         "a file long enough for the image was refused");
        return;
    }
    FUZZ_REQUIRE(state.HeaderSize == 0 || state.HeaderSize == CopierHeaderSize,
                 "HeaderSize is neither 0 nor 512");
    FUZZ_REQUIRE(file.size() >= 2 && allowedHeaders(file).contains(state.HeaderSize),
                 "HeaderSize breaks the header rule");
    FUZZ_REQUIRE(file.size() >= state.HeaderSize + MinimumImageSize,
                 "a file too short for the image was accepted");
}

LevelCellArray expectedCells(const QByteArray &file, qint16 header, RomAddress address) {
    LevelRecord record;
    for (int j = 1; j <= LevelRecordSize; ++j)
        record[j] = quint8(file[header + qsizetype(address) + j - 1]);
    return UnpackLevelRecord(record);
}

quint8 byteAt(const QByteArray &file, qint16 header, RomAddress address) {
    return quint8(file[header + qsizetype(address)]);
}

// Browsing to a level as start-up and the scroll bar do: the list's text, then its record.
LevelCellArray loadLevel(const EditorState &state, const QStringList &addressTexts, int level,
                         const QByteArray &file) {
    const RomAddress address = levelAddressFromText(addressTexts[level]);
    FUZZ_REQUIRE(address == levelAddress(level), "the address list points at the wrong record");
    const LevelCellArray cells = readLevelCells(state, address);
    for (int i = 1; i <= LevelCellCount; ++i)
        FUZZ_REQUIRE(cells[i] <= 15, "a loaded cell is outside 0..15");
    FUZZ_REQUIRE(cells == expectedCells(file, state.HeaderSize, address),
                 "a level load returned other bytes than the file holds there");
    return cells;
}

// Everything start-up does once a file is accepted, then an optional save without edits.
void startUpAndSave(EditorState &state, const StartUpInput::Decoded &input) {
    const QByteArray &file = input.file;
    const QStringList addressTexts = levelAddressTexts();
    FUZZ_REQUIRE(addressTexts.size() == 101, "the address list does not hold 101 texts");

    try {
        loadLevel(state, addressTexts, 1, file);
        const QString creditText = byteToListText(LoadCredits(state));
        const QString bossText = byteToListText(LoadBossHits(state));
        LoadGroupSizeAndTracking(state);
        FUZZ_REQUIRE(listTextToByte(creditText) == byteAt(file, state.HeaderSize, CreditsAddress),
                     "the credits text does not give the credits byte back");
        FUZZ_REQUIRE(listTextToByte(bossText) == byteAt(file, state.HeaderSize, BossHitsAddress),
                     "the boss text does not give the boss byte back");
        FUZZ_REQUIRE(state.BubbleGroupSize >= 1 && state.BubbleGroupSize <= 9,
                     "the group size is outside 1..9 after the load");
        FUZZ_REQUIRE(state.TrackingFlag <= 1, "the guide-line flag is outside 0..1 after the load");
        const quint8 group = byteAt(file, state.HeaderSize, GroupSizeAddress);
        FUZZ_REQUIRE(state.BubbleGroupSize == qBound<quint8>(1, group, 9),
                     "the group size is not the file's byte bounded to 1..9");
        FUZZ_REQUIRE(state.TrackingFlag ==
                         (byteAt(file, state.HeaderSize, TrackingAddress) ? 1 : 0),
                     "the guide-line flag is not the file's byte bounded to 0..1");

        loadLevel(state, addressTexts, 99, file);
        loadLevel(state, addressTexts, 100, file);
        const LevelCellArray shown = loadLevel(state, addressTexts, input.level, file);
        FUZZ_REQUIRE(romIs(file), "the start-up loads changed the file");

        if (!input.saveUnchanged)
            return;
        writeLevelCells(state, levelAddressFromText(addressTexts[input.level]), shown);
        StoreCredits(state, creditText);
        StoreBossHits(state, bossText);
        StoreGroupSizeAndTracking(state);
    } catch (const EditorError &error) {
        const RomFailure *failure = error.romFailure();
        std::fprintf(stderr, "error %d from %s: kind %d, failure %d at step %d, offset %lld\n",
                     error.number(), qPrintable(error.source()), int(error.kind()),
                     failure ? int(failure->kind) : -1, failure ? int(failure->step) : -1,
                     failure ? failure->offset : -1LL);
        FUZZ_REQUIRE(false, "an accepted file failed a start-up load or a save");
    }

    // A save without edits changes at most the two bounded bytes, and never the size.
    FUZZ_REQUIRE(
        romIs(file, {{state.HeaderSize + qsizetype(GroupSizeAddress), char(state.BubbleGroupSize)},
                     {state.HeaderSize + qsizetype(TrackingAddress), char(state.TrackingFlag)}}),
        "a save without edits changed more than the bounded bytes");
}

// The file layer on its own with either header, accepted file or not: every read succeeds
// exactly when it lies inside the file and gives the file's bytes; every write of the file's
// own bytes succeeds exactly when all its fields lie inside, and nothing ever changes the file.
void checkFieldAccess(const QByteArray &file, int level) {
    for (qint16 header : {qint16(0), CopierHeaderSize}) {
        EditorState state;
        state.RomPath = romPath;
        state.HeaderSize = header;
        const QList<StartUpInput::Place> fields = StartUpInput::places(level);
        QList<WriteField> writes;
        bool allInside = true;
        for (const StartUpInput::Place &field : fields) {
            const qint64 offset = header + qint64(field.address);
            const bool fits = inside(file, offset, field.count);
            allInside = allInside && fits;
            try {
                const QByteArray bytes =
                    ReadRomBytes(state, {{field.address, field.count}}).constFirst();
                FUZZ_REQUIRE(fits, "a read beyond the end of the file succeeded");
                FUZZ_REQUIRE(bytes == file.mid(qsizetype(offset), field.count),
                             "a read returned other bytes than the file holds there");
            } catch (const EditorError &) {
                FUZZ_REQUIRE(!fits, "a read inside the file failed");
            }
            writes.append({field.address, fits ? file.mid(qsizetype(offset), field.count)
                                               : QByteArray(field.count, '\x5A')});
        }
        try {
            WriteRomBytes(state, writes);
            FUZZ_REQUIRE(allInside, "a write beyond the end of the file succeeded");
        } catch (const EditorError &) {
            FUZZ_REQUIRE(!allInside, "a write inside the file failed");
        }
        FUZZ_REQUIRE(romIs(file), "a refused write or a read changed the file");
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    romFd = ::memfd_create("tarvelo-fuzz-rom", MFD_CLOEXEC);
    if (romFd < 0) {
        std::perror("fuzz-startup: memfd_create");
        std::abort();
    }
    romPath = QStringLiteral("/proc/self/fd/%1").arg(romFd);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    static StartUpInput::Decoded input;
    StartUpInput::decode(data, size, input);
    writeRom(input.file);

    EditorState state;
    state.RomPath = romPath;
    bool accepted = true;
    try {
        DetectHeader(state);
    } catch (const EditorError &) {
        accepted = false;
    }
    checkDetectHeader(state, input.file, accepted);
    FUZZ_REQUIRE(romIs(input.file), "DetectHeader changed the file");
    if (accepted)
        startUpAndSave(state, input);
    if (accepted && input.saveUnchanged)
        writeRom(input.file);
    checkFieldAccess(input.file, input.level);
    return 0;
}
