#pragma once

#include "EditorState.h"

#include <QImage>

#include <array>

// Pictures of levels made from the editor's own grid drawing and sprites, with no font and no
// window system: the same bytes on every machine.
namespace LevelPicture {

// One level's grid exactly as the editor draws it, 96 x 126.
QImage level(const LevelCellArray &cells);

// All 100 levels in a 10 x 10 sheet, each grid under its number.
QImage sheet(const std::array<LevelCellArray, 101> &levels);

// Every pixel as a factor x factor block.
QImage scaled(const QImage &image, int factor);

} // namespace LevelPicture
