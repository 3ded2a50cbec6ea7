#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>

// BPS patches: "BPS1", the source, target and metadata sizes as variable-length numbers, the
// metadata, the actions that build the target, and the CRC32s of the source, the target and the
// patch itself, each as 4 little-endian bytes.
namespace Bps {

// No SNES image comes near this; a patch that claims a bigger target is refused before anything
// is allocated for it.
constexpr quint64 MaximumSize = quint64(256) * 1024 * 1024;

struct Info {
    quint64 sourceSize = 0;
    quint64 targetSize = 0;
    quint32 sourceCrc = 0;
    quint32 targetCrc = 0;
    quint32 patchCrc = 0;
};

// Why a patch was refused. Damaged: its own CRC32 does not match; Malformed: it is not a BPS
// patch or an action reaches outside the source, the target or the patch.
struct Error {
    enum Kind { NotBps, Damaged, Malformed, TooLarge, WrongSourceSize, WrongSourceCrc, WrongTarget };
    Kind kind;
    Info info;
    quint64 offset = 0; // where in the patch a malformed action starts
};

// A patch that turns source into target, with empty metadata. Unchanged runs are read from the
// source in place, changed bytes are stored, and repeats within the changed bytes are copied
// from the target already built.
QByteArray encode(QByteArrayView source, QByteArrayView target);

// Checks the magic, the sizes and the patch's own CRC32; throws Error.
Info readInfo(QByteArrayView patch);

// Checks the patch and the source's size and CRC32 first, then builds the target and checks
// its size and CRC32; throws Error.
QByteArray apply(QByteArrayView patch, QByteArrayView source);

} // namespace Bps
