// Drawing a full level into the grid image, against the bare copies of its 68 sprite blocks.
#include "BenchNames.h"
#include "BlockCopy.h"
#include "GridGeometry.h"
#include "LevelDrawing.h"

#include <benchmark/benchmark.h>

#include <QImage>

namespace {

// Both benchmarks build their own copy of this state, with the same full level and fill colour, so
// their times differ only by the drawing method.
struct DrawFixture {
    BlockCopy blocks;
    QImage grid{Grid::Width, Grid::Height, QImage::Format_RGB32};
    LevelCellArray cells = BlockCopy::fullLevel();

    DrawFixture() { grid.fill(QColor(0x1F, 0x3A, 0x4B)); }
};

void drawLevel(benchmark::State &state) {
    DrawFixture f;
    for (auto _ : state) {
        DrawLevel(f.cells, f.grid, f.blocks.sprites());
        // Escaping the pixel pointer and then clobbering memory forces each pass's writes to be
        // kept; constBits() reads the pointer without detaching the image.
        benchmark::DoNotOptimize(f.grid.constBits());
        benchmark::ClobberMemory();
    }
}

void copyBlocksWithMemcpy(benchmark::State &state) {
    DrawFixture f;
    // Runs once ahead of the timed loop, so the floor counts copy() alone.
    f.blocks.prepare(f.cells, f.grid);
    for (auto _ : state) {
        f.blocks.copy();
        benchmark::DoNotOptimize(f.grid.constBits());
        benchmark::ClobberMemory();
    }
}

} // namespace

BENCHMARK(drawLevel)->Name(BenchName::DrawLevel);
BENCHMARK(copyBlocksWithMemcpy)->Name(BenchName::DrawLevelBaseline);
