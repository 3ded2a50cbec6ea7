#pragma once

#include <QtGlobal>

// An offset into the ROM image as the game sees it, without any copier header.
using RomAddress = quint32;

// Every fixed place the editor touches in the ROM image.
constexpr RomAddress GroupSizeAddress = 0x23EE;
constexpr RomAddress TrackingAddress = 0x38F8;
constexpr RomAddress LevelTableBase = 0xBB58;
constexpr RomAddress BossHitsAddress = 0x2EF01;
constexpr RomAddress CreditsAddress = 0x7A5F8;

// Records are 34 bytes on a 35-byte step; the 35th byte belongs to the game, not to us.
constexpr int LevelStride = 35;
constexpr int LevelCount = 100;

constexpr qint16 CopierHeaderSize = 512;

// A copier leaves its 512 bytes in front of an image of a whole number of KiB, so a file of 512
// bytes over a whole KiB has a header, whatever its first bytes hold: a copier may leave them
// zero, and a headerless image may start with any code.
constexpr qint16 copierHeaderSize(qint64 fileSize) {
    return fileSize % 1024 == CopierHeaderSize ? CopierHeaderSize : qint16(0);
}

// The highest address used, so a usable file holds at least HeaderSize + this many bytes.
constexpr qint64 MinimumImageSize = qint64(CreditsAddress) + 1;
