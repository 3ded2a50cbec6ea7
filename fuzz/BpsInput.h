#pragma once

#include "SampleRom.h"

#include <QByteArray>

// The inputs of the BPS fuzzer: the first byte chooses the mode, by its remainder by 4. 0 or 2:
// the rest is a patch, applied to the fixed source below. 1: the rest is split in half into a
// source and a target, which are encoded and the patch applied again. 3: the rest is metadata
// and a script of edits that builds a target out of the source below, as a hack moves, copies
// and repeats data; that pair is encoded and applied again.
namespace BpsInput {

// 4 KiB of the sample image around its level table.
inline QByteArray source() {
    static const QByteArray bytes = SampleRom::image().mid(0xBB00, 4096);
    return bytes;
}

struct Edited {
    QByteArray metadata;
    QByteArray target;
};

// The first byte is the metadata's length (up to 63), the metadata follows; then each group of
// four bytes k, a, b, n appends to the target: by k % 4, n + 1 bytes of the source from a + 256 b
// (moved data), n % 16 + 1 bytes that follow in the script (new data), n + 1 bytes repeated from
// a + 1 bytes back in the target (a run, when it overlaps), or the source's own bytes at the
// target's end (data in place).
inline Edited edited(const QByteArray &script) {
    Edited out;
    qsizetype at = 0;
    if (at < script.size()) {
        const qsizetype length = quint8(script[at++]) % 64;
        out.metadata = script.mid(at, length);
        at += out.metadata.size();
    }
    const QByteArray base = source();
    QByteArray &target = out.target;
    while (at + 4 <= script.size() && target.size() < 64 * 1024) {
        const int kind = quint8(script[at]) % 4;
        const int a = quint8(script[at + 1]);
        const int b = quint8(script[at + 2]);
        const int n = quint8(script[at + 3]);
        at += 4;
        switch (kind) {
        case 0:
            target += base.mid((a + 256 * b) % base.size(), n + 1);
            break;
        case 1: {
            const QByteArray bytes = script.mid(at, n % 16 + 1);
            target += bytes;
            at += bytes.size();
            break;
        }
        case 2:
            if (!target.isEmpty()) {
                const qsizetype from = target.size() - 1 - a % target.size();
                for (int k = 0; k <= n; ++k)
                    target += target[from + k];
            }
            break;
        default:
            target += base.mid(target.size(), n + 1);
            break;
        }
    }
    return out;
}

} // namespace BpsInput
