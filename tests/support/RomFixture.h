#pragma once

#include "EditorState.h"

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <functional>

// A ROM file in a fresh temporary folder, written by the project's own sample image helper.
class RomFixture {
public:
    explicit RomFixture(bool withHeader = false);
    explicit RomFixture(const QByteArray &bytes, const QString &name = QStringLiteral("rom.sfc"));

    const QString &path() const { return mPath; }
    // Paths in the system's own form, as the file dialog hands them over.
    QString folder() const { return QDir::toNativeSeparators(mDir.path()); }
    QByteArray bytes() const;
    void setBytes(const QByteArray &bytes) const;

    static QByteArray readFile(const QString &path);
    static void writeFile(const QString &path, const QByteArray &bytes);

private:
    QTemporaryDir mDir;
    QString mPath;
};

// The editor's state for a ROM at path, as after the header was detected.
inline EditorState stateFor(const QString &path, qint16 header = 0) {
    EditorState state;
    state.RomPath = path;
    state.HeaderSize = header;
    return state;
}

// Makes the file at path refuse to be opened for writing (on) or accept it again (off). Root
// ignores permission bits, so as root the file is made immutable with chattr, which needs a file
// system that supports it; anyone else loses the write permission bits. On Windows the file
// gets the read-only attribute. False when it failed.
bool setUnwritable(const QString &path, bool on);

#ifdef Q_OS_UNIX
// Runs body in a child process without root's power to ignore permission bits, so that a file
// without write permission really refuses writes. Returns the body's result (0..255), or -1.
int runUnprivileged(const std::function<int()> &body);
#endif
