/*
 * Supplies the setting pictures by index, each on the key colour that stands for transparent. The
 * arrow and the hooded figure are drawn here, while the bubble and the creature come from their
 * own modules. Both drawings follow the same steps: fill the silhouette in one flat colour,
 * recolour exactly those pixels by their position relative to the light, add details, and finally
 * outline whatever borders on the key colour. Smoothing has to stay off, since blended edge pixels
 * would match neither the flat colour nor the key.
 */
#include "SettingPictures.h"

#include "Bubbles.h"
#include "Creature.h"
#include "PixelArt.h"

#include <QPainter>
#include <QPolygonF>

#include <cmath>

namespace {

using PixelArt::Key;

// Pale bone, from the outline to the lit edge.
constexpr QRgb BoneOutline = 0xFF54402A;
constexpr QRgb BoneShadow = 0xFFB49C70;
// The flat colour of the arrow's silhouette, by which the shading loop recognises its pixels; what
// the loop leaves alone keeps it as the middle tone.
constexpr QRgb Bone = 0xFFDCCCA4;
constexpr QRgb BoneLight = 0xFFF6EED8;
constexpr QRgb BoneMark = 0xFF8C7450;

// Uses whatever pen the painter has, so callers set NoPen first to get the bare area. The brush
// stays changed afterwards.
void fill(QPainter &painter, const QPolygonF &shape, QRgb colour) {
    painter.setBrush(QColor::fromRgb(colour));
    painter.drawPolygon(shape);
}

// The arrow lies along the line from its tip at the upper left to its rounded butt at the lower
// right; its pivot ring sits over the middle of the launcher.
QImage arrow() {
    QImage image = PixelArt::canvas(39, 45, Key);
    const QPointF tip(2.5, 2.5), tail(35.5, 42.0), pivot(21.0, 24.5);
    // Unit vectors along the arrow and at right angles to it. As y grows downwards, `across`
    // points to the lower left.
    const QPointF along = (tail - tip) / std::hypot(tail.x() - tip.x(), tail.y() - tip.y());
    const QPointF across(-along.y(), along.x());
    // Turns a distance from the tip and a sideways offset into image coordinates, so the shapes
    // below are described as if the arrow lay straight.
    const auto at = [&](double a, double b) { return tip + along * a + across * b; };
    const double length = std::hypot(tail.x() - tip.x(), tail.y() - tip.y());
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(Qt::NoPen);
        // The barbs at 16 reach further back than the notch at 13, which gives a swept head. The
        // shaft starts at 12, so it overlaps the head without a gap.
        fill(painter, QPolygonF({at(0, 0), at(16, 10), at(13, 3.5), at(13, -3.5), at(16, -10)}),
             Bone);
        fill(painter,
             QPolygonF({at(12, 3.3), at(length - 4, 3.3), at(length - 4, -3.3), at(12, -3.3)}),
             Bone);
        painter.setBrush(QColor::fromRgb(Bone));
        painter.drawEllipse(at(length - 4, 0), 3.6, 3.6);
        painter.setBrush(QColor::fromRgb(Bone));
        // The pivot lies within a tenth of a pixel of the arrow's centre line, so the ring sits
        // evenly on the shaft.
        painter.drawEllipse(pivot, 5.5, 5.5);
        painter.end();
    }
    // Light comes from the upper left: the side of the arrow facing it is lit, the far side in
    // shade, with a lit ridge along the head.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != Bone)
                continue;
            const QPointF offset = QPointF(x + 0.5, y + 0.5) - tip;
            // Signed distance from the centre line. Pixel (8, 14) is offset by (6, 12) from the
            // tip, which gives about 3.1 and so the light tone; values from -1.4 to 1.2 keep the
            // middle tone.
            const double side = offset.x() * across.x() + offset.y() * across.y();
            const double dx = x + 0.5 - pivot.x(), dy = y + 0.5 - pivot.y();
            const double fromPivot = std::hypot(dx, dy);
            // Slightly more than the ring's radius of 5.5, so that its rim is not shaded as part
            // of the shaft. Inside are a dark centre, a darker band up to 2.8, and a ring lit
            // along the diagonal.
            if (fromPivot < 5.6) {
                if (fromPivot < 1.6)
                    image.setPixel(x, y, BoneOutline);
                else if (fromPivot < 2.8)
                    image.setPixel(x, y, BoneMark);
                else if (dx + dy > 2.5)
                    image.setPixel(x, y, BoneShadow);
                else if (dx + dy < -2.5)
                    image.setPixel(x, y, BoneLight);
                continue;
            }
            if (side > 1.2)
                image.setPixel(x, y, BoneLight);
            else if (side < -1.4)
                image.setPixel(x, y, BoneShadow);
        }
    }
    PixelArt::outline(image, Key, BoneOutline, false);
    return image;
}

