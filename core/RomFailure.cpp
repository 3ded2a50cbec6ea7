/*
 * Maps a RomFailure to an error number and throws it as an EditorError. The kind of failure
 * decides the number, except for a step the system refused, where the cause does. refuseSize fills
 * in a failure about size alone and passes it on to failRom, where the throw happens.
 */
#include "RomFailure.h"

#include "EditorError.h"

namespace {

int numberForCause(SystemCause cause) {
    switch (cause) {
    case SystemCause::NotFound:
        return ErrorNumber::FileNotFound;
    case SystemCause::AccessDenied:
    case SystemCause::ReadOnlyMedium:
    case SystemCause::InUse:
        return ErrorNumber::PermissionDenied;
    case SystemCause::DiskFull:
    case SystemCause::FileTooLarge:
        return ErrorNumber::DiskFull;
    case SystemCause::DeviceFault:
        return ErrorNumber::DeviceIoError;
    // These causes share the general path/file number; the failure's cause field still tells them
    // apart.
    case SystemCause::IsFolder:
    case SystemCause::PathTooLong:
    case SystemCause::InvalidName:
    case SystemCause::TooManyOpenFiles:
    case SystemCause::Other:
        break;
    }
    return ErrorNumber::PathFileAccess;
}

} // namespace

int errorNumberFor(const RomFailure &failure) {
    switch (failure.kind) {
    case RomFailure::Missing:
        return ErrorNumber::FileNotFound;
    case RomFailure::NotRegular:
        return ErrorNumber::PathFileAccess;
    case RomFailure::PastEnd:
    case RomFailure::EndedEarly:
        return ErrorNumber::InputPastEnd;
    case RomFailure::TooShortForImage:
    case RomFailure::TooLarge:
        return ErrorNumber::BadFileFormat;
    case RomFailure::WriteStalled:
        return ErrorNumber::DiskFull;
    case RomFailure::SystemRefused:
        break;
    }
    return numberForCause(failure.cause);
}

void refuseSize(const char *source, RomFailure::Kind kind, const QString &path, qint64 size,
                qint64 bound) {
    RomFailure failure;
    failure.kind = kind;
    failure.path = path;
    // No transfer was tried, so offset and count keep their defaults of -1 and 0.
    failure.step = RomFailure::Read;
    failure.size = size;
    failure.needed = bound;
    failRom(source, failure);
}

void failRom(const char *source, RomFailure failure) {
    // Worked out before the throw because the failure is moved into the exception there, and the
    // order in which arguments are evaluated is not fixed.
    const int number = errorNumberFor(failure);
    throw EditorError(number, QString::fromLatin1(source), std::move(failure));
}
