#pragma once

#include "RomAccessFailure.h"

#include <QByteArray>
#include <QString>

// One opening of the ROM file on Windows. It opens only a file that exists (never creating or
// truncating one), refuses folders and devices, checks the size before every transfer, moves
// bytes at explicit offsets only, and closes the handle before the operation returns.
class RomHandle {
public:
    // The first opening looks at the path before opening it, so that a folder or a device the
    // user picked is refused without being opened for reading and writing. Later openings go
    // straight to CreateFileW; the handle's type still refuses anything swapped in meanwhile.
    enum Check { LookFirst, OpenDirectly };

    RomHandle(const QString &path, const char *source, Check check = OpenDirectly);
    ~RomHandle();

    RomHandle(const RomHandle &) = delete;
    RomHandle &operator=(const RomHandle &) = delete;

    // The size when the file was last looked at.
    qint64 size() const { return mSize; }

    // Looks at the size again and refuses a transfer that would pass the end of the file.
    void requireRange(qint64 offset, qint64 count);

    QByteArray read(qint64 offset, int count);
    void write(qint64 offset, const QByteArray &bytes);

    // Closing is checked, as a failed close may hide a failed write.
    void close();

private:
    [[noreturn]] void refuseMissing() const;
    [[noreturn]] void refuseIrregular() const;
    [[noreturn]] void refuseOpen(unsigned long error) const;
    [[noreturn]] void failSystem(RomStep step, unsigned long error) const;
    [[noreturn]] void failErrno(RomStep step, int error) const;
    qint64 currentSize() const;

    QString mPath;
    const char *mSource;
    void *mHandle;
    qint64 mSize = 0;
};
