#pragma once

#include <QMouseEvent>
#include <QWidget>

// Turns a press and a release into a click: the left button pressed on the widget and
// released over it. Both events are taken, so that they never reach the window underneath.
class ClickTracker {
public:
    void press(QMouseEvent *event) {
        mPressed = event->button() == Qt::LeftButton;
        event->accept();
    }

    bool release(const QWidget *widget, QMouseEvent *event) {
        const bool click = mPressed && event->button() == Qt::LeftButton &&
                           widget->rect().contains(event->position().toPoint());
        mPressed = false;
        event->accept();
        return click;
    }

private:
    bool mPressed = false;
};
