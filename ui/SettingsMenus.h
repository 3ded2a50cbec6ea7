#pragma once

#include "EditorState.h"

class BM1;

// The game-wide values' pictures, pop-ups and check marks: exactly one entry of each checked
// menu carries the mark, the one that matches the value held.
class SettingsMenus {
public:
    SettingsMenus(EditorState &state, BM1 &window);

    // Marks the values just read from the ROM; no entry carries a mark before.
    void markLoadedValues();
    void connectControls();

    void Image1Click(int index);
    void mnuBubbleNumbersClick(int n);
    void mnuTrackingClick(int n);

private:
    static int trackingEntry(int flag) { return flag == 1 ? 0 : 1; }

    EditorState &mState;
    BM1 &mWindow;
};
