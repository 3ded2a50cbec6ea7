/*
 * Checks the mapping between points and the 68 numbered cells of a staggered 96 by 126 grid, and
 * the drawing of sprites into those cells. Hit testing is compared with a table of cases and then
 * with the drawn cell origins, pixel by pixel. Drawing is tested with sprites whose colours reveal
 * their index, so a misplaced block shows in a plain image comparison. The image-based result then
 * serves as the reference for the raw, stride-based drawing, and a full redraw as the reference
 * for the partial one.
 */
#include "GridGeometry.h"
#include "LevelDrawing.h"
#include "LevelPixels.h"
#include "SpriteCopy.h"

#include <QtTest>

#include <limits>

namespace {

// No coded sprite uses this colour: their blue is 100 or 255, here it is 0x4B. The alpha is 0xFF
// because QImage reports RGB32 pixels as opaque, so values read back compare equal directly.
constexpr QRgb GridBackground = 0xFF1F3A4B;

// Sprite k is filled with a colour that names k, with one odd pixel to show orientation.
std::array<QImage, 16> codedSprites() {
    std::array<QImage, 16> sprites;
    for (int k = 0; k < 16; ++k) {
        sprites[std::size_t(k)] = QImage(12, 14, QImage::Format_RGB32);
        // Sprite 3 gets (30, 225, 100). The largest index, 15, gives (150, 105, 100), so no
        // channel leaves 0 to 255.
        sprites[std::size_t(k)].fill(qRgb(10 * k, 255 - 10 * k, 100));
        // The bottom right corner, so a block drawn mirrored or upside down puts the white pixel
        // elsewhere and fails the comparison.
        sprites[std::size_t(k)].setPixel(11, 13, qRgb(255, 255, 255));
    }
    return sprites;
}

// The set points into the caller's array and owns nothing, so the array must outlive it. Passing a
// temporary and keeping the set would leave dangling pointers, which is why the tests hold the
// sprites in a local.
SpriteSet pointersTo(const std::array<QImage, 16> &sprites) {
    SpriteSet set;
    for (std::size_t k = 0; k < 16; ++k)
        set[k] = &sprites[k];
    return set;
}

// Where the cells fall when walked as a row of 12-pixel cells that moves on to the next
// 14-pixel row as soon as the next cell would end past x = 96, odd rows shifted by 6.
std::array<QPoint, 68> walkedOrigins() {
    // Worked out without cellOrigin, so that the two can be checked against each other. Index 0
    // holds cell 1.
    std::array<QPoint, 68> origins;
    int y = 0;
    int b = 0;
    for (std::size_t i = 0; i < origins.size(); ++i) {
        const int shift = (y / 14) % 2 == 1 ? 6 : 0;
        origins[i] = QPoint(b + shift, y);
        b += 12;
        // b leaves out the shift, so the test adds it. In an even row b = 84 gives exactly 96 and
        // an eighth cell fits; in an odd row it gives 102, so the row ends after seven.
        if (b + shift + 12 > 96) {
            y += 14;
            b = 0;
        }
    }
    return origins;
}

} // namespace

