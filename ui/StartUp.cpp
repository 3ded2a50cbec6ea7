#include "StartUp.h"

#include "BM1.h"
#include "FileDialogApi.h"
#include "GreekTexts.h"
#include "ProgramFlow.h"
#include "toolkit/PictureBox.h"
#include "toolkit/Toolkit.h"

#include <QApplication>

RunningEditor::RunningEditor() = default;
RunningEditor::RunningEditor(RunningEditor &&) noexcept = default;
RunningEditor::~RunningEditor() {
    // The flow refers to the window: it goes first.
    flow.reset();
}

RunningEditor StartEditor(FileDialogApi &dialogs) {
    RunningEditor run;
    run.window = std::make_unique<BM1>();
    run.flow = std::make_unique<ProgramFlow>(*run.window, dialogs);
    const ProgramFlow::Loading loading = run.flow->LoadMainWindow();
    if (loading != ProgramFlow::Loading::Loaded) {
        RunningEditor ended;
        ended.endStatus = loading == ProgramFlow::Loading::Refused ? ProgramFlow::FailureStatus : 0;
        return ended;
    }
    // Once before showing for a good first place, once after, when the frame is known.
    centreOnScreen(run.window.get());
    run.window->show();
    centreOnScreen(run.window.get());
    run.window->Picture1->setFocus();
    run.flow->editor().CopySkeleton();
    return run;
}

int StartUp() {
    RunningEditor run = StartEditor(systemFileDialogs());
    if (!run.window)
        return run.endStatus;
    int status = 0;
    QObject::connect(run.flow.get(), &ProgramFlow::ended, qApp, [&status](int code) {
        status = code;
        QApplication::exit(code);
    });
    const int loopStatus = QApplication::exec();
    return status != 0 ? status : loopStatus;
}

int RunEditor(int argc, char *argv[]) {
    // The editor takes no command line. Qt would read its own options from it (-reverse,
    // -style, -stylesheet, -qwindowgeometry and more) and change the window with them, so it
    // is handed the program's name alone. Qt keeps a reference to the count: it outlives the
    // application.
    char fallbackName[] = "tarvelo";
    int count = 1;
    char *arguments[] = {argc > 0 && argv[0] ? argv[0] : fallbackName, nullptr};
    QApplication app(count, arguments);
    installGreekTexts(app);
    // Lets the desktop match the window to its launcher entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.tarvelo.Tarvelo"));
    return StartUp();
}
