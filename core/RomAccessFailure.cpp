/*
 * Turns a failed ROM access into an EditorError whose Greek text names the file and the reason.
 * The specific functions word a reason and pass it with an error number to failRomAccess, which
 * builds the sentence and throws, so control does not come back to the caller.
 */
#include "RomAccessFailure.h"

#include "EditorError.h"

#include <QDir>

namespace {

QString hex(qint64 value) {
    return QString::number(value, 16).toUpper();
}

QString stepText(RomStep step) {
    switch (step) {
    case RomStep::Open:
        return QStringLiteral("δεν ανοίγει για ανάγνωση και εγγραφή");
    case RomStep::Size:
        return QStringLiteral("το μέγεθός του δεν διαβάζεται");
    case RomStep::Read:
        return QStringLiteral("η ανάγνωση απέτυχε");
    case RomStep::Write:
        return QStringLiteral("η εγγραφή απέτυχε");
    case RomStep::Close:
        return QStringLiteral("το κλείσιμο απέτυχε");
    }
    // Reached only by a value outside the enumeration. The switch has no default, so a compiler
    // can warn when a new step is left out.
    return {};
}

} // namespace

// Path and reason go in through one arg call, which leaves a "%2" inside a path as it is; chained
// calls would replace it. The template adds the closing full stop.
void failRomAccess(int number, const char *source, const QString &path, const QString &reason) {
    throw EditorError(
        number, QString::fromLatin1(source),
        QStringLiteral("Αρχείο «%1»: %2.").arg(QDir::toNativeSeparators(path), reason));
}

void failRomMissing(const char *source, const QString &path) {
    failRomAccess(ErrorNumber::FileNotFound, source, path, QStringLiteral("το αρχείο δεν υπάρχει"));
}

void failRomIrregular(const char *source, const QString &path) {
    failRomAccess(ErrorNumber::PathFileAccess, source, path,
                  QStringLiteral("δεν είναι κανονικό αρχείο"));
}

// For 34 bytes at 47960 in a file of 32768, the text gives the size as 32768, the place as 0xBB58
// and the count as 34: only the place is hexadecimal.
void failRomPastEnd(const char *source, const QString &path, qint64 size, qint64 offset,
                    qint64 count) {
    failRomAccess(ErrorNumber::InputPastEnd, source, path,
                  QStringLiteral("είναι πολύ μικρό (%1 byte): η θέση 0x%2 με %3 byte βρίσκεται "
                                 "πέρα από το τέλος του")
                      .arg(size)
                      .arg(hex(offset))
                      .arg(count));
}

void failRomEndedBefore(const char *source, const QString &path, qint64 position) {
    failRomAccess(ErrorNumber::InputPastEnd, source, path,
                  QStringLiteral("τελείωσε πριν από τη θέση 0x%1").arg(hex(position)));
}

void failRomHalfWrite(const char *source, const QString &path, qint64 offset) {
    failRomAccess(ErrorNumber::DiskFull, source, path,
                  QStringLiteral("η εγγραφή στη θέση 0x%1 έμεινε μισή").arg(hex(offset)));
}

void failRomStep(const char *source, const QString &path, RomStep step, int number,
                 const QString &systemReason) {
    failRomAccess(number, source, path, stepText(step) + QStringLiteral(": ") + systemReason);
}
