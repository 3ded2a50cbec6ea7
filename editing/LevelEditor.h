#pragma once

#include "EditorState.h"
#include "MouseButton.h"
#include "RandomSource.h"

// What the editing operations need of the window: the grid and preview redrawn, the level
// shown, and the frame that marks the skeleton's level.
class EditingSurface {
public:
    virtual ~EditingSurface() = default;
    virtual void DrawLevel() = 0;
    virtual void ShowCurrentBubble() = 0;
    virtual int levelShown() const = 0;
    virtual void setSkeletonFrame(bool framed) = 0;
};

// The operations that change the level in memory. None of them touches the ROM file.
class LevelEditor {
public:
    LevelEditor(EditorState &state, EditingSurface &surface);

    // The grid's press uses the narrow right margin, a drag the wide one.
    void gridMouseDown(int button, float x, float y);
    void gridMouseMove(int buttons, float x, float y);

    void PaintCell(int cell);
    void PickCell(int cell);
    void SelectBubble(int index);
    void FillLevel();
    void RandomLevel();
    void CopySkeleton();
    void PasteSkeleton();

private:
    void actOnGrid(int buttons, float x, float y, int margin);

    EditorState &mState;
    EditingSurface &mSurface;
    RandomSource mRandom;
};
