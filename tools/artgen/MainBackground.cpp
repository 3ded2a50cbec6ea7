/*
 * Paints the window's backdrop into one image, each object by its own function, with later ones
 * covering earlier ones where they meet. The steel dome and the sack are first filled with
 * QPainter in a single colour, then shaded by loops that look for exactly that colour, which is
 * why smoothing is switched off there. Ropes and bricks are set pixel by pixel from a tone
 * computed for each position. All coordinates are fixed numbers, so parts that touch, such as the
 * posts, the wheels and the bricks, have to be moved together.
 */
#include "MainBackground.h"

#include "PixelArt.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

using PixelArt::Field;

// Golden rope, from the groove between strands to the lit crest.
constexpr std::array<QRgb, 5> Rope = {0xFF3C2408, 0xFF86560E, 0xFFC48C1C, 0xFFEAB838, 0xFFFCE68C};

// Shared by the palette panel and the level plaque, so both change together.
constexpr QRgb PanelFill = 0xFF1E2A3A;
constexpr QRgb PanelEdge = 0xFF4A5A70;

// A rope lying along u, `profile` giving its tone across its thickness. The strands wind at
// 45 degrees, each one a light crest followed by a dark groove every five pixels.
template <typename Put> void rope(int from, int to, const std::vector<int> &profile, Put put) {
    // Indexed by (u + v) % 5, so the pattern shifts by one pixel along the rope for each pixel
    // across it. On a tone of 3, u + v = 5 gives 3 - 2 = 1, a groove, and u + v = 8 gives 3 + 1 =
    // 4, the crest. u must not be negative, as the remainder would then be a negative index.
    static constexpr std::array<int, 5> twist = {-2, -1, 0, 1, 1};
    for (int u = from; u <= to; ++u) {
        for (int v = 0; v < int(profile.size()); ++v) {
            int tone = profile[std::size_t(v)];
            // The two outer rows skip the twist, so a profile that starts and ends in 0 gets an
            // unbroken dark edge.
            if (v > 0 && v + 1 < int(profile.size()))
                tone += twist[std::size_t((u + v) % 5)];
            // The profiles below stay within 0 to 4 by themselves; the clamp keeps the index valid
            // for one with an inner tone of 0, 1 or 4.
            put(u, v, Rope[std::size_t(std::clamp(tone, 0, 4))]);
        }
    }
}

// Both x0 and x1 are painted; y is the top row and the profile runs downwards from it.
void horizontalRope(QImage &image, int x0, int x1, int y, const std::vector<int> &profile) {
    rope(x0, x1, profile, [&](int u, int v, QRgb c) { image.setPixel(u, y + v, c); });
}

// The same with the axes swapped: the profile runs to the right from x.
void verticalRope(QImage &image, int x, int y0, int y1, const std::vector<int> &profile) {
    rope(y0, y1, profile, [&](int u, int v, QRgb c) { image.setPixel(x + v, u, c); });
}

// The number of entries is the rope's thickness, 8 and 4 pixels. The brighter tones come first, so
// horizontal ropes are lit from above and vertical ones from the left.
const std::vector<int> ThickRope = {0, 2, 3, 3, 3, 2, 2, 0};
const std::vector<int> ThinRope = {0, 3, 2, 0};

void frame(QImage &image) {
    verticalRope(image, 99, 3, 208, ThickRope);
    verticalRope(image, 203, 3, 208, ThickRope);
    horizontalRope(image, 99, 210, 3, ThickRope);
    // Spans just the gap between the posts: the left one covers x 99 to 106 and the right one 203
    // to 210.
    horizontalRope(image, 107, 202, 167, ThinRope);
    // Knots where the beam meets the posts.
    for (int x : {98, 202}) {
        // Ten pixels square on ropes eight pixels thick, so a knot stands out by one pixel on each
        // side: x 98 to 107 over a post at 99 to 106.
        PixelArt::plot(
            image, {x, 2},
            {".oooooooo.", //
             "oLLlllllco", //
             "oLlllllcco", //
             "olllllccco", //
             "olllllccco", //
             "ollllcccco", //
             "olllcccddo", //
             "occcccdddo", //
             "ocdddddddo", //
             ".oooooooo."},
            {{'o', Rope[0]}, {'d', Rope[1]}, {'c', Rope[2]}, {'l', Rope[3]}, {'L', Rope[4]}});
    }
}

// The palette and the preview sit in a sunken panel edged with thin rope.
void palettePanel(QImage &image) {
    QPainter painter(&image);
    painter.fillRect(QRect(219, 11, 38, 158), PanelFill);
    painter.end();
    // The ropes lie on the rim of the filled area, not around it: the fill covers x 219 to 256 and
    // y 11 to 168, and the lower rope takes rows 165 to 168.
    horizontalRope(image, 219, 256, 11, ThinRope);
    horizontalRope(image, 219, 256, 165, ThinRope);
    verticalRope(image, 219, 11, 168, ThinRope);
    verticalRope(image, 253, 11, 168, ThinRope);
}

