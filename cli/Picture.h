#pragma once

#include <QtGlobal>

#include <vector>

// A picture in memory as opaque 32-bit pixels (0xFFRRGGBB, as QImage's RGB32 words), row
// after row with no padding: what tarvelo-cli draws and writes as PNG without Qt Gui.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<quint32> pixels;

    Picture() = default;
    Picture(int w, int h, quint32 fill) : width(w), height(h), pixels(std::size_t(w) * std::size_t(h), fill) {}

    quint32 *line(int y) { return pixels.data() + std::size_t(y) * std::size_t(width); }
    const quint32 *line(int y) const { return pixels.data() + std::size_t(y) * std::size_t(width); }
};
