/*
 * Turns an errno value into a Greek phrase for the user and into the error number the editor
 * reports. The two switches are separate, so a newly handled errno needs a case in each.
 */
#include "SystemErrorText.h"

#include "EditorError.h"

#include <cerrno>
#include <cstring>

QString systemErrorText(RomSystemError error) {
    switch (error) {
    case ENOENT:
        return QStringLiteral("το αρχείο δεν υπάρχει");
    case EACCES:
    case EPERM:
        return QStringLiteral("δεν επιτρέπεται η εγγραφή σε αυτό");
    case EROFS:
        return QStringLiteral("βρίσκεται σε μέσο μόνο για ανάγνωση");
    case ETXTBSY:
    case EBUSY:
        return QStringLiteral("χρησιμοποιείται από άλλο πρόγραμμα");
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return QStringLiteral("δεν υπάρχει ελεύθερος χώρος στο δίσκο");
    case EIO:
        return QStringLiteral("σφάλμα εισόδου/εξόδου της συσκευής");
    case EISDIR:
        return QStringLiteral("είναι φάκελος");
    case ENAMETOOLONG:
        return QStringLiteral("η διαδρομή είναι πολύ μεγάλη");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("είναι ανοιχτά πάρα πολλά αρχεία");
    default:
        // The number goes in first and the system's text last, so a percent sign in that text is
        // never taken for a place marker.
        return QStringLiteral("σφάλμα συστήματος %1 (%2)")
            .arg(error)
            .arg(QString::fromLocal8Bit(std::strerror(error)));
    }
}

// Coarser than the phrases: a read-only medium and a busy file both give PermissionDenied, while
// EISDIR, ENAMETOOLONG and EMFILE have phrases of their own but fall to PathFileAccess.
int errorNumberFor(RomSystemError error) {
    switch (error) {
    case ENOENT:
        return ErrorNumber::FileNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
    case EBUSY:
        return ErrorNumber::PermissionDenied;
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return ErrorNumber::DiskFull;
    case EIO:
        return ErrorNumber::DeviceIoError;
    default:
        return ErrorNumber::PathFileAccess;
    }
}
