#include "GifWriter.h"

#include <QHash>
#include <QList>

#include <vector>

namespace {

constexpr int TableSize = 256;
constexpr int MinCodeSize = 8;
constexpr int MaxCode = 4095; // codes are at most 12 bits wide

void put16(QByteArray &out, int value) {
    out.append(char(value & 0xFF));
    out.append(char((value >> 8) & 0xFF));
}

// Packs codes least significant bit first and cuts them into sub-blocks of 255 bytes.
class CodeStream {
public:
    void write(int code, int width) {
        mBits |= quint32(code) << mBitCount;
        mBitCount += width;
        while (mBitCount >= 8) {
            mBytes.append(char(mBits & 0xFF));
            mBits >>= 8;
            mBitCount -= 8;
        }
    }

    QByteArray blocks() {
        if (mBitCount > 0)
            mBytes.append(char(mBits & 0xFF));
        mBits = 0;
        mBitCount = 0;
        QByteArray out;
        for (qsizetype at = 0; at < mBytes.size(); at += 255) {
            const qsizetype length = std::min<qsizetype>(255, mBytes.size() - at);
            out.append(char(length));
            out.append(mBytes.mid(at, length));
        }
        out.append(char(0));
        return out;
    }

private:
    QByteArray mBytes;
    quint32 mBits = 0;
    int mBitCount = 0;
};

QByteArray compress(const std::vector<quint8> &indices) {
    const int clearCode = 1 << MinCodeSize;
    const int endCode = clearCode + 1;
    // next[code * 256 + index]: the code of the string `code` followed by `index`, 0 if none.
    std::vector<quint16> next(std::size_t(MaxCode + 1) * TableSize, 0);
    CodeStream stream;
    int width = MinCodeSize + 1;
    int lastCode = endCode;
    int current = -1;
    stream.write(clearCode, width);
    for (quint8 index : indices) {
        if (current < 0) {
            current = index;
            continue;
        }
        const std::size_t slot = std::size_t(current) * TableSize + index;
        if (next[slot] != 0) {
            current = next[slot];
            continue;
        }
        stream.write(current, width);
        next[slot] = quint16(++lastCode);
        // The decoder widens its codes once its table reaches the next power of two.
        if (lastCode >= (1 << width))
            ++width;
        if (lastCode == MaxCode) {
            stream.write(clearCode, width);
            std::fill(next.begin(), next.end(), 0);
            width = MinCodeSize + 1;
            lastCode = endCode;
        }
        current = index;
    }
    if (current >= 0)
        stream.write(current, width);
    stream.write(endCode, width);
    return stream.blocks();
}

} // namespace

namespace GifWriter {

QByteArray encode(const QImage &image) {
    // The colour table lists the colours in the order they first appear.
    QList<QRgb> colours;
    QHash<QRgb, int> indexOf;
    std::vector<quint8> indices;
    indices.reserve(std::size_t(image.width()) * std::size_t(image.height()));
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb colour = image.pixel(x, y) | 0xFF000000;
            auto found = indexOf.constFind(colour);
            if (found == indexOf.constEnd()) {
                if (colours.size() == TableSize)
                    return {};
                found = indexOf.insert(colour, int(colours.size()));
                colours.append(colour);
            }
            indices.push_back(quint8(*found));
        }
    }
    QByteArray out("GIF89a");
    put16(out, image.width());
    put16(out, image.height());
    // A global table of 2^(7+1) entries, 8 bits per primary; background index 0; square pixels.
    out.append(char(0xF7));
    out.append(char(0));
    out.append(char(0));
    for (int i = 0; i < TableSize; ++i) {
        const QRgb colour = i < colours.size() ? colours[i] : 0xFF000000;
        out.append(char(qRed(colour)));
        out.append(char(qGreen(colour)));
        out.append(char(qBlue(colour)));
    }
    out.append(char(0x2C));
    put16(out, 0);
    put16(out, 0);
    put16(out, image.width());
    put16(out, image.height());
    out.append(char(0)); // no local table, not interlaced
    out.append(char(MinCodeSize));
    out.append(compress(indices));
    out.append(char(0x3B));
    return out;
}

} // namespace GifWriter
