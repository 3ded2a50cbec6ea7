#include "ProgramFlow.h"

#include "AboutForm.h"
#include "BM1.h"
#include "EditorError.h"
#include "ErrorTexts.h"
#include "GameSettings.h"
#include "GridGeometry.h"
#include "LevelDrawing.h"
#include "LevelRecords.h"
#include "OpenSave.h"
#include "RomFile.h"
#include "SaveReport.h"
#include "SettingsMenus.h"
#include "SpriteCopy.h"
#include "UserTexts.h"
#include "toolkit/ClickLabel.h"
#include "toolkit/HScrollBar.h"
#include "toolkit/ImageControl.h"
#include "toolkit/PictureBox.h"
#include "toolkit/Toolkit.h"

#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>

ProgramFlow::ProgramFlow(BM1 &window, FileDialogApi &dialogs)
    : mWindow(window)
    , mDialogs(dialogs)
    , mEditor(mState, *this)
    , mSettings(std::make_unique<SettingsMenus>(mState, window)) {}

ProgramFlow::~ProgramFlow() = default;

ProgramFlow::Loading ProgramFlow::LoadMainWindow() {
    mState.RomPath = AskForRom();
    if (mState.RomPath.isEmpty())
        return Loading::Cancelled;

    try {
        DetectHeader(mState);
        mWindow.Label3->setAutoFillBackground(false);
        BuildLevelAddressList();
        // The bar was made with 2, so this is a change: level 1 is read and drawn here,
        // directly, so that a failure still ends the loading.
        mWindow.HScroll1->setValue(1);
        ShowLevel();
        for (int k = 0; k <= 255; ++k) {
            mWindow.CreditList->addItem(QString::number(k));
            mWindow.BossList->addItem(QString::number(k));
        }
        mWindow.CreditList->setCurrentText(byteToListText(LoadCredits(mState)));
        mWindow.BossList->setCurrentText(byteToListText(LoadBossHits(mState)));
        LoadGroupSizeAndTracking(mState);
        mSettings->showMarks();
        connectControls();
    } catch (const EditorError &error) {
        showMessage(nullptr, errorDescription(error), UserTexts::editorName());
        return Loading::Refused;
    }
    return Loading::Loaded;
}

QString ProgramFlow::AskForRom() {
    OpenSave dialog(mDialogs);
    dialog.setFilter(QStringLiteral("SNES|*.smc;*.sfc;*.fig"));
    dialog.setInitDir(programFolder());
    // Room for the longest path a desktop system allows, not the 260 characters of old, so
    // that a ROM deep in a folder tree opens. The size counts the path's closing NUL, so the
    // longest path that fits has one character less.
    dialog.setMaxFileSize(LongestPath);
    for (;;) {
        dialog.ShowOpen();
        if (!dialog.Filename().isEmpty())
            return dialog.Filename();
        const DialogFailure failure = mDialogs.CommDlgExtendedError();
        if (failure.code != DialogError::BufferTooSmall)
            return {};
        // Never end silently on a path that would not fit: say why, then let the user
        // choose again or cancel.
        showMessage(nullptr,
                    pathTooLongText(failure.path, failure.needed - 1, dialog.MaxFileSize() - 1),
                    UserTexts::editorName());
    }
}

void ProgramFlow::BuildLevelAddressList() {
    // Item 0 is the designed "BB58"; the level texts follow it.
    mWindow.LevelAddList->addItems(levelAddressTexts().mid(1));
}

// Every control reaches the operations through guarded(): an error ends the editor after
// its message, and once the editor has ended no event does anything.
void ProgramFlow::connectControls() {
    BM1 &w = mWindow;
    const auto guard = [this](auto work) { return [this, work] { guarded(work); }; };
    connect(w.HScroll1, &QScrollBar::valueChanged, this, guard([this] { ShowLevel(); }));
    connect(w.Command1, &QPushButton::clicked, this, guard([this] { SaveAll(); }));
    connect(w.Picture1, &PictureBox::mouseDown, this, [this](int button, float x, float y) {
        guarded([&] { mEditor.gridMouseDown(button, x, y); });
    });
    connect(w.Picture1, &PictureBox::mouseMove, this, [this](int buttons, float x, float y) {
        guarded([&] { mEditor.gridMouseMove(buttons, x, y); });
    });
    for (int i = 0; i < 16; ++i) {
        connect(w.Picture2[std::size_t(i)], &PictureBox::clicked, this,
                guard([this, i] { mEditor.SelectBubble(i); }));
        connect(w.Picture2[std::size_t(i)], &PictureBox::mouseDown, this,
                [this, i](int button, float, float) {
                    guarded([&] { Picture2MouseDown(i, button); });
                });
    }
    connect(w.mnuFill[0], &QAction::triggered, this, guard([this] { mEditor.FillLevel(); }));
    connect(w.mnuFill[1], &QAction::triggered, this, guard([this] { mEditor.RandomLevel(); }));
    connect(w.mnuCopySkeleton, &QAction::triggered, this,
            guard([this] { mEditor.CopySkeleton(); }));
    connect(w.mnuSkeleton, &QAction::triggered, this, guard([this] { mEditor.PasteSkeleton(); }));
    connect(w.Label1, &ClickLabel::clicked, this,
            guard([this] { popUpMenu(mWindow.mnuSkeletonizeIt); }));
    connect(w.Label2, &ClickLabel::clicked, this, guard([this] { Label2Click(); }));

    SettingsMenus &settings = *mSettings;
    for (int i = 0; i < 4; ++i)
        connect(w.Image1[std::size_t(i)], &ImageControl::clicked, this,
                guard([&settings, i] { settings.Image1Click(i); }));
    connect(w.Label3, &ClickLabel::clicked, this, guard([&settings] { settings.Image1Click(1); }));
    const GameValueInfo &groupSize = gameValueInfo(GameValue::GroupSize);
    for (int n = groupSize.lowest; n <= groupSize.highest; ++n)
        connect(w.mnuBubbleNumbers[std::size_t(n)], &QAction::triggered, this,
                guard([&settings, n] { settings.mnuBubbleNumbersClick(n); }));
    for (int n = 0; n < 2; ++n)
        connect(w.mnuTracking[std::size_t(n)], &QAction::triggered, this,
                guard([&settings, n] { settings.mnuTrackingClick(n); }));
}

