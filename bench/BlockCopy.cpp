/*
 * Copies a whole level's sprites into an image with nothing but memcpy. The constructor loads the
 * sprites, prepare() turns cells into source and target pointers, and copy() replays them as often
 * as wanted. prepare() must come first, since the pointers start out null.
 */
#include "BlockCopy.h"

#include "Assets.h"
#include "GridGeometry.h"
#include "SpriteCopy.h"

#include <cstring>

LevelCellArray BlockCopy::fullLevel() {
    LevelCellArray cells;
    // Cells count from 1, and the values run 1..15, never 0: cell 14 gets 15, cell 15 gets 1.
    for (int i = 1; i <= LevelCellCount; ++i)
        cells[i] = quint8(1 + i % 15);
    return cells;
}

BlockCopy::BlockCopy() {
    for (std::size_t k = 0; k < mSprites.size(); ++k) {
        mSprites[k] = Assets::bubbleSprite(int(k)).convertToFormat(QImage::Format_RGB32);
        mSpritePointers[k] = &mSprites[k];
    }
    // One line length serves all sixteen sprites, so they must share the same width.
    mSourceLine = mSprites[0].bytesPerLine();
}

void BlockCopy::prepare(const LevelCellArray &cells, QImage &target) {
    // The pointers stay valid only while target keeps this pixel buffer.
    uchar *bits = target.bits();
    mTargetLine = target.bytesPerLine();
    for (int i = 1; i <= LevelCellCount; ++i) {
        const QPoint origin = cellOrigin(i);
        // The mask keeps the index within the sixteen sprites: 0x13 picks sprite 3.
        mSources[std::size_t(i - 1)] = mSprites[cells[i] & 0x0F].constBits();
        mPlaces[std::size_t(i - 1)] = bits + origin.y() * mTargetLine + origin.x() * 4;
    }
}

void BlockCopy::copy() const {
    // Locals, since a store through the pixel pointers could otherwise alias the members and
    // force them to be read again after every row.
    constexpr std::size_t rowBytes = Sprite::Width * 4;
    const qsizetype targetLine = mTargetLine;
    const qsizetype sourceLine = mSourceLine;
    for (std::size_t c = 0; c < mPlaces.size(); ++c) {
        uchar *out = mPlaces[c];
        const uchar *in = mSources[c];
        for (int row = 0; row < Sprite::Height; ++row, out += targetLine, in += sourceLine)
            std::memcpy(out, in, rowBytes);
    }
}