class TestGrid : public QObject {
    Q_OBJECT

private slots:
    // Cells are numbered from 1, row by row, eight in an even row and seven in an odd one. Row 1
    // thus starts at cell 9, row 2 at 16 and row 8 at 61.
    void cellAt_data() {
        QTest::addColumn<float>("x");
        QTest::addColumn<float>("y");
        QTest::addColumn<int>("margin");
        QTest::addColumn<int>("cell"); // 0: no cell
        // Even rows.
        QTest::newRow("even row, first cell, left edge") << 0.f << 0.f << 3 << 1;
        // The wider margin makes no difference here; it shortens the last cell of a row.
        QTest::newRow("even row, first cell, right edge") << 11.f << 0.f << 7 << 1;
        QTest::newRow("even row, column 1 starts at 12") << 12.f << 0.f << 3 << 2;
        QTest::newRow("even row, column 6 ends at 83") << 83.f << 0.f << 7 << 7;
        QTest::newRow("even row, last cell, margin 3 from 84") << 84.f << 0.f << 3 << 8;
        // The last cell answers up to the row's drawn end less the margin: 96 - 3 = 93 here, 96 -
        // 7 = 89 with the wider one. Pixels 94 and 95 are drawn but hit nothing.
        QTest::newRow("even row, last cell, margin 3 up to 93") << 93.f << 0.f << 3 << 8;
        QTest::newRow("even row, margin 3, no cell at 94") << 94.f << 0.f << 3 << 0;
        QTest::newRow("even row, margin 3, no cell at 95") << 95.f << 0.f << 3 << 0;
        QTest::newRow("even row, last cell, margin 7 up to 89") << 89.f << 0.f << 7 << 8;
        QTest::newRow("even row, margin 7, no cell at 90") << 90.f << 0.f << 7 << 0;
        QTest::newRow("even row, margin 7, no cell at 93") << 93.f << 0.f << 7 << 0;
        QTest::newRow("row 8, last cell, both margins") << 84.f << 125.f << 7 << 68;
        // Odd rows.
        QTest::newRow("odd row, undrawn strip is the first cell, margin 3")
            << 0.f << 14.f << 3 << 9;
        QTest::newRow("odd row, undrawn strip is the first cell, margin 7")
            << 0.f << 14.f << 7 << 9;
        // The first cell of an odd row answers over 18 pixels: the 6 of the strip and its own 12.
        QTest::newRow("odd row, first cell up to 17") << 17.f << 14.f << 7 << 9;
        QTest::newRow("odd row, second cell from 18") << 18.f << 14.f << 3 << 10;
        QTest::newRow("odd row, column 5 ends at 77") << 77.f << 27.f << 7 << 14;
        QTest::newRow("odd row, last cell, margin 3 from 78") << 78.f << 14.f << 3 << 15;
        // Odd rows end at 90, so the same margins give 90 - 3 = 87 and 90 - 7 = 83.
        QTest::newRow("odd row, last cell, margin 3 up to 87") << 87.f << 14.f << 3 << 15;
        QTest::newRow("odd row, margin 3, no cell at 88 on the drawn cell")
            << 88.f << 14.f << 3 << 0;
        QTest::newRow("odd row, last cell, margin 7 up to 83") << 83.f << 14.f << 7 << 15;
        QTest::newRow("odd row, margin 7, no cell at 84") << 84.f << 14.f << 7 << 0;
        QTest::newRow("odd row, margin 7, no cell at 87") << 87.f << 14.f << 7 << 0;
        // y 111 is the last line of row 7, and the eight rows 0 to 7 hold 4 * 8 + 4 * 7 = 60
        // cells.
        QTest::newRow("row 7, last cell") << 78.f << 111.f << 3 << 60;
        // Row bands and the surface's edges.
        QTest::newRow("y 13 is row 0") << 0.f << 13.f << 3 << 1;
        QTest::newRow("y 14 is row 1") << 20.f << 14.f << 3 << 10;
        QTest::newRow("y 126 is off the surface") << 0.f << 126.f << 3 << 0;
        QTest::newRow("negative x") << -1.f << 0.f << 3 << 0;
        QTest::newRow("negative y") << 0.f << -1.f << 3 << 0;
        // Rounding alone would turn -0.25 into zero and so into cell 1. Expecting no cell means
        // the sign has to be judged before the rounding.
        QTest::newRow("just below zero") << -0.25f << 5.f << 3 << 0;
        // Fractions round half to even before the division.
        QTest::newRow("11.5 rounds to 12, column 1") << 11.5f << 0.f << 3 << 2;
        QTest::newRow("12.5 rounds to 12, column 1") << 12.5f << 0.f << 3 << 2;
        // At x 30 the odd row's shift leaves 24, which is column 2, hence cell 9 + 2 = 11.
        QTest::newRow("13.5 rounds to 14, row 1") << 30.f << 13.5f << 3 << 11;
        QTest::newRow("125.5 rounds to 126, beyond the last row") << 0.f << 125.5f << 3 << 0;
        QTest::newRow("125.4 stays on row 8") << 0.f << 125.4f << 3 << 61;
        // Values a drag far outside the window may bring.
        const float inf = std::numeric_limits<float>::infinity();
        const float nan = std::numeric_limits<float>::quiet_NaN();
        QTest::newRow("NaN x") << nan << 0.f << 3 << 0;
        QTest::newRow("NaN y") << 0.f << nan << 7 << 0;
        QTest::newRow("infinite x") << inf << 0.f << 3 << 0;
        QTest::newRow("minus infinite y") << 0.f << -inf << 3 << 0;
        // Finite, yet far beyond what an int holds. Converting such a value, a NaN or an infinity
        // to int is undefined in C++, so the range has to be settled first.
        QTest::newRow("huge x") << 3e38f << 0.f << 3 << 0;
        QTest::newRow("denormal x") << 1e-45f << 0.f << 3 << 1;
    }
    void cellAt() {
        QFETCH(float, x);
        QFETCH(float, y);
        QFETCH(int, margin);
        QFETCH(int, cell);
        // Zero can stand for an empty result because no cell has that number.
        QCOMPARE(CellAt(x, y, margin).value_or(0), cell);
    }

