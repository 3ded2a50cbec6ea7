#include "LevelDrawing.h"

#include "GridGeometry.h"
#include "SpriteCopy.h"

void DrawLevel(const LevelCellArray &cells, QImage &grid, const SpriteSet &sprites) {
    int y = 0;
    int b = 0;
    for (int i = 1; i <= LevelCellCount; ++i) {
        const int shift = (y / Grid::CellHeight) % 2 == 1 ? Grid::OddRowShift : 0;
        BitBlt(grid, b + shift, y, *sprites[cells[i] & 0x0F]);
        b += Grid::CellWidth;
        // Looks ahead: would the next cell of this row end past the right edge?
        if (b + shift + Grid::CellWidth > Grid::Width) {
            y += Grid::CellHeight;
            b = 0;
        }
    }
}
