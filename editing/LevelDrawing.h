#pragma once

#include "EditorState.h"

#include <QImage>

#include <array>

// The sixteen sprite images, indexed by bubble code.
using SpriteSet = std::array<const QImage *, 16>;

// Draws all 68 cells into the grid image as plain copies, each at its cell's place. Nothing
// is erased first, so the end strips of the odd rows keep whatever the image held. The grid
// and the sprites are 32-bit images of one format, as the picture boxes hold them. Given
// `shown`, the cells the image shows already, only the cells that differ from them are drawn.
void drawLevelImage(const LevelCellArray &cells, QImage &grid, const SpriteSet &sprites,
                    const LevelCellArray *shown = nullptr);
