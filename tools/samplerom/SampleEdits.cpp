/*
 * Builds a repeatable base image and nine edited copies of it for measuring patches. The base gets
 * random levels, sparse bytes and noise; the copies then change, move or shift parts of it.
 * Records are read from the untouched base and written into a copy, so an edit never reads its own
 * output. Both functions seed their own generator with a fixed number, and the draws follow one
 * sequence: adding or removing a draw changes the random content of what comes after it.
 */
#include "SampleEdits.h"

#include "LevelRecords.h"
#include "RomLayout.h"
#include "SampleRom.h"

#include <QRandomGenerator>

#include <algorithm>
#include <numeric>

namespace {

// Records by their place in the table, which is what moves when levels move.
int recordAt(int slot) {
    // Slots count from 0 and follow the order in memory, which is not the order of level numbers.
    return int(LevelTableBase) + LevelStride * slot;
}

QByteArray recordOf(const LevelCellArray &cells) {
    const LevelRecord record = PackLevelCells(cells);
    return QByteArray(reinterpret_cast<const char *>(record.bytes.data()), LevelRecordSize);
}

// Cells are numbered from 1, so index 0 is left alone. Codes run from 0 to 15.
QByteArray designedRecord(QRandomGenerator &random) {
    LevelCellArray cells;
    for (int i = 1; i <= LevelCellCount; ++i)
        cells[i] = quint8(random.bounded(16));
    return recordOf(cells);
}

// Old and new record have the same length, so nothing after the slot moves.
void putRecord(QByteArray &image, int slot, const QByteArray &record) {
    image.replace(recordAt(slot), LevelRecordSize, record);
}

QByteArray record(const QByteArray &image, int slot) {
    return image.mid(recordAt(slot), LevelRecordSize);
}

// The new values differ from those of the sample image: 3 becomes 5, 1 becomes 0, 5 becomes 9 and
// 12 becomes 30.
void changeValues(QByteArray &image) {
    image[GroupSizeAddress] = char(5);
    image[TrackingAddress] = char(0);
    image[CreditsAddress] = char(9);
    image[BossHitsAddress] = char(30);
}

} // namespace

namespace SampleEdits {

QByteArray clean(int size) {
    QByteArray image = SampleRom::withInternalHeader(SampleRom::image(), size);
    QRandomGenerator random(2024);
    for (int slot = 0; slot < LevelCount; ++slot)
        putRecord(image, slot, designedRecord(random));
    // At 1 MiB the half is 0x80000 and this loop does nothing; at 4 MiB it covers 512 KiB to 2
    // MiB. A size below 1 MiB would let the noise start inside the sample image itself.
    for (int i = 0x80000; i < size / 2; i += 61)
        image[i] = char(i / 61);
    for (int i = size / 2; i < size; ++i)
        image[i] = char(random.bounded(256));
    return image;
}

std::vector<Edit> edits(const QByteArray &clean) {
    QRandomGenerator random(77);
    std::vector<Edit> out;

    QByteArray one = clean;
    putRecord(one, 50, designedRecord(random));
    changeValues(one);
    out.push_back({"one level and the four values", one});

    QByteArray all = clean;
    for (int slot = 0; slot < LevelCount; ++slot)
        putRecord(all, slot, designedRecord(random));
    changeValues(all);
    out.push_back({"all 100 levels and the four values", all});

    QByteArray shifted = clean;
    // Slot 1 takes the old slot 0 and so on; the record of the last slot drops out.
    for (int slot = 1; slot < LevelCount; ++slot)
        putRecord(shifted, slot, record(clean, slot - 1));
    putRecord(shifted, 0, designedRecord(random));
    out.push_back({"levels shifted one place on", shifted});

    // Ten levels taken out and put back fifty places later; those between move up.
    QByteArray moved = clean;
    // Slots 10 to 59 take the old 20 to 69, and slots 60 to 69 take the old 10 to 19.
    for (int slot = 10; slot < 70; ++slot)
        putRecord(moved, slot, record(clean, slot < 60 ? slot + 10 : slot - 50));
    out.push_back({"ten levels moved fifty places", moved});

    QByteArray copied = clean;
    for (int slot = 20; slot < 40; ++slot)
        putRecord(copied, slot, record(clean, 7));
    out.push_back({"one level copied into twenty", copied});

    std::vector<int> order(LevelCount);
    std::iota(order.begin(), order.end(), 0);
    // A Fisher-Yates shuffle: the bound i + 1 lets an entry stay where it is.
    for (int i = LevelCount - 1; i > 0; --i)
        std::swap(order[std::size_t(i)], order[std::size_t(random.bounded(i + 1))]);
    QByteArray reordered = clean;
    for (int slot = 0; slot < LevelCount; ++slot)
        putRecord(reordered, slot, record(clean, order[std::size_t(slot)]));
    out.push_back({"all levels reordered", reordered});

    // A new top row of eight cells in every level: the cells below move down a row.
    QByteArray rows = clean;
    for (int slot = 0; slot < LevelCount; ++slot) {
        const QByteArray old = record(clean, slot);
        // Two cells share a byte, so a row of eight is 4 bytes. The last 4 bytes of the old record
        // fall off to keep its length.
        putRecord(rows, slot, designedRecord(random).left(4) + old.left(LevelRecordSize - 4));
    }
    out.push_back({"a row inserted in every level", rows});

    QByteArray scattered = clean;
    for (int i = 0; i < 300; ++i) {
        const int at = int(random.bounded(clean.size()));
        // The XOR value runs from 1 to 255, never 0, so the byte differs after each step. A place
        // drawn twice may get its old value back.
        scattered[at] = char(scattered[at] ^ (1 + random.bounded(255)));
    }
    out.push_back({"300 bytes changed here and there", scattered});

    // A block before the level table, and every byte after it shifted; the image keeps its size.
    QByteArray inserted = clean;
    QByteArray block(0x800, '\0');
    for (char &c : block)
        c = char(random.bounded(256));
    // The byte from 0xB000 lands at 0xB800, and the last 2 KiB of the image are lost. The internal
    // header at 0x7FC0 stays in place.
    inserted.insert(0xB000, block);
    inserted.chop(block.size());
    out.push_back({"2 KiB inserted, the rest shifted", inserted});

    return out;
}

} // namespace SampleEdits
