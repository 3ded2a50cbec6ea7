/*
 * Records a file's existence, size, time of change and content, from QFileInfo on Windows and from
 * stat elsewhere, and compares two such records field by field. A missing file gives the default
 * record.
 */
#include "FileMark.h"

#include "RomFixture.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

FileMark FileMark::of(const QString &path) {
    FileMark mark;
#ifdef Q_OS_WIN
    const QFileInfo info(path);
    if (!info.exists())
        return mark;
    mark.exists = true;
    mark.size = info.size();
    const qint64 ms = info.lastModified().toMSecsSinceEpoch();
    // Splits milliseconds into whole seconds and nanoseconds: 1500 ms becomes 1 s and 500,000,000
    // ns.
    mark.mtime = {time_t(ms / 1000), long(ms % 1000 * 1000000)};
    if (info.isFile())
        mark.bytes = RomFixture::readFile(path);
    return mark;
#else
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return mark;
    mark.exists = true;
    mark.size = info.st_size;
    mark.mtime = info.st_mtim;
    if (S_ISREG(info.st_mode))
        mark.bytes = RomFixture::readFile(path);
    return mark;
#endif
}

bool FileMark::operator==(const FileMark &o) const {
    return exists == o.exists && bytes == o.bytes && size == o.size &&
           mtime.tv_sec == o.mtime.tv_sec && mtime.tv_nsec == o.mtime.tv_nsec;
}
