#pragma once

#include "LevelRecords.h"

#include <QImage>

#include <array>

// The least that drawing a level must do: the 68 sprite blocks copied to their places in the
// grid image, 14 rows of 48 bytes each, with every pointer and position worked out beforehand.
// The floor under drawing, and a part of the floors under painting and browsing.
class BlockCopy {
public:
    // Every cell holds a bubble; the cost does not depend on which.
    static LevelCellArray fullLevel();

    // The sprites as the palette boxes hold them.
    BlockCopy();

    // Prepares the copies of cells into target, which must be at least the grid's size.
    void prepare(const LevelCellArray &cells, QImage &target);
    void copy() const;

    const std::array<const QImage *, 16> &sprites() const { return mSpritePointers; }

private:
    std::array<QImage, 16> mSprites;
    std::array<const QImage *, 16> mSpritePointers{};
    std::array<const uchar *, LevelCellCount> mSources{};
    std::array<uchar *, LevelCellCount> mPlaces{};
    qsizetype mTargetLine = 0;
    qsizetype mSourceLine = 0;
};
