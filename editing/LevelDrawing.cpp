#include "LevelDrawing.h"

#include "GridGeometry.h"

#include <cstring>

void drawLevelImage(const LevelCellArray &cells, QImage &grid, const SpriteSet &sprites) {
    // The grid and the palette boxes hold 32-bit images of one format, so every block is a
    // plain copy of 14 rows.
    Q_ASSERT(grid.depth() == 32 && grid.width() >= Grid::Width && grid.height() >= Grid::Height);
    std::array<const uchar *, 16> spriteBits{};
    std::array<qsizetype, 16> spriteLine{};
    for (std::size_t k = 0; k < sprites.size(); ++k) {
        Q_ASSERT(sprites[k]->format() == grid.format() && sprites[k]->width() >= Sprite::Width &&
                 sprites[k]->height() >= Sprite::Height);
        spriteBits[k] = sprites[k]->constBits();
        spriteLine[k] = sprites[k]->bytesPerLine();
    }
    // The grid is redrawn on every painting pointer move: its pixels are fetched once, so the
    // image detaches once, and each row is a fixed-size copy that compiles to a few moves.
    uchar *const bits = grid.bits();
    const qsizetype line = grid.bytesPerLine();
    for (int i = 1; i <= LevelCellCount; ++i) {
        const std::size_t code = cells[i] & 0x0F;
        const QPoint at = cellOrigin(i);
        uchar *out = bits + at.y() * line + at.x() * 4;
        const uchar *in = spriteBits[code];
        for (int row = 0; row < Sprite::Height; ++row, out += line, in += spriteLine[code])
            std::memcpy(out, in, Sprite::Width * 4);
    }
}
