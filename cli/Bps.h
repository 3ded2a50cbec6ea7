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
    // Whatever the patch's author put there, often UTF-8 text; applying ignores it.
    QByteArray metadata;
};

// Why a patch was refused. Damaged: its own CRC32 does not match; Malformed: it is not a BPS
// patch or an action reaches outside the source, the target or the patch.
struct Error {
    enum Kind { NotBps, Damaged, Malformed, TooLarge, WrongSourceSize, WrongSourceCrc, WrongTarget };
    Kind kind;
    Info info;
    quint64 offset = 0; // where in the patch the malformed action or number starts
};

// Throws Error TooLarge when a source or target of these sizes is more than a patch may hold;
// encode checks this before anything else, and a caller can before reading its files.
void checkSizes(quint64 sourceSize, quint64 targetSize);

// A patch that turns source into target, with metadata (UTF-8 notes, or none) stored as given.
// Unchanged runs are read from the source in place; data that moved, in the source or repeated
// in the target, is copied from where it is; the rest is stored. Throws Error TooLarge (see
// checkSizes) before building anything.
QByteArray encode(QByteArrayView source, QByteArrayView target, QByteArrayView metadata = {});

// Checks the magic, the sizes, the metadata's extent and the patch's own CRC32; throws Error.
Info readInfo(QByteArrayView patch);

// Checks the patch and the source's size and CRC32 first, then builds the target and checks
// its size and CRC32; throws Error.
QByteArray apply(QByteArrayView patch, QByteArrayView source);

} // namespace Bps
