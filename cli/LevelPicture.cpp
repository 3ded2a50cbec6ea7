#include "LevelPicture.h"

#include "BubblePixels.h"
#include "GridGeometry.h"
#include "LevelPixels.h"

#include <algorithm>

namespace LevelPicture {

namespace {

// The grid surface's colour, which shows in the end strips of the odd rows.
constexpr quint32 GridBackground = 0xFF1F3A4B;
constexpr quint32 SheetBackground = 0xFF0E1A22;
constexpr quint32 NumberColour = 0xFFE8EEF2;

constexpr int Gap = 6;
constexpr int DigitWidth = 5;
constexpr int DigitHeight = 7;
constexpr int LabelHeight = DigitHeight + 4;

// A 5 x 7 pixel figure for each digit, one row a line, the leftmost pixel in bit 4.
constexpr quint8 Digits[10][DigitHeight] = {
    {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}, {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E},
    {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}, {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E},
    {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}, {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E},
    {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}, {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08},
    {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}, {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C},
};

void drawNumber(Picture &picture, int number, int centreX, int top) {
    const QString text = QString::number(number);
    const int width = int(text.size()) * (DigitWidth + 1) - 1;
    int x = centreX - width / 2;
    for (QChar c : text) {
        const auto &rows = Digits[c.unicode() - '0'];
        for (int row = 0; row < DigitHeight; ++row)
            for (int col = 0; col < DigitWidth; ++col)
                if (rows[row] & (0x10 >> col))
                    picture.line(top + row)[x + col] = NumberColour;
        x += DigitWidth + 1;
    }
}

} // namespace

Picture level(const LevelCellArray &cells) {
    Picture grid(Grid::Width, Grid::Height, GridBackground);
    drawLevelPixels(cells, grid.pixels.data(), grid.width, BubblePixels::all());
    return grid;
}

Picture sheet(const std::array<LevelCellArray, 101> &levels) {
    const int tileWidth = Grid::Width + Gap;
    const int tileHeight = LabelHeight + Grid::Height + Gap;
    Picture picture(Gap + 10 * tileWidth, Gap + 10 * tileHeight, SheetBackground);
    for (int level = 1; level <= 100; ++level) {
        const int x = Gap + ((level - 1) % 10) * tileWidth;
        const int y = Gap + ((level - 1) / 10) * tileHeight;
        drawNumber(picture, level, x + Grid::Width / 2, y + 1);
        // Drawn in place on the grid's own colour, as level() draws it; the sheet's rows lie a
        // sheet's width apart.
        for (int row = 0; row < Grid::Height; ++row)
            std::fill_n(picture.line(y + LabelHeight + row) + x, Grid::Width, GridBackground);
        drawLevelPixels(levels[std::size_t(level)], picture.line(y + LabelHeight) + x,
                        picture.width, BubblePixels::all());
    }
    return picture;
}

} // namespace LevelPicture
