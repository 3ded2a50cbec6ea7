#pragma once

#include "EditorError.h"
#include "EditorState.h"
#include "LevelEditor.h"

#include <QObject>

#include <memory>
#include <optional>

class BM1;
class FileDialogApi;
class SettingsMenus;

// The spine of a run: loading the main window (the ROM asked for, its header, the level
// list, level 1 and the game-wide values), browsing the levels and saving. It owns the
// editor's state and connects the controls of BM1 to the operations.
class ProgramFlow : public QObject, public EditingSurface {
    Q_OBJECT

public:
    ProgramFlow(BM1 &window, FileDialogApi &dialogs);
    ~ProgramFlow() override;

    // How loading ended: the window is ready to show, or the editor is to end at once because
    // the dialog was cancelled or the chosen file was refused (after a message saying why).
    enum class Loading { Loaded, Cancelled, Refused };
    Loading LoadMainWindow();
    void ShowLevel();
    void LoadLevel();
    void SaveAll();

    void DrawLevel() override;
    void ShowCurrentBubble() override;
    int levelShown() const override;
    void setSkeletonFrame(bool framed) override;

    const EditorState &state() const { return mState; }
    LevelEditor &editor() { return mEditor; }
    bool hasEnded() const { return mEnded; }

    // The exit status of a run that a failure ended: a refused file at start-up, a failed
    // read while browsing. Closing the window, or cancelling the open dialog, ends with 0.
    static constexpr int FailureStatus = 1;

signals:
    // The editor is to end with this exit status; the window has been closed.
    void ended(int status);

private:
    // The longest path the open dialog can hand back, in characters.
    static constexpr qint16 LongestPath = 32767;

    // The path the user chose in the open dialog, or empty when the user cancelled.
    QString AskForRom();
    void connectControls();
    void BuildLevelAddressList();
    void Label2Click();
    void Picture2MouseDown(int index, int button);
    // Runs one window event's work; an error ends the editor after a message, and once it has
    // ended nothing runs. A template, so that a pointer move allocates nothing.
    template <typename Work> void guarded(const Work &work) {
        if (mEnded)
            return;
        try {
            work();
        } catch (const EditorError &error) {
            failed(error);
        }
    }
    void failed(const EditorError &error);
    void end(int status);

    BM1 &mWindow;
    FileDialogApi &mDialogs;
    EditorState mState;
    LevelEditor mEditor;
    std::unique_ptr<SettingsMenus> mSettings;
    bool mEnded = false;
    // The cells as the grid image last showed them; none before the first drawing.
    std::optional<LevelCellArray> mDrawnCells;
};
