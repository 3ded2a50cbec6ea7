#include "GridGeometry.h"

#include <cmath>

namespace {

int shiftOf(int row) {
    return row % 2 == 1 ? Grid::OddRowShift : 0;
}

// nearbyint rounds half to even in the default rounding mode.
int roundHalfEven(float v) {
    return int(std::nearbyint(v));
}

} // namespace

std::optional<int> CellAt(float x, float y, int margin) {
    if (!std::isfinite(x) || !std::isfinite(y))
        return std::nullopt;
    if (y >= float(Grid::Height) || y < 0)
        return std::nullopt;
    const int row = roundHalfEven(y) / Grid::CellHeight;
    // y in [125.5, 126) rounds to 126, a tenth row that does not exist.
    if (row >= Grid::RowCount)
        return std::nullopt;
    const int shift = shiftOf(row);
    if (x + float(shift) + float(margin) > float(Grid::Width) || x < 0)
        return std::nullopt;
    const int column = roundHalfEven(x - float(shift)) / Grid::CellWidth;
    return column + RowStart[std::size_t(row)] + 1;
}

QPoint cellOrigin(int cell) {
    int row = Grid::RowCount - 1;
    while (row > 0 && RowStart[std::size_t(row)] >= cell)
        --row;
    const int column = cell - RowStart[std::size_t(row)] - 1;
    return {shiftOf(row) + Grid::CellWidth * column, Grid::CellHeight * row};
}
