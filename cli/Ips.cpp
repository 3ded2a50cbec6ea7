#include "Ips.h"

#include "Bps.h"

#include <algorithm>
#include <cstring>

namespace Ips {

namespace {

constexpr char Magic[] = "PATCH";
constexpr qsizetype MagicSize = 5;
constexpr qsizetype HeaderSize = 5; // the offset and the size of a record
constexpr qsizetype RunSize = 3;    // the count and the value after a run's header
constexpr qsizetype MarkerSize = 3;
constexpr qsizetype MaxRecord = 0xFFFF;

quint32 bigEndian(QByteArrayView bytes, qsizetype at, int count) {
    quint32 value = 0;
    for (int i = 0; i < count; ++i)
        value = value << 8 | quint8(bytes[at + i]);
    return value;
}

void putBigEndian(QByteArray &out, quint32 value, int count) {
    for (int i = count - 1; i >= 0; --i)
        out.append(char((value >> (8 * i)) & 0xFF));
}

struct Record {
    quint32 offset;
    quint32 length;
    bool run;
    char value;         // a run's value
    QByteArrayView bytes; // the bytes of any other record
};

// Calls each(record) for every record in turn and returns where "EOF" starts; throws Error.
template <typename Each> qsizetype walk(QByteArrayView patch, Each each) {
    qsizetype at = MagicSize;
    for (;;) {
        const qsizetype start = at;
        const qsizetype left = patch.size() - at;
        if (left < MarkerSize)
            throw Error{Error::Truncated, quint64(start)};
        const quint32 offset = bigEndian(patch, at, 3);
        if (offset == EndMarker)
            return at;
        if (left < HeaderSize)
            throw Error{Error::Truncated, quint64(start)};
        const quint32 size = bigEndian(patch, at + 3, 2);
        at += HeaderSize;
        if (size == 0) {
            if (patch.size() - at < RunSize)
                throw Error{Error::Truncated, quint64(start)};
            const quint32 count = bigEndian(patch, at, 2);
            if (count == 0)
                throw Error{Error::Malformed, quint64(start)};
            each(Record{offset, count, true, patch[at + 2], {}});
            at += RunSize;
        } else {
            if (patch.size() - at < qsizetype(size))
                throw Error{Error::Truncated, quint64(start)};
            each(Record{offset, size, false, 0, patch.sliced(at, size)});
            at += size;
        }
    }
}

// Finds where target differs from the source, which counts as zeros past its end; a target
// longer than the source also "differs" at its last byte, which a record must write so that
// the target reaches its size.
class Changes {
public:
    Changes(QByteArrayView source, QByteArrayView target)
        : mSource(source)
        , mTarget(target)
        , mGrows(target.size() > source.size()) {}

    bool at(qsizetype i) const {
        if (i < mSource.size())
            return mTarget[i] != mSource[i];
        return mTarget[i] != 0 || (mGrows && i == mTarget.size() - 1);
    }

    // The first change at or after from, or limit (at most the target's size) when there is none
    // before it. Eight bytes a step over the source, as unchanged runs are most of an image.
    qsizetype next(qsizetype from, qsizetype limit) const {
        limit = std::min(limit, mTarget.size());
        const qsizetype common = std::min(limit, mSource.size());
        qsizetype i = from;
        while (i + 8 <= common) {
            quint64 x = 0;
            quint64 y = 0;
            std::memcpy(&x, mSource.data() + i, 8);
            std::memcpy(&y, mTarget.data() + i, 8);
            if (x != y)
                break;
            i += 8;
        }
        while (i < limit && !at(i))
            ++i;
        return i;
    }

    qsizetype next(qsizetype from) const { return next(from, mTarget.size()); }

    qsizetype last() const {
        qsizetype i = mTarget.size() - 1;
        while (i >= 0 && !at(i))
            --i;
        return i;
    }

private:
    QByteArrayView mSource;
    QByteArrayView mTarget;
    bool mGrows;
};

class Writer {
public:
    Writer(QByteArray &out, QByteArrayView target)
        : mOut(out)
        , mTarget(target) {}

    void bytes(qsizetype start, qsizetype end) {
        header(start, end - start);
        mOut.append(mTarget.data() + start, end - start);
    }

    void run(qsizetype start, qsizetype count) {
        header(start, 0);
        putBigEndian(mOut, quint32(count), 2);
        mOut.append(mTarget[start]);
    }

private:
    void header(qsizetype start, qsizetype size) {
        Q_ASSERT(start < OffsetLimit && start != EndMarker && size <= MaxRecord);
        putBigEndian(mOut, quint32(start), 3);
        putBigEndian(mOut, quint32(size), 2);
    }

