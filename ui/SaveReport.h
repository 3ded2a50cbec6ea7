#pragma once

#include <QString>

class EditorError;

// Keeps track of which of the save's four writes have landed, so that a failed save can
// tell the user exactly what the file now holds.
class SaveReport {
public:
    enum Write { Level, Credits, BossHits, GroupSizeAndTracking };

    explicit SaveReport(int level)
        : mLevel(level) {}

    void done(Write write) { mDone = write + 1; }
    QString failureText(const EditorError &error) const;

private:
    int mLevel;
    int mDone = 0;
};
