#include "SampleRom.h"

#include "LevelRecords.h"
#include "RomLayout.h"

#include <QFile>

namespace {

// Row r, column c (0-based) as a cell number; odd rows have 7 cells.
int cellOf(int row, int column) {
    static constexpr int rowStart[] = {0, 8, 15, 23, 30, 38, 45, 53, 60};
    return rowStart[row] + column + 1;
}

int rowLength(int row) {
    return row % 2 == 0 ? 8 : 7;
}

} // namespace

namespace SampleRom {

LevelCellArray demoLevel(int level) {
    LevelCellArray cells;
    switch (level) {
    case 1: // colour bands, one code per row
        for (int row = 0; row < 6; ++row)
            for (int c = 0; c < rowLength(row); ++c)
                cells[cellOf(row, c)] = quint8(row + 2);
        break;
    case 2: // every code once, in order, from the top left
        for (int i = 1; i <= 16; ++i)
            cells[i] = quint8(i - 1);
        break;
    case 3: // a checkerboard of red and blue
        for (int i = 1; i <= 45; ++i)
            cells[i] = i % 2 ? 2 : 7;
        break;
    case 4: // a V of yellow with a rainbow bubble at its foot
        for (int row = 0; row < 4; ++row) {
            cells[cellOf(row, row / 2)] = 3;
            cells[cellOf(row, rowLength(row) - 1 - row / 2)] = 3;
        }
        cells[cellOf(4, 3)] = 9;
        cells[cellOf(4, 4)] = 9;
        break;
    case 100: // the last level, stored in the table's first record
        for (int i = 1; i <= 68; ++i)
            cells[i] = quint8(1 + i % 8);
        break;
    default:
        break;
    }
    return cells;
}

QByteArray image(bool withHeader) {
    QByteArray rom(ImageSize, '\0');
    for (int level = 1; level <= LevelCount; ++level) {
        const LevelRecord record = PackLevelCells(demoLevel(level));
        rom.replace(int(levelAddress(level)), LevelRecordSize,
                    reinterpret_cast<const char *>(record.bytes.data()), LevelRecordSize);
    }
    rom[GroupSizeAddress] = char(GroupSize);
    rom[TrackingAddress] = char(Tracking);
    rom[CreditsAddress] = char(Credits);
    rom[BossHitsAddress] = char(BossHits);
    if (!withHeader)
        return rom;
    // A copier header states the image size in 8 KiB blocks in its first word.
    QByteArray header(CopierHeaderSize, '\0');
    header[0] = char((ImageSize / 8192) & 0xFF);
    header[1] = char((ImageSize / 8192) >> 8);
    return header + rom;
}

QByteArray withInternalHeader(QByteArray rom, int size) {
    rom.resize(size, '\0');
    constexpr int base = 0x7FC0;
    const QByteArray title = QByteArray("TARVELO SAMPLE").leftJustified(21, ' ');
    rom.replace(base, 21, title);
    rom[base + 0x15] = char(0x20); // LoROM, slow
    int sizeByte = 0;
    while ((1024 << sizeByte) < size)
        ++sizeByte;
    rom[base + 0x17] = char(sizeByte);
    // The reset vector, into the upper half of bank 0 as every LoROM program's is.
    rom[base + 0x3C] = char(0x00);
    rom[base + 0x3D] = char(0x80);
    // The checksum counts its own four bytes as FF FF 00 00, whatever they hold.
    rom[base + 0x1C] = char(0xFF);
    rom[base + 0x1D] = char(0xFF);
    rom[base + 0x1E] = 0;
    rom[base + 0x1F] = 0;
    quint32 sum = 0;
    for (char c : std::as_const(rom))
        sum += quint8(c);
    const quint16 checksum = quint16(sum);
    const quint16 complement = checksum ^ 0xFFFF;
    rom[base + 0x1C] = char(complement & 0xFF);
    rom[base + 0x1D] = char(complement >> 8);
    rom[base + 0x1E] = char(checksum & 0xFF);
    rom[base + 0x1F] = char(checksum >> 8);
    return rom;
}

bool writeBytes(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(bytes) == bytes.size() && file.flush();
}

bool write(const QString &path, bool withHeader) {
    return writeBytes(path, image(withHeader));
}

} // namespace SampleRom
