#include "PngWriter.h"

#include "Crc32.h"

#include <QtEndian>

#include <cstring>

namespace {

// Filter types, the first byte of every row of the image data.
constexpr char FilterNone = 0;
constexpr char FilterUp = 2;

void appendBigEndian(QByteArray &out, quint32 value) {
    char bytes[4];
    qToBigEndian(value, bytes);
    out.append(bytes, 4);
}

// Length, type, data and the CRC of type and data.
void appendChunk(QByteArray &out, const char type[4], QByteArrayView data) {
    appendBigEndian(out, quint32(data.size()));
    const qsizetype start = out.size();
    out.append(type, 4);
    out.append(data.data(), data.size());
    appendBigEndian(out, crc32(QByteArrayView(out).sliced(start)));
}

} // namespace

QByteArray pngOf(const Picture &picture, int scale) {
    Q_ASSERT(picture.width > 0 && picture.height > 0 && scale >= 1);
    const qsizetype width = qsizetype(picture.width) * scale;
    const qsizetype height = qsizetype(picture.height) * scale;
    const qsizetype rowBytes = 1 + 3 * width;
    QByteArray rows(rowBytes * height, Qt::Uninitialized);
    for (qsizetype y = 0; y < height; ++y) {
        char *row = rows.data() + y * rowBytes;
        // A row repeating the one above is all zeros under the Up filter: a scaled row wider
        // than zlib's 32 KiB window would otherwise be compressed anew each time.
        if (y % scale != 0) {
            row[0] = FilterUp;
            std::memset(row + 1, 0, std::size_t(rowBytes - 1));
            continue;
        }
        row[0] = FilterNone;
        char *out = row + 1;
        const quint32 *in = picture.line(int(y / scale));
        for (int x = 0; x < picture.width; ++x) {
            const char rgb[3] = {char(in[x] >> 16), char(in[x] >> 8), char(in[x])};
            for (int copy = 0; copy < scale; ++copy, out += 3)
                std::memcpy(out, rgb, 3);
        }
    }
    // qCompress puts the length, big-endian, in front of the zlib stream.
    const QByteArray compressed = qCompress(rows);
    if (compressed.size() <= 4)
        return {};
    QByteArray header;
    appendBigEndian(header, quint32(width));
    appendBigEndian(header, quint32(height));
    // Bit depth 8, colour type 2 (truecolour), deflate, adaptive filtering, no interlace.
    header.append("\x08\x02\x00\x00\x00", 5);

    QByteArray png("\x89PNG\r\n\x1A\n", 8);
    png.reserve(8 + 25 + 12 + compressed.size() - 4 + 12);
    appendChunk(png, "IHDR", header);
    appendChunk(png, "IDAT", QByteArrayView(compressed).sliced(4));
    appendChunk(png, "IEND", {});
    return png;
}
