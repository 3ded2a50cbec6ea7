#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <QString>
#include <QStringList>

// One command of tarvelo-cli: its words for --help, its options and its arguments, and what it
// does. A command returns its exit status or throws CliFailure.
struct Command {
    const char *name;
    QString arguments;   // as the synopsis shows them
    QString description; // one line
    QList<QCommandLineOption> options;
    int minimumArguments;
    int maximumArguments;
    int (*run)(const QCommandLineParser &parser, const QStringList &arguments);
};

QList<Command> commands();

int runInfo(const QCommandLineParser &parser, const QStringList &arguments);
int runExport(const QCommandLineParser &parser, const QStringList &arguments);
int runImport(const QCommandLineParser &parser, const QStringList &arguments);
int runDiff(const QCommandLineParser &parser, const QStringList &arguments);
int runPatch(const QCommandLineParser &parser, const QStringList &arguments);
int runApply(const QCommandLineParser &parser, const QStringList &arguments);
int runChecksum(const QCommandLineParser &parser, const QStringList &arguments);
int runRender(const QCommandLineParser &parser, const QStringList &arguments);

// The whole program: the arguments without the program's name; returns the exit status.
int runCommandLine(const QStringList &arguments);
// The program started without a command on a console of its own (Console::startedAlone): says
// how it is run, with an example in FOLDER, its own, and its commands, then waits for a key;
// returns the status of a missing command.
int runStartedAlone(const QString &folder);
