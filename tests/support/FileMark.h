#pragma once

#include <QByteArray>
#include <QString>

#include <ctime>

// What a file is before and after a step that must leave it alone: whether it is there, its
// bytes (of a regular file), its size and when it was last changed.
struct FileMark {
    bool exists = false;
    QByteArray bytes;
    qint64 size = -1;
    timespec mtime{};

    static FileMark of(const QString &path);
    bool operator==(const FileMark &o) const;
};
