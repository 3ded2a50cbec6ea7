/*
 * Turns errors and failed saves into the Greek sentences the user reads. errorDescription picks
 * the sentence by the kind of error; for a ROM access failure it combines the shortened path with
 * a reason from reasonText, which in turn uses stepText and causeWords when the system refused an
 * operation. failedSaveText wraps that description in an account of what was and was not written.
 * Everything here is built from the arguments alone, with no state kept between calls.
 */
#include "ErrorTexts.h"

#include "EditorError.h"
#include "FailureWords.h"
#include "SaveReport.h"
#include "UserTexts.h"

#include <QDir>
#include <QStringList>

namespace {

// Gives bare digits, 255 as "FF". The "0x" stands in the sentences instead, since toUpper() would
// turn its x into a capital too.
QString hex(qint64 value) {
    return QString::number(value, 16).toUpper();
}

QString missingFile() {
    return QStringLiteral("το αρχείο δεν υπάρχει");
}

QString stepText(RomFailure::Step step) {
    switch (step) {
    case RomFailure::Open:
        return QStringLiteral("δεν ανοίγει για ανάγνωση και εγγραφή");
    case RomFailure::Size:
        return QStringLiteral("το μέγεθός του δεν διαβάζεται");
    case RomFailure::Read:
        return QStringLiteral("η ανάγνωση απέτυχε");
    case RomFailure::Write:
        return QStringLiteral("η εγγραφή απέτυχε");
    case RomFailure::Close:
        return QStringLiteral("το κλείσιμο απέτυχε");
    }
    // Reached only by a value outside the enumerators; with no default label, a compiler can warn
    // when a new step has no text.
    return {};
}

QString reasonText(const RomFailure &failure) {
    switch (failure.kind) {
    case RomFailure::Missing:
        return missingFile();
    case RomFailure::NotRegular:
        return QStringLiteral("δεν είναι κανονικό αρχείο");
    case RomFailure::TooShortForImage:
        return QStringLiteral("είναι πολύ μικρό για εικόνα ROM: έχει %1 byte, χρειάζονται "
                              "τουλάχιστον %2")
            .arg(failure.size)
            .arg(failure.needed);
    case RomFailure::TooLarge:
        return QStringLiteral("είναι πολύ μεγάλο για εικόνα ROM: έχει %1 byte, το πολύ %2")
            .arg(failure.size)
            .arg(failure.needed);
    case RomFailure::PastEnd:
        return QStringLiteral("είναι πολύ μικρό (%1 byte): η θέση 0x%2 με %3 byte βρίσκεται "
                              "πέρα από το τέλος του")
            .arg(failure.size)
            .arg(hex(failure.offset))
            .arg(failure.count);
    case RomFailure::EndedEarly:
        // The place where the data ran out, not where the read began: offset 0x100 with 16 bytes
        // done is reported as 0x110.
        return QStringLiteral("τελείωσε πριν από τη θέση 0x%1")
            .arg(hex(failure.offset + failure.bytesDone));
    case RomFailure::WriteStalled:
        return QStringLiteral("η εγγραφή στη θέση 0x%1 έμεινε μισή").arg(hex(failure.offset));
    case RomFailure::SystemRefused:
        break;
    }
    // Only a system refusal breaks out of the switch: its text is the step that failed, then the
    // cause.
    return stepText(failure.step) + QStringLiteral(": ") +
           causeWords(failure, WordsLanguage::Greek);
}

} // namespace

QString pathForMessage(const QString &path) {
    // About three lines of a message: the folders the path starts in, and its file with the
    // folders just above it.
    constexpr qsizetype Start = 50;
    constexpr qsizetype End = 70;
    // The extra 1 is the ellipsis: 121 characters stay whole, while 122 become 50 + 1 + 70 = 121,
    // so a cut always shortens the path.
    if (path.size() <= Start + End + 1)
        return path;
    // Both cuts move outwards from the kept text, so a surrogate pair on a boundary is dropped
    // whole and the result only gets shorter.
    qsizetype start = Start;
    qsizetype end = path.size() - End;
    // A character outside the basic plane is never cut in half.
    if (path.at(start - 1).isHighSurrogate())
        --start;
    if (path.at(end).isLowSurrogate())
        ++end;
    return path.left(start) + QChar(0x2026) + path.mid(end);
}

