/*
 * Makes the four writes of a save in turn and returns a report of how many landed and which
 * EditorError, if any, stopped it.
 */
#include "SaveReport.h"

#include "GameSettings.h"
#include "LevelRecords.h"

SaveReport writeLevelAndSettings(const EditorState &state, const SaveInput &input) {
    SaveReport report(input.level);
    try {
        // The address text is parsed inside the try, so an EditorError from parsing is reported
        // with nothing landed.
        writeLevelCells(state, levelAddressFromText(input.levelAddress), state.LevelCells);
        report.done(SaveReport::Level);
        StoreCredits(state, input.creditText);
        report.done(SaveReport::Credits);
        StoreBossHits(state, input.bossText);
        report.done(SaveReport::BossHits);
        StoreGroupSizeAndTracking(state);
        report.done(SaveReport::GroupSizeAndTracking);
    } catch (const EditorError &error) {
        report.failed(error);
    }
    return report;
}
