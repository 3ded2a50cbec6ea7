/*
 * Draws each sprite pixel by pixel, mostly from the geometry of one disc. sprite() makes the
 * canvas and chooses a painter by code; the painters ask inDisc() and onRim() where a pixel lies
 * and leave the background showing outside the disc. Plain and rainbow bubbles get their tones
 * from a light model over a Ramp, while the ring items fill the disc with rimmedItem() first and
 * then draw their motif over it. The cross is the exception: it ignores the disc and runs from
 * corner to corner.
 */
#include "Bubbles.h"

#include <array>
#include <cmath>

namespace {

using PixelArt::Field;

// Five tones of one bubble colour, from the outline to the glint.
struct Ramp {
    QRgb outline, shadow, base, light, shine;
};

constexpr Ramp Black = {0xFF08080C, 0xFF24242C, 0xFF3C3C48, 0xFF64646F, 0xFFC0C0CC};
constexpr Ramp Red = {0xFF580810, 0xFFA81020, 0xFFE02830, 0xFFF87868, 0xFFFFE0D8};
constexpr Ramp Yellow = {0xFF685000, 0xFFC89800, 0xFFF8D810, 0xFFFFF070, 0xFFFFFFE8};
constexpr Ramp Green = {0xFF084010, 0xFF108C28, 0xFF28C840, 0xFF88F080, 0xFFF0FFE8};
constexpr Ramp Purple = {0xFF380858, 0xFF6C20A8, 0xFFA448E0, 0xFFD098F8, 0xFFF8E8FF};
constexpr Ramp Orange = {0xFF682000, 0xFFC85008, 0xFFF88420, 0xFFFFB860, 0xFFFFF0D8};
constexpr Ramp Blue = {0xFF081870, 0xFF1040C0, 0xFF2C7CF8, 0xFF78B8FF, 0xFFE8F4FF};
constexpr Ramp Silver = {0xFF50505C, 0xFF9090A0, 0xFFBCBCC8, 0xFFE4E4EC, 0xFFFFFFFF};
constexpr Ramp Brown = {0xFF381808, 0xFF704018, 0xFF9C6030, 0xFFC89060, 0xFFFFF0E0};

constexpr QRgb White = 0xFFF8F8F8;
constexpr QRgb RimShadow = 0xFFA8A8BC;

// Pixels per row of the 12 px disc, for rows 1..12; rows 0 and 13 stay empty.
constexpr std::array<int, 14> RowWidth = {0, 4, 8, 10, 10, 12, 12, 12, 12, 10, 10, 8, 4, 0};

// The range test comes first because onRim() and besideRim() probe neighbours that may lie off the
// sprite, where RowWidth has no entry. Row 1 is 4 wide, so its margin is (12 - 4) / 2 = 4 and x =
// 4..7 is inside; a width of 0 gives margin 6 and an empty row. Widths have to be even to stay
// centred.
bool inDisc(int x, int y) {
    if (y < 0 || y >= Bubbles::Height || x < 0 || x >= Bubbles::Width)
        return false;
    const int margin = (Bubbles::Width - RowWidth[std::size_t(y)]) / 2;
    return x >= margin && x < Bubbles::Width - margin;
}

bool onRim(int x, int y) {
    // A disc pixel is rim when one of its four direct neighbours is outside; in row 2, which spans
    // x = 2..9, that makes 2, 3, 8 and 9 rim.
    return inDisc(x, y) &&
           (!inDisc(x - 1, y) || !inDisc(x + 1, y) || !inDisc(x, y - 1) || !inDisc(x, y + 1));
}

bool besideRim(int x, int y) {
    if (!inDisc(x, y) || onRim(x, y))
        return false;
    // Diagonal neighbours count here, unlike in onRim(), so the band has no gaps where the rim
    // steps.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (onRim(x + dx, y + dy))
                return true;
    return false;
}

// How much light a point of the sphere catches, the light coming from the upper left.
double lightAt(int x, int y) {
    const double nx = (x + 0.5 - 6.0) / 6.0;
    const double ny = (y + 0.5 - 7.0) / 6.0;
    // The pixel centre is placed on a sphere of radius 6 around (6, 7); nz is its height towards
    // the viewer. The clamp at 0 keeps the square root from yielding NaN for a point beyond the
    // radius.
    const double nz = std::sqrt(std::max(0.0, 1.0 - nx * nx - ny * ny));
    const double lx = -0.5, ly = -0.6, lz = 0.62;
    const double length = std::sqrt(lx * lx + ly * ly + lz * lz);
    return (nx * lx + ny * ly + nz * lz) / length;
}

// The lower right of a rim sits in shade, which keeps a white ring from looking flat.
bool rimInShade(int x, int y) {
    // Reduces to x + y > 16: in the bottom row of the disc x = 4 is still lit and x = 5 is shaded.
    return (x + 0.5 - 6.0) + (y + 0.5 - 7.0) > 4.0;
}

bool isShine(int x, int y) {
    return (x == 3 && y == 3) || (x == 4 && y == 3) || (x == 3 && y == 4);
}

QRgb shadedTone(const Ramp &ramp, int x, int y) {
    if (isShine(x, y))
        return ramp.shine;
    // Pixel (4, 4) gets about 0.92 and is light, (6, 7) about 0.53 and is base, (9, 10) about
    // -0.29 and is shadow.
    const double light = lightAt(x, y);
    if (light > 0.78)
        return ramp.light;
    if (light > 0.30)
        return ramp.base;
    return ramp.shadow;
}

void shadedBubble(QImage &image, const Ramp &ramp) {
    for (int y = 0; y < Bubbles::Height; ++y)
        for (int x = 0; x < Bubbles::Width; ++x)
            if (inDisc(x, y))
                image.setPixel(x, y, onRim(x, y) ? ramp.outline : shadedTone(ramp, x, y));
}

// Six patches around the middle, each shaded in its own colour, inside a grey rim.
void rainbowBubble(QImage &image) {
    struct Patch {
        double x, y;
        const Ramp *ramp;
    };
    static const std::array<Patch, 6> patches = {{{3.5, 4.0, &Yellow},
                                                  {8.0, 3.5, &Red},
                                                  {9.5, 7.5, &Green},
                                                  {7.5, 11.0, &Blue},
                                                  {3.0, 10.5, &Brown},
                                                  {1.5, 7.0, &Purple}}};
    for (int y = 0; y < Bubbles::Height; ++y) {
        for (int x = 0; x < Bubbles::Width; ++x) {
            if (!inDisc(x, y))
                continue;
            if (onRim(x, y)) {
                image.setPixel(x, y, rimInShade(x, y) ? Silver.outline : Silver.shadow);
                continue;
            }
            const Patch *nearest = &patches[0];
            // Starts above any possible distance, so the first patch is always taken. The strict
            // comparison below leaves a tie with the patch listed earlier.
            double best = 1e9;
            for (const Patch &patch : patches) {
                const double d = (x + 0.5 - patch.x) * (x + 0.5 - patch.x) +
                                 (y + 0.5 - patch.y) * (y + 0.5 - patch.y);
                if (d < best) {
                    best = d;
                    nearest = &patch;
                }
            }
            // Patches only choose the ramp; light and glint follow the whole bubble, so the six
            // colours read as one sphere.
            image.setPixel(x, y, shadedTone(*nearest->ramp, x, y));
        }
    }
}

// A white ring filled with `inside`; items 10..13 and the empty ring 15 start from it.
void rimmedItem(QImage &image, QRgb inside) {
    for (int y = 0; y < Bubbles::Height; ++y) {
        for (int x = 0; x < Bubbles::Width; ++x) {
            if (!inDisc(x, y))
                continue;
            if (onRim(x, y))
                image.setPixel(x, y, rimInShade(x, y) ? RimShadow : White);
            else
                image.setPixel(x, y, inside);
        }
    }
}

void flameItem(QImage &image) {
    rimmedItem(image, 0xFF20142A);
    PixelArt::plot(image, {0, 0},
                   {"............", //
                    "............", //
                    "......r.....", //
                    ".....rr.....", //
                    ".....rrr....", //
                    "....rrorr...", //
                    "...rroorr...", //
                    "...rooyoor..", //
                    "..rroyyyor..", //
                    "..rooyyyor..", //
                    "...rooyorr..", //
                    "....rrrr...."},
                   {{'r', 0xFFE02018}, {'o', 0xFFF88818}, {'y', 0xFFFFF050}});
}

void splitItem(QImage &image) {
    rimmedItem(image, 0xFF8830C8);
    for (int y = 0; y < Bubbles::Height; ++y) {
        for (int x = 0; x < Bubbles::Width; ++x) {
            if (!inDisc(x, y) || onRim(x, y))
                continue;
            // The edge of the dark part steps every two columns: x = 4 and 5 start it at y = 9, x
            // = 6 and 7 at y = 10. The order of the tests matters, since the middle band takes
            // what is left from y = 7 down.
            if (y >= 9 + (x / 2) % 2)
                image.setPixel(x, y, 0xFF1838A0);
            else if (y >= 7)
                image.setPixel(x, y, 0xFF68C0F8);
            else if (x + y <= 6)
                image.setPixel(x, y, 0xFFC080F0);
        }
    }
}

void starItem(QImage &image) {
    rimmedItem(image, 0xFF0C4418);
    PixelArt::plot(image, {0, 0},
                   {"............", //
                    "............", //
                    ".....y......", //
                    ".....yy.....", //
                    ".....yy.....", //
                    "....yYYy....", //
                    ".yyyYYYYy...", //
                    "...yYYYYyyy.", //
                    "....yYYy....", //
                    ".....yy.....", //
                    ".....yy.....", //
                    "......y....."},
                   {{'y', 0xFFF8D018}, {'Y', 0xFFFFF8A8}});
}

void gemItem(QImage &image) {
    rimmedItem(image, 0xFF681020);
    PixelArt::plot(image, {0, 0},
                   {"............", //
                    "............", //
                    "............", //
                    ".....oo.....", //
                    "....ohOo....", //
                    "...ohOOOo...", //
                    "..oOOOOOOo..", //
                    "..oOOOOOOd..", //
                    "...oOOOOd...", //
                    "....oOOd....", //
                    ".....od....."},
                   {{'o', 0xFFE06810}, {'O', 0xFFF89828}, {'h', 0xFFFFD890}, {'d', 0xFFB04808}});
}

void emptyRing(QImage &image) {
    // The inside is Field whatever background sprite() was given, so the two match only with the
    // default.
    rimmedItem(image, Field);
    for (int y = 0; y < Bubbles::Height; ++y)
        for (int x = 0; x < Bubbles::Width; ++x)
            if (besideRim(x, y))
                image.setPixel(x, y, 0xFF8C1418);
}

// Both full diagonals of the cell, one pixel in every row.
void cross(QImage &image) {
    for (int y = 0; y < Bubbles::Height; ++y) {
        // Rounds y * 11 / 13 to the nearest integer by adding half the divisor: y = 0 gives 0, y =
        // 6 gives 145 / 26 = 5, y = 13 gives 11.
        const int x =
            (y * (Bubbles::Width - 1) * 2 + (Bubbles::Height - 1)) / ((Bubbles::Height - 1) * 2);
        image.setPixel(x, y, 0xFFFF0000);
        image.setPixel(Bubbles::Width - 1 - x, y, 0xFFFF0000);
    }
}

} // namespace

namespace Bubbles {

QImage sprite(int code, QRgb background) {
    QImage image = PixelArt::canvas(Width, Height, background);
    // Indexed by code; entry 0 is a null pointer that the range test below keeps from being read.
    // Code 0, like a code outside 0..15, matches no branch and returns the bare canvas.
    static const std::array<const Ramp *, 9> ramps = {nullptr, &Black,  &Red,  &Yellow, &Green,
                                                      &Purple, &Orange, &Blue, &Silver};
    if (code >= 1 && code <= 8)
        shadedBubble(image, *ramps[std::size_t(code)]);
    else if (code == 9)
        rainbowBubble(image);
    else if (code == 10)
        flameItem(image);
    else if (code == 11)
        splitItem(image);
    else if (code == 12)
        starItem(image);
    else if (code == 13)
        gemItem(image);
    else if (code == 14)
        cross(image);
    else if (code == 15)
        emptyRing(image);
    return image;
}

} // namespace Bubbles
