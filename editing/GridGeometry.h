#pragma once

#include <QPoint>

#include <array>
#include <optional>

// Where the 68 cells of a level sit on the 96 x 126 grid surface, and which cell a pointer
// position hits. All cell and pixel arithmetic of the grid lives here.
namespace Grid {
constexpr int Width = 96;
constexpr int Height = 126;
constexpr int CellWidth = 12;
constexpr int CellHeight = 14;
constexpr int RowCount = 9;
constexpr int OddRowShift = 6;

// Right-hand margins: a press may land nearer the right edge than a drag.
constexpr int PressMargin = 3;
constexpr int MoveMargin = 7;
} // namespace Grid

// Cells in all rows above each row: rows hold 8, 7, 8, 7, ... cells.
constexpr std::array<int, Grid::RowCount> RowStart = {0, 8, 15, 23, 30, 38, 45, 53, 60};

// The cell 1..68 under a pointer position, or none outside the surface (NaN and infinities
// included). Positions are rounded half to even and divided with truncation toward zero.
std::optional<int> CellAt(float x, float y, int margin);

// The top-left pixel of a cell's 12 x 14 block.
QPoint cellOrigin(int cell);
