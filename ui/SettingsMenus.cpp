#include "SettingsMenus.h"

#include "BM1.h"
#include "UserTexts.h"
#include "toolkit/Toolkit.h"

#include <QAction>
#include <QMenu>

SettingsMenus::SettingsMenus(EditorState &state, BM1 &window)
    : mState(state)
    , mWindow(window) {}

void SettingsMenus::showMarks() {
    const GameValueInfo &groupSize = gameValueInfo(GameValue::GroupSize);
    for (int n = groupSize.lowest; n <= groupSize.highest; ++n)
        mWindow.mnuBubbleNumbers[std::size_t(n)]->setChecked(n == mState.BubbleGroupSize);
    // Entry 0 is "yes", entry 1 "no".
    mWindow.mnuTracking[0]->setChecked(mState.TrackingFlag == 1);
    mWindow.mnuTracking[1]->setChecked(mState.TrackingFlag != 1);
}

void SettingsMenus::Image1Click(int index) {
    switch (index) {
    case 0:
        popUpMenu(mWindow.mnuBubblePointer1);
        break;
    case 1:
        popUpMenu(mWindow.mnuBubblePopper);
        break;
    case 2:
        showMessage(&mWindow, QStringLiteral("Χτυπήματα που απαιτούνται για τον αρχηγό."),
                    UserTexts::bossCaption());
        break;
    case 3:
        showMessage(&mWindow, QStringLiteral("Αριθμός ζωών/κέρμα στην εκκίνηση.      "),
                    UserTexts::creditsCaption());
        break;
    default:
        break;
    }
}

// Qt has already toggled the chosen entry when these run; the marks are set again from the
// values, so choosing the marked entry leaves it marked.
void SettingsMenus::mnuBubbleNumbersClick(int n) {
    Q_ASSERT(n >= 1 && n <= 9); // the menu has no entry 0
    mState.BubbleGroupSize = quint8(n);
    showMarks();
}

void SettingsMenus::mnuTrackingClick(int n) {
    mState.TrackingFlag = quint8(n == 0 ? 1 : 0);
    showMarks();
}
