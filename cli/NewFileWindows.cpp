/*
 * Does the path inspection and the replacing write through the Win32 API. lookAt reads the
 * attributes of the name itself, then opens it to learn about what it leads to. writeNewFile fills
 * a new file beside the output, flushes and closes it, and only then moves it over the name. A
 * failure after the creation deletes the temporary file and hands back the error code of the step
 * that failed.
 */
#include "NewFile.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <string>

#include <windows.h>

namespace {

std::wstring native(const QString &path) {
    return QDir::toNativeSeparators(path).toStdWString();
}

QString besideName(const QString &path) {
    const QFileInfo info(path);
    return info.path() + QStringLiteral("/.") + info.fileName() +
           QStringLiteral(".%1.tmp").arg(QRandomGenerator::system()->generate(), 8, 16,
                                         QLatin1Char('0'));
}

} // namespace

qint64 newFileWrite(std::intptr_t file, const char *buffer, qint64 count, RomSystemError &error) {
    // WriteFile counts in 32 bits, and a count of 4 GiB cast straight to DWORD would become 0. The
    // cap is 1 GiB a call, so 3 GiB takes at least three rounds of the loop in writeNewFile.
    const DWORD chunk = DWORD(qMin<qint64>(count, 0x40000000));
    DWORD written = 0;
    if (!WriteFile(reinterpret_cast<HANDLE>(file), buffer, chunk, &written, nullptr)) {
        error = RomSystemError(GetLastError());
        return -1;
    }
    return qint64(written);
}

RomSystemError lastSystemError() {
    return RomSystemError(GetLastError());
}

bool endsThePipe(RomSystemError error) {
    // Reading a pipe whose writing end is closed fails with this code, so it marks the end of the
    // input and not a fault.
    return DWORD(error) == ERROR_BROKEN_PIPE;
}

PathState lookAt(const QString &path) {
    PathState state;
    const std::wstring name = native(path);
    const DWORD attributes = GetFileAttributesW(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
            return state;
        state.kind = PathState::Unknown;
        state.error = RomSystemError(error);
        return state;
    }
    // The attribute is set for any reparse point, not for symbolic links alone.
    state.isLink = attributes & FILE_ATTRIBUTE_REPARSE_POINT;
    // Opening for no access at all follows a link and tells what it leads to.
    const HANDLE handle =
        CreateFileW(name.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        const bool gone = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
        state.kind = state.isLink && gone ? PathState::DanglingLink : PathState::Unknown;
        state.error = RomSystemError(error);
        return state;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = GetFileInformationByHandle(handle, &info);
    const DWORD type = GetFileType(handle);
    CloseHandle(handle);
    if (!known) {
        state.kind = PathState::Unknown;
        state.error = RomSystemError(GetLastError());
        return state;
    }
    if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        state.kind = PathState::Folder;
    else if (type == FILE_TYPE_DISK && !(info.dwFileAttributes & FILE_ATTRIBUTE_DEVICE))
        state.kind = PathState::Regular;
    else
        state.kind = PathState::Other;
    state.device = info.dwVolumeSerialNumber;
    // A file index is unique only within its volume, so it goes with the serial number above. The
    // cast comes before the shift because a 32-bit value cannot be shifted by 32: high 1 and low 2
    // give 0x100000002.
    state.file = quint64(info.nFileIndexHigh) << 32 | info.nFileIndexLow;
    return state;
}

QString resolvedPath(const QString &path) {
    const QFileInfo info(path);
    return info.isSymLink() ? info.canonicalFilePath() : path;
}

bool writeNewFile(const QString &path, const QByteArray &bytes, const PathState &,
                  NewFileFailure &failure) {
    const auto fail = [&](NewFileFailure::Step step, DWORD error) {
        failure.step = step;
        failure.error = RomSystemError(error);
        return false;
    };
    std::wstring temporary;
    HANDLE handle = INVALID_HANDLE_VALUE;
    for (int attempt = 0; handle == INVALID_HANDLE_VALUE && attempt < 100; ++attempt) {
        temporary = native(besideName(path));
        // CREATE_NEW never opens an existing file, and the share mode 0 keeps others from opening
        // this one until it is closed.
        handle = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS)
            return fail(NewFileFailure::Create, GetLastError());
    }
    if (handle == INVALID_HANDLE_VALUE)
        return fail(NewFileFailure::Create, ERROR_FILE_EXISTS);
    const auto abandon = [&](NewFileFailure::Step step, DWORD error) {
        // The handle shares nothing, so the file cannot be deleted before it is closed. The
        // caller's GetLastError() is evaluated before this body runs, so the cleanup cannot change
        // the code reported.
        CloseHandle(handle);
        DeleteFileW(temporary.c_str());
        return fail(step, error);
    };
    qint64 done = 0;
    const NewFileWriteFunction write = currentNewFileWrite();
    while (done < bytes.size()) {
        RomSystemError error = 0;
        const qint64 written = write(reinterpret_cast<std::intptr_t>(handle),
                                     bytes.constData() + done, bytes.size() - done, error);
        if (written < 0)
            return abandon(NewFileFailure::Write, DWORD(error));
        // No progress and no error would loop without end, so it is reported as a write fault.
        if (written == 0)
            return abandon(NewFileFailure::Write, ERROR_WRITE_FAULT);
        done += written;
    }
    if (!FlushFileBuffers(handle))
        return abandon(NewFileFailure::Flush, GetLastError());
    if (!CloseHandle(handle)) {
        const DWORD error = GetLastError();
        DeleteFileW(temporary.c_str());
        return fail(NewFileFailure::Flush, error);
    }
    // The handle had to be closed first, as it does not share deletion and would block the move.
    // Without MOVEFILE_REPLACE_EXISTING an existing output would make the move fail.
    if (!MoveFileExW(temporary.c_str(), native(path).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const DWORD error = GetLastError();
        DeleteFileW(temporary.c_str());
        return fail(NewFileFailure::Rename, error);
    }
    return true;
}
