#pragma once

#include <QString>

// What the file layer says when an access to the ROM fails, worded alike on every platform.
// Each raises EditorError with the operation's name and a reason that names the file.
[[noreturn]] void failRomAccess(int number, const char *source, const QString &path,
                                const QString &reason);
[[noreturn]] void failRomMissing(const char *source, const QString &path);
[[noreturn]] void failRomIrregular(const char *source, const QString &path);
[[noreturn]] void failRomPastEnd(const char *source, const QString &path, qint64 size,
                                 qint64 offset, qint64 count);
[[noreturn]] void failRomEndedBefore(const char *source, const QString &path, qint64 position);
[[noreturn]] void failRomHalfWrite(const char *source, const QString &path, qint64 offset);

// The step the system refused; the system's own reason follows the step's words.
enum class RomStep { Open, Size, Read, Write, Close };
[[noreturn]] void failRomStep(const char *source, const QString &path, RomStep step, int number,
                              const QString &systemReason);
