#include "ValueList.h"

#include <QWheelEvent>

ValueList::ValueList(QWidget *parent)
    : QComboBox(parent) {
    setEditable(false);
    // Qt's default, WheelFocus, would let the wheel take the focus and the value with it.
    setFocusPolicy(Qt::StrongFocus);
}

void ValueList::wheelEvent(QWheelEvent *event) {
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    QComboBox::wheelEvent(event);
}
