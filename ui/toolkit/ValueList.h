#pragma once

#include <QComboBox>

// A drop-down list that offers its own items only. A wheel turned over it while it does not
// have the focus passes by, so that a value never changes unless the user meant that list.
class ValueList : public QComboBox {
    Q_OBJECT

public:
    explicit ValueList(QWidget *parent = nullptr);

protected:
    void wheelEvent(QWheelEvent *event) override;
};
