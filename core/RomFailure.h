#pragma once

#include <QString>

#include <cstdint>

// A failure as the system numbers it: errno on POSIX, GetLastError() on Windows.
using RomSystemError = int;

// What a system error means, the same on every platform (SystemError.h sorts the codes).
enum class SystemCause {
    NotFound,
    AccessDenied,
    ReadOnlyMedium,
    InUse,
    DiskFull,
    FileTooLarge,
    DeviceFault,
    IsFolder,
    PathTooLong,
    InvalidName,
    TooManyOpenFiles,
    Other,
};

// What went wrong in one access to the ROM file, as data: which kind of failure, the file,
// the step and the place, and what the system said. The file layer words nothing; the window
// layer (ui/ErrorTexts.cpp) turns this into the user's message, and any other front end can
// word it its own way.
struct RomFailure {
    enum Kind {
        Missing,          // the path names no file
        NotRegular,       // a folder, a device, a FIFO
        TooShortForImage, // shorter than the image needs: size, needed
        TooLarge,         // larger than a reader takes: size, and the most it takes in needed
        PastEnd,          // a transfer would pass the end of the file: size, offset, count
        EndedEarly,       // the file ended before a read was done: offset
        WriteStalled,     // the system moved no byte of a write: offset (the transfer's start)
        SystemRefused,    // the system refused a step: step, systemError, cause, systemReason
    };
    // The step of the access that failed.
    enum Step { Open, Size, Read, Write, Close };

    Kind kind = SystemRefused;
    QString path;
    Step step = Open;
    // The opening was a reader's, which never writes.
    bool readOnly = false;
    // The file offset of the transfer that failed, and its length in bytes; -1 and 0 when the
    // failure is not about one transfer.
    qint64 offset = -1;
    qint64 count = 0;
    // The file's size as the access opened it (-1 when unknown), and the least it must hold.
    qint64 size = -1;
    qint64 needed = 0;
    // What landed before the failure: the transfers of this access that completed, and the
    // bytes of the failing transfer that moved.
    int transfersDone = 0;
    qint64 bytesDone = 0;
    RomSystemError systemError = 0;
    SystemCause cause = SystemCause::Other;
    // The system's own words for systemError in the user's language, where it has any.
    QString systemReason;
};

// The error number the editor reports for a failure, after the classic run-time errors.
int errorNumberFor(const RomFailure &failure);

// Raises an EditorError for the operation `source` carrying the failure.
[[noreturn]] void failRom(const char *source, RomFailure failure);

// A file refused for its size alone (TooShortForImage or TooLarge): its size and the bound it
// missed, the least it must hold or the most a reader takes.
[[noreturn]] void refuseSize(const char *source, RomFailure::Kind kind, const QString &path,
                             qint64 size, qint64 bound);
