#pragma once

#include "GameValues.h"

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

    PictureBox *Picture1;                  // the level grid, painted with the mouse
    std::array<PictureBox *, 16> Picture2; // the palette: box i holds the sprite of code i
    PictureBox *Picture3;                  // the current bubble, at double size
    QScrollBar *HScroll1;                  // the level shown, 1..100
    QComboBox *LevelAddList;               // hidden: the level addresses, its text the one shown
    ClickLabel *Label1;                    // level caption; framed on the skeleton's level
    ClickLabel *Label2;                    // the yellow "?" that opens the About window
    ClickLabel *Label3;                    // invisible area over the sack: group-size pop-up
    std::array<ImageControl *, 4> Image1;  // aiming arrow, small bubble (disabled), boss, creature
    QComboBox *BossList;                   // boss hits, "0".."255"
    QComboBox *CreditList;                 // lives per coin at the start, "0".."255"
    QPushButton *Command1;                 // "Σώσε", the save button

    // Hidden roots and entries of the pop-ups; no menu bar shows them.
    QMenu *mnuFile;                   // the palette's pop-up
    QMenu *mnuMenu;                   // its "Μενού" submenu
    std::array<QAction *, 2> mnuFill; // fill, random level
    QMenu *mnuBubble;                 // hidden holder of the two settings pop-ups
    QMenu *mnuBubblePopper;           // the group-size pop-up
    QMenu *mnuBubbleNumbersList;      // its submenu of the sizes
    // The sizes, one checked, each at its own number: there is no entry 0.
    std::array<QAction *, gameValueInfo(GameValue::GroupSize).highest + 1> mnuBubbleNumbers{};
    QMenu *mnuBubblePointer1;             // the guide-line pop-up
    QMenu *mnuTrackingList;               // its yes/no submenu
    std::array<QAction *, 2> mnuTracking; // yes (guide line shown), no; one checked
    QMenu *mnuSkeletonizeIt;              // the level caption's pop-up
    QAction *mnuCopySkeleton;             // copies the level shown as the skeleton
    QAction *mnuSkeleton;                 // pastes the skeleton into the level shown

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void createControls();
    void createMenus();
    void setTabOrderOfControls();

    QImage mBackground;
};
