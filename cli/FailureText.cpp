/*
 * Turns an EditorError into one translated sentence. Errors that carry a RomFailure are worded by
 * its kind; a refusal by the system also names the step that failed and its cause. Errors without
 * one get a general sentence with their number and source.
 */
#include "FailureText.h"

#include "CliFailure.h"
#include "RomFailure.h"
#include "Text.h"

namespace FailureText {

namespace {

// Gives digits only, so the 0x stands in the messages: 33280 becomes 8200.
QString hex(qint64 value) {
    return QString::number(value, 16).toUpper();
}

// Words the step for SystemRefused alone; the other kinds have whole sentences of their own.
QString stepText(const RomFailure &failure) {
    switch (failure.step) {
    case RomFailure::Open:
        return failure.readOnly ? Text::tr("cannot be opened for reading")
                                : Text::tr("cannot be opened for reading and writing");
    case RomFailure::Size:
        return Text::tr("its size cannot be read");
    case RomFailure::Read:
        return Text::tr("reading failed");
    case RomFailure::Write:
        return Text::tr("writing failed");
    case RomFailure::Close:
        return Text::tr("closing failed");
    }
    return {};
}


QString missing(const QString &path) {
    return Text::tr("%1: no such file").arg(shown(path));
}

QString notRegular(const QString &path) {
    return Text::tr("%1: not a regular file").arg(shown(path));
}

QString tooSmall(const QString &path, qint64 size, qint64 needed) {
    return Text::tr("%1: too small for the game's image: %2 bytes, at least %3 needed")
        .arg(shown(path))
        .arg(size)
        .arg(needed);
}

} // namespace

QString fromEditorError(const EditorError &error, const QString &path) {
    const RomFailure *failure = error.romFailure();
    if (!failure)
        return Text::tr("%1: the access failed (error %2, %3)")
            .arg(shown(path))
            .arg(error.number())
            .arg(error.source());
    // The failure's own path wins, as it names the file that failed; the caller's path fills in
    // when it is empty.
    const QString file = failure->path.isEmpty() ? path : failure->path;
    switch (failure->kind) {
    case RomFailure::Missing:
        return missing(file);
    case RomFailure::NotRegular:
        return notRegular(file);
    case RomFailure::TooShortForImage:
        return tooSmall(file, failure->size, failure->needed);
    // Here needed holds the upper bound, while for TooShortForImage it is the lower one.
    case RomFailure::TooLarge:
        return Text::tr("%1: too large for a SNES image: %2 bytes, at most %3")
            .arg(shown(file))
            .arg(failure->size)
            .arg(failure->needed);
    case RomFailure::PastEnd:
        return Text::tr("%1: too small (%2 bytes): %3 bytes at 0x%4 lie past its end")
            .arg(shown(file))
            .arg(failure->size)
            .arg(failure->count)
            .arg(hex(failure->offset));
    // The offset named is where the data stopped, not where the read began: a read at 0x8000 that
    // got 0x200 bytes reports 0x8200.
    case RomFailure::EndedEarly:
        return Text::tr("%1: it ended before offset 0x%2")
            .arg(shown(file), hex(failure->offset + failure->bytesDone));
    case RomFailure::WriteStalled:
        return Text::tr("%1: the write at offset 0x%2 was cut short")
            .arg(shown(file), hex(failure->offset));
    // Leaves the switch for the sentence below, the one that joins file, step and cause, as in
    // "reading failed" followed by the system's reason.
    case RomFailure::SystemRefused:
        break;
    }
    return Text::tr("%1: %2: %3")
        .arg(shown(file), stepText(*failure), causeWords(*failure, Text::language()));
}

} // namespace FailureText
