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

// Standard input as bytes: on Windows it is in text mode by default, which would turn CR LF into
// LF and end a ROM or a patch at its first 0x1A.
void useBinaryInput();

// Whether a write to standard output failed, and the system's error for it (0 when unknown).
bool outFailed();
int outError();

// A line that says what a command did, beside the data it was asked for: on standard output,
// or on standard error once standard output carries data (`-o -`), and nowhere with --quiet.
bool report(const QString &text);
void setQuiet(bool quiet);
bool quiet();
// Standard output now carries a file's bytes: reports go to standard error.
void setOutCarriesData();

// A program double-clicked in Explorer gets a console of its own, which closes as soon as it
// ends: one with no arguments that is alone in its console, both ends of which are the console,
// says what it is and waits for a key instead. Run from a shell, or with a stream redirected,
// it behaves as anywhere else.
bool startedAlone(int consoleProcesses, qsizetype arguments, bool streamsAreConsole);
// The number of processes attached to this program's console (0 without one, and off Windows),
// and whether its standard input and output are that console.
int consoleProcesses();
bool streamsAreConsole();
// Waits for a key pressed in the console.
void waitForKey();

} // namespace Console
