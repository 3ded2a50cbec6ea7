/*
 * Words a failed save from the report's own level and count of finished writes, using the error's
 * own description.
 */
#include "SaveReport.h"

#include "EditorError.h"

#include <QStringList>

QString SaveReport::failureText(const EditorError &error) const {
    const QStringList names{QStringLiteral("η πίστα %1").arg(mLevel), QStringLiteral("τα κέρματα"),
                            QStringLiteral("τα χτυπήματα του αρχηγού"),
                            QStringLiteral("το μέγεθος ομάδας και η βοηθητική γραμμή")};
    QString text =
        QStringLiteral("Η αποθήκευση δεν ολοκληρώθηκε.\n\n%1\n\n").arg(error.description());
    // mDone splits the names in order: with 1, only the level counts as written and the other
    // three follow as unwritten.
    text += mDone == 0 ? QStringLiteral("Δεν γράφτηκε τίποτα στο αρχείο.\n")
                       : QStringLiteral("Γράφτηκαν: %1.\n").arg(names.mid(0, mDone).join(", "));
    text += QStringLiteral("Δεν γράφτηκαν: %1.\n\n").arg(names.mid(mDone).join(", "));
    text += QStringLiteral("Οι αλλαγές σας παραμένουν στον επεξεργαστή· διορθώστε την αιτία "
                           "και πατήστε ξανά «Σώσε».");
    return text;
}
