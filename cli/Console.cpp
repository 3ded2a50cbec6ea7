/*
 * Carries text and raw bytes to the standard streams, trying the Windows console first and falling
 * back to UTF-8 bytes through stdio. Reports pass through the same two paths, steered by the quiet
 * and data flags kept here. The first stdio failure on standard output is remembered for the rest
 * of the run. The remaining functions tell whether the program has a console to itself and wait
 * there for a key.
 */
#include "Console.h"

#include <cerrno>
#include <cstdio>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#endif

namespace {

#ifdef Q_OS_WIN
bool writeConsole(DWORD which, const QString &text) {
    const HANDLE handle = GetStdHandle(which);
    DWORD mode = 0;
    // GetConsoleMode fails for a pipe or a file, and this false sends the caller on to the UTF-8
    // path.
    if (handle == INVALID_HANDLE_VALUE || handle == nullptr || !GetConsoleMode(handle, &mode))
        return false;
    const auto *data = reinterpret_cast<const wchar_t *>(text.utf16());
    qsizetype left = text.size();
    while (left > 0) {
        DWORD written = 0;
        // Long texts go out in pieces: 40000 UTF-16 units take calls of 16384, 16384 and 7232 when
        // each is written in full.
        const DWORD chunk = DWORD(qMin<qsizetype>(left, 16384));
        if (!WriteConsoleW(handle, data, chunk, &written, nullptr) || written == 0)
            return false;
        data += written;
        left -= written;
    }
    return true;
}
#endif

bool outputFailed = false;
int outputError = 0;

bool writeBytes(std::FILE *stream, const QByteArray &bytes) {
    // Cleared first, so that an error left by an earlier call is not recorded as the cause of this
    // failure.
    errno = 0;
    if (std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream) == size_t(bytes.size()) &&
        std::fflush(stream) == 0)
        return true;
    // Later failures do not replace the first, and those of standard error are not recorded.
    if (stream == stdout && !outputFailed) {
        outputFailed = true;
        outputError = errno;
    }
    // A stream that failed stays failed until cleared: later texts are tried afresh.
    std::clearerr(stream);
    return false;
}

} // namespace

namespace Console {

bool out(const QString &text) {
#ifdef Q_OS_WIN
    if (writeConsole(STD_OUTPUT_HANDLE, text))
        return true;
#endif
    return writeBytes(stdout, text.toUtf8());
}

bool err(const QString &text) {
#ifdef Q_OS_WIN
    if (writeConsole(STD_ERROR_HANDLE, text))
        return true;
#endif
    return writeBytes(stderr, text.toUtf8());
}

bool outBytes(const QByteArray &bytes) {
#ifdef Q_OS_WIN
    // stdout is in text mode by default there, which would turn every \n into \r\n.
    std::fflush(stdout);
    // Text still buffered was flushed under the old mode; from here on standard output stays
    // binary.
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    return writeBytes(stdout, bytes);
}

namespace {
bool quietReports = false;
bool outCarriesData = false;
} // namespace

bool report(const QString &text) {
    if (quietReports)
        return true;
    return outCarriesData ? err(text) : out(text);
}

void setQuiet(bool quiet) {
    quietReports = quiet;
}

bool quiet() {
    return quietReports;
}

void setOutCarriesData() {
    outCarriesData = true;
}

void useBinaryInput() {
#ifdef Q_OS_WIN
    _setmode(_fileno(stdin), _O_BINARY);
#endif
}

bool startedAlone(int consoleProcesses, qsizetype arguments, bool streamsAreConsole) {
    return consoleProcesses == 1 && arguments == 0 && streamsAreConsole;
}

int consoleProcesses() {
#ifdef Q_OS_WIN
    // Two slots are enough: the call returns the full count even when the list does not fit, and
    // the caller only tells 1 from the rest.
    DWORD processes[2];
    return int(GetConsoleProcessList(processes, 2));
#else
    return 0;
#endif
}

bool streamsAreConsole() {
#ifdef Q_OS_WIN
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &mode) &&
           GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode);
#else
    return false;
#endif
}

void waitForKey() {
#ifdef Q_OS_WIN
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    // A key pressed before the text showed does not count.
    FlushConsoleInputBuffer(input);
    INPUT_RECORD record;
    DWORD read = 0;
    // Key releases, mouse and window events are read and dropped; a failed read also ends the
    // wait.
    while (ReadConsoleInputW(input, &record, 1, &read) && read == 1)
        if (record.EventType == KEY_EVENT && record.Event.KeyEvent.bKeyDown)
            return;
#endif
}

bool outFailed() {
    return outputFailed;
}

int outError() {
    return outputError;
}

} // namespace Console
