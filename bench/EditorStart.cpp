// The editor's own start, as main() runs it. Two ways:
//   tarvelo-bench-editor-start ROM
//     the open dialog answered at once by the path given: records when the dialog was asked
//     for, when it answered and when the main window was painted;
//   tarvelo-bench-editor-start --dialog ROWS
//     the editor's real open dialog, in the editor's own folder: records when it was painted
//     with at least ROWS entries in its file list, then cancels it, which ends the editor.
#include "BenchEditor.h"
#include "GreekTexts.h"
#include "StartProbe.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char *argv[]) {
    StartProbe::Record record;
    record.main = StartProbe::now();
    StartProbe::quietSizeHintWarning();
    QApplication app(argc, argv);
    installGreekTexts(app);
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.tarvelo.Tarvelo"));
    const bool realDialog = argc == 3 && std::strcmp(argv[1], "--dialog") == 0;
    if (argc != 2 && !realDialog) {
        std::fprintf(stderr, "usage: %s ROM | --dialog ROWS\n", argv[0]);
        return 2;
    }
    if (realDialog) {
        StartProbe::whenFileDialogPainted(std::atoi(argv[2]), [&record] {
            record.dialog = record.shown = StartProbe::now();
            record.peakKiB = StartProbe::peakMemoryKiB();
        });
        // Cancelled, the dialog ends the editor before its window is shown.
        const RunningEditor run = StartEditor(qtFileDialogs());
        StartProbe::print(record);
        return record.shown < 0 || run.window ? 1 : 0;
    }
    // The dialog is "shown" when the editor calls it; it answers on the spot.
    DialogAnswer dialogs(QString::fromLocal8Bit(argv[1]));
    dialogs.onAsked = [&record] { record.dialog = StartProbe::now(); };
    dialogs.onAnswered = [&record] { record.answer = StartProbe::now(); };
    StartProbe::whenFirstWindowPainted([&record] {
        record.shown = StartProbe::now();
        record.peakKiB = StartProbe::peakMemoryKiB();
        QApplication::quit();
    });
    RunningEditor run = StartEditor(dialogs);
    if (!run.window) {
        std::fprintf(stderr, "the editor did not start on %s\n", argv[1]);
        return 1;
    }
    QApplication::exec();
    StartProbe::print(record);
    return record.shown < 0 ? 1 : 0;
}