// A dark plaque behind the level number, edged in gold.
void levelPlaque(QImage &image) {
    QPainter painter(&image);
    painter.setPen(QColor::fromRgb(Rope[2]));
    painter.setBrush(QColor::fromRgb(PanelFill));
    // With a one pixel pen the outline reaches one pixel past the rectangle's size, so the plaque
    // covers x 21 to 79 and y 0 to 48. The lines and studs below rely on these edges.
    painter.drawRect(QRect(21, 0, 58, 48));
    painter.setPen(QColor::fromRgb(Rope[1]));
    // The bottom and right edges are redrawn darker, and a pale line runs just inside the top and
    // left ones, which makes the plaque look raised.
    painter.drawLine(22, 48, 79, 48);
    painter.drawLine(79, 1, 79, 48);
    painter.setPen(QColor::fromRgb(PanelEdge));
    painter.drawLine(22, 1, 78, 1);
    painter.drawLine(22, 1, 22, 47);
    painter.end();
    for (QPoint stud : {QPoint(21, 0), QPoint(79, 0), QPoint(21, 48), QPoint(79, 48)})
        image.setPixel(stud, Rope[4]);
}

constexpr QRgb StoneMortar = 0xFF181C24;

// Fills everything from row 209 down. With the present height of 223 that is 14 rows, two full
// courses of 7, the second shifted by half a brick.
void bricks(QImage &image) {
    const int top = 209, courseHeight = 7, brickWidth = 22;
    for (int y = top; y < MainBackground::Height; ++y) {
        const int course = (y - top) / courseHeight;
        const int inCourse = (y - top) % courseHeight;
        const int offset = course % 2 ? brickWidth / 2 : 0;
        for (int x = 0; x < MainBackground::Width; ++x) {
            const int brick = (x + offset) / brickWidth;
            const int inBrick = (x + offset) % brickWidth;
            // The first row of a course and the first column of a brick are mortar, so a visible
            // stone measures 21 x 6 pixels.
            if (inCourse == 0 || inBrick == 0) {
                image.setPixel(x, y, StoneMortar);
                continue;
            }
            // Each stone its own shade of grey blue, with a few specks.
            const int tint = PixelArt::noise(brick, course, 7) % 24 - 12;
            // The tint is -12 to 11 and depends on brick and course alone, so it is constant
            // within a stone. Level starts at 100 to 123, the lit edge raises it to at most 163
            // and the dark edge lowers it to at least 64, so the three channels below stay within
            // 0 to 255.
            int level = 0x70 + tint;
            if (inCourse == 1 || inBrick == 1)
                level += 0x28;
            else if (inCourse == courseHeight - 1 || inBrick == brickWidth - 1)
                level -= 0x24;
            else if (PixelArt::noise(x, y, 3) < 28)
                level -= 0x14;
            image.setPixel(x, y, qRgb(level - 8, level, level + 14));
        }
    }
}

constexpr QRgb Tyre = 0xFF14141C;
constexpr QRgb WoodDark = 0xFF5A2C14;
constexpr QRgb Wood = 0xFF8C4422;
constexpr QRgb WoodLight = 0xFFB86434;
// Also the marker by which the dome's shading finds its pixels, so nothing else in that area may
// have this colour before the loop has run.
constexpr QRgb Steel = 0xFF6C7890;
constexpr QRgb SteelLight = 0xFFA8B4C8;
constexpr QRgb SteelDark = 0xFF3C4458;

void wheel(QImage &image, QPointF centre) {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgb(Tyre));
    painter.drawEllipse(centre, 7.5, 7.5);
    painter.setBrush(QColor::fromRgb(WoodLight));
    painter.drawEllipse(centre, 5.5, 5.5);
    painter.setBrush(QColor::fromRgb(Wood));
    painter.drawEllipse(centre, 4, 4);
    painter.setPen(QColor::fromRgb(WoodDark));
    // Each line crosses the whole wheel, so four of them, 45 degrees apart, show eight spokes. The
    // starting angle of 22.5 degrees keeps them all off the horizontal and vertical.
    for (int spoke = 0; spoke < 4; ++spoke) {
        const double angle = spoke * M_PI / 4 + M_PI / 8;
        const QPointF reach(std::cos(angle) * 5, std::sin(angle) * 5);
        painter.drawLine(centre - reach, centre + reach);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgb(Rope[3]));
    painter.drawEllipse(centre, 1.6, 1.6);
    painter.end();
}

