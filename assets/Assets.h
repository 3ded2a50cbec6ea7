#pragma once

#include <QImage>
#include <QRgb>

// The editor's pictures, decoded once from the embedded files and handed out as copies that
// share their pixels until written to.
namespace Assets {

// Code 0..15: 12 x 14, QImage::Format_RGB32, opaque. A null image for any other code.
QImage bubbleSprite(int code);

// 264 x 223, Format_RGB32.
QImage mainBackground();

// 218 x 141, as read from its GIF.
QImage aboutBackground();

// Index 0..3: Format_ARGB32, the key colour turned into alpha 0. A null image otherwise.
QImage settingPicture(int index);

// The key colour of the stored setting pictures.
QRgb transparentColor();

// 32 x 32.
QImage windowIcon();

} // namespace Assets
