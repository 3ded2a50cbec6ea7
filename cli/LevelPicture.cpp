#include "LevelPicture.h"

#include "Assets.h"
#include "GridGeometry.h"
#include "LevelDrawing.h"


namespace LevelPicture {

namespace {

// The grid surface's colour, which shows in the end strips of the odd rows.
constexpr QRgb GridBackground = 0xFF1F3A4B;
constexpr QRgb SheetBackground = 0xFF0E1A22;
constexpr QRgb NumberColour = 0xFFE8EEF2;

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

void drawNumber(QImage &image, int number, int centreX, int top) {
    const QString text = QString::number(number);
    const int width = int(text.size()) * (DigitWidth + 1) - 1;
    int x = centreX - width / 2;
    for (QChar c : text) {
        const auto &rows = Digits[c.unicode() - '0'];
        for (int row = 0; row < DigitHeight; ++row)
            for (int col = 0; col < DigitWidth; ++col)
                if (rows[row] & (0x10 >> col))
                    image.setPixel(x + col, top + row, NumberColour);
        x += DigitWidth + 1;
    }
}

SpriteSet sprites() {
    static const std::array<QImage, 16> images = [] {
        std::array<QImage, 16> all;
        for (int code = 0; code < 16; ++code)
            all[std::size_t(code)] = Assets::bubbleSprite(code);
        return all;
    }();
    SpriteSet set{};
    for (std::size_t code = 0; code < 16; ++code)
        set[code] = &images[code];
    return set;
}

} // namespace

QImage level(const LevelCellArray &cells) {
    QImage grid(Grid::Size, QImage::Format_RGB32);
    grid.fill(GridBackground);
    drawLevelImage(cells, grid, sprites());
    return grid;
}

QImage sheet(const std::array<LevelCellArray, 101> &levels) {
    const int tileWidth = Grid::Width + Gap;
    const int tileHeight = LabelHeight + Grid::Height + Gap;
    QImage image(Gap + 10 * tileWidth, Gap + 10 * tileHeight, QImage::Format_RGB32);
    image.fill(SheetBackground);
    for (int level = 1; level <= 100; ++level) {
        const int x = Gap + ((level - 1) % 10) * tileWidth;
        const int y = Gap + ((level - 1) / 10) * tileHeight;
        drawNumber(image, level, x + Grid::Width / 2, y + 1);
        const QImage grid = LevelPicture::level(levels[std::size_t(level)]);
        for (int row = 0; row < Grid::Height; ++row)
            std::copy_n(reinterpret_cast<const QRgb *>(grid.constScanLine(row)), Grid::Width,
                        reinterpret_cast<QRgb *>(image.scanLine(y + LabelHeight + row)) + x);
    }
    return image;
}

QImage scaled(const QImage &image, int factor) {
    QImage out(image.width() * factor, image.height() * factor, image.format());
    for (int y = 0; y < out.height(); ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(image.constScanLine(y / factor));
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            line[x] = in[x / factor];
    }
    return out;
}

} // namespace LevelPicture