void launcher(QImage &image) {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // The steel dome that carries the arrow's pivot, on a brass ring.
    painter.setPen(QColor::fromRgb(SteelDark));
    painter.setBrush(QColor::fromRgb(Steel));
    painter.drawEllipse(QRect(138, 171, 34, 26));
    painter.end();
    // Only the plain steel is shaded; the dark outline and the backdrop around the dome do not
    // match and stay as they are.
    for (int y = 171; y < 197; ++y) {
        for (int x = 138; x < 173; ++x) {
            if (image.pixel(x, y) != Steel)
                continue;
            // Zero at (150, 178) and growing towards the upper left. At (143, 177) it is 7 / 17 +
            // 1 / 13, about 0.49, which gives the light steel.
            const double light = -(x - 150.0) / 17 - (y - 178.0) / 13;
            if (light > 0.9)
                image.setPixel(x, y, 0xFFD8E0EC);
            else if (light > 0.45)
                image.setPixel(x, y, SteelLight);
            else if (light < -0.9)
                image.setPixel(x, y, SteelDark);
        }
    }
    // Three rows make the ring, dark, bright and medium, with a glint at every fifth pixel.
    for (int x = 140; x <= 170; ++x) {
        image.setPixel(x, 183, Rope[1]);
        image.setPixel(x, 184, x % 5 == 0 ? Rope[4] : Rope[3]);
        image.setPixel(x, 185, Rope[2]);
    }
    painter.begin(&image);
    // Beginning again resets the painter's state, so the hint has to be set once more.
    painter.setRenderHint(QPainter::Antialiasing, false);
    // The cart: a wooden body banded with gold.
    painter.setPen(QColor::fromRgb(WoodDark));
    painter.setBrush(QColor::fromRgb(Wood));
    // Drawn after the dome, whose lower part it hides from row 186 on.
    painter.drawRoundedRect(QRect(128, 186, 54, 14), 3, 3);
    painter.setPen(Qt::NoPen);
    painter.fillRect(QRect(130, 187, 51, 2), WoodLight);
    painter.fillRect(QRect(129, 191, 53, 2), Rope[3]);
    painter.fillRect(QRect(129, 193, 53, 1), Rope[1]);
    painter.end();
    for (int x = 131; x < 181; x += 6)
        image.setPixel(x, 191, Rope[4]);
    // The wheels come last to cover the cart's lower edge. They reach down to y = 209, where the
    // bricks begin.
    wheel(image, {139.5, 201.5});
    wheel(image, {171.5, 201.5});
}

constexpr std::array<QRgb, 4> Burlap = {0xFF3A2410, 0xFF7A5228, 0xFFA87840, 0xFFD0A468};

// The sack is drawn on its own layer, so that its outline does not touch the rope behind it.
void sack(QImage &image) {
    using PixelArt::Key;
    // The shapes leave a margin of one pixel on every side, because the outline can only colour
    // pixels inside the layer.
    QImage layer = PixelArt::canvas(29, 24, Key);
    QPainter painter(&layer);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgb(Burlap[2]));
    painter.drawEllipse(QRect(1, 5, 27, 18));
    painter.drawRect(QRect(10, 2, 9, 5));
    painter.drawEllipse(QRect(7, 1, 15, 4));
    painter.end();
    for (int y = 0; y < layer.height(); ++y) {
        for (int x = 0; x < layer.width(); ++x) {
            if (layer.pixel(x, y) != Burlap[2])
                continue;
            // At (8, 8) this is 6 / 14 + 6 / 10, about 1.03, the lit tone; at (20, 20) it is the
            // same below zero, the shaded one.
            const double light = -(x - 14.0) / 14 - (y - 14.0) / 10;
            QRgb colour = Burlap[2];
            if (light > 0.6)
                colour = Burlap[3];
            else if (light < -0.55)
                colour = Burlap[1];
            // The weave of the cloth.
            if ((x + y) % 4 == 0 && PixelArt::noise(x, y, 11) < 120)
                colour = colour == Burlap[3] ? Burlap[2] : Burlap[1];
            layer.setPixel(x, y, colour);
        }
    }
    // The cord round its neck, and a patch.
    for (int x = 9; x <= 19; ++x)
        layer.setPixel(x, 5, (x % 2) ? Rope[3] : Rope[1]);
    PixelArt::plot(layer, {5, 12},
                   {"pppp", //
                    "pPPp", //
                    "pPPp", //
                    "pppp"},
                   {{'p', Burlap[1]}, {'P', 0xFF8C6A3C}});
    PixelArt::outline(layer, Key, Burlap[0], false);
    // The layer's 24 rows end at row 208, so the sack rests on the bricks, in front of the left
    // post.
    PixelArt::blit(image, {89, 185}, layer, Key);
}

// A few faint sparkles in the open field, away from every control.
void sparkles(QImage &image) {
    // Each place needs at least one pixel to the image's edge on all sides, because the arms are
    // set without a bounds check.
    static constexpr std::array<QPoint, 9> places = {{{8, 55},
                                                      {88, 24},
                                                      {90, 62},
                                                      {213, 44},
                                                      {212, 128},
                                                      {14, 188},
                                                      {62, 176},
                                                      {86, 132},
                                                      {240, 176}}};
    for (const QPoint &at : places) {
        image.setPixel(at, 0xFF7C90B0);
        for (QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)})
            image.setPixel(at + step, 0xFF3C5070);
    }
}

} // namespace

namespace MainBackground {

// The sack must follow the frame, as it covers part of the left post. The bricks come last and
// overwrite whatever reaches row 209 or below.
QImage picture() {
    QImage image = PixelArt::canvas(Width, Height, Field);
    sparkles(image);
    levelPlaque(image);
    palettePanel(image);
    frame(image);
    launcher(image);
    sack(image);
    bricks(image);
    return image;
}

} // namespace MainBackground
