// screenshots OUTPUT-FOLDER: renders the main window on the sample ROM and the About window
// into main-window.png and about-window.png.
#include "AboutForm.h"
#include "BM1.h"
#include "DialogAnswer.h"
#include "ProgramFlow.h"
#include "SampleRom.h"
#include "StartUp.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>

// Returns 2 for a wrong call and 1 when the sample, the window or a picture fails.
int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: screenshots OUTPUT-FOLDER\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    // Removed with its content on return. It is declared before the editor, so it outlives it.
    QTemporaryDir work;
    const QString rom = work.filePath(QStringLiteral("sample.sfc"));
    if (!SampleRom::write(rom))
        return 1;

    // Gives the sample's path to any file dialog, so start-up needs no user.
    DialogAnswer answer(rom);
    RunningEditor run = StartEditor(answer);
    if (!run.window)
        return 1;
    const bool mainSaved = run.window->grab().save(out.filePath(QStringLiteral("main-window.png")));

    // Shown without exec, which would wait for someone to close it.
    AboutForm about;
    about.show();
    const bool aboutSaved = about.grab().save(out.filePath(QStringLiteral("about-window.png")));
    return mainSaved && aboutSaved ? 0 : 1;
}
