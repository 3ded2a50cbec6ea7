#include "RomHandle.h"

#include <QDir>

#include <cwchar>
#include <string>
#include <vector>

#include <windows.h>

const RomSystemError RomSystemErrors::DiskFull = ERROR_HANDLE_DISK_FULL;
const RomSystemError RomSystemErrors::DeviceFault = ERROR_IO_DEVICE;

namespace {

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

HANDLE handleOf(NativeFileHandle file) {
    return reinterpret_cast<HANDLE>(file);
}

OVERLAPPED at(qint64 offset) {
    OVERLAPPED where{};
    where.Offset = DWORD(quint64(offset) & 0xFFFFFFFFu);
    where.OffsetHigh = DWORD(quint64(offset) >> 32);
    return where;
}

// One call moves at most this much; the loops around the calls move the rest.
DWORD chunk(qint64 count) {
    return count > 0x40000000 ? DWORD(0x40000000) : DWORD(count);
}

} // namespace

RomHandle::RomHandle(const QString &path, const char *source, Check check, Access access)
    : mPath(path)
    , mSource(source)
    , mAccess(access) {
    if (path.isEmpty())
        refuseMissing();
    const auto refuseOpen = [this](DWORD error) {
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
            refuseMissing();
        failSystem(RomFailure::Open, RomSystemError(error));
    };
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
    const DWORD rights = access == ReadOnly ? GENERIC_READ : GENERIC_READ | GENERIC_WRITE;
    const HANDLE handle = CreateFileW(native.c_str(), rights, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        // A folder swapped in after start-up fails to open as access denied; say what it is.
        if (error == ERROR_ACCESS_DENIED && isFolder(native))
            refuseIrregular();
        refuseOpen(error);
    }
    // The destructor does not run for a constructor that throws: close before refusing.
    if (GetFileType(handle) != FILE_TYPE_DISK) {
        CloseHandle(handle);
        refuseIrregular();
    }
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(handle, &size)) {
        const DWORD error = GetLastError();
        CloseHandle(handle);
        failSystem(RomFailure::Size, RomSystemError(error));
    }
    mFile = reinterpret_cast<NativeFileHandle>(handle);
    mSize = qint64(size.QuadPart);
}

RomHandle::~RomHandle() {
    if (mFile != NoNativeFile)
        CloseHandle(handleOf(mFile));
}

qint64 RomHandle::systemRead(NativeFileHandle file, char *buffer, qint64 count, qint64 offset,
                             RomSystemError &error) {
    OVERLAPPED where = at(offset);
    DWORD got = 0;
    if (ReadFile(handleOf(file), buffer, chunk(count), &got, &where))
        return got;
    const DWORD failure = GetLastError();
    if (failure == ERROR_HANDLE_EOF)
        return 0;
    error = RomSystemError(failure);
    return -1;
}

qint64 romWrite(NativeFileHandle file, const char *buffer, qint64 count, qint64 offset,
                RomSystemError &error) {
    OVERLAPPED where = at(offset);
    DWORD written = 0;
    if (WriteFile(handleOf(file), buffer, chunk(count), &written, &where))
        return written;
    error = RomSystemError(GetLastError());
    return -1;
}

bool romClose(NativeFileHandle file, RomSystemError &error) {
    if (CloseHandle(handleOf(file)))
        return true;
    error = RomSystemError(GetLastError());
    return false;
}
