/*
 * Turns fuzz bytes into a ROM file and, the other way, builds such bytes from chosen ROM data. The
 * encoders write the control bytes that decode reads, and both sides walk places() for the field
 * order, so a change to the format must be made on both. For sized inputs the payload is written
 * through place(), which clips it to the file.
 */
#include "StartUpInput.h"

#include "EditorState.h"
#include "LevelRecords.h"

#include <algorithm>

namespace StartUpInput {

namespace {

constexpr std::size_t ControlSize = 4;
constexpr qint64 FullImage = 512 * 1024;

// Copies as much of source as fits into file from offset on; the rest is dropped.
void place(QByteArray &file, qint64 offset, const char *source, qint64 count) {
    if (offset < 0 || offset >= file.size())
        return;
    const qint64 n = std::min(count, qint64(file.size()) - offset);
    std::copy_n(source, n, file.data() + offset);
}

} // namespace

// The chosen level may itself be 1, 99 or 100. Its record then appears twice, and in decode the
// later copy overwrites the earlier.
QList<Place> places(int level) {
    return {{GroupSizeAddress, 1},
            {TrackingAddress, 1},
            {levelAddress(1), LevelRecordSize},
            {levelAddress(99), LevelRecordSize},
            {levelAddress(100), LevelRecordSize},
            {levelAddress(level), LevelRecordSize},
            {BossHitsAddress, 1},
            {CreditsAddress, 1}};
}

void decode(const std::uint8_t *data, std::size_t size, Decoded &decoded) {
    decoded.intendedHeader = 0;
    decoded.level = 1;
    decoded.saveUnchanged = false;
    const auto *chars = reinterpret_cast<const char *>(data);
    // The size is tested first because an empty input has no data[0] to read.
    if (size == 0 || Layout(data[0] & 0x03) == Layout::Raw || size < ControlSize) {
        decoded.file.resize(size > 0 ? qsizetype(size - 1) : 0);
        std::copy_n(chars + std::min<std::size_t>(size, 1), decoded.file.size(),
                    decoded.file.data());
        return;
    }

    const quint8 flags = data[0];
    decoded.intendedHeader = flags & WithHeader ? CopierHeaderSize : 0;
    decoded.saveUnchanged = flags & SaveUnchanged;
    decoded.level = 1 + data[3] % LevelCount;
    const qint64 delta = qint64(qint8(data[1])) * (flags & CoarseDelta ? 4096 : 1);
    const qint64 base = flags & FullImageSize ? FullImage : MinimumImageSize;
    // A coarse delta of -128 steps is -524288 bytes, more than the shortest image holds, so the
    // size is kept from going negative.
    const qint64 fileSize = std::max<qint64>(0, decoded.intendedHeader + base + delta);
    decoded.file.resize(qsizetype(fileSize));
    // The reused buffer may still hold the previous run's bytes, so all of it is overwritten.
    decoded.file.fill(char(data[2]));

    const char *payload = chars + ControlSize;
    const auto payloadSize = qint64(size - ControlSize);
    switch (Layout(flags & 0x03)) {
    case Layout::Head:
        place(decoded.file, 0, payload, payloadSize);
        break;
    case Layout::Tail:
        // A payload longer than the file starts at offset 0 and loses its end.
        place(decoded.file, std::max<qint64>(0, fileSize - payloadSize), payload, payloadSize);
        break;
    case Layout::Places: {
        qint64 used = std::min<qint64>(2, payloadSize);
        place(decoded.file, 0, payload, used);
        for (const Place &field : places(decoded.level)) {
            const qint64 n = std::min<qint64>(field.count, payloadSize - used);
            place(decoded.file, decoded.intendedHeader + field.address, payload + used, n);
            // Counts even when the place lies past the end of the file, so later fields keep their
            // own bytes.
            used += n;
        }
        break;
    }
    case Layout::Raw:
        break;
    }
}

QByteArray encodeRaw(const QByteArray &file) {
    return char(Layout::Raw) + file;
}

QByteArray encodeSized(Layout layout, quint8 flags, qint8 delta, quint8 fill, int level,
                       const QByteArray &payload) {
    QByteArray input;
    input.append(char(quint8(layout) | flags));
    input.append(char(delta));
    input.append(char(fill));
    input.append(char((level - 1) % LevelCount));
    return input + payload;
}

// The file must reach every place: mid() returns fewer bytes at the end, which would shift all
// later fields.
QByteArray placesPayload(const QByteArray &file, qint16 header, int level) {
    QByteArray payload = file.left(2);
    for (const Place &field : places(level))
        payload += file.mid(header + qsizetype(field.address), field.count);
    return payload;
}

} // namespace StartUpInput
