/*
 * Turns pointer input and commands into changes of the level held in memory. Presses and drags
 * share one path: the point becomes a cell, which the left button paints and the right one reads
 * into the current bubble. State is changed before the surface is told to redraw, because the
 * redraw calls carry no data.
 */
#include "LevelEditor.h"

#include "GridGeometry.h"
#include "LevelRecords.h"

LevelEditor::LevelEditor(EditorState &state, EditingSurface &surface)
    : mState(state)
    , mSurface(surface) {}

void LevelEditor::gridMouseDown(int button, float x, float y) {
    actOnGrid(button, x, y, Grid::PressMargin);
}

void LevelEditor::gridMouseMove(int buttons, float x, float y) {
    actOnGrid(buttons, x, y, Grid::MoveMargin);
}

// Only a lone left or lone right button acts; both together, the middle one or none do nothing.
void LevelEditor::actOnGrid(int buttons, float x, float y, int margin) {
    if (buttons != MouseButton::Left && buttons != MouseButton::Right)
        return;
    const std::optional<int> cell = CellAt(x, y, margin);
    if (!cell)
        return;
    if (buttons == MouseButton::Left)
        PaintCell(*cell);
    else
        PickCell(*cell);
}

void LevelEditor::PaintCell(int cell) {
    mState.LevelCells[cell] = mState.CurrentBubble;
    mSurface.DrawLevel();
}

void LevelEditor::PickCell(int cell) {
    mState.CurrentBubble = mState.LevelCells[cell];
    mSurface.ShowCurrentBubble();
}

void LevelEditor::SelectBubble(int index) {
    mState.CurrentBubble = quint8(index);
    mSurface.ShowCurrentBubble();
}

void LevelEditor::FillLevel() {
    mState.LevelCells.bytes.fill(mState.CurrentBubble);
    mSurface.DrawLevel();
}

void LevelEditor::RandomLevel() {
    for (int i = 1; i <= LevelCellCount; ++i) {
        // The first draw gives 0..29, and 14 and above become 0, so code 0 dominates: 0.5 gives 15
        // and then 0, while 0.41 gives 12 and goes to the second draw.
        int v = int(mRandom.next() * 30);
        if (v > 13)
            v = 0;
        // Items 10..13 are drawn again among 0..12, which keeps them rare.
        if (v > 9)
            v = int(mRandom.next() * 13);
        mState.LevelCells[i] = quint8(v);
    }
    mSurface.DrawLevel();
}

void LevelEditor::CopySkeleton() {
    mState.SkeletonBuffer = PackLevelCells(mState.LevelCells);
    mState.SkeletonLevel = quint8(mSurface.levelShown());
    mSurface.setSkeletonFrame(true);
}

// Reads the buffer without clearing it, so one copy can be pasted repeatedly.
void LevelEditor::PasteSkeleton() {
    mState.LevelCells = UnpackLevelRecord(mState.SkeletonBuffer);
    mSurface.DrawLevel();
}
