#include "SettingsMenus.h"

#include "BM1.h"
#include "toolkit/ClickLabel.h"
#include "toolkit/ImageControl.h"
#include "toolkit/Toolkit.h"

#include <QAction>
#include <QMenu>

SettingsMenus::SettingsMenus(EditorState &state, BM1 &window)
    : mState(state)
    , mWindow(window) {}

void SettingsMenus::markLoadedValues() {
    mWindow.mnuTracking[std::size_t(trackingEntry(mState.TrackingFlag))]->setChecked(true);
    mWindow.mnuBubbleNumbers[mState.BubbleGroupSize]->setChecked(true);
}

void SettingsMenus::connectControls() {
    for (int i = 0; i < 4; ++i)
        QObject::connect(mWindow.Image1[std::size_t(i)], &ImageControl::clicked, &mWindow,
                         [this, i] { Image1Click(i); });
    QObject::connect(mWindow.Label3, &ClickLabel::clicked, &mWindow, [this] { Image1Click(1); });
    for (int n = 1; n <= 9; ++n)
        QObject::connect(mWindow.mnuBubbleNumbers[std::size_t(n)], &QAction::triggered, &mWindow,
                         [this, n] { mnuBubbleNumbersClick(n); });
    for (int n = 0; n < 2; ++n)
        QObject::connect(mWindow.mnuTracking[std::size_t(n)], &QAction::triggered, &mWindow,
                         [this, n] { mnuTrackingClick(n); });
}

void SettingsMenus::Image1Click(int index) {
    switch (index) {
    case 0:
        popUpMenu(mWindow.mnuBubblePointer1);
        break;
    case 1:
        for (int n = 1; n <= 9; ++n)
            mWindow.mnuBubbleNumbers[std::size_t(n)]->setChecked(false);
        if (mState.BubbleGroupSize > 9)
            mState.BubbleGroupSize = 9;
        if (mState.BubbleGroupSize == 0)
            mState.BubbleGroupSize = 1;
        mWindow.mnuBubbleNumbers[mState.BubbleGroupSize]->setChecked(true);
        popUpMenu(mWindow.mnuBubblePopper);
        break;
    case 2:
        showMessage(&mWindow, QStringLiteral("Χτυπήματα που απαιτούνται για τον αρχηγό."),
                    QStringLiteral("Αρχηγός"));
        break;
    case 3:
        showMessage(&mWindow, QStringLiteral("Αριθμός ζωών/κέρμα στην εκκίνηση.      "),
                    QStringLiteral("Κέρματα"));
        break;
    default:
        break;
    }
}

// Qt has already toggled the chosen entry when this runs; the marks are set again from the
// value, so choosing the marked entry leaves it marked.
void SettingsMenus::mnuBubbleNumbersClick(int n) {
    if (n == 0)
        return;
    mWindow.mnuBubbleNumbers[mState.BubbleGroupSize]->setChecked(false);
    mState.BubbleGroupSize = quint8(n);
    mWindow.mnuBubbleNumbers[mState.BubbleGroupSize]->setChecked(true);
}

void SettingsMenus::mnuTrackingClick(int n) {
    mWindow.mnuTracking[std::size_t(trackingEntry(mState.TrackingFlag))]->setChecked(false);
    mState.TrackingFlag = quint8(n == 0 ? 1 : 0);
    mWindow.mnuTracking[std::size_t(trackingEntry(mState.TrackingFlag))]->setChecked(true);
}
