#pragma once

#include <QByteArray>
#include <QImage>

// Writes a picture of at most 256 colours as a GIF89a: one image, a global colour table of
// exactly 256 entries, LZW-compressed pixels. Qt reads GIF but has no writer for it.
namespace GifWriter {

// The file's bytes, or an empty array when the picture has more than 256 colours.
QByteArray encode(const QImage &image);

} // namespace GifWriter
