#pragma once

#include <QByteArray>
#include <QString>

// The program's standard output and error. A Windows console gets the texts as UTF-16 through
// the console's own call, so that Greek shows whatever its code page; a pipe or a file, and
// every other system, gets UTF-8.
namespace Console {

// Each returns false when the text did not all go out; the first failed write to standard
// output is kept, so that the command fails however it went on (outFailed()).
bool out(const QString &text);
bool err(const QString &text);
// Bytes as they are, for data such as a level text.
bool outBytes(const QByteArray &bytes);

// Whether a write to standard output failed, and the system's error for it (0 when unknown).
bool outFailed();
int outError();

} // namespace Console
