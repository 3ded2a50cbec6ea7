#include "RomContents.h"

#include "LevelRecords.h"
#include "RomFailure.h"
#include "RomHandle.h"

#include <algorithm>

namespace {

[[noreturn]] void refuseTooSmall(const QString &path, const char *source, qint64 size,
                                 qint64 needed) {
    RomFailure failure;
    failure.kind = RomFailure::TooShortForImage;
    failure.path = path;
    failure.step = RomFailure::Read;
    failure.size = size;
    failure.needed = needed;
    failRom(source, failure);
}

// The level table lies inside the head; the values beyond it are taken by the reader given.
template <typename ByteAt> void fillContents(RomContents &contents, const ByteAt &byteAt) {
    constexpr qint64 TableEnd =
        LevelTableBase + qint64(LevelStride) * (LevelCount - 1) + LevelRecordSize;
    static_assert(TableEnd <= ImageHeadSize);
    const QByteArrayView image = contents.imageHead();
    for (int level = 1; level <= LevelCount; ++level)
        contents.levels[std::size_t(level)] =
            cellsFromRecordBytes(image.sliced(qsizetype(levelAddress(level)), LevelRecordSize));
    for (const GameValueInfo &value : GameValueTable)
        contents.values[value.value] = value.address < image.size()
                                           ? quint8(image[qsizetype(value.address)])
                                           : byteAt(value.address);
}

} // namespace

RomImage readRomImage(const QString &path, qint64 limit) {
    RomHandle rom(path, "readRomImage", RomHandle::LookFirst, RomHandle::ReadOnly);
    if (rom.size() > limit) {
        RomFailure failure;
        failure.kind = RomFailure::TooLarge;
        failure.path = path;
        failure.step = RomFailure::Read;
        failure.size = rom.size();
        failure.needed = limit;
        failRom("readRomImage", failure);
    }
    RomImage file;
    file.path = path;
    if (rom.size() > 0)
        file.bytes = rom.read(0, int(rom.size()));
    rom.close();
    file.headerSize = copierHeaderSize(file.bytes.size());
    return file;
}

RomContents readRomContents(RomHandle &rom) {
    RomContents contents;
    contents.fileSize = rom.size();
    contents.headerSize = copierHeaderSize(rom.size());
    const qint64 needed = contents.headerSize + MinimumImageSize;
    if (rom.size() < needed)
        refuseTooSmall(rom.path(), "readRomContents", rom.size(), needed);
    contents.head = rom.read(0, int(contents.headerSize + ImageHeadSize));
    fillContents(contents, [&](RomAddress address) {
        return quint8(rom.read(contents.headerSize + qint64(address), 1)[0]);
    });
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
    contents.head = file.bytes.left(qsizetype(contents.headerSize + ImageHeadSize));
    fillContents(contents, [&](RomAddress address) {
        return quint8(file.bytes[contents.headerSize + qsizetype(address)]);
    });
    return contents;
}
