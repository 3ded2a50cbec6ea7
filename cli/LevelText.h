#pragma once

#include "EditorState.h"
#include "GameValues.h"
#include "RomLayout.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

// Levels by number, in order, each once: a map's interface over one sorted array, since a text
// lists its levels in order and an import reads a hundred of them on every run.
class LevelMap {
public:
    using value_type = std::pair<int, LevelCellArray>;
    using const_iterator = std::vector<value_type>::const_iterator;

    // Adds a level unless it is there already, as std::map::emplace does.
    std::pair<const_iterator, bool> emplace(int level, const LevelCellArray &cells) {
        // Room for every level at once, before any iterator into the array is taken.
        if (mLevels.empty())
            mLevels.reserve(LevelCount);
        const auto at = place(mLevels.begin(), mLevels.end(), level);
        if (at != mLevels.end() && at->first == level)
            return {at, false};
        return {mLevels.insert(at, value_type(level, cells)), true};
    }

    const LevelCellArray &at(int level) const {
        const auto found = place(mLevels.begin(), mLevels.end(), level);
        if (found == mLevels.end() || found->first != level)
            throw std::out_of_range("LevelMap::at");
        return found->second;
    }

    std::size_t size() const { return mLevels.size(); }
    bool empty() const { return mLevels.empty(); }
    const_iterator begin() const { return mLevels.begin(); }
    const_iterator end() const { return mLevels.end(); }

    bool operator==(const LevelMap &) const = default;

private:
    // Where the level is, or would go to keep the order.
    template <typename Iterator> static Iterator place(Iterator first, Iterator last, int level) {
        return std::lower_bound(first, last, level,
                                [](const value_type &entry, int key) { return entry.first < key; });
    }

    std::vector<value_type> mLevels;
};

// The levels and game-wide values that a level text holds: any subset of the 100 levels and of
// the four values. The values are the ROM's bytes; only values in the editor's ranges are held.
struct LevelSet {
    LevelMap levels;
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
