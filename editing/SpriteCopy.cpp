#include "SpriteCopy.h"

#include <QPainter>

#include <algorithm>
#include <cstring>

namespace {

bool sameFormat32(const QImage &a, const QImage &b) {
    return a.format() == b.format() && a.depth() == 32;
}

} // namespace

void BitBlt(QImage &target, int x, int y, const QImage &source) {
    const int x0 = std::max(x, 0);
    const int y0 = std::max(y, 0);
    const int x1 = std::min({x + Sprite::Width, target.width(), x + source.width()});
    const int y1 = std::min({y + Sprite::Height, target.height(), y + source.height()});
    if (x0 >= x1 || y0 >= y1)
        return;
    if (sameFormat32(target, source)) {
        // The grid is redrawn on every painting pointer move: rows go by memcpy.
        // bits() detaches once per block; scanLine() would detach on every row.
        const size_t rowBytes = size_t(x1 - x0) * 4;
        const qsizetype targetLine = target.bytesPerLine();
        const qsizetype sourceLine = source.bytesPerLine();
        uchar *out = target.bits() + y0 * targetLine + x0 * 4;
        const uchar *in = source.constBits() + (y0 - y) * sourceLine + (x0 - x) * 4;
        for (int ty = y0; ty < y1; ++ty, out += targetLine, in += sourceLine)
            std::memcpy(out, in, rowBytes);
        return;
    }
    QPainter painter(&target);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPoint(x0, y0), source, QRect(x0 - x, y0 - y, x1 - x0, y1 - y0));
}

void StretchBlt(QImage &target, const QImage &source) {
    QImage block =
        source.copy(0, 0, Sprite::Width, Sprite::Height)
            .convertToFormat(target.format() == QImage::Format_Invalid ? QImage::Format_RGB32
                                                                       : target.format());
    const int w = std::min(2 * Sprite::Width, target.width());
    const int h = std::min(2 * Sprite::Height, target.height());
    if (block.depth() == 32) {
        for (int ty = 0; ty < h; ++ty) {
            const auto *in = reinterpret_cast<const quint32 *>(block.constScanLine(ty / 2));
            auto *out = reinterpret_cast<quint32 *>(target.scanLine(ty));
            for (int tx = 0; tx < w; ++tx)
                out[tx] = in[tx / 2];
        }
        return;
    }
    QPainter painter(&target);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QRect(0, 0, 2 * Sprite::Width, 2 * Sprite::Height), block);
}
