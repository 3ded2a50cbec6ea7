#include "RomHandleWindows.h"

#include "RomAccessFailure.h"
#include "RomFile.h"
#include "SystemErrorText.h"

#include <QDir>

#include <cerrno>
#include <cwchar>
#include <string>
#include <vector>

#include <windows.h>

namespace {

RomWriteFunction writeFunction = nullptr;
RomCloseFunction closeFunction = nullptr;

// Paths go to Windows in UTF-16 with backslashes, so Greek folder names pass unchanged.
std::wstring nativePath(const QString &path) {
    return QDir::toNativeSeparators(path).toStdWString();
}

// A reserved device name such as NUL, CON or COM1 (in any folder, with any extension) and the
// \\.\ namespace resolve to \\.\NAME. Asking for the full path opens nothing.
bool inDeviceNamespace(const wchar_t *path) {
    return std::wcsncmp(path, L"\\\\.\\", 4) == 0;
}

// The full path with no . or .. in it; empty when Windows cannot make one.
std::wstring fullPath(const std::wstring &path) {
    const DWORD length = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (length == 0)
        return {};
    std::vector<wchar_t> full(length + 1, L'\0');
    const DWORD written = GetFullPathNameW(path.c_str(), length + 1, full.data(), nullptr);
    if (written == 0 || written > length)
        return {};
    return std::wstring(full.data(), written);
}

bool namesDevice(const std::wstring &path) {
    return inDeviceNamespace(path.c_str()) || inDeviceNamespace(fullPath(path).c_str());
}

// Windows refuses a path of MAX_PATH characters or more unless it is spelt in the
// extended-length form, \\?\C:\... or \\?\UNC\server\share\...; that form takes the
// full path.
std::wstring extendedLength(const std::wstring &path) {
    if (path.size() < MAX_PATH - 12 || std::wcsncmp(path.c_str(), L"\\\\?\\", 4) == 0 ||
        inDeviceNamespace(path.c_str()))
        return path;
    const std::wstring absolute = fullPath(path);
    if (absolute.empty())
        return path;
    if (absolute.rfind(L"\\\\", 0) == 0)
        return L"\\\\?\\UNC\\" + absolute.substr(2);
    return L"\\\\?\\" + absolute;
}

bool isFolder(const std::wstring &path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

OVERLAPPED at(qint64 offset) {
    OVERLAPPED where{};
    where.Offset = DWORD(quint64(offset) & 0xFFFFFFFFu);
    where.OffsetHigh = DWORD(quint64(offset) >> 32);
    return where;
}

int errnoFor(DWORD error) {
    switch (error) {
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return EACCES;
    case ERROR_WRITE_PROTECT:
        return EROFS;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    default:
        return EIO;
    }
}

} // namespace

void setRomWriteFunction(RomWriteFunction function) {
    writeFunction = function;
}

void setRomCloseFunction(RomCloseFunction function) {
    closeFunction = function;
}

int romClose(RomFileHandle file) {
    if (CloseHandle(file))
        return 0;
    errno = errnoFor(GetLastError());
    return -1;
}

ssize_t romWrite(RomFileHandle file, const void *buffer, size_t count, off_t offset) {
    OVERLAPPED where = at(offset);
    DWORD written = 0;
    const DWORD chunk = count > 0x40000000u ? 0x40000000u : DWORD(count);
    if (!WriteFile(file, buffer, chunk, &written, &where)) {
        errno = errnoFor(GetLastError());
        return -1;
    }
    return ssize_t(written);
}

RomHandle::RomHandle(const QString &path, const char *source, Check check)
    : mPath(path)
    , mSource(source)
    , mHandle(INVALID_HANDLE_VALUE) {
    if (path.isEmpty())
        refuseMissing();
    const std::wstring given = nativePath(path);
    if (check == LookFirst && namesDevice(given))
        refuseIrregular();
    const std::wstring native = extendedLength(given);
    if (check == LookFirst) {
        const DWORD attributes = GetFileAttributesW(native.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES)
            refuseOpen(GetLastError());
        if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE))
            refuseIrregular();
    }
    // OPEN_EXISTING: a missing file is an error, never a new file; nothing truncates.
    mHandle = CreateFileW(native.c_str(), GENERIC_READ | GENERIC_WRITE,
                          FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL, nullptr);
    if (mHandle == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        // A folder swapped in after start-up fails to open as access denied; say what it is.
        if (error == ERROR_ACCESS_DENIED && isFolder(native))
            refuseIrregular();
        refuseOpen(error);
    }
    // The destructor does not run for a constructor that throws: close before refusing.
    if (GetFileType(mHandle) != FILE_TYPE_DISK) {
        CloseHandle(mHandle);
        mHandle = INVALID_HANDLE_VALUE;
        refuseIrregular();
    }
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(mHandle, &size)) {
        const DWORD error = GetLastError();
        CloseHandle(mHandle);
        mHandle = INVALID_HANDLE_VALUE;
        failSystem(RomStep::Size, error);
    }
    mSize = qint64(size.QuadPart);
}

