// The level text reader of tarvelo-cli on arbitrary bytes: it accepts or refuses with a place
// inside the text, and what it accepts is written and read back as the same levels and values.
#include "FuzzCheck.h"
#include "LevelText.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const QByteArrayView text(reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        const LevelSet set = LevelText::read(text);
        for (const auto &[level, cells] : set.levels) {
            FUZZ_REQUIRE(level >= 1 && level <= 100, "a level out of range was accepted");
            for (int cell = 1; cell <= LevelCellCount; ++cell)
                FUZZ_REQUIRE(cells[cell] <= 15, "a cell that is no bubble code");
        }
        const std::optional<quint8> group = set.values[GameValue::GroupSize];
        const std::optional<quint8> tracking = set.values[GameValue::Tracking];
        FUZZ_REQUIRE(!group || (*group >= 1 && *group <= 9),
                     "a group size out of range was accepted");
        FUZZ_REQUIRE(!tracking || *tracking <= 1, "a guide-line value out of range");
        FUZZ_REQUIRE(LevelText::read(LevelText::write(set)) == set,
                     "a text written from a set does not read back as the set");
    } catch (const LevelTextError &error) {
        FUZZ_REQUIRE(error.line >= 1 && error.column >= 1, "a fault without a place");
        FUZZ_REQUIRE(!error.reason.isEmpty(), "a fault without a reason");
    }
    return 0;
}
