#pragma once

#include "EditorState.h"

class BM1;

// The game-wide values' pictures, pop-ups and check marks: exactly one entry of each checked
// menu carries the mark, the one that matches the value held.
class SettingsMenus {
public:
    SettingsMenus(EditorState &state, BM1 &window);

    // Sets every check mark from the values held: on the matching entry, off all others.
    void showMarks();

    void Image1Click(int index);
    void mnuBubbleNumbersClick(int n);
    void mnuTrackingClick(int n);

private:
    EditorState &mState;
    BM1 &mWindow;
};
