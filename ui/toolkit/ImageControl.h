#pragma once

#include "ClickTracker.h"

#include <QImage>
#include <QWidget>

// An image control: a picture with transparent parts drawn over whatever lies behind it, a
// tooltip and a click. Made unclickable, it takes no click but keeps its pointer, which a
// widget that Qt disables would drop.
class ImageControl : public QWidget {
    Q_OBJECT

public:
    ImageControl(const QImage &picture, QWidget *parent = nullptr);

    void setClickable(bool clickable) { mClickable = clickable; }
    bool isClickable() const { return mClickable; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QImage mPicture;
    ClickTracker mClick;
    bool mClickable = true;
};
