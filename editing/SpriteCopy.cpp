/*
 * Doubles a sprite into the preview by reading each source pixel for two columns and two rows.
 */
#include "SpriteCopy.h"

#include <algorithm>

void StretchBlt(QImage &target, const QImage &source) {
    Q_ASSERT(target.depth() == 32 && source.format() == target.format());
    // The smallest bound wins, so tx / 2 stays inside a small source.
    const int w = std::min({Preview::Size.width(), target.width(), 2 * source.width()});
    const int h = std::min({Preview::Size.height(), target.height(), 2 * source.height()});
    for (int ty = 0; ty < h; ++ty) {
        const auto *in = reinterpret_cast<const quint32 *>(source.constScanLine(ty / 2));
        auto *out = reinterpret_cast<quint32 *>(target.scanLine(ty));
        for (int tx = 0; tx < w; ++tx)
            out[tx] = in[tx / 2];
    }
}