    void everyWholePixelHitsItsDrawnCellOrNothing() {
        for (int margin : {Grid::PressMargin, Grid::MoveMargin})
            for (int y = 0; y < Grid::Height; ++y)
                for (int x = 0; x < Grid::Width; ++x) {
                    const std::optional<int> cell = CellAt(float(x), float(y), margin);
                    if (!cell)
                        continue;
                    // Checked before the number is handed to cellOrigin; a failed QVERIFY leaves
                    // the test function at once.
                    QVERIFY(*cell >= 1 && *cell <= 68);
                    const QPoint o = cellOrigin(*cell);
                    QVERIFY2(y >= o.y() && y < o.y() + 14, qPrintable(QString::number(*cell)));
                    // Only the first cell of an odd row also answers in the strip left of it.
                    QVERIFY(x < o.x() + 12 && (x >= o.x() || o.x() == 6));
                }
    }

    void drawLevelPlacesEveryCell() {
        const auto sprites = codedSprites();
        LevelCellArray cells;
        // Neighbours in a row get different codes, so a block drawn one cell off does not match.
        for (int i = 1; i <= 68; ++i)
            cells[i] = quint8(i % 16);
        QImage grid(Grid::Width, Grid::Height, QImage::Format_RGB32);
        grid.fill(GridBackground);
        drawLevelImage(cells, grid, pointersTo(sprites));

        struct Block {
            int cell, left, top;
        };
        // Positions written out by hand: the ends of rows 0 and 1, the start of row 2 and the last
        // cell. Cell 15, for instance, lies at 6 + 6 * 12 = 78.
        for (const Block b : {Block{1, 0, 0}, Block{8, 84, 0}, Block{9, 6, 14}, Block{15, 78, 14},
                              Block{16, 0, 28}, Block{68, 84, 112}}) {
            QCOMPARE(cellOrigin(b.cell), QPoint(b.left, b.top));
            const QImage drawn = grid.copy(b.left, b.top, 12, 14);
            QCOMPARE(drawn, sprites[std::size_t(b.cell % 16)]);
        }
        const std::array<QPoint, 68> walked = walkedOrigins();
        for (int cell = 1; cell <= 68; ++cell) {
            QCOMPARE(cellOrigin(cell), walked[std::size_t(cell - 1)]);
            QCOMPARE(grid.copy(QRect(walked[std::size_t(cell - 1)], QSize(12, 14))),
                     sprites[std::size_t(cell % 16)]);
        }
        // The end strips of the odd rows keep what the image held.
        for (int row = 1; row < 9; row += 2)
            for (int y = 14 * row; y < 14 * row + 14; ++y)
                for (int x : {0, 5, 90, 95})
                    QCOMPARE(grid.pixel(x, y), GridBackground);
    }