constexpr QRgb HoodOutline = 0xFF062408;
constexpr QRgb HoodShadow = 0xFF0E4A18;
// Marks the cloak's silhouette for the shading loop and remains as its middle tone.
constexpr QRgb Hood = 0xFF1C7A2C;
constexpr QRgb HoodLight = 0xFF3CA848;
constexpr QRgb HoodTrim = 0xFF7CD070;
constexpr QRgb FaceDark = 0xFF060C08;
constexpr QRgb FaceShade = 0xFF142418;
constexpr QRgb EyeGlow = 0xFFF8E838;
constexpr QRgb EyeCore = 0xFFFFFFE0;
constexpr QRgb Gold = 0xFFE8B830;
constexpr QRgb GoldDark = 0xFF8C5C10;

// A hooded figure in a green cloak, its face lost in shadow but for two glowing eyes.
QImage boss() {
    QImage image = PixelArt::canvas(47, 48, Key);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(Qt::NoPen);
        // The cloak runs to the bottom edge of the image, so the outline closes it at the sides
        // but not below.
        fill(painter, QPolygonF({{1, 48}, {8, 29}, {38, 29}, {46, 48}}), Hood);
        painter.setBrush(QColor::fromRgb(Hood));
        painter.drawEllipse(QPointF(23.5, 20), 15, 17);
        // The hood's peak, falling back to the right.
        fill(painter, QPolygonF({{16, 6}, {26, 0.5}, {34, 2}, {30, 8}}), Hood);
        painter.end();
    }
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != Hood)
                continue;
            const double nx = (x + 0.5 - 23.5) / 20.0, ny = (y + 0.5 - 24.0) / 24.0;
            // At (13, 11) this is about 0.3 + 0.26 = 0.56, the light tone; at (33, 35) it is about
            // -0.54, the shadow.
            const double light = -0.6 * nx - 0.5 * ny;
            if (light > 0.28)
                image.setPixel(x, y, HoodLight);
            else if (light < -0.22)
                image.setPixel(x, y, HoodShadow);
        }
    }
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgb(HoodTrim));
        // Four ellipses from the outside in, each leaving a rim of the one before. Their centres
        // move down as they shrink, so the rims are 1.5, 2.5 and 3.5 pixels at the top but only
        // half a pixel at the bottom, as if the hood hung over the face. The order must stay, as a
        // larger one would hide the smaller.
        painter.drawEllipse(QPointF(23.5, 22), 10.5, 12);
        painter.setBrush(QColor::fromRgb(HoodShadow));
        painter.drawEllipse(QPointF(23.5, 22.5), 9.5, 11);
        painter.setBrush(QColor::fromRgb(FaceShade));
        painter.drawEllipse(QPointF(23.5, 23.5), 8, 9.5);
        painter.setBrush(QColor::fromRgb(FaceDark));
        painter.drawEllipse(QPointF(23.5, 25), 6.5, 7.5);
        // Folds of the cloak.
        painter.setPen(QColor::fromRgb(HoodShadow));
        painter.drawLine(QPointF(13, 38), QPointF(9, 47));
        painter.drawLine(QPointF(34, 38), QPointF(38, 47));
        painter.drawLine(QPointF(23, 40), QPointF(23, 47));
        painter.end();
    }
    // Slanted, glowing eyes and a clasp holding the cloak.
    PixelArt::plot(image, {17, 21},
                   {"yy.....yy", //
                    "yYy...yYy", //
                    ".yy...yy."},
                   {{'y', EyeGlow}, {'Y', EyeCore}});
    // Covers the lower rim of the face opening and ends above the middle fold, which starts at row
    // 40.
    PixelArt::plot(image, {21, 34},
                   {".ggg.", //
                    "gGGgd", //
                    "gGgdd", //
                    ".ddd."},
                   {{'g', Gold}, {'G', 0xFFFFF0A0}, {'d', GoldDark}});
    PixelArt::outline(image, Key, HoodOutline, false);
    return image;
}

} // namespace

namespace SettingPictures {

// The index alone selects the picture, so the order of the cases is part of the interface. Sizes
// differ, for example 39 x 45 for the arrow and 47 x 48 for the hooded figure. Any other index
// gives a null image, which callers can test with isNull().
QImage picture(int index) {
    switch (index) {
    case 0:
        return arrow();
    case 1:
        return Bubbles::sprite(3, Key);
    case 2:
        return boss();
    case 3:
        return Creature::picture(48, Creature::Colour::Green, Creature::Pose::Standing, Key);
    default:
        return {};
    }
}

} // namespace SettingPictures
