#pragma once

#include <QByteArray>
#include <QtGlobal>

// What the BPS reader and the encoder share: the actions, the magic, the footer and the
// format's numbers.
namespace Bps::Format {

enum Action : quint64 { SourceRead = 0, TargetRead = 1, SourceCopy = 2, TargetCopy = 3 };

constexpr int FooterSize = 12;
constexpr char Magic[] = "BPS1";

// 7 bits a byte, low bits first, the last byte marked by its top bit; each byte but the last
// also counts one more, so that every number has exactly one spelling.
inline void putNumber(QByteArray &out, quint64 n) {
    for (;;) {
        const quint8 x = n & 0x7F;
        n >>= 7;
        if (n == 0) {
            out.append(char(0x80 | x));
            return;
        }
        out.append(char(x));
        --n;
    }
}

inline int numberSize(quint64 n) {
    int size = 1;
    while (n >>= 7) {
        --n;
        ++size;
    }
    return size;
}

// A copy's offset from where the last copy of its kind ended: the sign in the low bit.
inline quint64 offsetNumber(qint64 delta) {
    return delta < 0 ? (quint64(-delta) << 1) | 1 : quint64(delta) << 1;
}

inline quint64 commandNumber(Action action, quint64 length) {
    return ((length - 1) << 2) | action;
}

inline void putCrc(QByteArray &out, quint32 crc) {
    for (int i = 0; i < 4; ++i)
        out.append(char((crc >> (8 * i)) & 0xFF));
}

} // namespace Bps::Format
