#include "Crc32.h"

#include <array>

namespace {

// Sixteen tables, so that the loop takes sixteen bytes a step: a patch sums both of its images,
// and that is a tenth of a whole `patch` of 1 MiB.
using Tables = std::array<std::array<quint32, 256>, 16>;

constexpr Tables makeTables() {
    Tables t{};
    for (quint32 i = 0; i < 256; ++i) {
        quint32 c = i;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[0][i] = c;
    }
    for (std::size_t k = 1; k < 16; ++k)
        for (std::size_t i = 0; i < 256; ++i)
            t[k][i] = (t[k - 1][i] >> 8) ^ t[0][t[k - 1][i] & 0xFF];
    return t;
}

constexpr Tables tables = makeTables();

} // namespace

namespace {

quint32 word(const uchar *p) {
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}

// The four bytes of one word through tables k + 3 down to k.
quint32 through(quint32 w, std::size_t k) {
    return tables[k + 3][w & 0xFF] ^ tables[k + 2][(w >> 8) & 0xFF] ^
           tables[k + 1][(w >> 16) & 0xFF] ^ tables[k][w >> 24];
}

} // namespace

quint32 crc32(QByteArrayView bytes) {
    return crc32(bytes, 0);
}

quint32 crc32(QByteArrayView bytes, quint32 previous) {
    quint32 c = previous ^ 0xFFFFFFFFu;
    const auto *p = reinterpret_cast<const uchar *>(bytes.data());
    qsizetype n = bytes.size();
    while (n >= 16) {
        c = through(c ^ word(p), 12) ^ through(word(p + 4), 8) ^ through(word(p + 8), 4) ^
            through(word(p + 12), 0);
        p += 16;
        n -= 16;
    }
    while (n-- > 0)
        c = tables[0][(c ^ *p++) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}
