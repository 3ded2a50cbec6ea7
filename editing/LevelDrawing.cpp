#include "LevelDrawing.h"

#include "GridGeometry.h"
#include "SpriteCopy.h"

#include <cstring>

namespace {

// The pixels of the sixteen sprites, fetched once per drawing.
struct SpriteRows {
    std::array<const uchar *, 16> bits{};
    std::array<qsizetype, 16> bytesPerLine{};
};

// True when whole blocks fit everywhere and every copy is a plain 32-bit row copy.
bool rowsCopyStraight(const QImage &grid, const SpriteSet &sprites, SpriteRows &rows) {
    if (grid.depth() != 32 || grid.width() < Grid::Width || grid.height() < Grid::Height)
        return false;
    // Every painting move and change of level draws from the same sixteen images: what they
    // passed last time is kept (drawing runs on the window's thread only), and checked and
    // fetched again only when an image is another or was written to since, as its cache key
    // tells. Five calls into Qt per sprite cost more than the copies of a small level.
    static std::array<qint64, 16> checkedKeys{};
    static QImage::Format checkedFormat = QImage::Format_Invalid;
    static SpriteRows checkedRows;
    std::array<qint64, 16> keys{};
    bool same = grid.format() == checkedFormat;
    for (std::size_t k = 0; k < sprites.size(); ++k) {
        keys[k] = sprites[k]->cacheKey();
        same = same && keys[k] == checkedKeys[k];
    }
    if (same) {
        rows = checkedRows;
        return true;
    }
    for (std::size_t k = 0; k < sprites.size(); ++k) {
        const QImage &sprite = *sprites[k];
        if (sprite.format() != grid.format() || sprite.width() < Sprite::Width ||
            sprite.height() < Sprite::Height)
            return false;
        rows.bits[k] = sprite.constBits();
        rows.bytesPerLine[k] = sprite.bytesPerLine();
    }
    checkedKeys = keys;
    checkedFormat = grid.format();
    checkedRows = rows;
    return true;
}

} // namespace

void DrawLevel(const LevelCellArray &cells, QImage &grid, const SpriteSet &sprites) {
    SpriteRows rows;
    const bool straight = rowsCopyStraight(grid, sprites, rows);
    // The grid is redrawn on every painting pointer move: its pixels are fetched once, so the
    // image detaches once, and each row is a fixed-size copy that compiles to a few moves.
    uchar *const bits = straight ? grid.bits() : nullptr;
    const qsizetype line = straight ? grid.bytesPerLine() : 0;
    int y = 0;
    int b = 0;
    for (int i = 1; i <= LevelCellCount; ++i) {
        const int shift = (y / Grid::CellHeight) % 2 == 1 ? Grid::OddRowShift : 0;
        const int code = cells[i] & 0x0F;
        if (straight) {
            uchar *out = bits + y * line + (b + shift) * 4;
            const uchar *in = rows.bits[std::size_t(code)];
            const qsizetype inLine = rows.bytesPerLine[std::size_t(code)];
            for (int row = 0; row < Sprite::Height; ++row, out += line, in += inLine)
                std::memcpy(out, in, Sprite::Width * 4);
        } else {
            BitBlt(grid, b + shift, y, *sprites[std::size_t(code)]);
        }
        b += Grid::CellWidth;
        // Looks ahead: would the next cell of this row end past the right edge?
        if (b + shift + Grid::CellWidth > Grid::Width) {
            y += Grid::CellHeight;
            b = 0;
        }
    }
}
