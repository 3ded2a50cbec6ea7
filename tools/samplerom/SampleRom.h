#pragma once

#include "EditorState.h"

#include <QByteArray>
#include <QString>

// A synthetic ROM image: 512 KiB of zeros with a few demo levels composed here and the
// game-wide values in range. It holds nothing of any real game.
namespace SampleRom {
constexpr int ImageSize = 512 * 1024;
constexpr quint8 GroupSize = 3;
constexpr quint8 Tracking = 1;
constexpr quint8 Credits = 5;
constexpr quint8 BossHits = 12;

// The cells of demo level n (1..100); most levels are empty.
LevelCellArray demoLevel(int level);

// The image, optionally behind a 512-byte copier header whose first word is positive.
QByteArray image(bool withHeader = false);

// The image grown with zeros to size bytes, with a LoROM internal header at 0x7FC0 (title
// "TARVELO SAMPLE", map mode 0x20, the size byte, and a checksum and complement that match the
// image when its size is a power of two).
QByteArray withInternalHeader(QByteArray image, int size = ImageSize);

// Writes the image to path, replacing what is there; false on failure.
bool write(const QString &path, bool withHeader = false);
bool writeBytes(const QString &path, const QByteArray &bytes);
} // namespace SampleRom
