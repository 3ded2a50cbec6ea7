// The yardstick for the editor's open dialog: a bare Qt file dialog, Qt's own as the editor's
// is, shown in the folder given with the editor's filter and in the editor's language, which
// records when it was painted with at least ROWS entries in its list.
// Usage: tarvelo-bench-bare-dialog FOLDER ROWS
#include "StartProbe.h"

#include <QApplication>
#include <QFileDialog>
#include <QLocale>

#include <cstdio>
#include <cstdlib>

int main(int argc, char *argv[]) {
    StartProbe::Record record;
    record.main = StartProbe::now();
    StartProbe::quietSizeHintWarning();
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s FOLDER ROWS\n", argv[0]);
        return 2;
    }
    // The list is sorted for a Greek reader, as the editor's is; in the C locale Qt would
    // compare the names byte by byte, which no reader of the editor's texts gets.
    QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece));
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setDirectory(QString::fromLocal8Bit(argv[1]));
    dialog.setNameFilter(QStringLiteral("SNES (*.smc *.sfc *.fig)"));
    StartProbe::whenFileDialogPainted(std::atoi(argv[2]), [&record] {
        record.dialog = record.shown = StartProbe::now();
        record.peakKiB = StartProbe::peakMemoryKiB();
    });
    dialog.exec();
    StartProbe::print(record);
    return record.shown < 0 ? 1 : 0;
}
