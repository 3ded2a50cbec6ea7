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

// Writes the image to path, replacing what is there; false on failure.
bool write(const QString &path, bool withHeader = false);
} // namespace SampleRom
