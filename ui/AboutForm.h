#pragma once

#include <QDialog>
#include <QImage>

#include <array>

class ClickLabel;
class QLabel;

// The About window: a picture with the editor's name, its author and its makers. It has no
// title bar; a click on the picture or on any of the three captions closes it.
class AboutForm : public QDialog {
    Q_OBJECT

public:
    static constexpr QSize ClientSize{218, 141};

    explicit AboutForm(QWidget *parent = nullptr);

    // Creates the window afresh, centred, and returns once it has closed.
    static void showModal();

    std::array<ClickLabel *, 3> Label1;
    QLabel *Label2;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QImage mBackground;
};
