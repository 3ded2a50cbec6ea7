#pragma once

#include "RomLayout.h"

#include <QByteArray>
#include <QList>

#include <cstddef>
#include <cstdint>

// How one fuzz input of the start-up fuzzer becomes a ROM file. A raw input is the file itself,
// for the tiny and odd sizes; so is any input under four bytes. A sized input is four control
// bytes (layout and flags, a signed size delta, a fill byte, a level) and a payload. Its file
// is as long as the shortest usable image (0x7A5F9 bytes) or a whole 512 KiB image, plus the
// header when asked and the delta, filled with the fill byte; the payload goes at its start, at
// its end, or into the places start-up reads. So a few hundred input bytes reach every read of
// start-up in a file of half a megabyte, and the sizes around every limit.
namespace StartUpInput {

enum class Layout : quint8 { Raw = 0, Head = 1, Tail = 2, Places = 3 };

// Flags in the first byte, above the two bits of the layout.
constexpr quint8 WithHeader = 0x04;    // size and places count a 512-byte header
constexpr quint8 CoarseDelta = 0x08;   // the size delta counts 4 KiB steps instead of bytes
constexpr quint8 SaveUnchanged = 0x10; // also save once without any edit
constexpr quint8 FullImageSize = 0x20; // the size counts from a whole 512 KiB image

struct Place {
    RomAddress address;
    int count;
};

struct Decoded {
    QByteArray file;
    qint16 intendedHeader = 0; // the header the size and places were counted with
    int level = 1;             // a level browsed besides 1, 99 and 100
    bool saveUnchanged = false;
};

// The fields start-up reads, in the order of the payload of a Places input: the group size,
// the guide-line flag, the records of levels 1, 99, 100 and the chosen one, boss hits, credits.
QList<Place> places(int level);

// Decodes into decoded, reusing its file's buffer: a fresh 512 KiB for every run would cost
// more than the run itself.
void decode(const std::uint8_t *data, std::size_t size, Decoded &decoded);

QByteArray encodeRaw(const QByteArray &file);
QByteArray encodeSized(Layout layout, quint8 flags, qint8 delta, quint8 fill, int level,
                       const QByteArray &payload);

// The payload of a Places input that reproduces an image's word at offset 0 and its bytes at
// every place start-up reads, for a file with the given header in front.
QByteArray placesPayload(const QByteArray &file, qint16 header, int level);

} // namespace StartUpInput
