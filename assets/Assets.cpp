/*
 * Decodes the embedded pictures under the :/tarvelo/ prefix and hands them out as QImage values.
 * Each picture accessor keeps its result in a function-local static, so decoding happens on the
 * first call and later calls return the cached image. The two indexed accessors load their whole
 * set on that first call, even when the code or index is out of range.
 */
#include "Assets.h"

#include <QString>

#include <array>

namespace {

// Nothing in the art uses this magenta but the transparent parts of the setting pictures.
constexpr QRgb KeyColour = 0xFFFF00FF;

QImage read(const QString &name) {
    return QImage(QStringLiteral(":/tarvelo/") + name);
}

QImage opaque(const QString &name) {
    return read(name).convertToFormat(QImage::Format_RGB32);
}

QImage keyed(const QString &name) {
    // The comparison below covers alpha too, so the pixels must be 32-bit ARGB first; an opaque
    // magenta pixel then reads 0xFFFF00FF.
    QImage image = read(name).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (line[x] == KeyColour)
                line[x] = 0;
    }
    return image;
}

} // namespace

namespace Assets {

QImage bubbleSprite(int code) {
    static const std::array<QImage, 16> sprites = [] {
        std::array<QImage, 16> all;
        // The number is padded to two digits: i = 7 reads bubble_07.png.
        for (int i = 0; i < 16; ++i)
            all[std::size_t(i)] = opaque(QString("bubble_%1.png").arg(i, 2, 10, QChar('0')));
        return all;
    }();
    // Checked before the cast, which would turn -1 into a huge index.
    if (code < 0 || code >= 16)
        return {};
    return sprites[std::size_t(code)];
}

QImage mainBackground() {
    static const QImage image = opaque("main_background.png");
    return image;
}

QImage aboutBackground() {
    static const QImage image = read("about_background.gif");
    return image;
}

QImage settingPicture(int index) {
    static const std::array<QImage, 4> pictures = [] {
        std::array<QImage, 4> all;
        for (int i = 0; i < 4; ++i)
            all[std::size_t(i)] = keyed(QString("image1_%1.png").arg(i));
        return all;
    }();
    if (index < 0 || index >= 4)
        return {};
    return pictures[std::size_t(index)];
}

QRgb transparentColor() {
    return KeyColour;
}

QImage windowIcon() {
    static const QImage image = read("icon.png");
    return image;
}

} // namespace Assets
