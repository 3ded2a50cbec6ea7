/*
 * Builds the editor's main window: a fixed-size area with a background picture, controls at fixed
 * pixel positions and the menus used as pop-ups. The constructor makes the controls first, because
 * the tab order and the final raise work on them. Controls and root menus get the window as
 * parent, which deletes them with it. Signals are not connected here, and the value lists are left
 * empty.
 */
#include "BM1.h"

#include "Assets.h"
#include "Fonts.h"
#include "GridGeometry.h"
#include "UserTexts.h"
#include "toolkit/ClickLabel.h"
#include "toolkit/CommandButton.h"
#include "toolkit/HScrollBar.h"
#include "toolkit/ImageControl.h"
#include "toolkit/PictureBox.h"
#include "toolkit/ValueList.h"

#include <QComboBox>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>

namespace {

// Shared by the level grid and the small preview, so both show the same empty colour.
const QColor GridBackground(0x1F, 0x3A, 0x4B);
const QColor WindowBackground(0xC0, 0xC0, 0xC0);
const QColor PaletteBackground(0xFF, 0x00, 0x00);

// The arrow with a question mark marks the controls that explain or change a setting.
constexpr Qt::CursorShape HelpPointer = Qt::WhatsThisCursor;

QComboBox *makeValueList(QWidget *parent, QRect geometry) {
    auto *list = new ValueList(parent);
    list->setGeometry(geometry);
    list->setMaxVisibleItems(10);
    return list;
}

} // namespace

// CustomizeWindowHint drops the default title bar buttons, so the hints after it decide what
// appears: title, system menu and close button, without minimise or maximise.
BM1::BM1(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
    setWindowTitle(UserTexts::editorName());
    setWindowIcon(QIcon(QPixmap::fromImage(Assets::windowIcon())));
    setFixedSize(ClientSize);
    setFont(windowFont(QStringLiteral("MS Sans Serif"), 8.25, false));
    // Tells Qt not to erase the window before painting. In return paintEvent must cover every
    // pixel, which is why it fills the whole area before drawing the picture.
    setAttribute(Qt::WA_OpaquePaintEvent);
    createControls();
    createMenus();
    setTabOrderOfControls();
    // Top of the stack (it overlaps no sibling): its repaint on every painting move then has
    // no sibling above it to clip against.
    Picture1->raise();
}

void BM1::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(rect(), WindowBackground);
    // Decoded at the first paint, not when the window is made: the open dialog comes up first.
    if (mBackground.isNull())
        mBackground = Assets::mainBackground();
    painter.drawImage(QPoint(0, 0), mBackground);
}

