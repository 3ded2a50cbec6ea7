#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>

// IPS patches: "PATCH", then records of a 3-byte offset and a 2-byte size, both big-endian,
// followed by that many bytes, or by a 2-byte count and one value when the size is 0 (a run);
// then "EOF", optionally followed by the target's size in 3 bytes when it is cut shorter.
namespace Ips {

// The highest offset a record can start at is 0xFFFFFF; one that starts at "EOF" read as a
// number (0x454F46) would be taken for the end of the records.
constexpr quint32 OffsetLimit = 0x1000000;
constexpr quint32 EndMarker = 0x454F46;

struct Info {
    int records = 0;
    quint64 highestOffset = 0; // the last byte any record writes; 0 when there is no record
    bool truncates = false;
    quint64 truncatedSize = 0; // the size the target is cut to, when it truncates
};

// Why a patch was refused or could not be made. NotIps: no "PATCH" at the start. Truncated:
// the patch ends inside a record, before "EOF", or inside the size after it. Malformed: a run
// of no bytes, or bytes after "EOF" that are no size. TooLarge: the target would pass
// Bps::MaximumSize. OutOfReach (encode only): the target differs from the source at an offset
// that no record can reach, or is shorter than the source and too long for the size after
// "EOF".
struct Error {
    enum Kind { NotIps, Truncated, Malformed, TooLarge, OutOfReach };
    Kind kind;
    // Truncated, Malformed: where in the patch the bad record starts. OutOfReach: the offset in
    // the target that cannot be written, or the size that cannot be given.
    quint64 offset = 0;
    quint64 size = 0; // TooLarge: the size the target would have
};

// Told by the magic alone.
bool isIps(QByteArrayView bytes);

// A compact patch that turns source into target; throws Error (OutOfReach).
QByteArray encode(QByteArrayView source, QByteArrayView target);

// Reads every record; throws Error.
Info readInfo(QByteArrayView patch);

// The source with the records written over it, grown with zeros where a record writes past its
// end, then cut to the size after "EOF" if that is shorter; throws Error before anything is
// allocated for the target.
QByteArray apply(QByteArrayView patch, QByteArrayView source);

} // namespace Ips
