/*
 * Shows an off-screen image that callers draw into through image(). refresh() queues a repaint,
 * which copies the whole image to the widget. Mouse events leave as signals, their buttons
 * translated by buttonValue().
 */
#include "PictureBox.h"

#include "MouseButton.h"

#include <QMouseEvent>
#include <QPainter>

int buttonValue(Qt::MouseButtons buttons) {
    return (buttons & Qt::LeftButton ? MouseButton::Left : 0) |
           (buttons & Qt::RightButton ? MouseButton::Right : 0) |
           (buttons & Qt::MiddleButton ? MouseButton::Middle : 0);
}

PictureBox::PictureBox(QSize size, QColor background, QWidget *parent)
    : QWidget(parent)
    , mImage(size, QImage::Format_RGB32) {
    mImage.fill(background);
    setFixedSize(size);
    // The image has no alpha and covers the whole widget, so Qt need not clear the background
    // before each paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
}

void PictureBox::refresh() {
    update();
}

void PictureBox::paintEvent(QPaintEvent *) {
    // On a scaled desktop the image grows by whole pixels: no smoothing.
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(rect(), mImage);
}

void PictureBox::mousePressEvent(QMouseEvent *event) {
    mClick.press(event);
    const QPointF p = event->position();
    emit mouseDown(buttonValue(event->button()), float(p.x()), float(p.y()));
}

void PictureBox::mouseMoveEvent(QMouseEvent *event) {
    const QPointF p = event->position();
    // buttons() holds every button still down, so left and right together give Left | Right;
    // mouseDown carries just the button that went down.
    emit mouseMove(buttonValue(event->buttons()), float(p.x()), float(p.y()));
}

void PictureBox::mouseReleaseEvent(QMouseEvent *event) {
    if (mClick.release(this, event))
        emit clicked();
}
