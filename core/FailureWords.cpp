/*
 * Turns a failure's cause into a short phrase in English or Greek. A cause with a fixed phrase is
 * answered from a table of pairs; one without falls back to the error number, followed by the
 * system's own message if that passes a language filter. The overload for a file-layer failure
 * only unpacks its fields and joins the same path.
 */
#include "FailureWords.h"

#include "SystemError.h"

namespace {

// One phrase in both languages, as UTF-8 literals; a null english means the cause has no fixed
// phrase.
struct Words {
    const char *english;
    const char *greek;
};

Words wordsFor(SystemCause cause, AccessKind access) {
    switch (cause) {
    case SystemCause::NotFound:
        return {"no such file or folder", "δεν υπάρχει τέτοιο αρχείο ή φάκελος"};
    case SystemCause::AccessDenied:
        // Only the Greek phrase depends on the access: it says whether writing or reading was
        // refused.
        return access == AccessKind::Writing
                   ? Words{"permission denied", "δεν επιτρέπεται η εγγραφή σε αυτό"}
                   : Words{"permission denied", "δεν επιτρέπεται η ανάγνωσή του"};
    case SystemCause::ReadOnlyMedium:
        return {"it is on a read-only file system", "βρίσκεται σε μέσο μόνο για ανάγνωση"};
    case SystemCause::InUse:
        return {"another program is using or locking it", "χρησιμοποιείται από άλλο πρόγραμμα"};
    case SystemCause::DiskFull:
        return {"there is no free space on the disk (or the quota is used up)",
                "δεν υπάρχει ελεύθερος χώρος στο δίσκο"};
    case SystemCause::FileTooLarge:
        return {"the file would be larger than the system allows",
                "το αρχείο θα ξεπερνούσε το μέγιστο μέγεθος που επιτρέπει το σύστημα"};
    case SystemCause::DeviceFault:
        return {"input/output error of the device", "σφάλμα εισόδου/εξόδου της συσκευής"};
    case SystemCause::IsFolder:
        return {"it is a folder", "είναι φάκελος"};
    case SystemCause::PathTooLong:
        return {"the path is too long", "η διαδρομή είναι πολύ μεγάλη"};
    case SystemCause::InvalidName:
        return {"the name is not valid", "το όνομα δεν είναι έγκυρο"};
    case SystemCause::TooManyOpenFiles:
        return {"too many files are open", "είναι ανοιχτά πάρα πολλά αρχεία"};
    // Named instead of left to a default label, so a compiler that checks switches over enums can
    // point out a cause added later without words.
    case SystemCause::Other:
        break;
    }
    return {nullptr, nullptr};
}

// The system's words only where they are in the user's language and say something: a Greek
// message takes none with a Latin letter in it (the C library's English, or Windows without its
// Greek language pack), an English one none outside plain ASCII.
QString systemWords(RomSystemError error, WordsLanguage language) {
    const QString reason =
        systemReason(error, language == WordsLanguage::Greek ? QLocale::Greek : QLocale::English);
    // The first letter is left out so that both "Unknown error" and "unknown error" match.
    if (reason.isEmpty() || reason.contains(QLatin1String("nknown error")))
        return {};
    for (const QChar c : reason) {
        const bool latin = (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
                           (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
        // One unfit character rejects the whole message. Digits, spaces and punctuation pass for
        // Greek; for English a line break (0x0A) is enough to drop it.
        if (language == WordsLanguage::Greek ? latin : c.unicode() > 0x7E || c.unicode() < 0x20)
            return {};
    }
    return reason;
}

} // namespace

QString causeWords(const RomFailure &failure, WordsLanguage language) {
    return causeWords(failure.cause, failure.systemError, language,
                      failure.readOnly ? AccessKind::Reading : AccessKind::Writing);
}

QString causeWords(SystemCause cause, RomSystemError error, WordsLanguage language,
                   AccessKind access) {
    const Words words = wordsFor(cause, access);
    // The fixed phrase wins, so the error number is shown only for causes without one.
    if (words.english)
        return QString::fromUtf8(language == WordsLanguage::Greek ? words.greek : words.english);
    const QString reason = systemWords(error, language);
    // The number is kept even when the system's words are dropped: error 1234 without usable words
    // gives "system error 1234", otherwise the words follow in brackets.
    const QString number = language == WordsLanguage::Greek
                               ? QStringLiteral("σφάλμα συστήματος %1").arg(error)
                               : QStringLiteral("system error %1").arg(error);
    return reason.isEmpty() ? number : QStringLiteral("%1 (%2)").arg(number, reason);
}
