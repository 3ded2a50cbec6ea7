/*
 * Writes the actions from matchActions() as a patch of header, commands and CRC32s, moving its two
 * relative positions just as apply() does, so that each offset leads back to the same bytes.
 */
#include "Bps.h"

#include "BpsFormat.h"
#include "BpsMatcher.h"
#include "Crc32.h"

namespace Bps {

using namespace Format;

void checkSizes(quint64 sourceSize, quint64 targetSize) {
    if (sourceSize > MaximumSize || targetSize > MaximumSize) {
        Info info;
        info.sourceSize = sourceSize;
        info.targetSize = targetSize;
        throw Error{Error::TooLarge, info};
    }
}

QByteArray encode(QByteArrayView source, QByteArrayView target, QByteArrayView metadata) {
    checkSizes(quint64(source.size()), quint64(target.size()));
    const std::vector<Op> ops = matchActions(source, target);

    QByteArray out(Magic, 4);
    putNumber(out, quint64(source.size()));
    putNumber(out, quint64(target.size()));
    putNumber(out, quint64(metadata.size()));
    out.append(metadata.data(), metadata.size());
    qint64 sourceRelative = 0;
    qint64 targetRelative = 0;
    for (const Op &op : ops) {
        putNumber(out, commandNumber(op.kind, quint64(op.length)));
        switch (op.kind) {
        // Needs no offset: the bytes are read at the output position.
        case SourceRead:
            break;
        case TargetRead:
            out.append(target.data() + op.start, op.length);
            break;
        case SourceCopy:
            // After a copy of 20 bytes from 100, a copy from 130 stores +10 and one from 110
            // stores -10.
            putNumber(out, offsetNumber(op.from - sourceRelative));
            sourceRelative = op.from + op.length;
            break;
        case TargetCopy:
            putNumber(out, offsetNumber(op.from - targetRelative));
            targetRelative = op.from + op.length;
            break;
        }
    }
    putCrc(out, crc32(source));
    putCrc(out, crc32(target));
    // Must come last, as it covers everything before it, the other two CRC32s included.
    putCrc(out, crc32(out));
    return out;
}

} // namespace Bps
