#include "Creature.h"

#include "PixelArt.h"

#include <QPainter>

#include <QPen>

#include <algorithm>
#include <cmath>

namespace {

struct Tones {
    QRgb outline, shadow, base, light, belly;
};

constexpr Tones GreenTones = {0xFF0C3810, 0xFF1F8A2C, 0xFF3CBC44, 0xFF88E470, 0xFFE4F4B0};
constexpr Tones BlueTones = {0xFF0C1C5C, 0xFF2454C4, 0xFF3C84F0, 0xFF8CC4FF, 0xFFE4F0FF};

constexpr QRgb EyeWhite = 0xFFFFFFFF;
constexpr QRgb Pupil = 0xFF101018;
constexpr QRgb Mouth = 0xFF401018;
constexpr QRgb Tongue = 0xFFF06880;
constexpr QRgb Blush = 0xFFF8A0A8;

// Shapes are laid out on a 48 x 48 design grid and scaled to the picture.
class Sketch {
public:
    Sketch(QImage &image, double scale)
        : mPainter(&image)
        , mScale(scale) {
        mPainter.setRenderHint(QPainter::Antialiasing, false);
        mPainter.setPen(Qt::NoPen);
    }

    void ellipse(double cx, double cy, double rx, double ry, QRgb colour) {
        mPainter.setBrush(QColor::fromRgb(colour));
        mPainter.drawEllipse(
            QRectF((cx - rx) * mScale, (cy - ry) * mScale, 2 * rx * mScale, 2 * ry * mScale));
    }

    // An arc of the ellipse, angles in degrees counter-clockwise from three o'clock.
    void arc(double cx, double cy, double rx, double ry, int from, int span, QRgb colour) {
        mPainter.setPen(QPen(QColor::fromRgb(colour), std::max(1.0, std::round(mScale))));
        mPainter.setBrush(Qt::NoBrush);
        mPainter.drawArc(
            QRectF((cx - rx) * mScale, (cy - ry) * mScale, 2 * rx * mScale, 2 * ry * mScale),
            from * 16, span * 16);
        mPainter.setPen(Qt::NoPen);
    }

    void finish() { mPainter.end(); }

private:
    QPainter mPainter;
    double mScale;
};

// Light from the upper left over the round body: the tone for a body pixel.
QRgb bodyTone(const Tones &tones, double nx, double ny) {
    const double light =
        -0.55 * nx - 0.65 * ny + 0.52 * std::sqrt(std::max(0.0, 1 - nx * nx - ny * ny));
    if (light > 0.70)
        return tones.light;
    if (light > 0.20)
        return tones.base;
    return tones.shadow;
}

} // namespace

namespace Creature {

QImage picture(int size, Colour colour, Pose pose, QRgb background) {
    const Tones &tones = colour == Colour::Green ? GreenTones : BlueTones;
    QImage image = PixelArt::canvas(size, size, background);
    const double scale = size / 48.0;
    const bool jumping = pose == Pose::Jumping;
    {
        Sketch sketch(image, scale);
        // Feet and arms first, so that the body overlaps their inner ends.
        if (jumping) {
            // Arms flung up and out, feet dangling.
            sketch.ellipse(12, 45, 4.5, 3, tones.shadow);
            sketch.ellipse(36, 45, 4.5, 3, tones.shadow);
            sketch.ellipse(4, 23, 4.5, 3.2, tones.base);
            sketch.ellipse(44, 23, 4.5, 3.2, tones.base);
            sketch.ellipse(2.5, 19, 2.5, 2.5, tones.base);
            sketch.ellipse(45.5, 19, 2.5, 2.5, tones.base);
        } else {
            sketch.ellipse(14, 44, 7, 3.5, tones.shadow);
            sketch.ellipse(34, 44, 7, 3.5, tones.shadow);
            sketch.ellipse(5, 31, 3.5, 4.5, tones.base);
            sketch.ellipse(43, 31, 3.5, 4.5, tones.base);
        }
        sketch.ellipse(12, 10, 4.5, 4.5, tones.base);
        sketch.ellipse(36, 10, 4.5, 4.5, tones.base);
        sketch.ellipse(24, 27, 19.5, 17, tones.base);
        sketch.finish();
    }
    // Shade the body and the ear buds as one sphere.
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            if (image.pixel(x, y) != tones.base)
                continue;
            const double nx = ((x + 0.5) / scale - 24) / 20.0;
            const double ny = ((y + 0.5) / scale - 27) / 19.0;
            image.setPixel(x, y,
                           bodyTone(tones, std::clamp(nx, -1.0, 1.0), std::clamp(ny, -1.0, 1.0)));
        }
    }
    {
        Sketch sketch(image, scale);
        sketch.ellipse(24, 36, 11, 8, tones.belly);
        // Eyes: an outlined white, a pupil glancing to the right, a glint.
        for (double cx : {17.0, 31.0}) {
            sketch.ellipse(cx, 21, 6, 7, tones.outline);
            sketch.ellipse(cx, 21, 5, 6, EyeWhite);
            sketch.ellipse(cx + 1.5, 22, 2.6, 3.6, Pupil);
            sketch.ellipse(cx + 0.8, 20.2, 0.9, 0.9, EyeWhite);
        }
        sketch.ellipse(10, 30, 2.5, 1.5, Blush);
        sketch.ellipse(38, 30, 2.5, 1.5, Blush);
        if (jumping) {
            // A wide open mouth.
            sketch.ellipse(24, 32, 5, 4, Mouth);
            sketch.ellipse(24, 34, 3, 1.8, Tongue);
        } else {
            sketch.ellipse(24, 32.5, 2.2, 1.5, Tongue);
            sketch.arc(24, 28, 6, 4, 200, 140, Mouth);
        }
        sketch.finish();
    }
    PixelArt::outline(image, background, tones.outline, false);
    return image;
}

} // namespace Creature
