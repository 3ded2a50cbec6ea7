#include "LevelDrawing.h"

#include "GridGeometry.h"
#include "LevelPixels.h"

void drawLevelImage(const LevelCellArray &cells, QImage &grid, const SpriteSet &sprites,
                    const LevelCellArray *shown) {
    // The grid and the palette boxes hold 32-bit images of one format, so every block is a
    // plain copy of 14 rows, done by the drawing that tarvelo-cli shares.
    Q_ASSERT(grid.depth() == 32 && grid.width() >= Grid::Width && grid.height() >= Grid::Height);
    SpritePixelSet pixels{};
    for (std::size_t k = 0; k < sprites.size(); ++k) {
        Q_ASSERT(sprites[k]->format() == grid.format() && sprites[k]->width() >= Sprite::Width &&
                 sprites[k]->height() >= Sprite::Height);
        pixels[k] = {reinterpret_cast<const quint32 *>(sprites[k]->constBits()),
                     sprites[k]->bytesPerLine() / qsizetype(sizeof(quint32))};
    }
    // Fetched once, so the image detaches once.
    drawLevelPixels(cells, reinterpret_cast<quint32 *>(grid.bits()),
                    grid.bytesPerLine() / qsizetype(sizeof(quint32)), pixels, shown);
}