// ProgramFlow passes length and limit without the closing NUL, so both count characters of the
// path itself.
QString pathTooLongText(const QString &path, qsizetype length, qsizetype limit) {
    const QString named = path.isEmpty() ? QStringLiteral("του αρχείου που διαλέξατε")
                                         : QStringLiteral("«%1»").arg(pathForMessage(path));
    return QStringLiteral("Η διαδρομή %1 έχει %2 χαρακτήρες, ενώ ο διάλογος αρχείων δέχεται έως "
                          "%3. Μετακινήστε το αρχείο σε φάκελο με συντομότερη διαδρομή ή "
                          "διαλέξτε άλλο.")
        .arg(named)
        .arg(length)
        .arg(limit);
}

QString errorDescription(const EditorError &error) {
    switch (error.kind()) {
    case EditorError::RomAccess: {
        // Dereferenced unchecked: an error of this kind must carry its RomFailure.
        const RomFailure &failure = *error.romFailure();
        // Both texts go in through one arg() call, so a "%2" inside a file name is not taken for a
        // placeholder.
        return QStringLiteral("Αρχείο «%1»: %2.")
            .arg(pathForMessage(QDir::toNativeSeparators(failure.path)), reasonText(failure));
    }
    case EditorError::BadListText:
        return QStringLiteral("Η τιμή «%1» δεν είναι αριθμός από 0 έως 255.").arg(error.text());
    case EditorError::BadLevelAddress:
        return QStringLiteral("Μη έγκυρη διεύθυνση πίστας «%1».").arg(error.text());
    case EditorError::FileNameTooLong:
        return QStringLiteral("Το όνομα αρχείου «%1» είναι μεγαλύτερο από %2 χαρακτήρες.")
            .arg(error.text())
            .arg(error.limit());
    case EditorError::FilterIndexTooBig:
        return QStringLiteral("Ο αριθμός φίλτρου %1 είναι εκτός ορίων.").arg(error.limit());
    case EditorError::Described:
        break;
    }
    // Only errors that bring their own wording get here; it is shown as it stands.
    return error.description();
}

QString failedSaveText(const SaveReport &report) {
    if (report.succeeded())
        return {};
    // The order must match the order of the writes, because landed() is used as an index that
    // splits this list. With 2 landed, the level and the coins are listed as written, the boss
    // hits and the last entry as not written.
    const QStringList names{QStringLiteral("η πίστα %1").arg(report.level()),
                            QStringLiteral("τα κέρματα"),
                            QStringLiteral("τα χτυπήματα του αρχηγού"),
                            QStringLiteral("το μέγεθος ομάδας και η βοηθητική γραμμή")};
    const int landed = report.landed();
    // A report that did not succeed must hold an error, as it is dereferenced here.
    QString text = QStringLiteral("Η αποθήκευση δεν ολοκληρώθηκε.\n\n%1\n\n")
                       .arg(errorDescription(*report.error()));
    text += landed == 0 ? QStringLiteral("Δεν γράφτηκε τίποτα στο αρχείο.\n")
                        : QStringLiteral("Γράφτηκαν: %1.\n").arg(names.mid(0, landed).join(", "));
    text += QStringLiteral("Δεν γράφτηκαν: %1.\n\n").arg(names.mid(landed).join(", "));
    // The caption comes from UserTexts, so that the message quotes the shared wording.
    text += QStringLiteral("Οι αλλαγές σας παραμένουν στον επεξεργαστή· διορθώστε την αιτία "
                           "και πατήστε ξανά «%1».")
                .arg(UserTexts::saveCaption());
    return text;
}
