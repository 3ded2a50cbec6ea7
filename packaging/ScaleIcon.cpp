#include "ScaleIcon.h"

#include <QBuffer>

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

QImage reduceWholePixels(const QImage &source, int factor) {
    if (source.isNull() || factor < 1 || source.width() % factor != 0 ||
        source.height() % factor != 0)
        return {};
    const QImage from = source.convertToFormat(QImage::Format_ARGB32);
    QImage reduced(from.width() / factor, from.height() / factor, QImage::Format_ARGB32);
    const int count = factor * factor;
    for (int y = 0; y < reduced.height(); ++y) {
        for (int x = 0; x < reduced.width(); ++x) {
            int alpha = 0, red = 0, green = 0, blue = 0;
            for (int dy = 0; dy < factor; ++dy) {
                for (int dx = 0; dx < factor; ++dx) {
                    const QRgb pixel = from.pixel(x * factor + dx, y * factor + dy);
                    const int a = qAlpha(pixel);
                    alpha += a;
                    red += qRed(pixel) * a;
                    green += qGreen(pixel) * a;
                    blue += qBlue(pixel) * a;
                }
            }
            // Rounded to the nearest, so that a block of one colour keeps that colour exactly.
            const auto share = [alpha](int sum) { return alpha ? (sum + alpha / 2) / alpha : 0; };
            reduced.setPixel(
                x, y, qRgba(share(red), share(green), share(blue), (alpha + count / 2) / count));
        }
    }
    return reduced;
}

namespace {

void appendLittleEndian(QByteArray &out, quint32 value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.append(char((value >> (8 * i)) & 0xff));
}

} // namespace

QByteArray windowsIconFile(const QList<QImage> &pictures) {
    if (pictures.isEmpty() || pictures.size() > 0xffff)
        return {};
    QList<QByteArray> encoded;
    QList<int> sizes;
    for (const QImage &picture : pictures) {
        const int size = picture.width();
        if (picture.isNull() || picture.height() != size || size > 256 || sizes.contains(size))
            return {};
        QByteArray png;
        QBuffer buffer(&png);
        if (!buffer.open(QIODevice::WriteOnly) ||
            !picture.convertToFormat(QImage::Format_ARGB32).save(&buffer, "PNG"))
            return {};
        encoded.append(png);
        sizes.append(size);
    }
    // The icon directory: reserved 0, type 1 (icon), the count; then one 16-byte entry per
    // picture (width and height with 256 written as 0, no palette, one plane, 32 bits per
    // pixel, the data's length and its offset from the start of the file); then the data.
    QByteArray out;
    appendLittleEndian(out, 0, 2);
    appendLittleEndian(out, 1, 2);
    appendLittleEndian(out, quint32(pictures.size()), 2);
    quint32 offset = quint32(6 + 16 * pictures.size());
    for (qsizetype i = 0; i < encoded.size(); ++i) {
        const quint32 side = sizes[i] == 256 ? 0 : quint32(sizes[i]);
        appendLittleEndian(out, side, 1);
        appendLittleEndian(out, side, 1);
        appendLittleEndian(out, 0, 1);
        appendLittleEndian(out, 0, 1);
        appendLittleEndian(out, 1, 2);
        appendLittleEndian(out, 32, 2);
        appendLittleEndian(out, quint32(encoded[i].size()), 4);
        appendLittleEndian(out, offset, 4);
        offset += quint32(encoded[i].size());
    }
    for (const QByteArray &png : encoded)
        out.append(png);
    return out;
}
