#pragma once

#include "RomFailure.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

// The system's handle of one opening, opaque here so that no caller needs a platform header:
// a file descriptor on POSIX, a HANDLE on Windows. -1 is no handle on both.
using NativeFileHandle = std::intptr_t;
constexpr NativeFileHandle NoNativeFile = -1;

// The system's codes for two failures that tests inject through the seams below.
namespace RomSystemErrors {
extern const RomSystemError DiskFull;
extern const RomSystemError DeviceFault;
} // namespace RomSystemErrors

// One opening of the ROM file, the same contract on every platform (RomHandlePosix.cpp and
// RomHandleWindows.cpp open it and move its bytes; RomHandle.cpp holds what they share). It
// opens only a file that exists, never creating, truncating or appending; refuses anything but
// a regular file; moves bytes at explicit offsets only; and closes the file before the
// operation returns, checking the close.
//
// The range rule: the size read when the file is opened bounds every transfer of that
// opening, and a transfer that would pass it is refused before any byte moves. One opening is
// one short access inside one window event, so the size it opened with is the size it works
// on, and a caller can check all its fields before its first write: a call that would lengthen
// the file writes nothing at all. Reading the size again before each transfer would not close
// the gap to another program (it can shorten the file between that read and the transfer;
// only a lock could stop it, and the file stays free for other programs), yet it would cost a
// system call in every transfer, on every level change. A file shortened meanwhile shows as a
// read that ends early, which is refused too.
class RomHandle {
public:
    // The first opening looks at the path before opening it, so that a folder, a device or a
    // FIFO the user picked is never opened for reading and writing at all. Later openings go
    // straight to the system: the handle's own type still refuses anything swapped in.
    enum Check { LookFirst, OpenDirectly };
    // A read-only opening serves a reader that never writes, so that a write-protected image
    // can be read; nothing may be written through it.
    enum Access { ReadWrite, ReadOnly };

    RomHandle(const QString &path, const char *source, Check check = OpenDirectly,
              Access access = ReadWrite);
    ~RomHandle();

    RomHandle(const RomHandle &) = delete;
    RomHandle &operator=(const RomHandle &) = delete;

    // The size when the file was opened.
    qint64 size() const { return mSize; }
    const QString &path() const { return mPath; }

    // Refuses a transfer of count bytes at offset that would pass the size above; the step
    // says which kind of transfer it would be.
    void requireRange(qint64 offset, qint64 count, RomFailure::Step step) const;

    QByteArray read(qint64 offset, int count);
    // The same into the caller's buffer of count bytes, for a read on every change of level.
    void read(qint64 offset, int count, char *into);
    void write(qint64 offset, const QByteArray &bytes);

    // Closing is where a deferred write error shows, so it is checked.
    void close();

private:
    // The system's side, in the platform's file: the whole count moved, 0 at the end of the
    // file, or -1 with the error set.
    static qint64 systemRead(NativeFileHandle file, char *buffer, qint64 count, qint64 offset,
                             RomSystemError &error);
    // What the failures below carry: the file, its size once known, what this opening moved.
    RomFailure failure(RomFailure::Kind kind, RomFailure::Step step) const;
    [[noreturn]] void fail(const RomFailure &failure) const;
    [[noreturn]] void refuseMissing() const;
    [[noreturn]] void refuseIrregular() const;
    [[noreturn]] void failSystem(RomFailure::Step step, RomSystemError error, qint64 offset = -1,
                                 qint64 count = 0, qint64 done = 0) const;

    QString mPath;
    const char *mSource;
    NativeFileHandle mFile = NoNativeFile;
    qint64 mSize = -1;
    int mTransfersDone = 0;
    Access mAccess = ReadWrite;
};

// The system's positioned write and close, which the seams below call unless a test has put
// its own function in their place; test functions may wrap them. A write moves up to count
// bytes and returns how many it moved, or -1 with the error set; a close returns false with
// the error set. Both leave the error untouched when they succeed.
qint64 romWrite(NativeFileHandle file, const char *buffer, qint64 count, qint64 offset,
                RomSystemError &error);
bool romClose(NativeFileHandle file, RomSystemError &error);

using RomWriteFunction = qint64 (*)(NativeFileHandle file, const char *buffer, qint64 count,
                                    qint64 offset, RomSystemError &error);
using RomCloseFunction = bool (*)(NativeFileHandle file, RomSystemError &error);

// The test seams: while one lives, every write (or close) of the file layer goes through the
// given function, and the function that was in place before comes back when it goes, whether
// the test passed or failed. Outside them the file layer uses romWrite and romClose.
class RomWriteOverride {
public:
    explicit RomWriteOverride(RomWriteFunction function);
    ~RomWriteOverride();
    RomWriteOverride(const RomWriteOverride &) = delete;
    RomWriteOverride &operator=(const RomWriteOverride &) = delete;

private:
    RomWriteFunction mPrevious;
};

class RomCloseOverride {
public:
    explicit RomCloseOverride(RomCloseFunction function);
    ~RomCloseOverride();
    RomCloseOverride(const RomCloseOverride &) = delete;
    RomCloseOverride &operator=(const RomCloseOverride &) = delete;

private:
    RomCloseFunction mPrevious;
};
