#include "SnesHeader.h"

#include "RomContents.h"
#include "Text.h"

#include <algorithm>
#include <bit>

namespace SnesChecksum {

namespace {

quint16 word(QByteArrayView image, qsizetype at) {
    return quint16(quint8(image[at]) | quint8(image[at + 1]) << 8);
}

quint64 plainSum(QByteArrayView bytes) {
    quint64 sum = 0;
    for (char c : bytes)
        sum += quint8(c);
    return sum;
}

// The sum over the bytes, mirrored up to the next power of two of their count.
quint64 mirroredSum(QByteArrayView bytes) {
    const quint64 size = quint64(bytes.size());
    if (size == 0 || std::has_single_bit(size))
        return plainSum(bytes);
    const quint64 whole = std::bit_floor(size);
    const QByteArrayView rest = bytes.sliced(qsizetype(whole));
    const quint64 restSpan = std::bit_ceil(quint64(rest.size()));
    return plainSum(bytes.first(qsizetype(whole))) + (whole / restSpan) * mirroredSum(rest);
}

SnesHeader headerAt(QByteArrayView image, RomAddress base, bool hiRom) {
    SnesHeader header;
    header.base = base;
    header.hiRom = hiRom;
    header.title = image.sliced(base, 21).toByteArray();
    header.mapMode = quint8(image[base + 0x15]);
    header.sizeByte = quint8(image[base + 0x17]);
    header.complement = word(image, base + 0x1C);
    header.checksum = word(image, base + 0x1E);
    return header;
}

int score(QByteArrayView image, const SnesHeader &header) {
    int points = 0;
    if (quint32(header.checksum) + header.complement == 0xFFFF)
        points += 4;
    // Bit 0 of the map mode is set for HiROM layouts; the upper nibble is 2 or 3 (slow, fast).
    const bool modeFits = (header.mapMode & 0xE0) == 0x20 && bool(header.mapMode & 1) == header.hiRom;
    if (modeFits)
        points += 2;
    bool printable = true;
    for (char c : header.title)
        printable = printable && quint8(c) >= 0x20 && quint8(c) < 0x7F;
    if (printable)
        points += 1;
    if (word(image, header.base + 0x3C) >= 0x8000)
        points += 1;
    return points;
}

} // namespace

std::optional<SnesHeader> findHeader(QByteArrayView image) {
    std::optional<SnesHeader> best;
    int bestScore = -1;
    for (const bool hiRom : {false, true}) {
        const RomAddress base = hiRom ? 0xFFC0 : 0x7FC0;
        if (image.size() < qsizetype(base) + 0x40)
            continue;
        const SnesHeader header = headerAt(image, base, hiRom);
        const int points = score(image, header);
        if (points > bestScore) {
            best = header;
            bestScore = points;
        }
    }
    return best;
}

quint16 compute(QByteArrayView image, const SnesHeader &header) {
    const qsizetype at = header.checksumAddress();
    // The four bytes counted as FF FF 00 00: subtract what they hold, add 0x1FE.
    const quint64 stored = plainSum(image.sliced(at, 4));
    quint64 sum = mirroredSum(image);
    // The header lies in the first power-of-two part, which counts once.
    sum = sum - stored + 0x1FE;
    return quint16(sum & 0xFFFF);
}

namespace {

bool printable(quint8 c) {
    // ASCII, and the half-width katakana of JIS X 0201 that Japanese titles use.
    return (c >= 0x20 && c < 0x7F) || (c >= 0xA1 && c <= 0xDF);
}

QString hexByte(uint value, int digits) {
    return QStringLiteral("0x%1").arg(value, digits, 16, QLatin1Char('0')).toUpper().replace(
        QStringLiteral("0X"), QStringLiteral("0x"));
}

// Each rule the header breaks, in words when words is set; returns how many it breaks.
int brokenRules(const SnesHeader &header, qint64 imageSize, QStringList *words) {
    int broken = 0;
    const auto breaks = [&](const auto &text) {
        ++broken;
        if (words)
            words->append(text());
    };
    const QString layout = header.hiRom ? QStringLiteral("HiROM") : QStringLiteral("LoROM");
    // Bit 0 is set for the HiROM layouts (0x21, 0x31, 0x25, 0x35), and for SA-1 (0x23), which is
    // laid out as LoROM; the upper bits are 0x20 (slow) or 0x30 (fast).
    const quint8 mode = header.mapMode;
    const bool modeFits = (mode & 0xE0) == 0x20 &&
                          (bool(mode & 1) == header.hiRom || (!header.hiRom && mode == 0x23));
    if (!modeFits)
        breaks([&] { return Text::tr("map mode %1 is not a %2 mode").arg(hexByte(mode, 2), layout); });
    // The size byte says 2^n KiB: the image's size rounded up to a power of two.
    const quint8 size = header.sizeByte;
    const qint64 stated = size >= 5 && size <= 13 ? qint64(1024) << size : 0;
    if (stated == 0 || stated < imageSize || stated >= 2 * imageSize)
        breaks([&] {
            return Text::tr("size byte %1 does not fit an image of %2 bytes")
                .arg(hexByte(size, 2))
                .arg(imageSize);
        });
    if (quint32(header.checksum) + header.complement != 0xFFFF)
        breaks([&] {
            return Text::tr("checksum %1 and complement %2 do not add up to 0xFFFF")
                .arg(hexByte(header.checksum, 4), hexByte(header.complement, 4));
        });
    if (!std::all_of(header.title.begin(), header.title.end(),
                     [](char c) { return printable(quint8(c)); }))
        breaks([] { return Text::tr("the title is not printable"); });
    return broken;
}

} // namespace

std::optional<SnesHeader> plausibleHeader(QByteArrayView image, QList<HeaderCheck> *checks) {
    std::array<QByteArray, 2> places;
    for (std::size_t i = 0; i < places.size(); ++i)
        if (image.size() >= qsizetype(InternalHeaderPlaces[i]) + InternalHeaderSize)
            places[i] = image.sliced(InternalHeaderPlaces[i], InternalHeaderSize).toByteArray();
    return plausibleHeader(places, image.size(), checks);
}

std::optional<SnesHeader> plausibleHeader(const std::array<QByteArray, 2> &placeBytes,
                                          qint64 imageSize, QList<HeaderCheck> *checks) {
    QList<SnesHeader> places;
    for (const bool hiRom : {false, true}) {
        const RomAddress base = InternalHeaderPlaces[hiRom ? 1 : 0];
        const QByteArray &bytes = placeBytes[hiRom ? 1 : 0];
        if (bytes.size() < InternalHeaderSize)
            continue;
        // The place read from its own first byte, then named by its address.
        SnesHeader header = headerAt(QByteArrayView(bytes), 0, hiRom);
        header.base = base;
        // LoROM first when both pass; the rules are worded only when neither does.
        if (brokenRules(header, imageSize, nullptr) == 0)
            return header;
        places.append(header);
    }
    if (checks)
        for (const SnesHeader &header : places) {
            HeaderCheck check{header, {}};
            brokenRules(header, imageSize, &check.faults);
            checks->append(check);
        }
    return std::nullopt;
}

QString faultsText(const QList<HeaderCheck> &checks) {
    QStringList places;
    for (const HeaderCheck &check : checks)
        places.append(Text::tr("%1 at %2: %3")
                          .arg(check.header.hiRom ? QStringLiteral("HiROM") : QStringLiteral("LoROM"),
                               hexByte(check.header.base, 4),
                               check.faults.join(QStringLiteral(", "))));
    if (places.isEmpty())
        return Text::tr("the image is too small for one");
    // Greek separates with the upper dot: its semicolon is a question mark.
    return places.join(Text::tr("; "));
}

bool matches(const SnesHeader &header, quint16 computed) {
    return header.checksum == computed && header.complement == quint16(computed ^ 0xFFFF);
}

QByteArray fixBytes(quint16 computed) {
    const quint16 complement = computed ^ 0xFFFF;
    QByteArray bytes(4, '\0');
    bytes[0] = char(complement & 0xFF);
    bytes[1] = char(complement >> 8);
    bytes[2] = char(computed & 0xFF);
    bytes[3] = char(computed >> 8);
    return bytes;
}

} // namespace SnesChecksum
