#include "RomHandle.h"

#include "SystemErrorText.h"

namespace {

RomWriteFunction writeFunction = &romWrite;
RomCloseFunction closeFunction = &romClose;

} // namespace

RomWriteOverride::RomWriteOverride(RomWriteFunction function)
    : mPrevious(writeFunction) {
    writeFunction = function;
}

RomWriteOverride::~RomWriteOverride() {
    writeFunction = mPrevious;
}

RomCloseOverride::RomCloseOverride(RomCloseFunction function)
    : mPrevious(closeFunction) {
    closeFunction = function;
}

RomCloseOverride::~RomCloseOverride() {
    closeFunction = mPrevious;
}

void RomHandle::refuseMissing() const {
    failRomMissing(mSource, mPath);
}

void RomHandle::refuseIrregular() const {
    failRomIrregular(mSource, mPath);
}

void RomHandle::failSystem(RomStep step, RomSystemError error) const {
    failRomStep(mSource, mPath, step, errorNumberFor(error), systemErrorText(error));
}

void RomHandle::requireRange(qint64 offset, qint64 count) const {
    if (offset < 0 || count < 0 || offset + count > mSize)
        failRomPastEnd(mSource, mPath, mSize, offset, count);
}

QByteArray RomHandle::read(qint64 offset, int count) const {
    requireRange(offset, count);
    QByteArray bytes(count, '\0');
    qint64 done = 0;
    while (done < count) {
        RomSystemError error = 0;
        const qint64 n = systemRead(mFile, bytes.data() + done, count - done, offset + done, error);
        if (n < 0)
            failSystem(RomStep::Read, error);
        if (n == 0)
            failRomEndedBefore(mSource, mPath, offset + done);
        done += n;
    }
    return bytes;
}

void RomHandle::write(qint64 offset, const QByteArray &bytes) const {
    requireRange(offset, bytes.size());
    qint64 done = 0;
    while (done < bytes.size()) {
        RomSystemError error = 0;
        const qint64 n = writeFunction(mFile, bytes.constData() + done, bytes.size() - done,
                                       offset + done, error);
        if (n < 0)
            failSystem(RomStep::Write, error);
        if (n == 0)
            failRomHalfWrite(mSource, mPath, offset);
        done += n;
    }
}

void RomHandle::close() {
    const RomFileHandle file = mFile;
    mFile = NoRomFile;
    RomSystemError error = 0;
    if (!closeFunction(file, error))
        failSystem(RomStep::Close, error);
}
