// tarvelo-artgen write FOLDER: draws every picture of the editor into FOLDER.
// tarvelo-artgen sheet FOLDER OUT.png: renders the pictures in FOLDER into a contact sheet, and
// the main window at 1x beside it as OUT-window.png.
#include "ArtSet.h"
#include "ContactSheet.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringList>

#include <cstdio>

namespace {

int fail(const QString &message) {
    std::fprintf(stderr, "tarvelo-artgen: %s\n", qPrintable(message));
    return 1;
}

} // namespace

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    QString error;
    if (args.size() == 2 && args[0] == "write") {
        if (!QDir().mkpath(args[1]))
            return fail(args[1] + ": cannot create the folder");
        for (const ArtSet::Picture &picture : ArtSet::pictures())
            if (!ArtSet::write(picture, args[1], &error))
                return fail(error);
        return 0;
    }
    if (args.size() == 3 && args[0] == "sheet") {
        const QImage sheet = ContactSheet::sheet(args[1], &error);
        if (sheet.isNull())
            return fail(error);
        QString windowPath = args[2];
        windowPath.insert(windowPath.endsWith(".png") ? windowPath.size() - 4 : windowPath.size(),
                          "-window");
        if (!sheet.save(args[2], "PNG") ||
            !ContactSheet::mainWindow(args[1], &error).save(windowPath, "PNG"))
            return fail(args[2] + ": cannot write");
        return 0;
    }
    std::fprintf(stderr, "usage: tarvelo-artgen write FOLDER\n"
                         "       tarvelo-artgen sheet FOLDER OUT.png\n");
    return 2;
}
