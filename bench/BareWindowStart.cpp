// The yardstick for the editor's start-up: an empty Qt window of the main window's size,
// built like the editor and shown the same way, which records when it was painted.
#include "BM1.h"
#include "StartProbe.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[]) {
    StartProbe::Record record;
    record.main = StartProbe::now();
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Tarvelo"));
    window.setFixedSize(BM1::ClientSize);
    StartProbe::whenFirstWindowPainted([&record] {
        record.shown = StartProbe::now();
        record.peakKiB = StartProbe::peakMemoryKiB();
        QApplication::quit();
    });
    window.show();
    QApplication::exec();
    StartProbe::print(record);
    return record.shown < 0 ? 1 : 0;
}
