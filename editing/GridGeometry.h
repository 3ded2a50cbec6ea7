#pragma once

#include <QPoint>
#include <QSize>

#include <array>
#include <optional>

// A bubble sprite, which is also one cell of the grid and one palette box.
namespace Sprite {
constexpr int Width = 12;
constexpr int Height = 14;
constexpr QSize Size{Width, Height};
} // namespace Sprite

// Where the 68 cells of a level sit on the 96 x 126 grid surface, and which cell a pointer
// position hits. All cell and pixel arithmetic of the grid lives here.
namespace Grid {
constexpr int CellWidth = Sprite::Width;
constexpr int CellHeight = Sprite::Height;
constexpr int RowCount = 9;
// An even row's eight cells span the surface; odd rows hold seven, shifted by half a cell.
constexpr int Width = 8 * CellWidth;
constexpr int Height = RowCount * CellHeight;
constexpr QSize Size{Width, Height};
constexpr int OddRowShift = CellWidth / 2;

// Right-hand margins: a press may land nearer the right edge than a drag.
constexpr int PressMargin = 3;
constexpr int MoveMargin = 7;
} // namespace Grid

// The preview of the current bubble: its sprite at double size.
namespace Preview {
constexpr QSize Size{2 * Sprite::Width, 2 * Sprite::Height};
} // namespace Preview

// Cells in all rows above each row: rows hold 8, 7, 8, 7, ... cells.
constexpr std::array<int, Grid::RowCount> RowStart = {0, 8, 15, 23, 30, 38, 45, 53, 60};

// The cell 1..68 under a pointer position, or none outside the surface (NaN and infinities
// included). Positions are rounded half to even and divided with truncation toward zero.
std::optional<int> CellAt(float x, float y, int margin);

// The top-left pixel of a cell's 12 x 14 block, for cells 1..68.
QPoint cellOrigin(int cell);
