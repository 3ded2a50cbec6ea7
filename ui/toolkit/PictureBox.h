#pragma once

#include "ClickTracker.h"

#include <QImage>
#include <QWidget>

// A picture box: it keeps an off-screen image of its contents, drawing goes into the image,
// and refresh() shows it. Pointer events come out as sets of MouseButton bits with the
// position in the box's own pixels.
class PictureBox : public QWidget {
    Q_OBJECT

public:
    PictureBox(QSize size, QColor background, QWidget *parent = nullptr);

    QImage &image() { return mImage; }
    const QImage &image() const { return mImage; }
    void refresh();

signals:
    void mouseDown(int button, float x, float y);
    void mouseMove(int buttons, float x, float y);
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QImage mImage;
    ClickTracker mClick;
};

// The button set of a Qt mouse event as a value of MouseButton bits.
int buttonValue(Qt::MouseButtons buttons);
