#pragma once

#include <QImage>
#include <QPoint>
#include <QRgb>

#include <initializer_list>
#include <utility>

// Small tools for drawing pixel art into a QImage: character maps, outlines, and a
// deterministic noise so that regenerating a picture always gives the same pixels.
namespace PixelArt {

// The slate blue behind every bubble sprite and across the main background.
constexpr QRgb Field = 0xFF283848;
// The colour that stands for "transparent" in the setting pictures; nothing else uses it.
constexpr QRgb Key = 0xFFFF00FF;

using Legend = std::initializer_list<std::pair<char, QRgb>>;

// An opaque image of the given size filled with one colour.
QImage canvas(int width, int height, QRgb fill);

// Plots rows of characters with their top-left at `at`. Each character is looked up in the
// legend; characters it does not name (by habit '.') leave the pixel as it is.
void plot(QImage &image, QPoint at, std::initializer_list<const char *> rows, Legend legend);

// Gives every pixel of colour `background` that touches a pixel of another colour the colour
// `ink`; with `diagonals` the eight neighbours count, otherwise the four beside and above.
void outline(QImage &image, QRgb background, QRgb ink, bool diagonals);

// Replaces every pixel of colour `from` by `to`.
void replace(QImage &image, QRgb from, QRgb to);

// Copies every pixel of `source` that is not `transparent` onto `target` at `at`.
void blit(QImage &target, QPoint at, const QImage &source, QRgb transparent);

// A repeatable pseudo-random value 0..255 for a pixel position and a seed.
int noise(int x, int y, int seed);

// A colour made lighter (amount > 0) or darker (amount < 0), amount in -255..255.
QRgb shade(QRgb colour, int amount);

} // namespace PixelArt
