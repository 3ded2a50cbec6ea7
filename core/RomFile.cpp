#include "RomFile.h"

#include "EditorError.h"
#include "RomAccessFailure.h"
#include "SystemErrorText.h"

#include <QFile>

#include <cerrno>

#ifdef _WIN32
#include "RomHandleWindows.h"
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

#ifndef _WIN32
RomWriteFunction writeFunction = &::pwrite;
RomCloseFunction closeFunction = &::close;
#endif

#ifndef _WIN32
[[noreturn]] void failErrno(const char *source, const QString &path, RomStep step, int error) {
    failRomStep(source, path, step, errorNumberFor(error), systemErrorText(error));
}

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

// One opening of the ROM file. It never creates, truncates or appends, and refuses anything
// but a regular file; the descriptor is closed before the operation returns.
class RomHandle {
public:
    // The first opening looks at the path before opening it, so that a device or FIFO the user
    // picked is never opened at all. Later openings go straight to open(): fstat() still
    // refuses anything swapped in that is not a regular file, and O_NONBLOCK keeps a FIFO from
    // blocking the editor meanwhile.
    enum Check { LookFirst, OpenDirectly };

    RomHandle(const QString &path, const char *source, Check check = OpenDirectly)
        : mPath(path)
        , mSource(source) {
        const QByteArray native = nativePath(path);
        struct stat info {};
        if (path.isEmpty())
            refuseMissing();
        if (check == LookFirst) {
            if (::stat(native.constData(), &info) != 0)
                refuseOpen(errno);
            if (!S_ISREG(info.st_mode))
                refuseIrregular();
        }
        do {
            mFd = ::open(native.constData(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
        } while (mFd < 0 && errno == EINTR);
        if (mFd < 0)
            refuseOpen(errno);
        if (::fstat(mFd, &info) != 0 || !S_ISREG(info.st_mode)) {
            ::close(mFd);
            mFd = -1;
            refuseIrregular();
        }
        mSize = info.st_size;
    }

    ~RomHandle() {
        if (mFd >= 0)
            ::close(mFd);
    }

    RomHandle(const RomHandle &) = delete;
    RomHandle &operator=(const RomHandle &) = delete;

    qint64 size() const { return mSize; }

    [[noreturn]] void refuseMissing() const { failRomMissing(mSource, mPath); }

    [[noreturn]] void refuseIrregular() const { failRomIrregular(mSource, mPath); }

    [[noreturn]] void refuseOpen(int error) const {
        if (error == ENOENT || error == ENOTDIR)
            refuseMissing();
        if (error == EISDIR)
            refuseIrregular();
        failErrno(mSource, mPath, RomStep::Open, error);
    }

    void requireRange(qint64 offset, qint64 count) const {
        if (offset < 0 || count < 0 || offset + count > mSize)
            failRomPastEnd(mSource, mPath, mSize, offset, count);
    }

    QByteArray read(qint64 offset, int count) const {
        requireRange(offset, count);
        QByteArray bytes(count, '\0');
        qint64 done = 0;
        while (done < count) {
            const ssize_t n =
                ::pread(mFd, bytes.data() + done, size_t(count - done), off_t(offset + done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                failErrno(mSource, mPath, RomStep::Read, errno);
            if (n == 0)
                failRomEndedBefore(mSource, mPath, offset + done);
            done += n;
        }
        return bytes;
    }

    void write(qint64 offset, const QByteArray &bytes) const {
        qint64 done = 0;
        while (done < bytes.size()) {
            const ssize_t n = writeFunction(mFd, bytes.constData() + done,
                                            size_t(bytes.size() - done), off_t(offset + done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                failErrno(mSource, mPath, RomStep::Write, errno);
            if (n == 0)
                failRomHalfWrite(mSource, mPath, offset);
            done += n;
        }
    }

    // Closing is where a deferred write error shows, so it is checked.
    void close() {
        const int fd = mFd;
        mFd = -1;
        if (closeFunction(fd) != 0 && errno != EINTR)
            failErrno(mSource, mPath, RomStep::Close, errno);
    }

private:
    QString mPath;
    const char *mSource;
    int mFd = -1;
    qint64 mSize = 0;
};
#endif

} // namespace

#ifndef _WIN32
void setRomWriteFunction(RomWriteFunction function) {
    writeFunction = function ? function : &::pwrite;
}

ssize_t romWrite(RomFileHandle file, const void *buffer, size_t count, off_t offset) {
    return ::pwrite(file, buffer, count, offset);
}

void setRomCloseFunction(RomCloseFunction function) {
    closeFunction = function ? function : &::close;
}

int romClose(RomFileHandle file) {
    return ::close(file);
}
#endif

void DetectHeader(EditorState &state) {
    RomHandle rom(state.RomPath, "DetectHeader", RomHandle::LookFirst);
    if (rom.size() < 2)
        failRomAccess(ErrorNumber::InputPastEnd, "DetectHeader", state.RomPath,
                      QStringLiteral("είναι πολύ μικρό για εικόνα ROM (%1 byte)").arg(rom.size()));
    const QByteArray word = rom.read(0, 2);
    rom.close();

    // A copier puts a nonzero word in front and leaves 512 bytes over a whole number of KiB;
    // a headerless image starts with program code, so a nonzero word alone proves nothing.
    const bool nonzero = word[0] != '\0' || word[1] != '\0';
    const qint16 header =
        nonzero && rom.size() % 1024 == CopierHeaderSize ? CopierHeaderSize : qint16(0);

    const qint64 needed = header + MinimumImageSize;
    if (rom.size() < needed)
        failRomAccess(ErrorNumber::BadFileFormat, "DetectHeader", state.RomPath,
                      QStringLiteral("είναι πολύ μικρό για εικόνα ROM: έχει %1 byte, χρειάζονται "
                                     "τουλάχιστον %2")
                          .arg(rom.size())
                          .arg(needed));
    state.HeaderSize = header;
}

QList<QByteArray> ReadRomBytes(const EditorState &state, const QList<ReadField> &fields) {
    RomHandle rom(state.RomPath, "ReadRomBytes");
    QList<QByteArray> result;
    result.reserve(fields.size());
    for (const ReadField &field : fields)
        result.append(rom.read(qint64(state.HeaderSize) + field.address, field.count));
    rom.close();
    return result;
}

void WriteRomBytes(const EditorState &state, const QList<WriteField> &fields) {
    RomHandle rom(state.RomPath, "WriteRomBytes");
    for (const WriteField &field : fields)
        rom.requireRange(qint64(state.HeaderSize) + field.address, field.bytes.size());
    for (const WriteField &field : fields)
        rom.write(qint64(state.HeaderSize) + field.address, field.bytes);
    rom.close();
}
