#include "ScaleIcon.h"

#include <cstring>

QImage scaleWholePixels(const QImage &source, int factor) {
    if (source.isNull() || factor < 1)
        return {};
    // Two layouts cover every input: one byte per pixel for palette images (1-bit ones included),
    // four for the rest, so that a pixel is copied as raw bytes and never blended.
    const bool palette = source.colorCount() > 0;
    const QImage from =
        source.convertToFormat(palette ? QImage::Format_Indexed8 : QImage::Format_ARGB32);
    const int bytesPerPixel = palette ? 1 : 4;

    QImage scaled(from.width() * factor, from.height() * factor, from.format());
    if (palette)
        scaled.setColorTable(from.colorTable());
    for (int y = 0; y < scaled.height(); ++y) {
        const uchar *in = from.constScanLine(y / factor);
        uchar *out = scaled.scanLine(y);
        for (int x = 0; x < scaled.width(); ++x)
            std::memcpy(out + x * bytesPerPixel, in + (x / factor) * bytesPerPixel,
                        std::size_t(bytesPerPixel));
    }
    return scaled;
}
