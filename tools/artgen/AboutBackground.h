#pragma once

#include <QImage>

// The 218 x 141 picture of the About window: two creatures on green pads over a tiled blue
// field. It uses few enough colours to be stored as a GIF.
namespace AboutBackground {

constexpr int Width = 218;
constexpr int Height = 141;

QImage picture();

} // namespace AboutBackground