RomHandle::~RomHandle() {
    if (mHandle != INVALID_HANDLE_VALUE)
        CloseHandle(mHandle);
}

void RomHandle::refuseMissing() const {
    failRomMissing(mSource, mPath);
}

void RomHandle::refuseIrregular() const {
    failRomIrregular(mSource, mPath);
}

void RomHandle::refuseOpen(unsigned long error) const {
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
        refuseMissing();
    failSystem(RomStep::Open, error);
}

void RomHandle::failSystem(RomStep step, unsigned long error) const {
    failRomStep(mSource, mPath, step, windowsErrorNumberFor(error), windowsErrorText(error));
}

void RomHandle::failErrno(RomStep step, int error) const {
    failRomStep(mSource, mPath, step, errorNumberFor(error), systemErrorText(error));
}

qint64 RomHandle::currentSize() const {
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(mHandle, &size))
        failSystem(RomStep::Size, GetLastError());
    return qint64(size.QuadPart);
}

void RomHandle::requireRange(qint64 offset, qint64 count) {
    mSize = currentSize();
    if (offset < 0 || count < 0 || offset + count > mSize)
        failRomPastEnd(mSource, mPath, mSize, offset, count);
}

QByteArray RomHandle::read(qint64 offset, int count) {
    requireRange(offset, count);
    QByteArray bytes(count, '\0');
    qint64 done = 0;
    while (done < count) {
        OVERLAPPED where = at(offset + done);
        DWORD got = 0;
        if (!ReadFile(mHandle, bytes.data() + done, DWORD(count - done), &got, &where)) {
            const DWORD error = GetLastError();
            if (error != ERROR_HANDLE_EOF)
                failSystem(RomStep::Read, error);
            got = 0;
        }
        if (got == 0)
            failRomEndedBefore(mSource, mPath, offset + done);
        done += got;
    }
    return bytes;
}

void RomHandle::write(qint64 offset, const QByteArray &bytes) {
    // Another program may have shortened the file since the caller checked; writing past the
    // end would lengthen it.
    requireRange(offset, bytes.size());
    qint64 done = 0;
    while (done < bytes.size()) {
        const char *from = bytes.constData() + done;
        const qint64 left = bytes.size() - done;
        qint64 moved = 0;
        if (writeFunction) {
            const ssize_t n = writeFunction(mHandle, from, size_t(left), off_t(offset + done));
            if (n < 0)
                failErrno(RomStep::Write, errno);
            moved = n;
        } else {
            OVERLAPPED where = at(offset + done);
            DWORD written = 0;
            if (!WriteFile(mHandle, from, DWORD(left), &written, &where))
                failSystem(RomStep::Write, GetLastError());
            moved = written;
        }
        if (moved == 0)
            failRomHalfWrite(mSource, mPath, offset);
        done += moved;
    }
}

void RomHandle::close() {
    void *const handle = mHandle;
    mHandle = INVALID_HANDLE_VALUE;
    if (closeFunction) {
        if (closeFunction(handle) != 0)
            failErrno(RomStep::Close, errno);
        return;
    }
    if (!CloseHandle(handle))
        failSystem(RomStep::Close, GetLastError());
}
