/*
 * Turns a GetLastError() code into a Greek phrase and into the error number the editor reports.
 * Codes with a fixed phrase are answered directly; the others go to Windows for a Greek message,
 * and the bare number stands alone when there is none. The number comes from its own switch, so a
 * newly handled code may need a case in both.
 */
#include "SystemErrorText.h"

#include "EditorError.h"

#include <windows.h>

namespace {

// The system's own text in Greek, or nothing when the system carries no Greek messages.
QString systemGreekText(DWORD error) {
    wchar_t *buffer = nullptr;
    // IGNORE_INSERTS is needed because no arguments are passed for placeholders in a message;
    // MAX_WIDTH_MASK drops the message's regular line breaks, so it fits within a sentence.
    const DWORD flags = FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                        FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_MAX_WIDTH_MASK;
    // With ALLOCATE_BUFFER the function stores a pointer to memory it allocates, so it is given
    // the address of buffer, cast to the type it declares.
    const DWORD length =
        FormatMessageW(flags, nullptr, error, MAKELANGID(LANG_GREEK, SUBLANG_DEFAULT),
                       reinterpret_cast<wchar_t *>(&buffer), 0, nullptr);
    QString text;
    if (length > 0 && buffer)
        text = QString::fromWCharArray(buffer, int(length)).trimmed();
    // The allocated message belongs to the caller and must be released with LocalFree, after the
    // text has been copied.
    if (buffer)
        LocalFree(buffer);
    // The message ends up inside brackets in a longer text, where its own full stop would be out
    // of place.
    while (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

} // namespace

QString systemErrorText(RomSystemError error) {
    switch (DWORD(error)) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return QStringLiteral("το αρχείο δεν υπάρχει");
    case ERROR_ACCESS_DENIED:
        return QStringLiteral("δεν επιτρέπεται η εγγραφή σε αυτό");
    case ERROR_WRITE_PROTECT:
        return QStringLiteral("βρίσκεται σε μέσο μόνο για ανάγνωση");
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return QStringLiteral("χρησιμοποιείται από άλλο πρόγραμμα");
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return QStringLiteral("δεν υπάρχει ελεύθερος χώρος στο δίσκο");
    case ERROR_CRC:
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
    case ERROR_GEN_FAILURE:
    case ERROR_IO_DEVICE:
        return QStringLiteral("σφάλμα εισόδου/εξόδου της συσκευής");
    case ERROR_DIRECTORY:
        return QStringLiteral("είναι φάκελος");
    case ERROR_FILENAME_EXCED_RANGE:
        return QStringLiteral("η διαδρομή είναι πολύ μεγάλη");
    case ERROR_INVALID_NAME:
        return QStringLiteral("το όνομα δεν είναι έγκυρο");
    case ERROR_TOO_MANY_OPEN_FILES:
        return QStringLiteral("είναι ανοιχτά πάρα πολλά αρχεία");
    default:
        break;
    }
    const QString system = systemGreekText(DWORD(error));
    if (system.isEmpty())
        return QStringLiteral("σφάλμα συστήματος %1").arg(error);
    // The message is inserted last, so a placeholder left in it, such as %1, is not filled by a
    // later arg.
    return QStringLiteral("σφάλμα συστήματος %1 (%2)").arg(error).arg(system);
}

// Codes with a phrase but no case here, such as ERROR_DIRECTORY or ERROR_INVALID_NAME, report
// PathFileAccess.
int errorNumberFor(RomSystemError error) {
    switch (DWORD(error)) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return ErrorNumber::FileNotFound;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return ErrorNumber::PermissionDenied;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ErrorNumber::DiskFull;
    case ERROR_CRC:
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
    case ERROR_GEN_FAILURE:
    case ERROR_IO_DEVICE:
        return ErrorNumber::DeviceIoError;
    default:
        return ErrorNumber::PathFileAccess;
    }
}
