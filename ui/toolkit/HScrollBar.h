#pragma once

#include <QScrollBar>

// A horizontal scroll bar that takes the focus by Tab or a click and answers the keys as a
// desktop scroll bar does: Left and Up one step back, Right and Down one step on, Page Up and
// Page Down one large step, Home and End the ends. Each key moves it as a click on the bar
// would, so the same change notification follows.
class HScrollBar : public QScrollBar {
    Q_OBJECT

public:
    explicit HScrollBar(QWidget *parent = nullptr);

    // Ends the repeat of a held press on an arrow or the track, as its release would: a
    // message shown meanwhile takes the release, and the bar would go on stepping under it.
    void stopRepeating() { setRepeatAction(SliderNoAction); }

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
