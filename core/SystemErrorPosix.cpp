/*
 * Sorts errno values into the causes shared by the platforms, and fetches the C library's message
 * for one.
 */
#include "SystemError.h"

#include <cerrno>
#include <cstring>

SystemCause systemCause(RomSystemError error) {
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return SystemCause::NotFound;
    case EACCES:
    case EPERM:
        return SystemCause::AccessDenied;
    case EROFS:
        return SystemCause::ReadOnlyMedium;
    case ETXTBSY:
    case EBUSY:
        return SystemCause::InUse;
    case ENOSPC:
#ifdef EDQUOT
    // Guarded because not every system defines EDQUOT; a used-up quota counts as a full disk.
    case EDQUOT:
#endif
        return SystemCause::DiskFull;
    case EFBIG:
        return SystemCause::FileTooLarge;
    case EIO:
        return SystemCause::DeviceFault;
    case EISDIR:
        return SystemCause::IsFolder;
    case ENAMETOOLONG:
        return SystemCause::PathTooLong;
    case EMFILE:
    case ENFILE:
        return SystemCause::TooManyOpenFiles;
    default:
        return SystemCause::Other;
    }
}

// The C library speaks one language, the one the user's locale chose.
QString systemReason(RomSystemError error, QLocale::Language) {
    // The text is copied into a QString at once, as a later strerror call may overwrite its
    // buffer. The language argument has no effect here.
    return QString::fromLocal8Bit(std::strerror(error));
}
