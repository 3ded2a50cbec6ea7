#include "ClickLabel.h"

#include <QMouseEvent>

ClickLabel::ClickLabel(QWidget *parent)
    : QLabel(parent) {
    setAutoFillBackground(false);
    setTextFormat(Qt::PlainText);
    setFocusPolicy(Qt::NoFocus);
    setBorderStyle(0);
}

void ClickLabel::setCaption(const QString &caption) {
    mCaption = caption;
    QString shown = caption;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    setText(shown);
}

void ClickLabel::setBorderStyle(int style) {
    // Every change of level sets the border again; restyling an unchanged frame costs a relayout.
    if (style == mBorderStyle && frameShape() == (style == 1 ? QFrame::Box : QFrame::NoFrame))
        return;
    mBorderStyle = style;
    setFrameStyle(style == 1 ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
    setLineWidth(1);
}

void ClickLabel::mousePressEvent(QMouseEvent *event) {
    mClick.press(event);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent *event) {
    if (mClick.release(this, event))
        emit clicked();
}
