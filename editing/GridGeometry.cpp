#include "GridGeometry.h"

#include "EditorState.h"

#include <cmath>

namespace {

constexpr int shiftOf(int row) {
    return row % 2 == 1 ? Grid::OddRowShift : 0;
}

// nearbyint rounds half to even in the default rounding mode.
int roundHalfEven(float v) {
    return int(std::nearbyint(v));
}

// Every cell's origin, worked out once: the grid is drawn on every painting pointer move.
constexpr std::array<QPoint, LevelCellCount> CellOrigins = [] {
    std::array<QPoint, LevelCellCount> origins{};
    for (int row = 0; row < Grid::RowCount; ++row) {
        const int end = row + 1 < Grid::RowCount ? RowStart[std::size_t(row + 1)] : LevelCellCount;
        for (int cell = RowStart[std::size_t(row)] + 1; cell <= end; ++cell) {
            const int column = cell - RowStart[std::size_t(row)] - 1;
            origins[std::size_t(cell - 1)] =
                QPoint(shiftOf(row) + Grid::CellWidth * column, Grid::CellHeight * row);
        }
    }
    return origins;
}();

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
    Q_ASSERT(cell >= 1 && cell <= int(CellOrigins.size()));
    return CellOrigins[std::size_t(cell - 1)];
}
