#pragma once

#include "OneBased.h"

#include <QString>

constexpr int LevelCellCount = 68;
constexpr int LevelRecordSize = 34;

using LevelCellArray = OneBasedBytes<LevelCellCount>;
// One level as the ROM stores it: two cells a byte, the odd-numbered cell in the high nibble.
using LevelRecord = OneBasedBytes<LevelRecordSize>;

// The editor's only shared state, alive for the whole run and zeroed at launch.
struct EditorState {
    QString RomPath;
    qint16 HeaderSize = 0;
    LevelCellArray LevelCells;
    quint8 CurrentBubble = 0;
    quint8 BubbleGroupSize = 0;
    quint8 TrackingFlag = 0;
    quint8 SkeletonLevel = 0;
    LevelRecord SkeletonBuffer;
};
