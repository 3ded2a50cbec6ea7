#pragma once

#include <QImage>

// Copies between off-screen images, pixel for pixel, with no blending and no smoothing.
namespace Sprite {
constexpr int Width = 12;
constexpr int Height = 14;
} // namespace Sprite

// Copies the 12 x 14 block at 0,0 of source to x, y of target, clipped to the target.
void BitBlt(QImage &target, int x, int y, const QImage &source);

// Copies the 12 x 14 block at 0,0 of source onto 24 x 28 pixels at 0,0 of target, every source
// pixel becoming a 2 x 2 block.
void StretchBlt(QImage &target, const QImage &source);
