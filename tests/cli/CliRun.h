#pragma once

#include "TestWait.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>

// One run of the real tarvelo-cli program, as a user's shell would start it.
struct CliResult {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// The program under test: beside the test program on Windows, where scripts/test-windows puts
// both, and in the build tree elsewhere.
inline QString cliProgram() {
#ifdef Q_OS_WIN
    return QCoreApplication::applicationDirPath() + QStringLiteral("/tarvelo-cli.exe");
#else
    return QStringLiteral(TARVELO_CLI_PATH);
#endif
}

// How a run is started beyond its arguments: what goes to its standard input, its locale
// (English unless one is given; the Greek texts come with "el_GR.UTF-8"), a file that takes its
// standard output in place of a pipe, and a program that starts it (a shell that sets a limit
// first, given the program and its arguments after its own).
struct CliSetup {
    QByteArray input;
    QString locale = QStringLiteral("C");
    QString outputFile;
    QStringList launcher;
};

inline CliResult runCli(const QStringList &arguments, const CliSetup &setup) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"LANG", "LC_ALL", "LC_MESSAGES", "LANGUAGE"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("LC_ALL"), setup.locale);
    environment.insert(QStringLiteral("LANG"), setup.locale);
    process.setProcessEnvironment(environment);
    if (!setup.outputFile.isEmpty())
        process.setStandardOutputFile(setup.outputFile);
    if (setup.launcher.isEmpty())
        process.start(cliProgram(), arguments);
    else
        process.start(setup.launcher.first(),
                      setup.launcher.mid(1) + QStringList{cliProgram()} + arguments);
    if (!process.waitForStarted(TestWaitMs))
        return {-1, {}, "not started: " + process.errorString().toUtf8()};
    if (!setup.input.isEmpty())
        process.write(setup.input);
    process.closeWriteChannel();
    if (!process.waitForFinished(TestWaitMs)) {
        process.kill();
        process.waitForFinished();
        return {-1, {}, "did not finish within the test's time"};
    }
    CliResult result;
    result.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    if (process.exitStatus() != QProcess::NormalExit)
        result.err += "crashed, exit code " + QByteArray::number(process.exitCode());
#ifdef Q_OS_WIN
    // Messages go out in text mode there, each line ending in CR LF as Windows' texts do; data
    // such as an exported level text goes out as it is and has no CR to lose.
    result.out.replace("\r\n", "\n");
    result.err.replace("\r\n", "\n");
#endif
    return result;
}

inline CliResult runCli(const QStringList &arguments, const QByteArray &input = {},
                        const QString &locale = QStringLiteral("C")) {
    CliSetup setup;
    setup.input = input;
    setup.locale = locale;
    return runCli(arguments, setup);
}

// What a refused command must leave: the same bytes, size and modification time.
struct FileState {
    QByteArray bytes;
    qint64 size = -1;
    QDateTime modified;

    static FileState of(const QString &path) {
        QFile file(path);
        FileState state;
        const QFileInfo info(path);
        // A FIFO would block the reader: only a regular file's bytes are read.
        if (info.isFile() && file.open(QIODevice::ReadOnly))
            state.bytes = file.readAll();
        state.size = info.exists() ? info.size() : -1;
        state.modified = info.lastModified();
        return state;
    }

    bool operator==(const FileState &) const = default;
};

// Puts a file's modification time well in the past, so that any write would show.
inline bool ageFile(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadWrite) &&
           file.setFileTime(QDateTime::currentDateTimeUtc().addDays(-3),
                            QFileDevice::FileModificationTime);
}
