/*
 * Provides the pixel operations from which the pictures are built, all working directly on a
 * QImage passed in by the caller. Drawing, outlining, replacing and copying decide by exact colour
 * equality, so they expect flat colours without smoothed edges. Nothing is kept between calls, and
 * equal arguments give equal pixels.
 */
#include "PixelArt.h"

#include <QtGlobal>

#include <cstring>

namespace PixelArt {

QImage canvas(int width, int height, QRgb fill) {
    // This format reads back every pixel with alpha 0xFF, so colours to be compared with it need
    // that alpha too.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(fill);
    return image;
}

// Rows may differ in length, and parts outside the image are skipped. If a symbol is listed twice,
// the first entry wins.
void plot(QImage &image, QPoint at, std::initializer_list<const char *> rows, Legend legend) {
    int y = at.y();
    for (const char *row : rows) {
        const int length = int(std::strlen(row));
        for (int i = 0; i < length; ++i) {
            const int x = at.x() + i;
            if (!image.rect().contains(x, y))
                continue;
            for (const auto &[symbol, colour] : legend) {
                if (symbol == row[i]) {
                    image.setPixel(x, y, colour);
                    break;
                }
            }
        }
        ++y;
    }
}

void outline(QImage &image, QRgb background, QRgb ink, bool diagonals) {
    const QImage before = image.copy();
    // Ink does not count as a neighbour, so the line stays one pixel wide and a second call adds
    // nothing. Positions outside the image do not count either: a shape touching the border gets
    // no line there.
    const auto differs = [&](int x, int y) {
        return before.rect().contains(x, y) && before.pixel(x, y) != background &&
               before.pixel(x, y) != ink;
    };
    for (int y = 0; y < before.height(); ++y) {
        for (int x = 0; x < before.width(); ++x) {
            if (before.pixel(x, y) != background)
                continue;
            bool touches =
                differs(x - 1, y) || differs(x + 1, y) || differs(x, y - 1) || differs(x, y + 1);
            if (diagonals)
                touches = touches || differs(x - 1, y - 1) || differs(x + 1, y - 1) ||
                          differs(x - 1, y + 1) || differs(x + 1, y + 1);
            if (touches)
                image.setPixel(x, y, ink);
        }
    }
}

void replace(QImage &image, QRgb from, QRgb to) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == from)
                image.setPixel(x, y, to);
}

// Clipped to the target, so `at` may be negative or the source may stick out.
void blit(QImage &target, QPoint at, const QImage &source, QRgb transparent) {
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x) {
            const QRgb colour = source.pixel(x, y);
            if (colour != transparent && target.rect().contains(at.x() + x, at.y() + y))
                target.setPixel(at.x() + x, at.y() + y, colour);
        }
    }
}

int noise(int x, int y, int seed) {
    // A small integer hash: the same on every machine, unlike a library generator.
    quint32 h = quint32(x) * 374761393u + quint32(y) * 668265263u + quint32(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    // The mask keeps the low eight bits, so the result is never negative and can be used with %
    // directly.
    return int((h ^ (h >> 16)) & 0xFF);
}

// Moves each channel by amount / 255 of its distance to white or to black, and returns an opaque
// colour. A channel of 100 becomes 131 with amount 51 and 80 with -51; 255 gives white and -255
// black.
QRgb shade(QRgb colour, int amount) {
    const auto channel = [amount](int c) {
        return amount >= 0 ? c + (255 - c) * amount / 255 : c + c * amount / 255;
    };
    return qRgb(channel(qRed(colour)), channel(qGreen(colour)), channel(qBlue(colour)));
}

} // namespace PixelArt
