// make-bubble-pixels OUT BUBBLE_00.png ... BUBBLE_15.png: writes OUT, a C++ source holding the
// sixteen bubble sprites as 32-bit pixels, decoded by Qt Gui just as the editor decodes them,
// so that tarvelo-cli draws the editor's very pixels without linking Qt Gui.
#include "GridGeometry.h"

#include <QFile>
#include <QImage>
#include <QString>

#include <cstdio>

int main(int argc, char *argv[]) {
    if (argc != 18) {
        std::fprintf(stderr, "usage: make-bubble-pixels OUT BUBBLE_00.png ... BUBBLE_15.png\n");
        return 2;
    }
    QByteArray text =
        "// Made by make-bubble-pixels from assets/images/bubble_*.png at build time.\n"
        "#include \"BubblePixels.h\"\n\n"
        "extern const quint32 BubblePixelData[16][Sprite::Height * Sprite::Width];\n"
        "const quint32 BubblePixelData[16][Sprite::Height * Sprite::Width] = {\n";
    for (int code = 0; code < 16; ++code) {
        const char *path = argv[code + 2];
        // As Assets::bubbleSprite has it: decoded, then made opaque RGB32.
        const QImage sprite =
            QImage(QString::fromLocal8Bit(path)).convertToFormat(QImage::Format_RGB32);
        if (sprite.size() != Sprite::Size) {
            std::fprintf(stderr, "make-bubble-pixels: %s is not a %d x %d picture\n", path,
                         Sprite::Width, Sprite::Height);
            return 1;
        }
        // One sprite a brace, one row a line.
        text += "    {\n";
        for (int y = 0; y < Sprite::Height; ++y) {
            const auto *line = reinterpret_cast<const quint32 *>(sprite.constScanLine(y));
            text += "        ";
            for (int x = 0; x < Sprite::Width; ++x)
                text += "0x" + QByteArray::number(line[x], 16).rightJustified(8, '0').toUpper() +
                        (x + 1 < Sprite::Width ? ", " : ",\n");
        }
        text += "    },\n";
    }
    text += "};\n";
    QFile out(QString::fromLocal8Bit(argv[1]));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(text) != text.size() ||
        !out.flush()) {
        std::fprintf(stderr, "make-bubble-pixels: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
