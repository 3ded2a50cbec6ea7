// The editor's own start, as main() runs it, with the open dialog answered at once by the
// path given: records when the dialog was asked for, when it answered and when the main
// window was painted. Usage: tarvelo-bench-editor-start ROM
#include "BenchEditor.h"
#include "GreekTexts.h"
#include "StartProbe.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char *argv[]) {
    StartProbe::Record record;
    record.main = StartProbe::now();
    QApplication app(argc, argv);
    installGreekTexts(app);
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.tarvelo.Tarvelo"));
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s ROM\n", argv[0]);
        return 2;
    }
    // The dialog is "shown" when the editor calls it; it answers on the spot.
    AnsweringDialogs dialogs(
        QString::fromLocal8Bit(argv[1]), [&record] { record.dialog = StartProbe::now(); },
        [&record] { record.answer = StartProbe::now(); });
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
