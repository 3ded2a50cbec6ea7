/*
 * Reads and applies BPS patches, refusing bad input by throwing Error with the Info read so far.
 * readInfo() checks the patch's length, magic and CRC32 before it parses the header; apply() calls
 * it first, then checks the source and replays the actions into a buffer of the stated target
 * size. Reader carries the position through header and actions and stops short of the footer. The
 * target is returned only when it is full and its CRC32 matches.
 */
#include "Bps.h"

#include "BpsFormat.h"
#include "Crc32.h"

#include <algorithm>

namespace Bps {

using namespace Format;

namespace {

// Lowest byte first: 78 56 34 12 in hex gives 0x12345678. The caller makes sure that four bytes
// are there.
quint32 crcAt(QByteArrayView bytes, qsizetype at) {
    quint32 crc = 0;
    for (int i = 0; i < 4; ++i)
        crc |= quint32(quint8(bytes[at + i])) << (8 * i);
    return crc;
}

class Reader {
public:
    Reader(QByteArrayView bytes, qsizetype end)
        : mBytes(bytes)
        , mEnd(end) {}

    qsizetype position() const { return mPos; }
    bool atEnd() const { return mPos >= mEnd; }

    // Seven bits a byte, lowest first, with the top bit set on the last byte. Each further byte
    // also adds its shift, so no value has two encodings: 0x80 is 0, 0x00 0x80 is 128 and 0x00
    // 0x81 is 256. False on overflow or when the bytes run out.
    bool number(quint64 &value) {
        quint64 data = 0;
        quint64 shift = 1;
        for (int i = 0; i < 10; ++i) {
            if (mPos >= mEnd)
                return false;
            const quint8 x = quint8(mBytes[mPos++]);
            const quint64 part = quint64(x & 0x7F) * shift;
            if (shift != 0 && part / shift != quint64(x & 0x7F))
                return false;
            if (data + part < data)
                return false;
            data += part;
            if (x & 0x80) {
                value = data;
                return true;
            }
            // Past this shift the next step would push the bit out and leave 0, so a tenth byte
            // must be the last.
            if (shift > (quint64(1) << 56))
                return false;
            shift <<= 7;
            if (data + shift < data)
                return false;
            data += shift;
        }
        return false;
    }

    bool take(qsizetype count, QByteArrayView &bytes) {
        // Compared with what is left, because mPos + count could overflow.
        if (count < 0 || count > mEnd - mPos)
            return false;
        bytes = mBytes.sliced(mPos, count);
        mPos += count;
        return true;
    }

private:
    QByteArrayView mBytes;
    qsizetype mEnd;
    qsizetype mPos = 0;
};

// Reads the header into info, up to the first action, and leaves reader there.
void readHeader(Reader &reader, Info &info) {
    QByteArrayView bytes;
    reader.take(4, bytes);
    auto number = [&](quint64 &value) {
        const qsizetype start = reader.position();
        if (!reader.number(value))
            throw Error{Error::Malformed, info, quint64(start)};
        return quint64(start);
    };
    const quint64 sourceAt = number(info.sourceSize);
    const quint64 targetAt = number(info.targetSize);
    quint64 metadataSize = 0;
    const quint64 metadataAt = number(metadataSize);
    // Checked only after all three numbers are read, so that the Info in the error holds both
    // sizes.
    if (info.sourceSize > MaximumSize)
        throw Error{Error::TooLarge, info, sourceAt};
    if (info.targetSize > MaximumSize)
        throw Error{Error::TooLarge, info, targetAt};
    if (metadataSize > quint64(MaximumSize) || !reader.take(qsizetype(metadataSize), bytes))
        throw Error{Error::Malformed, info, metadataAt};
    info.metadata = bytes.toByteArray();
}

} // namespace

Info readInfo(QByteArrayView patch) {
    Info info;
    // The shortest patch has the magic, one byte for each of three numbers, and the footer.
    if (patch.size() < 4 + 3 + FooterSize || patch.first(4) != QByteArrayView(Magic, 4))
        throw Error{Error::NotBps, info};
    const qsizetype footer = patch.size() - FooterSize;
    info.sourceCrc = crcAt(patch, footer);
    info.targetCrc = crcAt(patch, footer + 4);
    info.patchCrc = crcAt(patch, footer + 8);
    if (crc32(patch.first(footer + 8)) != info.patchCrc)
        throw Error{Error::Damaged, info};
    Reader reader(patch, footer);
    readHeader(reader, info);
    return info;
}

QByteArray apply(QByteArrayView patch, QByteArrayView source) {
    Info info = readInfo(patch);
    if (quint64(source.size()) != info.sourceSize)
        throw Error{Error::WrongSourceSize, info};
    if (crc32(source) != info.sourceCrc)
        throw Error{Error::WrongSourceCrc, info};

    Reader reader(patch, patch.size() - FooterSize);
    // Parses the header again only to bring this reader to the first action.
    readHeader(reader, info);

    const qsizetype targetSize = qsizetype(info.targetSize);
    QByteArray target(targetSize, '\0');
    char *out = target.data();
    qsizetype output = 0;
    qint64 sourceRelative = 0;
    qint64 targetRelative = 0;
    while (!reader.atEnd()) {
        const qsizetype start = reader.position();
        auto malformed = [&] { return Error{Error::Malformed, info, quint64(start)}; };
        quint64 data = 0;
        if (!reader.number(data))
            throw malformed();
        // The low two bits are the kind, the rest the length less one: 14 is kind 2 with length 4.
        const quint64 length = (data >> 2) + 1;
        // Keeps output + n within the target for every case below.
        if (length > quint64(targetSize - output))
            throw malformed();
        const qsizetype n = qsizetype(length);
        switch (data & 3) {
        case SourceRead:
            if (output + n > source.size())
                throw malformed();
            std::copy_n(source.data() + output, n, out + output);
            break;
        case TargetRead: {
            QByteArrayView bytes;
            if (!reader.take(n, bytes))
                throw malformed();
            std::copy_n(bytes.data(), n, out + output);
            break;
        }
        case SourceCopy:
        case TargetCopy: {
            quint64 offset = 0;
            if (!reader.number(offset) || (offset >> 1) > MaximumSize)
                throw malformed();
            // The low bit is the sign: 6 moves 3 forward, 7 moves 3 back.
            const qint64 delta = (offset & 1) ? -qint64(offset >> 1) : qint64(offset >> 1);
            if ((data & 3) == SourceCopy) {
                sourceRelative += delta;
                if (sourceRelative < 0 || sourceRelative + n > source.size())
                    throw malformed();
                std::copy_n(source.data() + sourceRelative, n, out + output);
                sourceRelative += n;
            } else {
                targetRelative += delta;
                // Only bytes already built may be read; the copy may overlap its own output,
                // which repeats them, so it goes byte by byte.
                if (targetRelative < 0 || targetRelative >= output)
                    throw malformed();
                // With targetRelative at output - 1 and n of 4, the last byte built is repeated
                // four times.
                for (qsizetype k = 0; k < n; ++k)
                    out[output + k] = out[targetRelative + k];
                targetRelative += n;
            }
            break;
        }
        }
        output += n;
    }
    if (output != targetSize || crc32(target) != info.targetCrc)
        throw Error{Error::WrongTarget, info};
    return target;
}

} // namespace Bps
