#pragma once

#include "EditorState.h"

#include <QImage>

#include <array>

// The sixteen sprite images, indexed by bubble code.
using SpriteSet = std::array<const QImage *, 16>;

// Draws all 68 cells into the grid image as plain copies, row by row. Nothing is erased
// first, so the end strips of the odd rows keep whatever the image held.
void DrawLevel(const LevelCellArray &cells, QImage &grid, const SpriteSet &sprites);
