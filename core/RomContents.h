#pragma once

#include "EditorState.h"
#include "GameValues.h"
#include "RomLayout.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>

class RomHandle;

// The readers' side of the ROM file, for programs that read a whole image or its game data
// rather than one field at a time: each opens the file through the file layer, read-only, and
// tells the copier header by the same rule as DetectHeader.

// A whole ROM file, read once. Any size is taken: an image for a patch need not be this game's.
struct RomImage {
    QString path;
    QByteArray bytes;
    qint16 headerSize = 0;

    QByteArrayView header() const { return QByteArrayView(bytes).first(headerSize); }
    QByteArrayView image() const { return QByteArrayView(bytes).sliced(headerSize); }
};

// No SNES image comes near this; a larger file is refused before anything is read.
constexpr qint64 MaximumImageFileSize = qint64(256) * 1024 * 1024 + CopierHeaderSize;

RomImage readRomImage(const QString &path, qint64 limit = MaximumImageFileSize);

// Where a cartridge keeps its internal header in the image: at 0x7FC0 when laid out as LoROM,
// at 0xFFC0 as HiROM, 64 bytes each. A writer judges the image by them before it writes.
constexpr std::array<RomAddress, 2> InternalHeaderPlaces{0x7FC0, 0xFFC0};
constexpr int InternalHeaderSize = 0x40;

// The 100 levels (index 1..100) and the four values of a ROM file, with the bytes of the two
// places of an internal header (each empty when the image ends before it).
struct RomContents {
    std::array<LevelCellArray, LevelCount + 1> levels{};
    GameValues values;
    qint16 headerSize = 0;
    qint64 fileSize = 0;
    std::array<QByteArray, 2> headerPlaces;

    qint64 imageSize() const { return fileSize - headerSize; }
};

// Through an opening the caller holds (so that a writer checks and writes in one opening), or
// through a read-only opening of its own; either refuses a file too small for the image.
RomContents readRomContents(RomHandle &rom);
RomContents readRomContents(const QString &path);
// The same from a whole file already read.
RomContents romContentsOf(const RomImage &file);
