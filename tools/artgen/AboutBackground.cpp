/*
 * Paints the About picture from back to front on a single image: the tile field first, then the
 * two pads, the shadow, the creatures with the motion marks, and the heart. Each step overwrites
 * pixels of the ones before it, so the order of calls in picture() is part of the drawing. Pads
 * and creatures are made on a layer with Key as its background and then blitted with that same
 * Key. The tones chosen here are flat colours, and ArtSet fails to store the result above 256 of
 * them.
 */
#include "AboutBackground.h"

#include "Creature.h"
#include "PixelArt.h"

#include <QPainter>

namespace {

using PixelArt::Key;

constexpr QRgb Deep = 0xFF1A3894;
constexpr QRgb Tile = 0xFF2A52BC;
constexpr QRgb TileLight = 0xFF4672D8;
constexpr QRgb TileDark = 0xFF2242A4;

// Rounded squares of 14 px on a 17 px pitch, lit along their top and left edges.
void tiles(QImage &image) {
    constexpr int pitch = 17, size = 14, start = 1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Adding pitch before subtracting start keeps the operand of % from going negative at
            // x = 0. That column gives u = 16, a gap; x = 1 gives 0, the lit edge; x = 14 gives
            // 13, the dark edge; x = 15 and 16 are gap again.
            const int u = (x + pitch - start) % pitch, v = (y + pitch - start) % pitch;
            QRgb colour = Deep;
            if (u < size && v < size) {
                const bool corner = (u == 0 || u == size - 1) && (v == 0 || v == size - 1);
                if (!corner) {
                    colour = Tile;
                    if (u == 0 || v == 0)
                        colour = TileLight;
                    else if (u == size - 1 || v == size - 1)
                        colour = TileDark;
                }
            }
            image.setPixel(x, y, colour);
        }
    }
}

constexpr QRgb PadOutline = 0xFF0A3C10;
constexpr QRgb PadSide = 0xFF1E7A24;
constexpr QRgb PadTop = 0xFF3CB840;
constexpr QRgb PadShine = 0xFF7CE070;

// A flat oval pad seen from slightly above: a lit top over a darker side.
void pad(QImage &image, QRect top) {
    // One spare pixel on each side of the pad leaves room for the outline; the other three rows
    // are the height by which the side shows below the top.
    QImage layer = PixelArt::canvas(top.width() + 2, top.height() + 5, Key);
    QPainter painter(&layer);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgb(PadSide));
    painter.drawEllipse(QRect(1, 4, top.width(), top.height()));
    // Closes the notches left at both ends between the two ellipses, which are three rows apart.
    painter.drawRect(QRect(1, top.height() / 2 + 1, top.width(), 3));
    painter.setBrush(QColor::fromRgb(PadTop));
    painter.drawEllipse(QRect(1, 1, top.width(), top.height()));
    painter.setBrush(QColor::fromRgb(PadShine));
    painter.drawEllipse(QRect(top.width() / 5, 2, top.width() / 3, 2));
    painter.end();
    PixelArt::outline(layer, Key, PadOutline, false);
    PixelArt::blit(image, top.topLeft() - QPoint(1, 1), layer, Key);
}

// A shadow cast on a pad by the creature above it.
void shadow(QImage &image, QRect area) {
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const double dx = (x + 0.5 - area.center().x()) / (area.width() / 2.0);
            const double dy = (y + 0.5 - area.center().y()) / (area.height() / 2.0);
            // The outline test reads what pad() already drew, so the pad must come first and its
            // dark edge survives the shadow.
            if (dx * dx + dy * dy <= 1.0 && image.pixel(x, y) != PadOutline)
                image.setPixel(x, y, PadSide);
        }
}

void heart(QImage &image, QPoint at) {
    PixelArt::plot(image, at,
                   {".oo.oo.", //
                    "oWppppo", //
                    "oppppPo", //
                    ".opppo.", //
                    "..opo..", //
                    "...o..."},
                   {{'o', 0xFF801840}, {'p', 0xFFF870A8}, {'P', 0xFFC84080}, {'W', 0xFFFFE0F0}});
}

void blitCreature(QImage &image, QPoint at, int size, Creature::Colour colour,
                  Creature::Pose pose) {
    PixelArt::blit(image, at, Creature::picture(size, colour, pose, Key), Key);
}

} // namespace

namespace AboutBackground {

QImage picture() {
    QImage image = PixelArt::canvas(Width, Height, Deep);
    tiles(image);
    pad(image, QRect(8, 121, 62, 13));
    pad(image, QRect(146, 104, 60, 12));
    shadow(image, QRect(29, 124, 20, 5));
    // The green one jumps, a few motion marks under its feet.
    blitCreature(image, {22, 76}, 34, Creature::Colour::Green, Creature::Pose::Jumping);
    for (int x : {30, 39, 48})
        for (int y = 113; y <= 116; ++y)
            image.setPixel(x, y, 0xFFB8D4FF);
    blitCreature(image, {159, 76}, 34, Creature::Colour::Blue, Creature::Pose::Standing);
    heart(image, {196, 84});
    return image;
}

} // namespace AboutBackground
