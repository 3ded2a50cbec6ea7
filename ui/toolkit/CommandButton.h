#pragma once

#include <QPushButton>

// A push button that a key presses as a desktop button does: Space on its release, as Qt's
// own button, and Enter or Return at once, which Qt leaves to a dialog's default button.
class CommandButton : public QPushButton {
    Q_OBJECT

public:
    CommandButton(const QString &text, QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
