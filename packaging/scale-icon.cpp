// scale-icon IN OUT FACTOR: writes the picture IN enlarged by the whole FACTOR to OUT. The build
// makes the launcher's larger icons with it from the 32 x 32 one.
#include "ScaleIcon.h"

#include <QImageReader>
#include <QString>

#include <cstdio>

int main(int argc, char *argv[]) {
    bool isNumber = false;
    const int factor = argc == 4 ? QString::fromLocal8Bit(argv[3]).toInt(&isNumber) : 0;
    if (!isNumber || factor < 1) {
        std::fprintf(stderr,
                     "usage: scale-icon IN OUT FACTOR (FACTOR a whole number, 1 or more)\n");
        return 2;
    }
    QImageReader reader(QString::fromLocal8Bit(argv[1]));
    const QImage source = reader.read();
    if (source.isNull()) {
        std::fprintf(stderr, "scale-icon: cannot read %s: %s\n", argv[1],
                     qPrintable(reader.errorString()));
        return 1;
    }
    if (!scaleWholePixels(source, factor).save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "scale-icon: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
