#include "LevelPixels.h"

#include "GridGeometry.h"

#include <cstring>

void drawLevelPixels(const LevelCellArray &cells, quint32 *bits, qsizetype stride,
                     const SpritePixelSet &sprites, const LevelCellArray *shown) {
    Q_ASSERT(bits && stride >= Grid::Width);
    // The grid is redrawn on every painting pointer move: each row is a fixed-size copy that
    // compiles to a few moves.
    for (int i = 1; i <= LevelCellCount; ++i) {
        if (shown && (*shown)[i] == cells[i])
            continue;
        const SpritePixels &sprite = sprites[std::size_t(cells[i] & 0x0F)];
        Q_ASSERT(sprite.bits && sprite.stride >= Sprite::Width);
        const QPoint at = cellOrigin(i);
        quint32 *out = bits + at.y() * stride + at.x();
        const quint32 *in = sprite.bits;
        // Held here: the copies may write anywhere, as far as the compiler knows, so a stride
        // read through the reference would be read again after every row.
        const qsizetype spriteStride = sprite.stride;
        for (int row = 0; row < Sprite::Height; ++row, out += stride, in += spriteStride)
            std::memcpy(out, in, Sprite::Width * sizeof(quint32));
    }
}
