// The editor's own paths, end to end through its window: painting, browsing and saving.
#include "BM1.h"
#include "BenchEditor.h"
#include "BenchNames.h"
#include "ProgramFlow.h"
#include "toolkit/PictureBox.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>

namespace {

bool started(benchmark::State &state, const StartedEditor &editor) {
    if (!editor.rom.isValid() || !editor.run.window) {
        state.SkipWithError("the editor did not start on the sample ROM");
        return false;
    }
    flushPostedEvents();
    return true;
}

// A left-button drag over row 0, alternating between cells 2 and 4 so that every move lands
// on another cell. The mouse event goes through QApplication as the platform's would; the
// posted update request is then delivered, which runs Picture1's paintEvent and the flush of
// the window's backing store, exactly as the event loop would do next.
void pointerMove(benchmark::State &state) {
    StartedEditor editor;
    if (!started(state, editor))
        return;
    BM1 &w = *editor.run.window;
    editor.run.flow->editor().SelectBubble(5);
    flushPostedEvents();
    PaintCounter counter(w.Picture1);
    const std::array<QPointF, 2> at{QPointF(20, 5), QPointF(40, 5)};
    const std::array<QPointF, 2> global{w.Picture1->mapToGlobal(at[0]),
                                        w.Picture1->mapToGlobal(at[1])};
    std::size_t k = 0;
    for (auto _ : state) {
        QMouseEvent move(QEvent::MouseMove, at[k], global[k], Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(w.Picture1, &move);
        QCoreApplication::sendPostedEvents();
        k ^= 1;
    }
    if (counter.paints != long(state.iterations()))
        state.SkipWithError("a pointer move did not repaint the grid exactly once");
}

// Alternates between levels 2 and 3. The repaints that the change asks for are left to the
// event loop, which folds them into one; they are delivered after the clock stops.
void levelChange(benchmark::State &state) {
    StartedEditor editor;
    if (!started(state, editor))
        return;
    QScrollBar *bar = editor.run.window->HScroll1;
    int level = 2;
    for (auto _ : state) {
        bar->setValue(level);
        level ^= 1;
    }
    flushPostedEvents();
    if (editor.run.flow->hasEnded())
        state.SkipWithError("the editor ended while browsing");
}

// A real click on the save button: the level shown and the four game-wide bytes are written.
void saveAll(benchmark::State &state) {
    StartedEditor editor;
    if (!started(state, editor))
        return;
    QPushButton *button = editor.run.window->Command1;
    for (auto _ : state)
        button->click();
    flushPostedEvents();
}

} // namespace

BENCHMARK(pointerMove)->Name(BenchName::PointerMove);
BENCHMARK(levelChange)->Name(BenchName::LevelChange);
BENCHMARK(saveAll)->Name(BenchName::SaveAll);
