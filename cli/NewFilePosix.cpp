/*
 * Looks at a path and writes a file by way of a temporary one, through POSIX calls. lookAt sorts
 * what a name leads to and stores its mode bits, which writeNewFile gives to the replacement of a
 * regular file. writeNewFile creates, writes, flushes, closes and renames in that order, and a
 * step that fails after the creation unlinks the temporary name. Errors travel in errno until fail
 * copies it, so each cleanup saves errno first.
 */
#include "NewFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray native(const QString &path) {
    return QFile::encodeName(path);
}

PathState::Kind kindOf(mode_t mode) {
    if (S_ISREG(mode))
        return PathState::Regular;
    if (S_ISDIR(mode))
        return PathState::Folder;
    return PathState::Other;
}

// A name beside the output's that no other file has, hidden from a listing.
QString besideName(const QString &path) {
    const QFileInfo info(path);
    // rename cannot cross file systems, so the temporary file lies in the output's own folder. For
    // out/a.ips and the random number 0x1f the name is out/.a.ips.0000001f.tmp.
    return info.path() + QStringLiteral("/.") + info.fileName() +
           QStringLiteral(".%1.tmp").arg(QRandomGenerator::system()->generate(), 8, 16,
                                         QLatin1Char('0'));
}

template <typename Call> auto retried(const Call &call) {
    for (;;) {
        const auto result = call();
        if (result >= 0 || errno != EINTR)
            return result;
    }
}

} // namespace

qint64 newFileWrite(std::intptr_t file, const char *buffer, qint64 count, RomSystemError &error) {
    const ssize_t n = retried([&] { return ::write(int(file), buffer, size_t(count)); });
    if (n < 0)
        error = errno;
    return n;
}

RomSystemError lastSystemError() {
    return errno;
}

// A pipe's end is a read of no bytes here, never a failure.
bool endsThePipe(RomSystemError) {
    return false;
}

PathState lookAt(const QString &path) {
    PathState state;
    const QByteArray name = native(path);
    struct stat info {};
    if (::lstat(name.constData(), &info) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return state;
        state.kind = PathState::Unknown;
        state.error = errno;
        return state;
    }
    if (S_ISLNK(info.st_mode)) {
        state.isLink = true;
        // stat overwrites what lstat found, so the kind, device, inode and mode stored below
        // belong to the link's target.
        if (::stat(name.constData(), &info) != 0) {
            state.kind = errno == ENOENT ? PathState::DanglingLink : PathState::Unknown;
            state.error = errno;
            return state;
        }
    }
    state.kind = kindOf(info.st_mode);
    state.device = quint64(info.st_dev);
    state.file = quint64(info.st_ino);
    state.mode = quint32(info.st_mode & 07777);
    return state;
}

QString resolvedPath(const QString &path) {
    const QFileInfo info(path);
    return info.isSymLink() ? info.canonicalFilePath() : path;
}

bool writeNewFile(const QString &path, const QByteArray &bytes, const PathState &old,
                  NewFileFailure &failure) {
    const auto fail = [&](NewFileFailure::Step step) {
        failure.step = step;
        failure.error = errno;
        return false;
    };
    QByteArray temporary;
    int fd = -1;
    // The mode a new file gets from the user's umask; a replaced one keeps its own below.
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        temporary = native(besideName(path));
        // O_EXCL fails on a name already taken, and only that failure draws another random name;
        // after 100 of them errno still holds EEXIST for the report.
        fd = retried([&] {
            return ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY,
                          0666);
        });
        if (fd < 0 && errno != EEXIST)
            return fail(NewFileFailure::Create);
    }
    if (fd < 0)
        return fail(NewFileFailure::Create);
    const auto abandon = [&](NewFileFailure::Step step) {
        const int error = errno;
        ::close(fd);
        ::unlink(temporary.constData());
        errno = error;
        return fail(step);
    };
    // fchmod ignores the umask: under 022 the open above yields 0644, while an old mode of 0664 is
    // requested here whole.
    if (old.kind == PathState::Regular)
        ::fchmod(fd, mode_t(old.mode));
    qint64 done = 0;
    const NewFileWriteFunction write = currentNewFileWrite();
    while (done < bytes.size()) {
        RomSystemError error = 0;
        const qint64 n = write(fd, bytes.constData() + done, bytes.size() - done, error);
        if (n < 0) {
            errno = error;
            return abandon(NewFileFailure::Write);
        }
        // Zero bytes without an error would keep the loop going forever, so it counts as EIO.
        if (n == 0) {
            errno = EIO;
            return abandon(NewFileFailure::Write);
        }
        // A write may take only part: of 10 bytes with 4 taken, the next call starts at byte 4 and
        // offers 6. Empty input skips the loop and still makes an empty file.
        done += n;
    }
    // The bytes are on the disk before the name points at them: a crash leaves the old file.
    if (retried([&] { return ::fsync(fd); }) != 0)
        return abandon(NewFileFailure::Flush);
    // An interrupted close is not repeated, since the descriptor may already be released and its
    // number in use again.
    if (::close(fd) != 0 && errno != EINTR) {
        const int error = errno;
        ::unlink(temporary.constData());
        errno = error;
        return fail(NewFileFailure::Flush);
    }
    if (::rename(temporary.constData(), native(path).constData()) != 0) {
        const int error = errno;
        ::unlink(temporary.constData());
        errno = error;
        return fail(NewFileFailure::Rename);
    }
    return true;
}
