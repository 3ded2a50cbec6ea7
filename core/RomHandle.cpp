/*
 * Holds the platform-independent part of a ROM opening: range checks, transfer loops, the checked
 * close and the building of failures. Reads go to systemRead, while writes and closes go through
 * two replaceable function pointers shared by all handles. Whatever goes wrong is described in a
 * RomFailure that starts from failure() and is thrown by fail().
 */
#include "RomHandle.h"

#include "SystemError.h"

namespace {

RomWriteFunction writeFunction = &romWrite;
RomCloseFunction closeFunction = &romClose;

} // namespace

// Saves the current function before replacing it, so overrides can nest. They must be destroyed in
// reverse order, or an older function would be put back over a newer one.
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

RomFailure RomHandle::failure(RomFailure::Kind kind, RomFailure::Step step) const {
    RomFailure failure;
    failure.kind = kind;
    failure.path = mPath;
    failure.step = step;
    failure.readOnly = mAccess == ReadOnly;
    failure.size = mSize;
    failure.transfersDone = mTransfersDone;
    return failure;
}

void RomHandle::fail(const RomFailure &failure) const {
    failRom(mSource, failure);
}

void RomHandle::refuseMissing() const {
    fail(failure(RomFailure::Missing, RomFailure::Open));
}

void RomHandle::refuseIrregular() const {
    fail(failure(RomFailure::NotRegular, RomFailure::Open));
}

void RomHandle::failSystem(RomFailure::Step step, RomSystemError error, qint64 offset, qint64 count,
                           qint64 done) const {
    RomFailure refused = failure(RomFailure::SystemRefused, step);
    refused.offset = offset;
    refused.count = count;
    refused.bytesDone = done;
    refused.systemError = error;
    refused.cause = systemCause(error);
    refused.systemReason = systemReason(error);
    fail(refused);
}

// A transfer may end exactly at the size: in a file of 51459 bytes, 34 bytes at 51425 pass and 34
// at 51426 are refused. The step only labels the failure.
void RomHandle::requireRange(qint64 offset, qint64 count, RomFailure::Step step) const {
    if (offset >= 0 && count >= 0 && offset + count <= mSize)
        return;
    RomFailure pastEnd = failure(RomFailure::PastEnd, step);
    pastEnd.offset = offset;
    pastEnd.count = count;
    fail(pastEnd);
}

QByteArray RomHandle::read(qint64 offset, int count) {
    // Checked before the buffer is allocated, so a bad count never reaches the allocation. The
    // overload called below checks again and counts the transfer, which is why nothing is counted
    // here.
    requireRange(offset, count, RomFailure::Read);
    // Every byte is read into before the bytes are handed out: no need to clear them first.
    QByteArray bytes(count, Qt::Uninitialized);
    read(offset, count, bytes.data());
    return bytes;
}

void RomHandle::read(qint64 offset, int count, char *into) {
    requireRange(offset, count, RomFailure::Read);
    qint64 done = 0;
    // The system may move fewer bytes than asked. If 20 of 34 arrive, the next round asks for 14
    // at offset + 20. A count of 0 makes no system call but still counts as a completed transfer.
    while (done < count) {
        RomSystemError error = 0;
        const qint64 n = systemRead(mFile, into + done, count - done, offset + done, error);
        if (n < 0)
            failSystem(RomFailure::Read, error, offset, count, done);
        if (n == 0) {
            RomFailure ended = failure(RomFailure::EndedEarly, RomFailure::Read);
            ended.offset = offset;
            ended.count = count;
            ended.bytesDone = done;
            fail(ended);
        }
        done += n;
    }
    ++mTransfersDone;
}

void RomHandle::write(qint64 offset, const QByteArray &bytes) {
    Q_ASSERT(mAccess == ReadWrite);
    requireRange(offset, bytes.size(), RomFailure::Write);
    qint64 done = 0;
    while (done < bytes.size()) {
        RomSystemError error = 0;
        const qint64 n = writeFunction(mFile, bytes.constData() + done, bytes.size() - done,
                                       offset + done, error);
        if (n < 0)
            failSystem(RomFailure::Write, error, offset, bytes.size(), done);
        // Without this a write that moves nothing would repeat forever. The offset reported is the
        // transfer's start, and bytesDone tells how far it got.
        if (n == 0) {
            RomFailure stalled = failure(RomFailure::WriteStalled, RomFailure::Write);
            stalled.offset = offset;
            stalled.count = bytes.size();
            stalled.bytesDone = done;
            fail(stalled);
        }
        done += n;
    }
    ++mTransfersDone;
}

// The member is cleared before the system call, so when a failed close throws, the destructor does
// not close the same handle again; by then its number could belong to another file. Call this once
// per opening. The size stays readable afterwards.
void RomHandle::close() {
    const NativeFileHandle file = mFile;
    mFile = NoNativeFile;
    RomSystemError error = 0;
    if (!closeFunction(file, error))
        failSystem(RomFailure::Close, error);
}
