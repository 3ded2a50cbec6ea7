// make-sample-rom PATH [--header] [--no-internal-header] [--size KIB]: writes the synthetic
// sample ROM image, with an internal header that passes the SNES rules unless told otherwise
// (--internal-header, once needed for one, is still taken).
#include "RomLayout.h"
#include "SampleRom.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    bool header = false;
    bool internal = true;
    int kib = SampleRom::ImageSize / 1024;
    bool ok = !args.isEmpty() && !args[0].startsWith(QLatin1Char('-'));
    for (qsizetype i = 1; ok && i < args.size(); ++i) {
        if (args[i] == QLatin1String("--header"))
            header = true;
        else if (args[i] == QLatin1String("--internal-header"))
            internal = true;
        else if (args[i] == QLatin1String("--no-internal-header"))
            internal = false;
        else if (args[i] == QLatin1String("--size") && i + 1 < args.size())
            kib = args[++i].toInt(&ok);
        else
            ok = false;
    }
    // The image must reach the highest address the game's data uses.
    if (!ok || kib * 1024 <= int(MinimumImageSize) || kib > 64 * 1024) {
        std::fprintf(stderr, "usage: make-sample-rom PATH [--header] [--no-internal-header] "
                             "[--size KIB]\n  KIB: 490 to 65536, 512 by default\n");
        return 2;
    }
    QByteArray image = SampleRom::image();
    if (internal)
        image = SampleRom::withInternalHeader(image, kib * 1024);
    else
        image.resize(kib * 1024, '\0');
    if (header) {
        // A copier header states the image size in 8 KiB blocks in its first word.
        QByteArray front(CopierHeaderSize, '\0');
        front[0] = char((image.size() / 8192) & 0xFF);
        front[1] = char((image.size() / 8192) >> 8);
        image.prepend(front);
    }
    if (!SampleRom::writeBytes(args[0], image)) {
        std::fprintf(stderr, "make-sample-rom: cannot write %s\n", qPrintable(args[0]));
        return 1;
    }
    return 0;
}
