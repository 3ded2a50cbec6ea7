// make-sample-rom PATH [--header]: writes the synthetic sample ROM image.
#include "SampleRom.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty() || args.size() > 2 || (args.size() == 2 && args[1] != "--header")) {
        std::fprintf(stderr, "usage: make-sample-rom PATH [--header]\n");
        return 2;
    }
    if (!SampleRom::write(args[0], args.size() == 2)) {
        std::fprintf(stderr, "make-sample-rom: cannot write %s\n", qPrintable(args[0]));
        return 1;
    }
    return 0;
}
