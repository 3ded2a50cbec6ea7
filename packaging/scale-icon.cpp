// scale-icon IN OUT FACTOR: writes the picture IN enlarged by the whole FACTOR to OUT, as PNG.
// scale-icon --ico IN OUT SIZE...: writes a Windows icon file OUT holding IN at each SIZE, a whole
// multiple of IN's width (enlarged by whole pixels) or a whole part of it (each block averaged).
// The build makes the launcher's larger icons and the Windows program icon with it from the
// 32 x 32 one.
#include "ScaleIcon.h"

#include <QFile>
#include <QImageReader>
#include <QString>

#include <cstdio>

namespace {

int usage() {
    std::fprintf(stderr, "usage: scale-icon IN OUT FACTOR (FACTOR a whole number, 1 or more)\n"
                         "       scale-icon --ico IN OUT SIZE... (each SIZE a whole multiple or a "
                         "whole part of IN's width, at most 256)\n");
    return 2;
}

int wholeNumber(const char *text) {
    bool isNumber = false;
    const int value = QString::fromLocal8Bit(text).toInt(&isNumber);
    return isNumber ? value : 0;
}

} // namespace

int main(int argc, char *argv[]) {
    const bool ico = argc >= 2 && QByteArray(argv[1]) == "--ico";
    if (ico ? argc < 5 : argc != 4)
        return usage();
    const char *in = argv[ico ? 2 : 1];
    const char *out = argv[ico ? 3 : 2];
    QImageReader reader(QString::fromLocal8Bit(in));
    const QImage source = reader.read();
    if (source.isNull()) {
        std::fprintf(stderr, "scale-icon: cannot read %s: %s\n", in,
                     qPrintable(reader.errorString()));
        return 1;
    }

    if (!ico) {
        const int factor = wholeNumber(argv[3]);
        if (factor < 1)
            return usage();
        if (!scaleWholePixels(source, factor).save(QString::fromLocal8Bit(out), "PNG")) {
            std::fprintf(stderr, "scale-icon: cannot write %s\n", out);
            return 1;
        }
        return 0;
    }

    QList<QImage> pictures;
    for (int i = 4; i < argc; ++i) {
        const int size = wholeNumber(argv[i]);
        const int width = source.width();
        QImage picture;
        if (size >= width && size % width == 0)
            picture = scaleWholePixels(source, size / width);
        else if (size > 0 && size < width && width % size == 0)
            picture = reduceWholePixels(source, width / size);
        if (picture.isNull() || picture.height() != size || size > 256)
            return usage();
        pictures.append(picture);
    }
    const QByteArray file = windowsIconFile(pictures);
    QFile output(QString::fromLocal8Bit(out));
    if (file.isEmpty() || !output.open(QIODevice::WriteOnly) || output.write(file) != file.size() ||
        !output.flush()) {
        std::fprintf(stderr, "scale-icon: cannot write %s\n", out);
        return 1;
    }
    return 0;
}
