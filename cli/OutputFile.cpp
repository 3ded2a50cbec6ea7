/*
 * Decides whether a command may write to its output, then has writeNewFile do it and turns a
 * failure into words for the user. The checks run on the state that lookAt returns, and the same
 * state goes on to the write. The write function is a variable of this file that both platforms'
 * writeNewFile fetch through currentNewFileWrite, so an override reaches them too.
 */
#include "OutputFile.h"

#include "CliFailure.h"
#include "Console.h"
#include "FailureWords.h"
#include "NewFile.h"
#include "SystemError.h"
#include "Text.h"

#include <QFileInfo>

namespace {

NewFileWriteFunction writeFunction = &newFileWrite;

QString cause(RomSystemError error) {
    return causeWords(systemCause(error), error, Text::language(), AccessKind::Writing);
}

QString failureText(const QString &path, const NewFileFailure &failure) {
    switch (failure.step) {
    case NewFileFailure::Create:
        return Text::tr("%1: cannot be created: %2; nothing was written")
            .arg(shown(path), cause(failure.error));
    case NewFileFailure::Write:
    case NewFileFailure::Flush:
        return Text::tr("%1: writing failed: %2; nothing was left there")
            .arg(shown(path), cause(failure.error));
    case NewFileFailure::Rename:
        return Text::tr("%1: the new file could not take its name: %2; nothing was written")
            .arg(shown(path), cause(failure.error));
    }
    return {};
}

} // namespace

// Overrides may nest: each keeps the function it found and puts it back when destroyed, so they
// have to end in reverse order.
NewFileWriteOverride::NewFileWriteOverride(NewFileWriteFunction function)
    : mPrevious(writeFunction) {
    writeFunction = function;
}

NewFileWriteOverride::~NewFileWriteOverride() {
    writeFunction = mPrevious;
}

NewFileWriteFunction currentNewFileWrite() {
    return writeFunction;
}

void writeOutputFile(const OutputTarget &target, const QByteArray &bytes) {
    const QString &path = target.path;
    // "-" is standard output: the bytes go there, and what the command says goes to standard
    // error. A failed write fails the command when it ends.
    if (path == QLatin1String("-")) {
        Console::setOutCarriesData();
        Console::outBytes(bytes);
        return;
    }
    const PathState state = lookAt(path);
    // The refused cases have no break and rely on refuse not returning.
    switch (state.kind) {
    case PathState::DanglingLink:
        refuse(Text::tr("%1: a symbolic link to a file that does not exist; nothing was written")
                   .arg(shown(path)));
    case PathState::Folder:
    case PathState::Other:
        refuse(Text::tr("%1: not a regular file; nothing was written").arg(shown(path)));
    case PathState::Regular:
        // Inputs are checked before replace, so --force cannot overwrite one by accident. The
        // exemption compares spelling: with mayReplace "a.smc", an input given as "./a.smc" is
        // still refused.
        for (const QString &input : target.inputs) {
            if (!state.sameFileAs(lookAt(input)) || input == target.mayReplace)
                continue;
            refuse(Text::tr("%1: it is the input %2; nothing was written")
                       .arg(shown(path), shown(input)));
        }
        if (!target.replace)
            refuse(Text::tr("%1: the file exists; --force replaces it").arg(shown(path)));
        break;
    case PathState::Absent:
    case PathState::Unknown:
        // What the system would not tell shows again, worded, when the file is made.
        break;
    }
    NewFileFailure failure;
    // Renaming over a link would replace the link itself, so the write goes to its target, while
    // messages keep the path the user gave.
    const QString written = state.isLink ? resolvedPath(path) : path;
    if (!writeNewFile(written, bytes, state, failure))
        refuse(failureText(path, failure));
}
