/*
 * Keeps a test's ROM file in a temporary folder that goes with the object, and holds the helpers
 * that make a file refuse writing. Both constructors end in the one that writes the bytes. Reading
 * and writing go through two static functions that report no error: a file that cannot be opened
 * reads as empty.
 */
#include "RomFixture.h"

#include "SampleRom.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

RomFixture::RomFixture(bool withHeader)
    : RomFixture(SampleRom::image(withHeader)) {}

RomFixture::RomFixture(const QByteArray &bytes, const QString &name)
    : mPath(QDir::toNativeSeparators(mDir.filePath(name))) {
#ifdef Q_OS_UNIX
    // Readable by an unprivileged child as well.
    ::chmod(QFile::encodeName(mDir.path()).constData(), 0755);
#endif
    writeFile(mPath, bytes);
}

QByteArray RomFixture::bytes() const {
    return readFile(mPath);
}

void RomFixture::setBytes(const QByteArray &bytes) const {
    writeFile(mPath, bytes);
}

QByteArray RomFixture::readFile(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

void RomFixture::writeFile(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

#ifdef Q_OS_WIN
bool setUnwritable(const QString &path, bool on) {
    // The read-only attribute refuses writing, to administrators as well.
    const QFile::Permissions readable = QFile::ReadOwner | QFile::ReadUser;
    return QFile::setPermissions(path, on ? readable : readable | QFile::WriteOwner);
}
#else
bool setUnwritable(const QString &path, bool on) {
    if (::geteuid() == 0)
        return QProcess::execute(QStringLiteral("chattr"), {on ? "+i" : "-i", path}) == 0;
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (::stat(name.constData(), &info) != 0)
        return false;
    // On drops the write bits of owner, group and others, 0644 to 0444; off returns only the
    // owner's, 0444 to 0644.
    const mode_t mode = on ? info.st_mode & ~mode_t(0222) : info.st_mode | S_IWUSR;
    return ::chmod(name.constData(), mode & 07777) == 0;
}

int runUnprivileged(const std::function<int()> &body) {
    const pid_t child = ::fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        // The group goes first, because after setuid the process may no longer change it. Leaving
        // through _exit skips destructors and exit handlers, so the child does not run the
        // parent's cleanup.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(255);
        ::_exit(body() & 0xFF);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}
#endif
