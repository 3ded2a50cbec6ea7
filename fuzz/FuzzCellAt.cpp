// CellAt on arbitrary floats (NaN, infinities, denormals, huge values) with both margins,
// against the hit zones of the grid written out as a table. The first input byte says how the
// rest makes the point: raw float bits, eighth pixels, or eighth pixels moved a few ulps, which
// reaches the rounding edges at the halves and at the surface's borders.
#include "FuzzCheck.h"
#include "GridGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>

namespace {

// Where each column's hit zone begins, in whole pixels: on odd rows the first cell also takes
// the undrawn strip at the left, so its zone begins at 0 like the others' first cells.
constexpr std::array<int, 8> EvenZoneStarts = {0, 12, 24, 36, 48, 60, 72, 84};
constexpr std::array<int, 7> OddZoneStarts = {0, 18, 30, 42, 54, 66, 78};
constexpr std::array<int, 9> RowFirstCell = {1, 9, 16, 24, 31, 39, 46, 54, 61};

std::optional<int> referenceCell(float xf, float yf, int margin) {
    const double x = xf;
    const double y = yf;
    if (!(x >= 0) || !(y >= 0) || y >= 126)
        return std::nullopt;
    // Rows are 14 px bands of the rounded y (halves to even); 125.5 rounds past the last band.
    const int row = int(std::nearbyint(y)) / 14;
    if (row > 8)
        return std::nullopt;
    const bool odd = row % 2 == 1;
    // The last cell of a row answers only up to margin px before the right edge, counted
    // from the unrounded x with the row's shift added.
    if (x + (odd ? 6 : 0) + margin > 96)
        return std::nullopt;
    const double px = std::nearbyint(x);
    int column = 0;
    if (odd) {
        for (std::size_t c = 0; c < OddZoneStarts.size(); ++c)
            if (px >= OddZoneStarts[c])
                column = int(c);
    } else {
        for (std::size_t c = 0; c < EvenZoneStarts.size(); ++c)
            if (px >= EvenZoneStarts[c])
                column = int(c);
    }
    return RowFirstCell[std::size_t(row)] + column;
}

float floatAt(const std::uint8_t *bytes) {
    float value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

float eighths(const std::uint8_t *bytes) {
    return float(std::int16_t(bytes[0] | bytes[1] << 8)) / 8.0f;
}

float nudged(float value, std::int8_t ulps) {
    const float toward = ulps < 0 ? -INFINITY : INFINITY;
    for (int i = 0; i < std::abs(int(ulps)); ++i)
        value = std::nextafter(value, toward);
    return value;
}

void check(float x, float y) {
    const std::optional<int> press = CellAt(x, y, Grid::PressMargin);
    const std::optional<int> move = CellAt(x, y, Grid::MoveMargin);
    FUZZ_REQUIRE(press == referenceCell(x, y, Grid::PressMargin),
                 "CellAt with margin 3 differs from the hit zones");
    FUZZ_REQUIRE(move == referenceCell(x, y, Grid::MoveMargin),
                 "CellAt with margin 7 differs from the hit zones");
    FUZZ_REQUIRE(!move || move == press,
                 "a drag hits a cell that a press at the same point misses");
    if (!press)
        return;
    FUZZ_REQUIRE(*press >= 1 && *press <= 68, "CellAt gave a cell outside 1..68");

    // The hit cell is drawn where the point is, but for the undrawn strip left of odd rows.
    const QPoint origin = cellOrigin(*press);
    const double px = std::nearbyint(double(x));
    const double py = std::nearbyint(double(y));
    FUZZ_REQUIRE(py >= origin.y() && py < origin.y() + Grid::CellHeight,
                 "the hit cell is drawn in another row");
    const bool leftStrip = origin.x() == Grid::OddRowShift && px < Grid::OddRowShift;
    FUZZ_REQUIRE(leftStrip || (px >= origin.x() && px < origin.x() + Grid::CellWidth),
                 "the hit cell is drawn in another column");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    std::array<std::uint8_t, 11> bytes{};
    std::memcpy(bytes.data(), data, std::min(size, bytes.size()));
    const std::uint8_t *p = bytes.data() + 1;
    switch (bytes[0] % 3) {
    case 0:
        check(floatAt(p), floatAt(p + 4));
        break;
    case 1:
        check(eighths(p), eighths(p + 2));
        break;
    default:
        check(nudged(eighths(p), std::int8_t(p[4])), nudged(eighths(p + 2), std::int8_t(p[5])));
        break;
    }
    return 0;
}
