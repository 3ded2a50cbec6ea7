/*
 * Reads a whole ROM file into memory, or gathers just its levels, game values and internal header
 * bytes. The gathering has two sources, an open RomHandle and a RomImage already read, and both
 * end in fillContents, which sees them only through a table view and two callables. Each source
 * checks the size against the copier header plus the minimum image before it touches the data, and
 * offsets into the file add that header while offsets into the image do not.
 */
#include "RomContents.h"

#include "LevelRecords.h"
#include "RomFailure.h"
#include "RomHandle.h"

#include <algorithm>

namespace {

[[noreturn]] void refuseTooSmall(const QString &path, const char *source, qint64 size,
                                 qint64 needed) {
    refuseSize(source, RomFailure::TooShortForImage, path, size, needed);
}

// The table ends with the last record's own bytes, not with a full stride: 35 * 99 + 34 = 3499
// bytes from its base.
constexpr qint64 TableEnd =
    LevelTableBase + qint64(LevelStride) * (LevelCount - 1) + LevelRecordSize;
constexpr int TableSize = int(TableEnd - LevelTableBase);

// The contents from the level table's bytes and a reader of single bytes and of the header
// places, both given addresses of the image.
template <typename ByteAt, typename PlaceAt>
void fillContents(RomContents &contents, QByteArrayView table, const ByteAt &byteAt,
                  const PlaceAt &placeAt) {
    // Level 100 is cut from offset 0 and level 99 from 3465, the last that fits in the table.
    // Index 0 of levels stays zeroed, as levels count from 1.
    for (int level = 1; level <= LevelCount; ++level)
        contents.levels[std::size_t(level)] = cellsFromRecordBytes(
            table.sliced(qsizetype(levelAddress(level) - LevelTableBase), LevelRecordSize));
    for (const GameValueInfo &value : GameValueTable)
        contents.values[value.value] = byteAt(value.address);
    // A place is read only if all its 64 bytes lie in the image: 0x7FC0 needs 0x8000 bytes and
    // 0xFFC0 needs 0x10000. Otherwise its entry stays empty. imageSize() depends on fileSize and
    // headerSize, so callers set both before this runs.
    for (std::size_t i = 0; i < InternalHeaderPlaces.size(); ++i)
        if (contents.imageSize() >= qint64(InternalHeaderPlaces[i]) + InternalHeaderSize)
            contents.headerPlaces[i] = placeAt(InternalHeaderPlaces[i]);
}

} // namespace

RomImage readRomImage(const QString &path, qint64 limit) {
    RomHandle rom(path, "readRomImage", RomHandle::LookFirst, RomHandle::ReadOnly);
    if (rom.size() > limit)
        refuseSize("readRomImage", RomFailure::TooLarge, path, rom.size(), limit);
    RomImage file;
    file.path = path;
    // An empty file is accepted and leaves bytes empty. The default limit keeps the size within
    // the range of int.
    if (rom.size() > 0)
        file.bytes = rom.read(0, int(rom.size()));
    rom.close();
    file.headerSize = copierHeaderSize(file.bytes.size());
    return file;
}

// Leaves the handle open, so the caller can go on to write through it and must close it.
RomContents readRomContents(RomHandle &rom) {
    RomContents contents;
    contents.fileSize = rom.size();
    contents.headerSize = copierHeaderSize(rom.size());
    const qint64 needed = contents.headerSize + MinimumImageSize;
    if (rom.size() < needed)
        refuseTooSmall(rom.path(), "readRomContents", rom.size(), needed);
    // Only the places that are read: a read of the whole head of the image costs more than all
    // the rest of an import.
    const qint64 at = contents.headerSize;
    char table[TableSize];
    rom.read(at + LevelTableBase, TableSize, table);
    fillContents(
        contents, QByteArrayView(table, TableSize),
        [&](RomAddress address) {
            char byte = 0;
            rom.read(at + qint64(address), 1, &byte);
            return quint8(byte);
        },
        [&](RomAddress place) { return rom.read(at + qint64(place), InternalHeaderSize); });
    return contents;
}

RomContents readRomContents(const QString &path) {
    RomHandle rom(path, "readRomContents", RomHandle::LookFirst, RomHandle::ReadOnly);
    RomContents contents = readRomContents(rom);
    rom.close();
    return contents;
}

RomContents romContentsOf(const RomImage &file) {
    RomContents contents;
    contents.fileSize = file.bytes.size();
    contents.headerSize = file.headerSize;
    const qint64 needed = contents.headerSize + MinimumImageSize;
    if (file.bytes.size() < needed)
        refuseTooSmall(file.path, "romContentsOf", file.bytes.size(), needed);
    // A view into the file's bytes, valid only while file lives; the header places are copied out
    // of it. Slicing raises no EditorError when out of range, hence the size check first.
    const QByteArrayView image = file.image();
    fillContents(
        contents, image.sliced(LevelTableBase, TableSize),
        [&](RomAddress address) { return quint8(image[qsizetype(address)]); },
        [&](RomAddress place) {
            return image.sliced(qsizetype(place), InternalHeaderSize).toByteArray();
        });
    return contents;
}
