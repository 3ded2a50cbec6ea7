#pragma once

#include "EditorState.h"
#include "GameValues.h"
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
    SomeGameValues values;

    bool operator==(const LevelSet &) const = default;
};

// A text that was refused: where (line and column from 1, in characters) and why.
struct LevelTextError {
    int line = 0;
    int column = 0;
    QString reason;
};

namespace LevelText {

// The nine lines of one level: rows of 8 and 7 codes, the short rows one space in, as the
// grid staggers them.
QByteArray levelRows(const LevelCellArray &cells);

// The whole text: a comment line, the values the set holds, then the levels in order.
QByteArray write(const LevelSet &set, const QList<QByteArray> &notes = {});

// Reads a text strictly; throws LevelTextError at the first fault.
LevelSet read(QByteArrayView text);

// The same set from the four bytes of a ROM: a byte outside the range the editor holds (a group
// size outside 1..9, a guide line neither 0 nor 1) is left out, so that writing the text back
// never changes it.
void setValues(LevelSet &set, const GameValues &values);

// A value as the text writes it: a number, or yes and no for a switch.
QByteArray valueText(const GameValueInfo &value, quint8 byte);

} // namespace LevelText
