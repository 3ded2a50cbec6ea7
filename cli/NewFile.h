#pragma once

#include "RomFailure.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

// The system's side of the files tarvelo-cli makes: what stands at a path, and a new file
// written whole beside its name, flushed to the disk and only then renamed over it, so that a
// failure leaves the old file as it was and no part of the new one. NewFilePosix.cpp and
// NewFileWindows.cpp hold each platform's calls.

struct PathState {
    enum Kind { Absent, Regular, Folder, Other, DanglingLink, Unknown };
    Kind kind = Absent;
    // The path is a symbolic link (to what kind says).
    bool isLink = false;
    // What names one file on one device, whatever path and links lead to it.
    quint64 device = 0;
    quint64 file = 0;
    // The permission bits of a regular file (POSIX), which a replacement keeps.
    quint32 mode = 0;
    // Why the path could not be looked at, for Unknown.
    RomSystemError error = 0;

    bool sameFileAs(const PathState &other) const {
        return kind == Regular && other.kind == Regular && device == other.device &&
               file == other.file;
    }
};

PathState lookAt(const QString &path);

// The system's error of the call that just failed: errno, or GetLastError() on Windows.
RomSystemError lastSystemError();
// Whether a failed read of a pipe only says that its writer has closed it (Windows).
bool endsThePipe(RomSystemError error);

// The path a write through `path` lands on: a link's target, or the path itself.
QString resolvedPath(const QString &path);

struct NewFileFailure {
    enum Step { Create, Write, Flush, Rename };
    Step step = Create;
    RomSystemError error = 0;
};

// The system's write of a new file's bytes: moves up to count bytes and returns how many it
// moved, or -1 with the error set. A test may put its own in place while a NewFileWriteOverride
// lives, to meet a full disk; outside one the system's own call is used.
qint64 newFileWrite(std::intptr_t file, const char *buffer, qint64 count, RomSystemError &error);
using NewFileWriteFunction = qint64 (*)(std::intptr_t file, const char *buffer, qint64 count,
                                        RomSystemError &error);

class NewFileWriteOverride {
public:
    explicit NewFileWriteOverride(NewFileWriteFunction function);
    ~NewFileWriteOverride();
    NewFileWriteOverride(const NewFileWriteOverride &) = delete;
    NewFileWriteOverride &operator=(const NewFileWriteOverride &) = delete;

private:
    NewFileWriteFunction mPrevious;
};

// The function in place now: the system's, or a test's.
NewFileWriteFunction currentNewFileWrite();

// Writes bytes into a new file beside path, then renames it to path, replacing what is there;
// `old` is what stands at path now. Returns false with the failure filled in; the new file is
// gone then.
bool writeNewFile(const QString &path, const QByteArray &bytes, const PathState &old,
                  NewFileFailure &failure);
