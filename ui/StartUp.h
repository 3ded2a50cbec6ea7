#pragma once

#include <memory>

class BM1;
class FileDialogApi;
class ProgramFlow;

// One run of the editor: its main window and the flow that drives it.
struct RunningEditor {
    std::unique_ptr<BM1> window;
    std::unique_ptr<ProgramFlow> flow;
    // The status the editor ends with when it ended before showing its window: 0 after a
    // cancelled dialog, ProgramFlow::FailureStatus after a refused file.
    int endStatus = 0;

    RunningEditor();
    RunningEditor(RunningEditor &&) noexcept;
    ~RunningEditor();
};

// Asks for the ROM, loads the main window, shows it and copies level 1's skeleton. Returns no
// window, and the status to end with, when the editor is to end at once (the dialog cancelled
// or the file refused).
RunningEditor StartEditor(FileDialogApi &dialogs);

// The entry routine: runs the editor until its window closes and returns the exit status.
int StartUp();

// The program from its first line: makes the application, then runs StartUp. Of the command
// line only the program's name is taken; every other argument is left unread.
int RunEditor(int argc, char *argv[]);
