#include "Bps.h"

#include "Crc32.h"

#include <QHash>

#include <algorithm>
#include <cstring>

namespace Bps {

namespace {

enum Action : quint64 { SourceRead = 0, TargetRead = 1, SourceCopy = 2, TargetCopy = 3 };

constexpr int FooterSize = 12;
constexpr char Magic[] = "BPS1";

// The format's numbers: 7 bits a byte, low bits first, the last byte marked by its top bit; each
// byte but the last also counts one more, so that every number has exactly one spelling.
void putNumber(QByteArray &out, quint64 n) {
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

int numberSize(quint64 n) {
    int size = 1;
    while (n >>= 7) {
        --n;
        ++size;
    }
    return size;
}

void putCrc(QByteArray &out, quint32 crc) {
    for (int i = 0; i < 4; ++i)
        out.append(char((crc >> (8 * i)) & 0xFF));
}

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

// The first place from at on where a and b differ, or end: eight bytes a step, which the
// compiler turns into wide compares, as unchanged runs are nearly the whole image.
qsizetype firstDifference(const char *a, const char *b, qsizetype at, qsizetype end) {
    while (at + 8 <= end) {
        quint64 x = 0;
        quint64 y = 0;
        std::memcpy(&x, a + at, 8);
        std::memcpy(&y, b + at, 8);
        if (x != y)
            break;
        at += 8;
    }
    while (at < end && a[at] == b[at])
        ++at;
    return at;
}

// Builds the action stream of the encoder and keeps its two relative offsets.
class Writer {
public:
    explicit Writer(QByteArray &out)
        : mOut(out) {}

    void sourceRead(quint64 length) { command(SourceRead, length); }

    void targetRead(QByteArrayView bytes) {
        command(TargetRead, quint64(bytes.size()));
        mOut.append(bytes.data(), bytes.size());
    }

    void targetCopy(qint64 from, quint64 length) {
        command(TargetCopy, length);
        putNumber(mOut, offsetNumber(from - mTargetRelative));
        mTargetRelative = from + qint64(length);
    }

    int targetCopyCost(qint64 from, quint64 length) const {
        return numberSize(((length - 1) << 2) | TargetCopy) +
               numberSize(offsetNumber(from - mTargetRelative));
    }

private:
    static quint64 offsetNumber(qint64 delta) {
        return delta < 0 ? (quint64(-delta) << 1) | 1 : quint64(delta) << 1;
    }

    void command(Action action, quint64 length) { putNumber(mOut, ((length - 1) << 2) | action); }

    QByteArray &mOut;
    qint64 mTargetRelative = 0;
};

// Greedy matching within the changed bytes: at each place, the longest earlier occurrence in
// the target built so far that the hash of its first four bytes points at, or the byte before
// (a run). A copy is taken when it is cheaper than storing the bytes.
void encodeChanged(Writer &writer, QByteArrayView target, qsizetype begin, qsizetype end,
                   QHash<quint32, qsizetype> &seen) {
    constexpr qsizetype MinimumMatch = 4;
    auto key = [&](qsizetype at) {
        return quint32(quint8(target[at])) | quint32(quint8(target[at + 1])) << 8 |
               quint32(quint8(target[at + 2])) << 16 | quint32(quint8(target[at + 3])) << 24;
    };
    auto matchLength = [&](qsizetype from, qsizetype at) {
        qsizetype n = 0;
        while (at + n < end && target[from + n] == target[at + n])
            ++n;
        return n;
    };
    qsizetype literalStart = begin;
    qsizetype at = begin;
    auto flush = [&] {
        if (at > literalStart)
            writer.targetRead(target.sliced(literalStart, at - literalStart));
    };
    while (at < end) {
        qsizetype bestFrom = -1;
        qsizetype bestLength = 0;
        if (at > 0) {
            const qsizetype run = matchLength(at - 1, at);
            if (run >= MinimumMatch) {
                bestFrom = at - 1;
                bestLength = run;
            }
        }
        if (at + MinimumMatch <= end) {
            const auto found = seen.constFind(key(at));
            if (found != seen.constEnd()) {
                const qsizetype length = matchLength(found.value(), at);
                if (length > bestLength) {
                    bestFrom = found.value();
                    bestLength = length;
                }
            }
        }
        // Storing the bytes costs one each, plus a new TargetRead command after the copy.
        if (bestLength >= MinimumMatch &&
            writer.targetCopyCost(bestFrom, quint64(bestLength)) + 1 < bestLength) {
            flush();
            writer.targetCopy(bestFrom, quint64(bestLength));
            for (qsizetype k = at; k < at + bestLength && k + MinimumMatch <= end; ++k)
                seen.insert(key(k), k);
            at += bestLength;
            literalStart = at;
            continue;
        }
        if (at + MinimumMatch <= end)
            seen.insert(key(at), at);
        ++at;
    }
    flush();
}

} // namespace

QByteArray encode(QByteArrayView source, QByteArrayView target) {
    QByteArray out(Magic, 4);
    putNumber(out, quint64(source.size()));
    putNumber(out, quint64(target.size()));
    putNumber(out, 0);
    Writer writer(out);
    QHash<quint32, qsizetype> seen;

    const qsizetype size = target.size();
    const qsizetype common = std::min(source.size(), size);
    const char *s = source.data();
    const char *t = target.data();
    qsizetype at = 0;
    while (at < size) {
        // The unchanged run from here, read from the source in place.
        const qsizetype same = at < common ? firstDifference(s, t, at, common) : at;
        if (same > at) {
            writer.sourceRead(quint64(same - at));
            at = same;
            if (at == size)
                break;
        }
        // The changed run: it ends where three bytes in a row match the source again, as a
        // gap of one or two is cheaper to store than to step over with two more commands.
        qsizetype end = at;
        while (end < size) {
            if (end < common && s[end] == t[end]) {
                qsizetype equal = end;
                while (equal < common && equal - end < 3 && s[equal] == t[equal])
                    ++equal;
                if (equal - end >= 3 || equal == size)
                    break;
                end = equal;
                continue;
            }
            ++end;
        }
        encodeChanged(writer, target, at, end, seen);
        at = end;
    }
    putCrc(out, crc32(source));
    putCrc(out, crc32(target));
    putCrc(out, crc32(out));
    return out;
}

Info readInfo(QByteArrayView patch) {
    Info info;
    if (patch.size() < 4 + 3 + FooterSize || patch.first(4) != QByteArrayView(Magic, 4))
        throw Error{Error::NotBps, info};
    const qsizetype footer = patch.size() - FooterSize;
    info.sourceCrc = crcAt(patch, footer);
    info.targetCrc = crcAt(patch, footer + 4);
    info.patchCrc = crcAt(patch, footer + 8);
    if (crc32(patch.first(footer + 8)) != info.patchCrc)
        throw Error{Error::Damaged, info};
    Reader reader(patch, footer);
    QByteArrayView magic;
    reader.take(4, magic);
    quint64 metadata = 0;
    if (!reader.number(info.sourceSize) || !reader.number(info.targetSize) ||
        !reader.number(metadata) || metadata > quint64(footer))
        throw Error{Error::Malformed, info, quint64(reader.position())};
    if (info.sourceSize > MaximumSize || info.targetSize > MaximumSize)
        throw Error{Error::TooLarge, info};
    return info;
}

QByteArray apply(QByteArrayView patch, QByteArrayView source) {
    const Info info = readInfo(patch);
    if (quint64(source.size()) != info.sourceSize)
        throw Error{Error::WrongSourceSize, info};
    if (crc32(source) != info.sourceCrc)
        throw Error{Error::WrongSourceCrc, info};

    const qsizetype footer = patch.size() - FooterSize;
    Reader reader(patch, footer);
    QByteArrayView skip;
    quint64 ignored = 0;
    quint64 metadata = 0;
    reader.take(4, skip);
    reader.number(ignored);
    reader.number(ignored);
    reader.number(metadata);
    if (!reader.take(qsizetype(metadata), skip))
        throw Error{Error::Malformed, info, quint64(reader.position())};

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
        const quint64 length = (data >> 2) + 1;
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
