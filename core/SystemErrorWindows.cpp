/*
 * Sorts GetLastError() codes into the causes shared by the platforms, and asks Windows for its own
 * message in a chosen language. Several codes may share one cause, and a code not listed becomes
 * Other. The message lookup is independent of that sorting, so it can still find words for such a
 * code.
 */
#include "SystemError.h"

#include <windows.h>

SystemCause systemCause(RomSystemError error) {
    switch (DWORD(error)) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return SystemCause::NotFound;
    case ERROR_ACCESS_DENIED:
        return SystemCause::AccessDenied;
    case ERROR_WRITE_PROTECT:
        return SystemCause::ReadOnlyMedium;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return SystemCause::InUse;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return SystemCause::DiskFull;
    case ERROR_FILE_TOO_LARGE:
        return SystemCause::FileTooLarge;
    case ERROR_CRC:
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
    case ERROR_GEN_FAILURE:
    case ERROR_IO_DEVICE:
        return SystemCause::DeviceFault;
    case ERROR_DIRECTORY:
        return SystemCause::IsFolder;
    case ERROR_FILENAME_EXCED_RANGE:
        return SystemCause::PathTooLong;
    case ERROR_INVALID_NAME:
        return SystemCause::InvalidName;
    case ERROR_TOO_MANY_OPEN_FILES:
        return SystemCause::TooManyOpenFiles;
    default:
        return SystemCause::Other;
    }
}

namespace {

DWORD languageId(QLocale::Language language) {
    switch (language) {
    case QLocale::Greek:
        return MAKELANGID(LANG_GREEK, SUBLANG_DEFAULT);
    case QLocale::English:
        return MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
    default:
        // Any other language, AnyLanguage included, gives 0, which leaves the choice to
        // FormatMessageW's own search order instead of tying it to one language.
        return 0;
    }
}

} // namespace

// Nothing when the system carries no messages in that language (as Windows without its
// Greek language pack): a message in another language is no answer.
QString systemReason(RomSystemError error, QLocale::Language language) {
    wchar_t *buffer = nullptr;
    const DWORD flags = FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                        FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_MAX_WIDTH_MASK;
    // A failed lookup returns 0 and leaves the text empty, which is how the caller learns that
    // there is no message.
    const DWORD length = FormatMessageW(flags, nullptr, DWORD(error), languageId(language),
                                        reinterpret_cast<wchar_t *>(&buffer), 0, nullptr);
    QString text;
    if (length > 0 && buffer)
        text = QString::fromWCharArray(buffer, int(length)).trimmed();
    // FormatMessageW allocated this buffer, so it is freed here once its text is copied.
    if (buffer)
        LocalFree(buffer);
    // Trimming had to come first: "Access is denied. " ends in a space, which would hide the full
    // stop from endsWith.
    while (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}