void ProgramFlow::ShowLevel() {
    const int v = mWindow.HScroll1->value();
    // The list's text becomes level v's address, which is read at once, before the caption.
    if (mWindow.LevelAddList->currentIndex() != v) {
        mWindow.LevelAddList->setCurrentIndex(v);
        LoadLevel();
    }
    // Joined rather than formatted with arg(): the caption changes on every change of level.
    mWindow.Label1->setCaption(QStringLiteral("Πίστα\r\n") + QString::number(v));
    mWindow.Label1->setBorderStyle(mState.SkeletonLevel == v ? 1 : 0);
}

void ProgramFlow::LoadLevel() {
    const RomAddress address = levelAddressFromText(mWindow.LevelAddList->currentText());
    mState.LevelCells = readLevelCells(mState, address);
    DrawLevel();
}

void ProgramFlow::SaveAll() {
    // A failed save keeps the editor and its edits; the message says which writes landed.
    const SaveReport report = writeLevelAndSettings(
        mState, {levelShown(), mWindow.LevelAddList->currentText(),
                 mWindow.CreditList->currentText(), mWindow.BossList->currentText()});
    if (!report.succeeded())
        showMessage(&mWindow, failedSaveText(report), UserTexts::editorName());
}

void ProgramFlow::DrawLevel() {
    SpriteSet sprites;
    for (std::size_t k = 0; k < sprites.size(); ++k)
        sprites[k] = &mWindow.Picture2[k]->image();
    // Only the grid's own drawing writes into its image, so the cells drawn last are what it
    // shows: a cell whose code stayed is not drawn again.
    drawLevelImage(mState.LevelCells, mWindow.Picture1->image(), sprites,
                   mDrawnCells ? &*mDrawnCells : nullptr);
    // A painting move changes one cell: then only that cell is repainted, and a move that
    // changed none repaints nothing; anything more repaints the whole grid.
    int changed = 0;
    int count = 0;
    for (int i = 1; i <= LevelCellCount && count < 2; ++i) {
        if (!mDrawnCells || (*mDrawnCells)[i] != mState.LevelCells[i]) {
            changed = i;
            ++count;
        }
    }
    mDrawnCells = mState.LevelCells;
    if (count == 1)
        mWindow.Picture1->refresh(QRect(cellOrigin(changed), QSize(Sprite::Width, Sprite::Height)));
    else if (count > 1)
        mWindow.Picture1->refresh();
}

void ProgramFlow::ShowCurrentBubble() {
    StretchBlt(mWindow.Picture3->image(), mWindow.Picture2[mState.CurrentBubble & 0x0F]->image());
    mWindow.Picture3->refresh();
}

int ProgramFlow::levelShown() const {
    return mWindow.HScroll1->value();
}

void ProgramFlow::setSkeletonFrame(bool framed) {
    mWindow.Label1->setBorderStyle(framed ? 1 : 0);
}

void ProgramFlow::Label2Click() {
    mWindow.hide();
    AboutForm::showModal();
    mWindow.show();
}

void ProgramFlow::Picture2MouseDown(int index, int button) {
    if (button != MouseButton::Right)
        return;
    mEditor.SelectBubble(index);
    popUpMenu(mWindow.mnuFile);
}

void ProgramFlow::failed(const EditorError &error) {
    // Ended before the message shows: the scroll bar's auto-repeat goes on while the message
    // waits, and each of its steps would otherwise read and fail again, a message each time.
    mEnded = true;
    if (auto *bar = qobject_cast<HScrollBar *>(mWindow.HScroll1))
        bar->stopRepeating();
    // Reading failed while browsing: the level left behind was dropped by the move anyway.
    showMessage(&mWindow, errorDescription(error), UserTexts::editorName());
    end(FailureStatus);
}

void ProgramFlow::end(int status) {
    mEnded = true;
    mWindow.close();
    emit ended(status);
}