void BM1::createControls() {
    Label2 = new ClickLabel(this);
    Label2->setCaption(QStringLiteral("?"));
    Label2->setFont(windowFont(QStringLiteral("Comic Sans MS"), 14.25, true));
    Label2->setStyleSheet(QStringLiteral("color: #FFFF00;"));
    Label2->move(2, 0);
    Label2->adjustSize();
    Label2->setCursor(HelpPointer);

    Label1 = new ClickLabel(this);
    Label1->setCaption(QStringLiteral("Level"));
    Label1->setFont(windowFont(QStringLiteral("MS Sans Serif"), 11.25, true));
    Label1->setStyleSheet(QStringLiteral("color: #00FF00;"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setGeometry(24, 1, 53, 45);
    Label1->setCursor(HelpPointer);

    // Indexed like the setting pictures: arrow, small bubble, boss portrait, green creature.
    // Changing the order in one place needs the same change in the other.
    const std::array<QPoint, 4> imagePlaces{QPoint(134, 157), QPoint(117, 195), QPoint(0, 80),
                                            QPoint(0, 128)};
    for (int i = 0; i < 4; ++i) {
        Image1[std::size_t(i)] = new ImageControl(Assets::settingPicture(i), this);
        Image1[std::size_t(i)]->move(imagePlaces[std::size_t(i)]);
        Image1[std::size_t(i)]->setCursor(HelpPointer);
    }
    Image1[1]->setClickable(false);
    Image1[2]->setToolTip(UserTexts::bossCaption());
    Image1[3]->setToolTip(UserTexts::creditsCaption());

    // The lists stand just right of their pictures: the portrait is 47 pixels wide at x 0 and its
    // list starts at 48, the creature is 48 wide and its list starts at 49.
    BossList = makeValueList(this, QRect(48, 94, 49, 21));
    CreditList = makeValueList(this, QRect(49, 142, 49, 21));

    Picture1 = new PictureBox(Grid::Size, GridBackground, this);
    Picture1->move(106, 10);

    Label3 = new ClickLabel(this);
    Label3->setGeometry(88, 184, 29, 25);
    Label3->setCursor(HelpPointer);
    // Opaque until start-up makes it the invisible click area over the sack.
    Label3->setAutoFillBackground(true);

    HScroll1 = new HScrollBar(this);
    HScroll1->setGeometry(96, 208, 113, 17);
    // The positions are level numbers, counted from 1, and a page is ten levels.
    HScroll1->setRange(1, 100);
    HScroll1->setSingleStep(1);
    HScroll1->setPageStep(10);
    HScroll1->setValue(2);

    LevelAddList = new QComboBox(this);
    LevelAddList->setEditable(false);
    LevelAddList->setGeometry(16, 192, 57, 21);
    LevelAddList->addItem(QStringLiteral("BB58"));
    LevelAddList->hide();

    for (int i = 0; i < 16; ++i) {
        auto *box = new PictureBox(Sprite::Size, PaletteBackground, this);
        // Two columns of eight, with codes 0 to 7 on the left. Code 10, for example, goes to x 240
        // and two sprite heights below the top one at y 16.
        box->move(i < 8 ? 224 : 240, 16 + Sprite::Height * (i % 8));
        // RGB32 has no alpha channel, so the box holds an opaque picture. The index in Picture2
        // equals the bubble's code.
        box->image() = Assets::bubbleSprite(i).convertToFormat(QImage::Format_RGB32);
        Picture2[std::size_t(i)] = box;
    }

    Picture3 = new PictureBox(Preview::Size, GridBackground, this);
    Picture3->move(224, 136);

    Command1 = new CommandButton(UserTexts::saveCaption(), this);
    Command1->setGeometry(216, 184, 41, 17);
    Command1->setAutoDefault(false);
    Command1->setDefault(false);
}

void BM1::createMenus() {
    // The roots stay hidden: each serves only as the source of a pop-up.
    mnuFile = new QMenu(QStringLiteral("&File"), this);
    mnuMenu = mnuFile->addMenu(QStringLiteral("Μενού"));
    mnuFill[0] = mnuMenu->addAction(QStringLiteral("Γέμισε    "));
    mnuFill[1] = mnuMenu->addAction(QStringLiteral("Τυχαία πίστα"));

    mnuBubble = mnuFile->addMenu(QStringLiteral("&Bubble"));
    // Hides the entry inside mnuFile; the submenu can still be opened as a pop-up of its own.
    mnuBubble->menuAction()->setVisible(false);
    mnuBubblePopper = mnuBubble->addMenu(QStringLiteral("&Bubble Group Size"));
    mnuBubbleNumbersList = mnuBubblePopper->addMenu(QStringLiteral("Αριθμός φουσκών που σπάνε"));
    const GameValueInfo &groupSize = gameValueInfo(GameValue::GroupSize);
    // The action for n is stored at index n, not counted from 0, so a game value finds its entry
    // directly. Places below the lowest value get no action here, and the array must reach the
    // highest one.
    for (int n = groupSize.lowest; n <= groupSize.highest; ++n) {
        mnuBubbleNumbers[std::size_t(n)] = mnuBubbleNumbersList->addAction(QString::number(n));
        mnuBubbleNumbers[std::size_t(n)]->setCheckable(true);
    }

    mnuBubblePointer1 = mnuBubble->addMenu(QStringLiteral("&Bubble Pointer (start)"));
    mnuTrackingList = mnuBubblePointer1->addMenu(QStringLiteral("Εμφάνιση βοηθητικής γραμμής;   "));
    // Entry 0 says yes and entry 1 says no, so the index must not be read as a truth value.
    // Without an action group Qt keeps the two check marks independent: code that sets one has to
    // clear the other.
    mnuTracking[0] = mnuTrackingList->addAction(QStringLiteral("Ναι          "));
    mnuTracking[1] = mnuTrackingList->addAction(QStringLiteral("Όχ"));
    for (QAction *entry : mnuTracking)
        entry->setCheckable(true);

    mnuSkeletonizeIt = new QMenu(QStringLiteral("&SkeletonizeIt"), this);
    // The two entries say copy and paste.
    mnuCopySkeleton = mnuSkeletonizeIt->addAction(QStringLiteral("Αντιγραφή  "));
    mnuSkeleton = mnuSkeletonizeIt->addAction(QStringLiteral("Επικόλληση  "));
}

void BM1::setTabOrderOfControls() {
    // The sequence is grid, scroll bar, the sixteen palette boxes by code, save button, preview,
    // credits list and boss list.
    QList<QWidget *> order{Picture1, HScroll1};
    for (PictureBox *box : Picture2)
        order.append(box);
    order << Command1 << Picture3 << CreditList << BossList;
    // setTabOrder places its second widget right after its first, so the chain has to be built
    // from the front.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
    // The grid has the keyboard first when the window opens.
    Picture1->setFocus();
}
