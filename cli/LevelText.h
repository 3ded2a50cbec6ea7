#pragma once

#include "EditorState.h"
#include "RomLayout.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <map>
#include <optional>

// The levels and game-wide values that a level text holds: any subset of the 100 levels and of
// the four values. The values are the ROM's bytes; only values in the editor's ranges are held.
struct LevelSet {
    std::map<int, LevelCellArray> levels;
    std::optional<quint8> groupSize;
    std::optional<quint8> tracking;
    std::optional<quint8> credits;
    std::optional<quint8> bossHits;

    bool operator==(const LevelSet &) const = default;
};

// The four values of a ROM as its bytes stand.
struct GameValues {
    quint8 groupSize = 0;
    quint8 tracking = 0;
    quint8 credits = 0;
    quint8 bossHits = 0;

    bool operator==(const GameValues &) const = default;
};

// A text that was refused: where (line and column from 1, in characters) and why.
struct LevelTextError {
    int line = 0;
    int column = 0;
    QString reason;
};

namespace LevelText {

// The names of the values in the text.
inline constexpr char GroupSizeName[] = "group-size";
inline constexpr char TrackingName[] = "guide-line";
inline constexpr char CreditsName[] = "credits";
inline constexpr char BossHitsName[] = "boss-hits";

// The nine lines of one level: rows of 8 and 7 codes, the short rows one space in, as the
// grid staggers them.
QByteArray levelRows(const LevelCellArray &cells);

// The whole text: a comment line, the values the set holds, then the levels in order.
QByteArray write(const LevelSet &set, const QList<QByteArray> &notes = {});

// Reads a text strictly; throws LevelTextError at the first fault.
LevelSet read(QByteArrayView text);

// The same set from the four bytes of a ROM: a group size or guide-line byte outside what the
// editor holds (1..9, 0..1) is left out, so that writing the text back never changes it.
void setValues(LevelSet &set, const GameValues &values);

} // namespace LevelText
