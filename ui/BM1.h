#pragma once

#include <QImage>
#include <QWidget>

#include <array>

class ClickLabel;
class ImageControl;
class PictureBox;
class QAction;
class QComboBox;
class QMenu;
class QPushButton;
class QScrollBar;

// The main window: its controls at their fixed places over the background picture, and the
// hidden menus that serve as roots of the pop-ups. It holds no editing logic; ProgramFlow
// connects the controls to the operations.
class BM1 : public QWidget {
    Q_OBJECT

public:
    explicit BM1(QWidget *parent = nullptr);

    static constexpr QSize ClientSize{263, 225};

    PictureBox *Picture1;
    std::array<PictureBox *, 16> Picture2;
    PictureBox *Picture3;
    QScrollBar *HScroll1;
    QComboBox *LevelAddList;
    ClickLabel *Label1;
    ClickLabel *Label2;
    ClickLabel *Label3;
    std::array<ImageControl *, 4> Image1;
    QComboBox *BossList;
    QComboBox *CreditList;
    QPushButton *Command1;

    QMenu *mnuFile;
    QMenu *mnuMenu;
    std::array<QAction *, 2> mnuFill;
    QMenu *mnuBubble;
    QMenu *mnuBubblePopper;
    QMenu *mnuBubbleNumbersList;
    std::array<QAction *, 10> mnuBubbleNumbers{}; // entries 1..9; there is no entry 0
    QMenu *mnuBubblePointer1;
    QMenu *mnuTrackingList;
    std::array<QAction *, 2> mnuTracking;
    QMenu *mnuSkeletonizeIt;
    QAction *mnuCopySkeleton;
    QAction *mnuSkeleton;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void createControls();
    void createMenus();
    void setTabOrderOfControls();

    QImage mBackground;
};
