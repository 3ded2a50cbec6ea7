#include "CliRun.h"
#include "RomFixture.h"
#include "SampleRom.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The figures as a reader sees them, drawn here by hand: what the sheet's labels must show,
// whatever the drawing code holds.
const char *const Figures[10][7] = {
    {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."},
    {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."},
    {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"},
    {"#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###."},
    {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."},
    {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."},
    {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."},
    {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."},
    {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."},
    {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."},
};

// A tile is its label (a line of 7-pixel figures with two pixels around) over the 96 x 126
// grid, six pixels apart, ten to a row.
constexpr int Gap = 6;
constexpr int TileWidth = 96 + Gap;
constexpr int TileHeight = 11 + 126 + Gap;

// The number the label of a tile shows, read figure by figure from its lit pixels; -1 when a
// figure is none of the ten.
int labelOf(const QImage &sheet, int tile, int scale) {
    const int left = Gap + (tile % 10) * TileWidth;
    const int top = Gap + (tile / 10) * TileHeight + 1;
    const QRgb lit = qRgb(0xE8, 0xEE, 0xF2);
    const auto on = [&](int x, int y) {
        return sheet.pixel(x * scale + scale / 2, y * scale + scale / 2) == lit;
    };
    // The label stands centred over the grid: try it as one, two and three figures, and take
    // the reading that explains every lit pixel of the band.
    for (int figures = 1; figures <= 3; ++figures) {
        const int width = figures * 6 - 1;
        const int start = left + 48 - width / 2;
        bool outside = false;
        for (int x = left; x < left + 96 && !outside; ++x)
            for (int y = top; y < top + 7 && !outside; ++y)
                outside = (x < start || x >= start + width) && on(x, y);
        if (outside)
            continue;
        int number = 0;
        for (int f = 0; f < figures && number >= 0; ++f) {
            int digit = -1;
            for (int d = 0; d < 10 && digit < 0; ++d) {
                bool same = true;
                for (int row = 0; row < 7 && same; ++row)
                    for (int col = 0; col < 5 && same; ++col)
                        same = on(start + 6 * f + col, top + row) == (Figures[d][row][col] == '#');
                if (same)
                    digit = d;
            }
            number = digit < 0 ? -1 : number * 10 + digit;
        }
        if (number >= 0)
            return number;
    }
    return -1;
}

} // namespace

class TestAtlas : public QObject {
    Q_OBJECT

private slots:
    // Every tile, the last one too, at the sheet's own size and scaled.
    void everyTileIsLabelledWithItsLevel_data() {
        QTest::addColumn<int>("scale");
        QTest::newRow("scale 1") << 1;
        QTest::newRow("scale 3") << 3;
    }
    void everyTileIsLabelledWithItsLevel() {
        QFETCH(int, scale);
        QTemporaryDir dir;
        const QString rom = QDir(dir.path()).filePath("rom.sfc");
        RomFixture::writeFile(rom, SampleRom::withInternalHeader(SampleRom::image()));
        const QString png = QDir(dir.path()).filePath("all.png");
        const CliResult result =
            runCli({"render", rom, "--all", "--scale", QString::number(scale), "-o", png});
        QCOMPARE(result.status, 0);
        const QImage sheet = QImage(png).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(sheet.size(), QSize(Gap + 10 * TileWidth, Gap + 10 * TileHeight) * scale);
        for (int tile = 0; tile < 100; ++tile)
            QCOMPARE(labelOf(sheet, tile, scale), tile + 1);
    }
};

QTEST_GUILESS_MAIN(TestAtlas)
#include "tst_atlas.moc"
