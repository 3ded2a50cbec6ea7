// Drawing a full level into the grid image, against the bare copies of its 68 sprite blocks.
#include "Assets.h"
#include "BenchNames.h"
#include "GridGeometry.h"
#include "LevelDrawing.h"
#include "SpriteCopy.h"

#include <benchmark/benchmark.h>

#include <QImage>

#include <array>
#include <cstring>

namespace {

// Every cell holds a bubble; the cost does not depend on which.
LevelCellArray fullLevel() {
    LevelCellArray cells;
    for (int i = 1; i <= LevelCellCount; ++i)
        cells[i] = quint8(1 + i % 15);
    return cells;
}

struct DrawFixture {
    std::array<QImage, 16> spriteImages;
    SpriteSet sprites{};
    QImage grid{Grid::Width, Grid::Height, QImage::Format_RGB32};
    LevelCellArray cells = fullLevel();

    DrawFixture() {
        grid.fill(QColor(0x1F, 0x3A, 0x4B));
        for (std::size_t k = 0; k < spriteImages.size(); ++k) {
            // As the palette boxes hold them.
            spriteImages[k] = Assets::bubbleSprite(int(k)).convertToFormat(QImage::Format_RGB32);
            sprites[k] = &spriteImages[k];
        }
    }
};

void drawLevel(benchmark::State &state) {
    DrawFixture f;
    for (auto _ : state) {
        DrawLevel(f.cells, f.grid, f.sprites);
        benchmark::DoNotOptimize(f.grid.constBits());
        benchmark::ClobberMemory();
    }
}

// The least that drawing must do: the same blocks to the same places, 14 rows of 48 bytes
// each, with every pointer and position worked out before the clock starts.
void copyBlocksWithMemcpy(benchmark::State &state) {
    DrawFixture f;
    uchar *target = f.grid.bits();
    const qsizetype targetLine = f.grid.bytesPerLine();
    std::array<const uchar *, LevelCellCount> sources{};
    std::array<uchar *, LevelCellCount> places{};
    for (int i = 1; i <= LevelCellCount; ++i) {
        const QPoint origin = cellOrigin(i);
        sources[std::size_t(i - 1)] = f.sprites[f.cells[i]]->constBits();
        places[std::size_t(i - 1)] = target + origin.y() * targetLine + origin.x() * 4;
    }
    const qsizetype sourceLine = f.spriteImages[0].bytesPerLine();
    constexpr std::size_t rowBytes = Sprite::Width * 4;
    for (auto _ : state) {
        for (std::size_t c = 0; c < places.size(); ++c)
            for (int row = 0; row < Sprite::Height; ++row)
                std::memcpy(places[c] + row * targetLine, sources[c] + row * sourceLine, rowBytes);
        benchmark::DoNotOptimize(target);
        benchmark::ClobberMemory();
    }
}

} // namespace

BENCHMARK(drawLevel)->Name(BenchName::DrawLevel);
BENCHMARK(copyBlocksWithMemcpy)->Name(BenchName::DrawLevelBaseline);