    QByteArray &mOut;
    QByteArrayView mTarget;
};

} // namespace

bool isIps(QByteArrayView bytes) { return bytes.startsWith(QByteArrayView(Magic, MagicSize)); }

QByteArray encode(QByteArrayView source, QByteArrayView target) {
    const qsizetype size = target.size();
    if (size < source.size() && size >= qsizetype(OffsetLimit))
        throw Error{Error::OutOfReach, quint64(size)};
    const Changes changed(source, target);
    QByteArray out(Magic, MagicSize);
    Writer writer(out, target);

    // The equal bytes from i on, at most up to limit, without the unchanged ones at their end.
    auto runFrom = [&](qsizetype i, qsizetype limit) {
        qsizetype end = i + 1;
        while (end < std::min(limit, size) && target[end] == target[i])
            ++end;
        while (end - 1 > i && !changed.at(end - 1))
            --end;
        return end - i;
    };
    // Whether nothing changes from i on, or the next change lies so far that a new record costs
    // less than writing over the gap.
    auto farFrom = [&](qsizetype i) {
        const qsizetype next = changed.next(i, i + HeaderSize);
        return next >= size || next - i >= HeaderSize;
    };

    qsizetype at = changed.next(0);
    while (at < size) {
        if (at >= qsizetype(OffsetLimit)) {
            // No record starts this high: one from the highest start writes everything from
            // there on, unchanged bytes included, as far as a record reaches.
            const qsizetype start = OffsetLimit - 1;
            const qsizetype last = changed.last();
            if (last >= start + MaxRecord)
                throw Error{Error::OutOfReach, quint64(changed.next(start + MaxRecord))};
            writer.bytes(start, last + 1);
            break;
        }
        qsizetype start = at;
        qsizetype p = at;
        if (at == EndMarker) {
            // Started a byte earlier, so that readers do not take it for the end.
            start = at - 1;
            p = at + 1;
        } else {
            // A run costs 8 bytes, the same bytes as a record 5 more than the run, and 5 again
            // for the record that takes over after it if more changes follow closely.
            const qsizetype run = runFrom(at, at + MaxRecord);
            if (run > (farFrom(at + run) ? 3 : 8)) {
                writer.run(at, run);
                at = changed.next(at + run);
                continue;
            }
        }
        qsizetype end = p;
        while (p < size && p - start < MaxRecord) {
            if (!changed.at(p)) {
                // A gap shorter than a record's header is cheaper to write over.
                if (farFrom(p))
                    break;
                p = changed.next(p);
                continue;
            }
            const qsizetype run = runFrom(p, start + MaxRecord);
            // Within a record a run saves its length, less the 8 bytes of a run record and
            // the 5 of the record that takes over after it, if any.
            if (p > start && run > (farFrom(p + run) ? 8 : 13))
                break;
            p += run;
            end = p;
        }
        writer.bytes(start, end);
        at = changed.next(end);
    }
    out.append("EOF", MarkerSize);
    if (size < source.size())
        putBigEndian(out, quint32(size), 3);
    return out;
}

Info readInfo(QByteArrayView patch) {
    if (!isIps(patch))
        throw Error{Error::NotIps};
    Info info;
    const qsizetype end = walk(patch, [&](const Record &record) {
        ++info.records;
        info.highestOffset = std::max(info.highestOffset, quint64(record.offset) + record.length - 1);
    });
    const qsizetype field = end + MarkerSize;
    const qsizetype after = patch.size() - field;
    if (after > 3)
        throw Error{Error::Malformed, quint64(field)};
    if (after > 0 && after < 3)
        throw Error{Error::Truncated, quint64(field)};
    if (after == 3) {
        info.truncates = true;
        info.truncatedSize = bigEndian(patch, field, 3);
    }
    return info;
}

QByteArray apply(QByteArrayView patch, QByteArrayView source) {
    const Info info = readInfo(patch);
    quint64 size = quint64(source.size());
    if (info.records > 0)
        size = std::max(size, info.highestOffset + 1);
    // The size after "EOF" only ever cuts, as the tools that write it read it.
    if (info.truncates)
        size = std::min(size, info.truncatedSize);
    if (size > Bps::MaximumSize)
        throw Error{Error::TooLarge, 0, size};

    const qsizetype targetSize = qsizetype(size);
    QByteArray target(targetSize, Qt::Uninitialized);
    char *out = target.data();
    const qsizetype kept = std::min(targetSize, source.size());
    std::copy_n(source.data(), kept, out);
    std::fill(out + kept, out + targetSize, '\0');
    walk(patch, [&](const Record &record) {
        const qsizetype offset = record.offset;
        if (offset >= targetSize)
            return;
        const qsizetype n = std::min(qsizetype(record.length), targetSize - offset);
        if (record.run)
            std::fill_n(out + offset, n, record.value);
        else
            std::copy_n(record.bytes.data(), n, out + offset);
    });
    return target;
}

} // namespace Ips
