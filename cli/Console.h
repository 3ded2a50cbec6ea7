#pragma once

#include <QByteArray>
#include <QString>

// The program's standard output and error. A Windows console gets the texts as UTF-16 through
// the console's own call, so that Greek shows whatever its code page; a pipe or a file, and
// every other system, gets UTF-8.
namespace Console {

void out(const QString &text);
void err(const QString &text);
// Bytes as they are, for data such as a level text.
bool outBytes(const QByteArray &bytes);

} // namespace Console
