#pragma once

#include "RomLayout.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>

#include <optional>

// The cartridge's own header inside the image (without any copier header): a LoROM image has
// it at 0x7FC0, a HiROM image at 0xFFC0.
struct SnesHeader {
    RomAddress base = 0;
    bool hiRom = false;
    QByteArray title; // 21 bytes as stored
    quint8 mapMode = 0;
    quint8 sizeByte = 0;
    quint16 complement = 0;
    quint16 checksum = 0;

    // Where the complement and then the checksum stand, 4 bytes, little-endian each.
    RomAddress checksumAddress() const { return base + 0x1C; }
};

namespace SnesChecksum {

// The likelier of the two places, scored on the checksum and its complement adding up to
// 0xFFFF, a map mode of that layout, a printable title and a reset vector into the upper half
// of a bank; LoROM when they score alike. None when the image is too small for either.
std::optional<SnesHeader> findHeader(QByteArrayView image);

// The sum of the image's bytes modulo 65536, with the checksum and complement counted as
// FF FF 00 00 (any pair that adds up to 0xFFFF sums its bytes to 0x1FE). An image whose size
// is not a power of two counts as the largest power of two within it, followed by the rest
// repeated up to that size again, the rest itself treated alike.
quint16 compute(QByteArrayView image, const SnesHeader &header);

bool matches(const SnesHeader &header, quint16 computed);

// One place of an internal header against the SNES rules: what it holds, and each rule it
// breaks, in words.
struct HeaderCheck {
    SnesHeader header;
    QStringList faults;
};

// The internal header by the SNES rules alone, never by any one game's title or hash: a map
// mode of its layout, a ROM size byte that fits the image's size, a checksum and complement
// that add up to 0xFFFF and a printable title. The places hold the 64 bytes at 0x7FC0 and at
// 0xFFC0 (empty past the end of the image); the size is the whole image's. Checks get what each
// place held (none for a place past the end).
std::optional<SnesHeader> plausibleHeader(const std::array<QByteArray, 2> &places,
                                          qint64 imageSize, QList<HeaderCheck> *checks = nullptr);
// The same on a whole image.
std::optional<SnesHeader> plausibleHeader(QByteArrayView image,
                                          QList<HeaderCheck> *checks = nullptr);

// "LoROM at 0x7FC0: map mode 0x4F is not a LoROM mode, ...; HiROM at 0xFFC0: ...".
QString faultsText(const QList<HeaderCheck> &checks);

// The four bytes that make the stored values right: the complement, then the checksum.
QByteArray fixBytes(quint16 computed);

} // namespace SnesChecksum
