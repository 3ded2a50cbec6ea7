#pragma once

#include "EditorState.h"

#include <QtGlobal>

#include <array>

// A sprite's 32-bit pixels (QImage's RGB32 words, 0xFFRRGGBB), its rows stride words apart.
struct SpritePixels {
    const quint32 *bits = nullptr;
    qsizetype stride = 0;
};

// The sixteen sprites' pixels, indexed by bubble code.
using SpritePixelSet = std::array<SpritePixels, 16>;

// Draws all 68 cells onto a surface of 32-bit pixels, at least 96 x 126, whose rows lie stride
// words apart: each cell's 12 x 14 sprite block copied plainly at its cell's place. Nothing is
// erased first, so the end strips of the odd rows keep whatever the surface held. Qt Core only,
// so that programs without Qt Gui draw exactly what the editor draws. Given `shown`, the cells
// the surface shows already, a cell whose code is the same there is left as it is.
void drawLevelPixels(const LevelCellArray &cells, quint32 *bits, qsizetype stride,
                     const SpritePixelSet &sprites, const LevelCellArray *shown = nullptr);