    // tarvelo-cli draws its sheet in place, on a surface wider than the grid, from sprites
    // held apart from it: every block's rows land a surface stride apart and are read a sprite
    // stride apart, and nothing outside the grid is touched.
    void rawDrawingKeepsToTheStrides() {
        const auto sprites = codedSprites();
        LevelCellArray cells;
        // 7 and 16 share no factor, so any 16 cells in a row use all 16 codes.
        for (int i = 1; i <= 68; ++i)
            cells[i] = quint8(i * 7 % 16);
        QImage expected(Grid::Size, QImage::Format_RGB32);
        expected.fill(GridBackground);
        drawLevelImage(cells, expected, pointersTo(sprites));

        constexpr qsizetype SpriteStride = 20;
        constexpr qsizetype Stride = 130;
        constexpr int Left = 7;
        constexpr int Top = 3;
        constexpr int Height = Top + Grid::Height + 2;
        // The 8 spare words after each 12-pixel sprite row stay magenta, a colour no sprite has,
        // so reading with the wrong stride shows up on the surface.
        std::vector<quint32> spriteWords(16 * 14 * SpriteStride, 0xFFFF00FF);
        SpritePixelSet set{};
        for (std::size_t k = 0; k < 16; ++k) {
            quint32 *first = spriteWords.data() + k * 14 * SpriteStride;
            for (int y = 0; y < 14; ++y)
                for (int x = 0; x < 12; ++x)
                    first[y * SpriteStride + x] = sprites[k].pixel(x, y);
            set[k] = {first, SpriteStride};
        }
        std::vector<quint32> surface(Stride * Height, GridBackground);
        // Strides count 32-bit words, not bytes. The grid's first pixel is word 3 * 130 + 7 = 397.
        drawLevelPixels(cells, surface.data() + Top * Stride + Left, Stride, set);
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Stride; ++x) {
                const bool inside =
                    x >= Left && x < Left + Grid::Width && y >= Top && y < Top + Grid::Height;
                // The reference is asked for a pixel just inside the grid, as its coordinates are
                // valid nowhere else.
                const QRgb want = inside ? expected.pixel(x - Left, y - Top) : GridBackground;
                if (surface[std::size_t(y * Stride + x)] != want)
                    QFAIL(qPrintable(QString("x %1 y %2").arg(x).arg(y)));
            }
    }

    // Drawn over the cells it shows, the grid copies only the blocks whose code changed: a
    // block marked by hand stays where its code stayed, and the rest is the new level whole.
    void drawingOverShownCellsCopiesOnlyTheChanged() {
        const auto sprites = codedSprites();
        LevelCellArray before;
        LevelCellArray after;
        for (int i = 1; i <= 68; ++i) {
            before[i] = quint8(i % 16);
            // Every third cell changes, by an odd step or an even one.
            after[i] = quint8(i % 3 == 0 ? (i + (i % 2 ? 2 : 5)) % 16 : i % 16);
        }
        QImage grid(Grid::Size, QImage::Format_RGB32);
        grid.fill(GridBackground);
        drawLevelImage(before, grid, pointersTo(sprites));
        // Cell 1 keeps its code and cell 3 changes; both are marked.
        const QRgb mark = qRgb(0xFF, 0x00, 0xFF);
        for (int cell : {1, 3})
            grid.setPixel(cellOrigin(cell) + QPoint(5, 5), mark);
        // Cell 3 goes from code 3 to 5, so its block is copied again and the mark vanishes. Cell 1
        // keeps code 1, and its mark must survive.
        drawLevelImage(after, grid, pointersTo(sprites), &before);

        QImage whole(Grid::Size, QImage::Format_RGB32);
        whole.fill(GridBackground);
        drawLevelImage(after, whole, pointersTo(sprites));
        whole.setPixel(cellOrigin(1) + QPoint(5, 5), mark);
        QCOMPARE(grid, whole);
    }

    void emptyLevelDrawsFlatBlocks() {
        std::array<QImage, 16> sprites = codedSprites();
        // Filling the whole sprite also removes its white corner, so an empty block has one colour
        // and can be counted.
        sprites[0].fill(qRgb(0x28, 0x38, 0x48));
        QImage grid(Grid::Width, Grid::Height, QImage::Format_RGB32);
        grid.fill(GridBackground);
        drawLevelImage(LevelCellArray{}, grid, pointersTo(sprites));
        int empty = 0, background = 0;
        for (int y = 0; y < grid.height(); ++y)
            for (int x = 0; x < grid.width(); ++x)
                (grid.pixel(x, y) == qRgb(0x28, 0x38, 0x48) ? empty : background) += 1;
        QCOMPARE(empty, 68 * 12 * 14);
        // Four odd rows, each with two strips of 6 by 14 pixels: 672. With the 11424 of the blocks
        // that makes 96 * 126.
        QCOMPARE(background, 4 * 2 * 6 * 14);
    }

    void stretchBltDoublesEveryPixel() {
        QImage sprite(12, 14, QImage::Format_RGB32);
        // Each pixel gets a colour of its own, at most 220 red and 234 green, so a swapped,
        // shifted or blended pixel is noticed.
        for (int y = 0; y < 14; ++y)
            for (int x = 0; x < 12; ++x)
                sprite.setPixel(x, y, qRgb(x * 20, y * 18, 7));
        QImage preview(24, 28, QImage::Format_RGB32);
        preview.fill(GridBackground);
        StretchBlt(preview, sprite);
        for (int y = 0; y < 28; ++y)
            for (int x = 0; x < 24; ++x)
                QCOMPARE(preview.pixel(x, y), sprite.pixel(x / 2, y / 2));
    }
};

// QImage works without a GUI application, so this test needs no display.
QTEST_GUILESS_MAIN(TestGrid)
#include "tst_grid.moc"
