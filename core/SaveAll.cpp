/*
 * Runs the four writes of a save in a fixed order and words a failure in Greek. Each write that
 * returns is marked done; the first EditorError ends the run and is kept in the report.
 * failureText then splits its names at the count of landed writes.
 */
#include "SaveAll.h"

#include "GameSettings.h"
#include "LevelRecords.h"

#include <QStringList>

QString SaveReport::failureText() const {
    if (!mError)
        return {};
    // The names must stay in the order of SaveReport::Write, since mLanded is used as an index
    // into them.
    const QStringList names{QStringLiteral("η πίστα %1").arg(mLevel), QStringLiteral("τα κέρματα"),
                            QStringLiteral("τα χτυπήματα του αρχηγού"),
                            QStringLiteral("το μέγεθος ομάδας και η βοηθητική γραμμή")};
    QString text =
        QStringLiteral("Η αποθήκευση δεν ολοκληρώθηκε.\n\n%1\n\n").arg(mError->description());
    text += mLanded == 0 ? QStringLiteral("Δεν γράφτηκε τίποτα στο αρχείο.\n")
                         : QStringLiteral("Γράφτηκαν: %1.\n").arg(names.mid(0, mLanded).join(", "));
    // With mLanded at 2, mid(0, 2) above named the level and the credits, and mid(2) names the
    // remaining two.
    text += QStringLiteral("Δεν γράφτηκαν: %1.\n\n").arg(names.mid(mLanded).join(", "));
    text += QStringLiteral("Οι αλλαγές σας παραμένουν στον επεξεργαστή· διορθώστε την αιτία "
                           "και πατήστε ξανά «Σώσε».");
    return text;
}

SaveReport SaveAll(const EditorState &state, const SaveInput &input) {
    SaveReport report(input.level);
    try {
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
