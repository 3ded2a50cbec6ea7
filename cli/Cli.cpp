/*
 * Turns the words of a command line into one run of one command and an exit status. The table in
 * commands() drives it: dispatch finds the row by name, parses with the row's options and the
 * common ones, checks the argument count and calls the row's function, and both help texts are
 * printed from the same rows. A command ends by returning a status or by throwing; runCommandLine
 * turns either into a status and words the failures. The quiet setting is handed to Console after
 * the usage checks and before the command runs. runStartedAlone runs no command: it prints the
 * help and waits for a key.
 */
#include "CliFailure.h"
#include "Commands.h"
#include "Console.h"
#include "EditorError.h"
#include "FailureText.h"
#include "RomWrites.h"
#include "SystemError.h"
#include "Text.h"

#include <QCoreApplication>

#include <new>

namespace {

// A non-empty valueName makes the parser expect a value after the option; left empty, the option
// is a plain flag. commandHelp relies on the same name to show the value.
QCommandLineOption option(const QStringList &names, const QString &description,
                          const QString &valueName = {}) {
    return QCommandLineOption(names, description, valueName);
}

QCommandLineOption forceOption() {
    return option({QStringLiteral("force")}, Text::tr("Replace the output file if it exists."));
}

QCommandLineOption outputOption(const QString &what) {
    return option({QStringLiteral("o"), QStringLiteral("output")}, what, Text::tr("FILE"));
}

// The name comes from uncheckedOptionName(), which runChecksum also uses to read the flag, so the
// option offered and the option looked up cannot drift apart.
QCommandLineOption anyFileOption() {
    return option({uncheckedOptionName()},
                  Text::tr("Write even into a file whose internal header breaks the SNES rules."));
}

// The options every command takes besides its own.
QList<QCommandLineOption> commonOptions() {
    // The order matters: dispatch takes the first entry as quiet and the second as help. A new
    // common option belongs after these two.
    return {option({QStringLiteral("q"), QStringLiteral("quiet")},
                   Text::tr("Say nothing but failures; the exit status tells.")),
            option({QStringLiteral("h"), QStringLiteral("help")}, Text::tr("Show this help."))};
}

QCommandLineOption jsonOption() {
    return option({QStringLiteral("json")},
                  Text::tr("Print one JSON object instead (the schema in docs/json.md)."));
}

// Used in every usage and failure message, and as the program's place in the list given to the
// parser.
QString programName() {
    return QStringLiteral("tarvelo-cli");
}

QString usageLine() {
    return Text::tr("Usage: %1 COMMAND ARGUMENTS... [OPTIONS]").arg(programName());
}

QString generalHelp() {
    QString text = usageLine() + QLatin1Char('\n') +
                   Text::tr("Levels, patches, pictures and checks of the puzzle game's ROM "
                            "images, beside the Tarvelo editor.") +
                   QStringLiteral("\n\n") + Text::tr("Commands:") + QLatin1Char('\n');
    // Commands are listed in table order. The three places are filled by one arg call, so a
    // percent sign in a command's texts is not taken for another place.
    for (const Command &command : commands())
        text += QStringLiteral("  %1 %2\n      %3\n")
                    .arg(QLatin1String(command.name), command.arguments, command.description);
    // These numbers are those of ExitStatus in words; a change to one needs a change to the other.
    text += QLatin1Char('\n') +
            Text::tr("%1 COMMAND --help describes a command's options.").arg(programName()) +
            QLatin1Char('\n') +
            Text::tr("Exit status: 0 done, 1 the files differ or the image does not match, 2 a "
                     "usage error, bad input or a failure.") +
            QLatin1Char('\n');
    return text;
}

QString commandHelp(const Command &command) {
    QString text = Text::tr("Usage: %1 %2 %3")
                       .arg(programName(), QLatin1String(command.name), command.arguments) +
                   QLatin1Char('\n') + command.description + QLatin1Char('\n');
    {
        text += QLatin1Char('\n') + Text::tr("Options:") + QLatin1Char('\n');
        // The command's own options come first, then the common ones, which the rows of the table
        // leave out.
        for (const QCommandLineOption &o : command.options + commonOptions()) {
            // One-letter names get one dash and longer ones two, and the value's name follows the
            // last: the names o and output with the value FILE give "-o, --output FILE".
            QStringList names;
            for (const QString &name : o.names())
                names.append((name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name);
            QString spelling = names.join(QStringLiteral(", "));
            if (!o.valueName().isEmpty())
                spelling += QLatin1Char(' ') + o.valueName();
            text += QStringLiteral("  %1\n      %2\n").arg(spelling, o.description());
        }
    }
    return text;
}

// Prints the message with the fitting help below it and returns the status, so that a caller can
// end with it in one statement. The single arg call keeps a %2 typed by the user, say in an
// unknown command's name, from being replaced.
int usageError(const QString &message, const QString &help) {
    Console::err(QStringLiteral("%1: %2\n%3\n").arg(programName(), message, help));
    return ExitStatus::Refused;
}

} // namespace

// Each row holds the name, the arguments as the help shows them, the description, the options, the
// least and the greatest number of positional arguments, and the function to run. The two numbers
// must agree with the arguments' text, since dispatch checks by the numbers and words its refusal
// with the text. The texts stay in the language of the first call.
QList<Command> commands() {
    // Built once: the translator is in place before the first call.
    static const QList<Command> all = {
        {"info", Text::tr("ROM|PATCH [--json]"),
         Text::tr("Sizes, copier header, hashes, the internal header and the four values; for a "
                  "BPS or IPS patch, the base image it needs and the image it makes."),
         {jsonOption()}, 1, 1, &runInfo},
        {"export", Text::tr("ROM [-o FILE] [--levels RANGE]"),
         Text::tr("Write the levels and the four values as text (to standard output without -o)."),
         {outputOption(Text::tr("Write the text into FILE.")),
          option({QStringLiteral("levels")}, Text::tr("Only these levels, as in 1-10,15,90-100."),
                 Text::tr("RANGE")),
          forceOption()},
         1, 1, &runExport},
        {"import", Text::tr("ROM FILE [--dry-run]"),
         Text::tr("Write the levels and values a text holds into the ROM, in place (FILE - reads "
                  "standard input)."),
         {option({QStringLiteral("dry-run")}, Text::tr("List what would change; write nothing.")),
          anyFileOption(), jsonOption()},
         2, 2, &runImport},
        {"diff", Text::tr("ROM_A ROM_B"),
         Text::tr("Show the levels and values that differ, cell by cell; exit status 1 when any "
                  "do."),
         {jsonOption()}, 2, 2, &runDiff},
        {"patch", Text::tr("CLEAN HACK -o OUT.bps [--ips] [--notes FILE]"),
         Text::tr("Make a BPS patch from CLEAN to HACK, both taken without their copier header."),
         {outputOption(Text::tr("Write the patch into FILE.")),
          option({QStringLiteral("ips")}, Text::tr("Make an IPS patch instead of a BPS one.")),
          option({QStringLiteral("notes")},
                 Text::tr("Embed the UTF-8 text of FILE in the BPS patch as its notes."),
                 Text::tr("FILE")),
          forceOption()},
         2, 2, &runPatch},
        {"apply", Text::tr("PATCH ROM -o OUT"),
         Text::tr("Apply a BPS or IPS patch to ROM, keeping its copier header, into a new file "
                  "OUT."),
         {outputOption(Text::tr("Write the patched image into FILE.")), forceOption()}, 2, 2,
         &runApply},
        {"checksum", Text::tr("ROM [--fix]"),
         Text::tr("Check the internal checksum and its complement; exit status 1 when they do "
                  "not match."),
         {option({QStringLiteral("fix")},
                 Text::tr("Write the right checksum and complement, those four bytes only.")),
          anyFileOption()},
         1, 1, &runChecksum},
        {"render", Text::tr("ROM (--level N | --all) -o OUT.png [--scale K]"),
         Text::tr("Draw one level as the editor does, or all 100 in a 10 x 10 sheet, as PNG."),
         {option({QStringLiteral("level")}, Text::tr("The level to draw, 1 to 100."),
                 Text::tr("N")),
          option({QStringLiteral("all")}, Text::tr("Draw all 100 levels with their numbers.")),
          outputOption(Text::tr("Write the picture into FILE.")),
          option({QStringLiteral("scale")},
                 Text::tr("Every pixel as K x K pixels, 1 to 16 (default: 4 for a level, 1 for "
                          "all)."),
                 Text::tr("K")),
          forceOption()},
         1, 1, &runRender},
    };
    // The copy shares the list's data, so calling this for each help text or lookup costs little.
    return all;
}

namespace {

// Expects the arguments without the program's own name: the first is the command. Usage errors are
// returned as a status, while a command's own failures pass through as exceptions to
// runCommandLine.
int dispatch(const QStringList &arguments) {
    const QList<QCommandLineOption> common = commonOptions();
    // References into the list above, which therefore has to live as long as they are used, down
    // to the quiet setting at the end.
    const QCommandLineOption &quiet = common[0];
    const QCommandLineOption &help = common[1];
    if (arguments.isEmpty())
        return usageError(Text::tr("a command is needed"), generalHelp());
    const QString name = arguments.first();
    // These words count here as the first argument alone; after a command's name, -h and --help go
    // through the parser and show that command's help.
    if (name == QLatin1String("--help") || name == QLatin1String("-h") ||
        name == QLatin1String("help")) {
        Console::out(generalHelp());
        return ExitStatus::Done;
    }
    if (name == QLatin1String("--version")) {
        Console::out(QStringLiteral("%1 %2\n").arg(programName(),
                                                   QCoreApplication::applicationVersion()));
        return ExitStatus::Done;
    }
    // The reference keeps the returned list alive to the end of the function, and with it the row
    // that found and command point to.
    const QList<Command> &all = commands();
    const auto found = std::find_if(all.begin(), all.end(), [&](const Command &c) {
        return name == QLatin1String(c.name);
    });
    if (found == all.end())
        return usageError(Text::tr("unknown command «%1»").arg(name), generalHelp());
    const Command &command = *found;

    QCommandLineParser parser;
    // Without this a single dash before a word would be read as a group of one-letter options:
    // -json as j, s, o and n instead of as --json.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions(common);
    for (const QCommandLineOption &o : command.options)
        parser.addOption(o);
    // The parser skips the first entry as the program's name, so programName() stands where the
    // command's name was: "info a.sfc --json" is parsed as "tarvelo-cli a.sfc --json". parse()
    // reports a failure by its result, where process() would end the program itself.
    if (!parser.parse(QStringList{programName()} + arguments.mid(1))) {
        const QStringList unknown = parser.unknownOptionNames();
        return usageError(unknown.isEmpty()
                              ? parser.errorText()
                              : Text::tr("unknown option «%1»").arg(unknown.first()),
                          commandHelp(command));
    }
    // Comes before the count of arguments, so that "info --help" works without a ROM.
    if (parser.isSet(help)) {
        Console::out(commandHelp(command));
        return ExitStatus::Done;
    }
    const QStringList positional = parser.positionalArguments();
    // Both bounds are inclusive. The commands rely on this check: runChecksum reads arguments[0]
    // without looking at the size.
    if (positional.size() < command.minimumArguments ||
        positional.size() > command.maximumArguments)
        return usageError(Text::tr("%1 takes %2").arg(QLatin1String(command.name),
                                                      command.arguments),
                          commandHelp(command));
    // Standard input holds one file: a "-" among the arguments or as the notes to read.
    const bool notesFromInput = parser.optionNames().contains(QStringLiteral("notes")) &&
                                parser.value(QStringLiteral("notes")) == QLatin1String("-");
    // "diff - -" counts 2 and is refused, as is "patch - HACK --notes -" with 1 + 1; "import ROM
    // -" counts 1 and passes.
    if (positional.count(QStringLiteral("-")) + (notesFromInput ? 1 : 0) > 1)
        return usageError(Text::tr("standard input (-) can stand for one file only"),
                          commandHelp(command));
    Console::setQuiet(parser.isSet(quiet));
    return command.run(parser, positional);
}

} // namespace

// Started alone in a console of its own (from Explorer): the commands, then, last, where the
// window shows it without scrolling, how the program is run, until a key closes the window.
int runStartedAlone(const QString &folder) {
    Console::out(generalHelp() + QLatin1Char('\n') +
                 Text::tr("%1 is a console program: open a Command Prompt or PowerShell window and "
                          "give it a command there, for example:")
                     .arg(programName()) +
                 QStringLiteral("\n\n  pushd \"%1\"\n  .\\%2 info sample.sfc\n\n")
                     .arg(folder, programName()) +
                 Text::tr("Press a key to close this window.") + QLatin1Char('\n'));
    Console::waitForKey();
    // No command was given, so the status is the one a missing command gets.
    return ExitStatus::Refused;
}

// A failure ends the command here, worded, whatever raised it: nothing escapes as an uncaught
// exception, and output that could not all go out fails the command too.
int runCommandLine(const QStringList &arguments) {
    int status = ExitStatus::Done;
    try {
        status = dispatch(arguments);
    } catch (const CliFailure &failure) {
        // The message is worded already, and the thrower chose the status, Refused unless it set
        // another.
        Console::err(QStringLiteral("%1: %2\n").arg(programName(), failure.message));
        return failure.status;
    } catch (const EditorError &error) {
        // Not every EditorError carries a ROM failure; without one the pointer is null and the
        // wording gets an empty path.
        const RomFailure *failure = error.romFailure();
        Console::err(QStringLiteral("%1: %2\n")
                         .arg(programName(), FailureText::fromEditorError(
                                                 error, failure ? failure->path : QString())));
        return ExitStatus::Refused;
    } catch (const std::bad_alloc &) {
        Console::err(Text::tr("%1: not enough memory\n").arg(programName()));
        return ExitStatus::Refused;
    } catch (...) {
        // A codec's refusal that its command did not word: still a failure, never an abort.
        Console::err(Text::tr("%1: the command failed unexpectedly; nothing was written\n")
                         .arg(programName()));
        return ExitStatus::Refused;
    }
    // Reached when dispatch returned normally, whatever its status: a diff that found differences
    // (1) but could not print them all ends with 2, so a script does not take cut output for a
    // whole answer.
    if (Console::outFailed()) {
        // An error number of 0 means that no system cause is known, and the general words stand in
        // for it.
        const int error = Console::outError();
        Console::err(Text::tr("%1: standard output: writing failed: %2\n")
                         .arg(programName(),
                              error ? causeWords(systemCause(error), error, Text::language(),
                                                 AccessKind::Writing)
                                    : Text::tr("the output was cut short")));
        return ExitStatus::Refused;
    }
    return status;
}
