// The editor's own paths: drawing a level, and painting, browsing and saving end to end
// through its window.
#include "BM1.h"
#include "BenchEditor.h"
#include "BlockCopy.h"
#include "GridGeometry.h"
#include "LevelDrawing.h"
#include "ProgramFlow.h"
#include "Steps.h"
#include "toolkit/PictureBox.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>

namespace {

class DrawLevelImageStep : public Step {
public:
    DrawLevelImageStep() { mGrid.fill(QColor(0x1F, 0x3A, 0x4B)); }
    void run(long count) override {
        for (long i = 0; i < count; ++i)
            drawLevelImage(mCells, mGrid, mBlocks.sprites());
    }

private:
    BlockCopy mBlocks;
    QImage mGrid{Grid::Width, Grid::Height, QImage::Format_RGB32};
    LevelCellArray mCells = BlockCopy::fullLevel();
};

// The editor started on the sample ROM and shown, its first paint done.
class EditorStep : public Step {
public:
    EditorStep() {
        if (mEditor.run.window)
            flushPostedEvents();
    }
    std::string problem() const override {
        return mEditor.rom.isValid() && mEditor.run.window
                   ? std::string()
                   : "the editor did not start on the sample ROM";
    }

protected:
    BM1 &window() { return *mEditor.run.window; }
    ProgramFlow &flow() { return *mEditor.run.flow; }
    bool ended() const { return mEditor.run.flow->hasEnded(); }

private:
    StartedEditor mEditor;
};

// A left-button drag over row 0, alternating between cells 2 and 4 so that every move lands
// on another cell, and every move changes that cell as a drag over a level does: the code in
// hand flips between 5 and 6 every second move (a byte stored, not a click on the palette).
// The mouse event goes through QApplication as the platform's would; the posted update
// request is then delivered, which runs Picture1's paintEvent and the flush of the window's
// backing store, exactly as the event loop would do next.
class PointerMoveStep : public EditorStep {
public:
    PointerMoveStep() {
        if (!problem().empty())
            return;
        flushPostedEvents();
        mCounter = std::make_unique<PaintCounter>(window().Picture1);
        for (std::size_t k = 0; k < mAt.size(); ++k)
            mGlobal[k] = window().Picture1->mapToGlobal(mAt[k]);
    }
    void run(long count) override {
        PictureBox *grid = window().Picture1;
        const long before = mCounter->paints;
        auto &state = const_cast<EditorState &>(flow().state());
        for (long i = 0; i < count; ++i) {
            state.CurrentBubble = mCodes[mMoves++ / 2 % 2];
            QMouseEvent move(QEvent::MouseMove, mAt[mNext], mGlobal[mNext], Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(grid, &move);
            QCoreApplication::sendPostedEvents();
            mNext ^= 1;
        }
        // Counted per stretch: another window shown meanwhile may have repainted the grid too.
        mMissed = mMissed || mCounter->paints - before != count;
    }
    std::string fault() const override {
        return mMissed ? "a pointer move did not repaint the grid exactly once" : std::string();
    }

private:
    std::unique_ptr<PaintCounter> mCounter;
    std::array<QPointF, 2> mAt{QPointF(20, 5), QPointF(40, 5)};
    std::array<QPointF, 2> mGlobal;
    std::size_t mNext = 0;
    std::array<quint8, 2> mCodes{5, 6};
    long mMoves = 0;
    bool mMissed = false;
};

// Alternates between levels 2 and 3. The repaints that the change asks for are left to the
// event loop, which folds them into one; they are delivered after the clock stops.
class LevelChangeStep : public EditorStep {
public:
    void run(long count) override {
        QScrollBar *bar = window().HScroll1;
        for (long i = 0; i < count; ++i) {
            bar->setValue(mLevel);
            mLevel ^= 1;
        }
    }
    void settle() override { flushPostedEvents(); }
    std::string fault() const override {
        return ended() ? "the editor ended while browsing" : std::string();
    }

private:
    int mLevel = 2;
};

// A real click on the save button: the level shown and the four game-wide bytes are written.
class SaveAllStep : public EditorStep {
public:
    void run(long count) override {
        QPushButton *button = window().Command1;
        for (long i = 0; i < count; ++i)
            button->click();
    }
    void settle() override { flushPostedEvents(); }
};

} // namespace

std::unique_ptr<Step> drawLevelStep() {
    return std::make_unique<DrawLevelImageStep>();
}

std::unique_ptr<Step> pointerMoveStep() {
    return std::make_unique<PointerMoveStep>();
}

std::unique_ptr<Step> levelChangeStep() {
    return std::make_unique<LevelChangeStep>();
}

std::unique_ptr<Step> saveAllStep() {
    return std::make_unique<SaveAllStep>();
}
