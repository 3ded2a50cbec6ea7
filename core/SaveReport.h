#pragma once

#include "EditorError.h"
#include "EditorState.h"

#include <QString>

#include <optional>

// What a save takes from the window besides the state: the level shown, its address text in
// the level list, and the selected texts of the credits and boss hits lists.
struct SaveInput {
    int level = 0;
    QString levelAddress;
    QString creditText;
    QString bossText;
};

// Which of the save's four writes landed, and why the next one failed, so that a failed save
// can tell the user exactly what the file now holds (ui/ErrorTexts.cpp words it).
class SaveReport {
public:
    enum Write { Level, Credits, BossHits, GroupSizeAndTracking, WriteCount };

    explicit SaveReport(int level)
        : mLevel(level) {}

    bool succeeded() const { return !mError; }
    // The level that was shown, whose cells the first write holds.
    int level() const { return mLevel; }
    // How many of the writes, in the order of Write, landed before the failure.
    int landed() const { return mLanded; }
    // Why the next write failed; null after a save that succeeded.
    const EditorError *error() const { return mError ? &*mError : nullptr; }

    void done(Write write) { mLanded = write + 1; }
    void failed(const EditorError &error) { mError = error; }

private:
    int mLevel;
    int mLanded = 0;
    std::optional<EditorError> mError;
};

// Writes the level shown, the credits, the boss hits, then the group size and the guide line,
// each in its own opening of the file. The first failure stops the save; the writes before it
// stay in the file.
SaveReport writeLevelAndSettings(const EditorState &state, const SaveInput &input);
