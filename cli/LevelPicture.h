#pragma once

#include "EditorState.h"
#include "Picture.h"

#include <array>

// Pictures of levels made from the editor's own grid drawing and sprites, with no font, no
// window system and no Qt Gui: the same pixels on every machine.
namespace LevelPicture {

// One level's grid exactly as the editor draws it, 96 x 126.
Picture level(const LevelCellArray &cells);

// All 100 levels in a 10 x 10 sheet, each grid under its number.
Picture sheet(const std::array<LevelCellArray, 101> &levels);

} // namespace LevelPicture
