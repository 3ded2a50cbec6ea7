#pragma once

#include <QImage>

// The 264 x 223 picture behind the main window's controls: the rope frame around the grid, the
// launcher with its sack, and the bricks along the bottom edge.
namespace MainBackground {

constexpr int Width = 264;
constexpr int Height = 223;

QImage picture();

} // namespace MainBackground
