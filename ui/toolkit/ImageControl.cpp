/*
 * Paints a fixed-size picture, scaled without smoothing, and reports a left click on it.
 */
#include "ImageControl.h"

#include <QMouseEvent>
#include <QPainter>

ImageControl::ImageControl(const QImage &picture, QWidget *parent)
    : QWidget(parent)
    , mPicture(picture) {
    setFixedSize(picture.size());
    setFocusPolicy(Qt::NoFocus);
}

void ImageControl::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(rect(), mPicture);
}

void ImageControl::mousePressEvent(QMouseEvent *event) {
    mClick.press(event);
}

void ImageControl::mouseReleaseEvent(QMouseEvent *event) {
    // release() is tested first so that it runs even while unclickable: it clears the press and
    // accepts the event.
    if (mClick.release(this, event) && mClickable)
        emit clicked();
}
