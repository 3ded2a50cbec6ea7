#include "RomHandle.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

const RomSystemError RomSystemErrors::DiskFull = ENOSPC;
const RomSystemError RomSystemErrors::DeviceFault = EIO;

namespace {

// Every opening names the same file, on every change of level: its encoded name is kept. The
// file is opened on the window's thread only.
QByteArray nativePath(const QString &path) {
    static QString lastPath;
    static QByteArray lastNative;
    if (!path.isSharedWith(lastPath) && path != lastPath) {
        lastPath = path;
        lastNative = QFile::encodeName(path);
    }
    return lastNative;
}

int descriptor(NativeFileHandle file) {
    return int(file);
}

// A transfer that a signal interrupted before it moved anything is tried again.
template <typename Transfer> qint64 untilDone(const Transfer &transfer, RomSystemError &error) {
    for (;;) {
        const ssize_t n = transfer();
        if (n >= 0)
            return n;
        if (errno != EINTR) {
            error = errno;
            return -1;
        }
    }
}

} // namespace

RomHandle::RomHandle(const QString &path, const char *source, Check check, Access access)
    : mPath(path)
    , mSource(source)
    , mAccess(access) {
    if (path.isEmpty())
        refuseMissing();
    const QByteArray native = nativePath(path);
    struct stat info {};
    const auto refuseOpen = [this](int error) {
        if (error == ENOENT || error == ENOTDIR)
            refuseMissing();
        if (error == EISDIR)
            refuseIrregular();
        failSystem(RomFailure::Open, error);
    };
    if (check == LookFirst) {
        if (::stat(native.constData(), &info) != 0)
            refuseOpen(errno);
        if (!S_ISREG(info.st_mode))
            refuseIrregular();
    }
    // O_NONBLOCK keeps a FIFO swapped in after start-up from blocking the editor until fstat()
    // refuses it.
    int fd = -1;
    do {
        fd = ::open(native.constData(),
                    (access == ReadOnly ? O_RDONLY : O_RDWR) | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        refuseOpen(errno);
    // The destructor does not run for a constructor that throws: close before refusing.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        refuseIrregular();
    }
    mFile = fd;
    mSize = info.st_size;
}

RomHandle::~RomHandle() {
    if (mFile != NoNativeFile)
        ::close(descriptor(mFile));
}

qint64 RomHandle::systemRead(NativeFileHandle file, char *buffer, qint64 count, qint64 offset,
                             RomSystemError &error) {
    return untilDone(
        [&] { return ::pread(descriptor(file), buffer, size_t(count), off_t(offset)); }, error);
}

qint64 romWrite(NativeFileHandle file, const char *buffer, qint64 count, qint64 offset,
                RomSystemError &error) {
    return untilDone(
        [&] { return ::pwrite(descriptor(file), buffer, size_t(count), off_t(offset)); }, error);
}

// An interrupted close has still released the descriptor (on Linux, and POSIX leaves it
// open to question); it is not tried again.
bool romClose(NativeFileHandle file, RomSystemError &error) {
    if (::close(descriptor(file)) == 0 || errno == EINTR)
        return true;
    error = errno;
    return false;
}
