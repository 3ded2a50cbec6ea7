#pragma once

#include "PixelArt.h"

#include <QImage>

// The sixteen 12 x 14 bubble sprites, one per bubble code, drawn on an opaque background.
namespace Bubbles {

constexpr int Width = 12;
constexpr int Height = 14;
constexpr int Count = 16;

// The sprite of code 0..15. Every pixel around the drawn shape is `background`.
QImage sprite(int code, QRgb background = PixelArt::Field);

} // namespace Bubbles
