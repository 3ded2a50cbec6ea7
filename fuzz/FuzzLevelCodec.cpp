// The level codec and the address texts: the first 34 input bytes are a record, the next 68
// are cells (their low nibbles), and whatever follows is an address text.
#include "EditorError.h"
#include "EditorState.h"
#include "FuzzCheck.h"
#include "LevelRecords.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>

namespace {

// An address text as the list writes them: one to four hexadecimal digits, nothing else.
std::optional<RomAddress> plainHexValue(const QString &text) {
    // Four digits at most keep the value within 16 bits, so the sum below cannot pass FFFF.
    if (text.isEmpty() || text.size() > 4)
        return std::nullopt;
    RomAddress value = 0;
    for (QChar c : text) {
        const int digit = QStringLiteral("0123456789ABCDEF").indexOf(c, 0, Qt::CaseInsensitive);
        if (digit < 0)
            return std::nullopt;
        // Earlier digits move up one hexadecimal place: BB58 goes 11, 187, 2997, 47960.
        value = value * 16 + RomAddress(digit);
    }
    return value;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    // The list itself is fixed: check it once rather than on every input.
    const QStringList texts = levelAddressTexts();
    // The size is tested first, so the indexing after it stays within the list.
    FUZZ_REQUIRE(texts.size() == 101 && texts[0] == QStringLiteral("BB58") &&
                     texts[100] == QStringLiteral("BB58"),
                 "the address list does not start and end with BB58");
    for (int level = 1; level <= 100; ++level)
        FUZZ_REQUIRE(levelAddressFromText(texts[level]) == levelAddress(level),
                     "an address text does not read back as its level's record");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    // Bytes past the end of the input read as 0, so even an empty input runs both codec checks.
    auto byte = [&](std::size_t i) { return i < size ? data[i] : std::uint8_t(0); };

    LevelRecord record;
    for (int j = 1; j <= LevelRecordSize; ++j)
        record[j] = byte(std::size_t(j - 1));
    const LevelCellArray cells = UnpackLevelRecord(record);
    for (int j = 1; j <= LevelRecordSize; ++j) {
        FUZZ_REQUIRE(cells[2 * j - 1] <= 15 && cells[2 * j] <= 15,
                     "unpacking gave a cell above 15");
        // Record byte j holds cells 2j - 1 and 2j: with j = 1, 0x3A gives cell 1 the value 3 and
        // cell 2 the value 10.
        FUZZ_REQUIRE(cells[2 * j - 1] == record[j] >> 4, "the odd cell is not the high nibble");
        FUZZ_REQUIRE(cells[2 * j] == (record[j] & 0x0F), "the even cell is not the low nibble");
    }
    FUZZ_REQUIRE(PackLevelCells(cells) == record, "pack(unpack(record)) differs from the record");

    LevelCellArray painted;
    // A packed cell has four bits, so only values 0..15 can survive the round trip. Cell 1 takes
    // input byte 34, cell 68 byte 101.
    for (int i = 1; i <= LevelCellCount; ++i)
        painted[i] = byte(std::size_t(LevelRecordSize + i - 1)) & 0x0F;
    FUZZ_REQUIRE(UnpackLevelRecord(PackLevelCells(painted)) == painted,
                 "unpack(pack(cells)) differs from the cells");

    const std::size_t textStart = LevelRecordSize + LevelCellCount;
    // Without a byte from offset 102 on there is no text to test, and the subtraction below would
    // have nothing to count.
    if (size <= textStart)
        return 0;
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data) + textStart,
                                           qsizetype(size - textStart));
    // Worked out apart from the codec, as the value to compare with. Texts that are not plain may
    // be accepted or refused, but an accepted one must still fit 16 bits.
    const std::optional<RomAddress> plain = plainHexValue(text);
    try {
        const RomAddress address = levelAddressFromText(text);
        FUZZ_REQUIRE(address <= 0xFFFF, "an address text gave more than 16 bits");
        if (plain)
            FUZZ_REQUIRE(address == *plain, "an address text gave the wrong value");
    } catch (const EditorError &) {
        FUZZ_REQUIRE(!plain, "a plain hexadecimal address text was refused");
    }
    return 0;
}
