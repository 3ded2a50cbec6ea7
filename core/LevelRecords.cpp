/*
 * Converts level records between packed bytes and one-byte cells, and works out where each record
 * lies in the ROM image. A read passes from ReadRomBytes through cellsFromRecordBytes to
 * UnpackLevelRecord; a write goes back through PackLevelCells and recordBytes to WriteRomBytes.
 * Addresses here count from the start of the image, and the RomFile calls add the copier header.
 */
#include "LevelRecords.h"

#include "EditorError.h"
#include "RomFile.h"

#include <algorithm>

LevelRecord PackLevelCells(const LevelCellArray &cells) {
    LevelRecord record;
    // Byte j holds cells 2j-1 and 2j, the odd one in the high four bits: 3 and 10 in cells 1 and 2
    // give 0x3A. The masks keep a cell above 15 from spilling into its neighbour.
    for (int j = 1; j <= LevelRecordSize; ++j)
        record[j] = quint8((cells[2 * j - 1] & 0x0F) << 4 | (cells[2 * j] & 0x0F));
    return record;
}

LevelCellArray UnpackLevelRecord(const LevelRecord &record) {
    LevelCellArray cells;
    for (int j = 1; j <= LevelRecordSize; ++j) {
        cells[2 * j - 1] = record[j] >> 4;
        cells[2 * j] = record[j] & 0x0F;
    }
    return cells;
}

LevelCellArray cellsFromRecordBytes(QByteArrayView bytes) {
    Q_ASSERT(bytes.size() == LevelRecordSize);
    LevelRecord record;
    for (int j = 1; j <= LevelRecordSize; ++j)
        record[j] = quint8(bytes[j - 1]);
    return UnpackLevelRecord(record);
}

QByteArray recordBytes(const LevelCellArray &cells) {
    const LevelRecord record = PackLevelCells(cells);
    // QByteArray copies the bytes here, so the result outlives the local record.
    return QByteArray(reinterpret_cast<const char *>(record.bytes.data()), LevelRecordSize);
}

static bool isHexDigit(QChar c) {
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('F')) ||
           (c >= QLatin1Char('a') && c <= QLatin1Char('f'));
}

static QString addressText(RomAddress address) {
    return QStringLiteral("%1").arg(address & 0xFFFF, 4, 16, QLatin1Char('0')).toUpper();
}

QStringList levelAddressTexts() {
    QStringList texts{addressText(LevelTableBase)};
    for (int i = 1; i <= 99; ++i)
        texts.append(addressText(levelAddressFromText(texts.last()) + LevelStride));
    texts.append(addressText(LevelTableBase));
    return texts;
}

// The remainder puts level 100 at offset 0, on the table's first record, while level 1 lies one
// stride in, at 47960 + 35 = 47995 (BB7B).
RomAddress levelAddress(int level) {
    return LevelTableBase + RomAddress(LevelStride) * RomAddress(level % LevelCount);
}

RomAddress levelAddressFromText(const QString &text) {
    // Plain hex digits only: no sign, blank or "0x", which toUInt would let through.
    bool ok = !text.isEmpty() && text.size() <= 4 &&
              std::all_of(text.begin(), text.end(), [](QChar c) { return isHexDigit(c); });
    const uint value = ok ? text.toUInt(&ok, 16) : 0;
    if (!ok)
        throw EditorError(ErrorNumber::InvalidArgument, QStringLiteral("LevelAddList"),
                          EditorError::BadLevelAddress, text);
    return RomAddress(value);
}

LevelCellArray readLevelCells(const EditorState &state, RomAddress address) {
    char bytes[LevelRecordSize];
    ReadRomBytes(state, address, LevelRecordSize, bytes);
    return cellsFromRecordBytes(QByteArrayView(bytes, LevelRecordSize));
}

void writeLevelCells(const EditorState &state, RomAddress address, const LevelCellArray &cells) {
    WriteRomBytes(state, {{address, recordBytes(cells)}});
}
