#pragma once

#include <QDir>
#include <QString>

// How a command ends: 0 done, 1 the files differ or the image does not match, 2 a usage error,
// bad input or a failure.
namespace ExitStatus {
constexpr int Done = 0;
constexpr int Differs = 1;
constexpr int Refused = 2;
} // namespace ExitStatus

// A command that cannot go on: the message (naming the file) and the exit status. Thrown by the
// commands and caught by the dispatcher alone.
struct CliFailure {
    QString message;
    int status = ExitStatus::Refused;
};

[[noreturn]] inline void refuse(const QString &message) {
    throw CliFailure{message, ExitStatus::Refused};
}

// A path as the user's system writes it.
inline QString shown(const QString &path) {
    return QDir::toNativeSeparators(path);
}
