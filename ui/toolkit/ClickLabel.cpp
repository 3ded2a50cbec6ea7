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
    // The label breaks lines at a line feed alone; the caption is made on every change of
    // level, so its text is built in one pass rather than copied and searched again.
    QString shown(caption.size(), Qt::Uninitialized);
    QChar *out = shown.data();
    for (qsizetype i = 0; i < caption.size(); ++i)
        if (caption[i] != QLatin1Char('\r') || i + 1 >= caption.size() ||
            caption[i + 1] != QLatin1Char('\n'))
            *out++ = caption[i];
    shown.truncate(out - shown.constData());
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
